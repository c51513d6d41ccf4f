#include "com/LocalBitmapFile.h"

#include "codec/Zlib.h"
#include "com/LocalFile.h"

namespace com {

const bool& LocalBitmapFile::isIPHONE = LocalFile::isIPHONE;
const bool& LocalBitmapFile::isANDROID = LocalFile::isANDROID;
const bool& LocalBitmapFile::isDESKTOP = LocalFile::isDESKTOP;

LocalBitmapFile::LocalBitmapFile(const std::string& url) : file_(LocalFile::resolve(url, false)) {}

std::optional<std::vector<std::uint8_t>> LocalBitmapFile::read(const std::string&) {
    auto packed = LocalFile::readAll(file_);
    if (!packed) return std::nullopt;
    // Counted first, so a file that would expand too far is refused before its size is allocated.
    auto size = rt::codec::zlibUncompressedSize(*packed, MAX_INFLATED);
    if (!size.ok() || *size < 4) return std::nullopt;
    auto bytes = rt::codec::zlibUncompress(*packed, *size);
    if (!bytes.ok()) return std::nullopt;
    const auto& b = *bytes;
    std::uint64_t width = (std::uint64_t(b[0]) << 24) | (std::uint64_t(b[1]) << 16) | (std::uint64_t(b[2]) << 8) | b[3];
    if (width == 0 || (b.size() - 4) % (4 * width) != 0) return std::nullopt;
    return std::move(bytes).value();
}

bool LocalBitmapFile::save(const std::shared_ptr<rt::BitmapData>& bitmap) {
    if (!file_ || !bitmap) return false;
    auto width = static_cast<std::uint32_t>(bitmap->width());
    std::vector<std::uint8_t> raw = {std::uint8_t(width >> 24), std::uint8_t(width >> 16), std::uint8_t(width >> 8),
                                     std::uint8_t(width)};
    auto pixels = bitmap->getPixels(bitmap->rect());
    raw.insert(raw.end(), pixels.begin(), pixels.end());
    return LocalFile::writeAll(file_, rt::codec::zlibCompress(raw));
}

} // namespace com
