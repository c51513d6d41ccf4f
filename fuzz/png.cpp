// PNG: a decoded picture encodes and decodes again to the same pixels.
#include "Fuzz.h"
#include "codec/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rt::codec::ImageLimits limits;
    limits.maxPixelBytes = 16u << 20;
    auto pixels = rt::codec::decodePng(fuzz::bytes(data, size), limits);
    if (!pixels) return 0;
    FUZZ_CHECK(pixels->valid());
    auto encoded = rt::codec::encodePng(*pixels);
    FUZZ_CHECK(encoded.ok());
    auto again = rt::codec::decodePng(*encoded, limits);
    FUZZ_CHECK(again.ok() && again->argb == pixels->argb && again->width == pixels->width);
    return 0;
}
