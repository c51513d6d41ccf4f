// Jpeg: decodeImage, which sniffs the format, agrees with the Jpeg decoder.
#include "Fuzz.h"
#include "codec/Image.h"

// Decodes the input directly and, if it sniffs as Jpeg, again through decodeImage under the same
// 16 MiB pixel limit, comparing outcome and pixels.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rt::codec::ImageLimits limits;
    limits.maxPixelBytes = 16u << 20;
    auto pixels = rt::codec::decodeJpeg(fuzz::bytes(data, size), limits);
    if (pixels) FUZZ_CHECK(pixels->valid() && pixels->width > 0 && pixels->height > 0);
    if (rt::codec::sniffImageFormat(fuzz::bytes(data, size)) != rt::codec::ImageFormat::Jpeg) return 0;
    auto sniffed = rt::codec::decodeImage(fuzz::bytes(data, size), limits);
    FUZZ_CHECK(sniffed.ok() == pixels.ok());
    // The matching ok() results checked above mean sniffed holds a picture here too.
    if (pixels) FUZZ_CHECK(sniffed->argb == pixels->argb);
    return 0;
}
