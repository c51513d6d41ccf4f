/*
 * Recognises a picture's format from its leading bytes and hands the data to the matching decoder.
 * The size check here is shared by the decoders, which call it before allocating pixels.
 */
#include "codec/Image.h"

#include <cstring>

namespace rt::codec {

namespace detail {
std::string checkSize(const char* what, std::uint64_t width, std::uint64_t height, const ImageLimits& limits) {
    std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (width == 0 || height == 0) return std::string(what) + ": empty picture (" + size + ")";
    // The sides are tested first, which keeps the product small under ordinary limits. With the
    // defaults 8192x8192 needs exactly 256 MiB and passes, while 16384x16384 has allowed sides but
    // fails on bytes.
    if (width > std::uint64_t(limits.maxWidth) || height > std::uint64_t(limits.maxHeight) ||
        width * height * 4 > limits.maxPixelBytes)
        return std::string(what) + ": picture of " + size + " exceeds the size limit";
    return {};
}
} // namespace detail

ImageFormat sniffImageFormat(ByteView d) {
    static const std::uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Each length test comes before the bytes are touched, so short or empty input falls through
    // to Unknown.
    if (d.size() >= 8 && std::memcmp(d.data(), png, 8) == 0) return ImageFormat::Png;
    if (d.size() >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return ImageFormat::Jpeg;
    if (d.size() >= 6 && (std::memcmp(d.data(), "GIF87a", 6) == 0 || std::memcmp(d.data(), "GIF89a", 6) == 0))
        return ImageFormat::Gif;
    return ImageFormat::Unknown;
}

Result<Pixels> decodeImage(ByteView data, const ImageLimits& limits) {
    switch (sniffImageFormat(data)) {
    case ImageFormat::Png: return decodePng(data, limits);
    case ImageFormat::Jpeg: return decodeJpeg(data, limits);
    case ImageFormat::Gif: return decodeGif(data, limits);
    case ImageFormat::Unknown: break;
    }
    return fail("image: unknown picture format");
}

} // namespace rt::codec
