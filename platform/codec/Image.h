#pragma once
// Picture codecs (libpng, libjpeg, giflib) over a plain pixel buffer.
#include <cstdint>
#include <vector>

#include "codec/Result.h"

namespace rt::codec {

// 32-bit straight (not premultiplied) ARGB, alpha in the high byte, rows from the top-left.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;

    Pixels() = default;
    Pixels(int w, int h, std::uint32_t fill = 0)
        : width(w), height(h), argb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}
    std::uint32_t at(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t& at(int x, int y) { return argb[static_cast<std::size_t>(y) * width + x]; }
    bool valid() const {
        return width > 0 && height > 0 &&
               argb.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    }
};

// Caps checked against a picture's header before its pixels are allocated.
struct ImageLimits {
    int maxWidth = 16384;
    int maxHeight = 16384;
    std::uint64_t maxPixelBytes = std::uint64_t(256) << 20;  // width * height * 4
};

enum class ImageFormat { Unknown, Png, Jpeg, Gif };

// From the first bytes.
ImageFormat sniffImageFormat(ByteView data);

Result<Pixels> decodePng(ByteView data, const ImageLimits& limits = {});
Result<Pixels> decodeJpeg(ByteView data, const ImageLimits& limits = {});
// Decoded at 1/2, 1/4 or 1/8 of its size where that still covers the wanted size (faster than a
// full decode for a small picture of a large JPEG).
Result<Pixels> decodeJpegReduced(ByteView data, int atLeastWidth, int atLeastHeight, const ImageLimits& limits = {});
// The first frame, placed on the logical screen; transparent pixels get alpha 0.
Result<Pixels> decodeGif(ByteView data, const ImageLimits& limits = {});
// Picks the decoder by sniffing.
Result<Pixels> decodeImage(ByteView data, const ImageLimits& limits = {});

// 8-bit RGBA, or RGB when every pixel is opaque; exact.
Result<Bytes> encodePng(const Pixels& pixels);
// Baseline JPEG, 4:2:0; alpha is dropped. quality 1..100.
Result<Bytes> encodeJpeg(const Pixels& pixels, int quality = 85);

namespace detail {
// Shared size check: an error text, or empty when width x height is allowed.
std::string checkSize(const char* what, std::uint64_t width, std::uint64_t height, const ImageLimits& limits);
} // namespace detail

} // namespace rt::codec
