/*
 * Checks an emoji zip in memory and returns either its pictures or one reason for refusing it.
 * scan opens the archive under size limits and tests names and PNG headers; check adds a full
 * decode of each picture, while a caller that decodes by itself uses scan and then pictureProblem.
 * One bad entry refuses the package, and a refused result carries no entries.
 */
#include "com/display/ui/box/comment/BiaoqingPackage.h"

#include <algorithm>

#include "codec/Image.h"
#include "codec/Zip.h"

namespace com::display::ui::box::comment {

// The dot must sit at index 1 to 3 with ".png" after it: "007.png" passes, ".png" and "1234.png"
// do not. A name without a dot gives npos, which is above 3, so substr is never called with it.
bool BiaoqingPackage::isPictureName(const std::string& name) {
    auto dot = name.find('.');
    if (dot == 0 || dot > 3 || name.substr(dot) != ".png") return false;
    for (std::size_t i = 0; i < dot; ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

namespace {

rt::codec::ImageLimits pictureLimits() {
    rt::codec::ImageLimits limits;
    limits.maxWidth = BiaoqingPackage::MAX_PICTURE_SIDE;
    limits.maxHeight = BiaoqingPackage::MAX_PICTURE_SIDE;
    return limits;
}

// The caller must make sure that four bytes exist from at. Each byte is widened before the shift,
// as a high byte would overflow a signed int when moved up by 24.
std::uint32_t bigEndian32(const rt::codec::Bytes& b, std::size_t at) {
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) |
           std::uint32_t(b[at + 3]);
}

// The signature and the size in the IHDR chunk, which must come first.
std::string pngHeaderProblem(const rt::codec::Bytes& b) {
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes reach to the end of the height: 8 of signature, 4 of chunk length, 4 of chunk type
    // at 12, width at 16 and height at 20.
    if (b.size() < 24 || !std::equal(signature, signature + 8, b.begin()) ||
        std::string(b.begin() + 12, b.begin() + 16) != "IHDR")
        return "png: not a PNG picture";
    return rt::codec::detail::checkSize("png", bigEndian32(b, 16), bigEndian32(b, 20), pictureLimits());
}

} // namespace

std::string BiaoqingPackage::pictureProblem(const std::string& name, int width, int height) {
    // Negative sizes become 0 first, since converting them straight to an unsigned type would give
    // huge numbers.
    std::string size = rt::codec::detail::checkSize("png", std::uint64_t(std::max(width, 0)),
                                                    std::uint64_t(std::max(height, 0)), pictureLimits());
    return size.empty() ? size : name + ": " + size;
}

BiaoqingPackage::Checked BiaoqingPackage::check(rt::codec::Bytes archive) {
    Checked out = scan(std::move(archive));
    // After a refused scan the entries are empty, so the loop does nothing and the reason from
    // scan is kept.
    for (const Entry& e : out.entries) {
        auto picture = rt::codec::decodePng(e.bytes, pictureLimits());
        if (!picture) {
            out.ok = false;
            out.reason = e.name + ": " + picture.error();
            // Destroys the entry that e refers to, so the reason is built before it and the loop
            // is left right after.
            out.entries.clear();
            break;
        }
    }
    return out;
}

BiaoqingPackage::Checked BiaoqingPackage::scan(rt::codec::Bytes archive) {
    Checked out;
    // Entries accepted earlier in the loop are dropped too, so a caller never sees half a package.
    auto refuse = [&out](std::string reason) {
        out.ok = false;
        out.reason = std::move(reason);
        out.entries.clear();
        return out;
    };
    rt::codec::ZipLimits limits;
    limits.maxEntries = MAX_ENTRIES;
    limits.maxEntrySize = MAX_ENTRY_BYTES;
    limits.maxTotalSize = MAX_TOTAL_BYTES;
    auto zip = rt::codec::ZipReader::open(std::move(archive), limits);
    if (!zip) return refuse(zip.error());
    const auto& entries = zip->entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& name = entries[i].name;
        if (entries[i].isDirectory()) {
            ++out.skipped;
            continue;
        }
        // The package must be flat: even a harmless path into a subfolder is refused.
        if (!rt::codec::isSafeEntryPath(name) || name.find('/') != std::string::npos ||
            name.find('\\') != std::string::npos)
            return refuse("条目名 " + name);
        // Has to come before the picture name test, which would refuse the whole package over a
        // dot file or an XML list instead of passing over it.
        if (name.front() == '.' || name.find("xml") != std::string::npos) {
            ++out.skipped;
            continue;
        }
        if (!isPictureName(name)) return refuse("条目名 " + name);
        auto bytes = zip->read(i);
        if (!bytes) return refuse(bytes.error());
        if (std::string header = pngHeaderProblem(*bytes); !header.empty()) return refuse(name + ": " + header);
        out.entries.push_back({name, std::move(*bytes)});
    }
    out.ok = true;
    return out;
}

} // namespace com::display::ui::box::comment
