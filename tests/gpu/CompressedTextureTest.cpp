// Compressed texture data: a small header and a zlib stream of straight ARGB pixels; anything else
// gives no texture, without allocating what the header claims.
#include <gtest/gtest.h>

#include "codec/Zlib.h"
#include "gpu/Texture.h"

namespace {

// Builds the test data: four magic bytes, width and height, then the compressed pixels. The size
// is written as given and never checked against argb, which lets the tests make headers that lie.
std::vector<std::uint8_t> rtc1(std::uint32_t w, std::uint32_t h, const std::vector<std::uint8_t>& argb,
                               const char* magic = "RTC1") {
    std::vector<std::uint8_t> out(magic, magic + 4);
    for (std::uint32_t v : {w, h})
        for (int shift : {24, 16, 8, 0}) out.push_back(std::uint8_t(v >> shift));
    auto z = rt::codec::zlibCompress(argb);
    out.insert(out.end(), z.begin(), z.end());
    return out;
}

TEST(CompressedTexture, DecodesStraightArgbPixels) {
    // 2 x 1: opaque red, half-transparent blue.
    auto tex = rt::gpu::Texture::fromCompressedData(rtc1(2, 1, {0xFF, 0xFF, 0, 0, 0x80, 0, 0, 0xFF}), true);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->nativeWidth(), 2);
    EXPECT_EQ(tex->nativeHeight(), 1);
    EXPECT_EQ(tex->getPixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(tex->getPixel(1, 0) >> 24, 0x80u);
    EXPECT_EQ(tex->getPixel(1, 0) & 0xFF, 0xFFu);
}

TEST(CompressedTexture, RefusesEverythingElse) {
    const std::vector<std::uint8_t> pixel{0xFF, 1, 2, 3};
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    auto truncated = rtc1(1, 1, pixel);
    // A zlib stream ends with a four-byte checksum, so this cut leaves the stream unfinished even
    // if its pixels can be unpacked.
    truncated.resize(truncated.size() - 3);
    auto headerOnly = rtc1(1, 1, pixel);
    // Four magic bytes and two four-byte sizes make 12, leaving no stream at all.
    headerOnly.resize(12);
    // Claims 4096 * 4096 * 4 bytes, which is 64 MiB, but carries only 16.
    std::vector<std::uint8_t> bomb = rtc1(4096, 4096, std::vector<std::uint8_t>(16, 0));
    const Case cases[] = {
        {"empty", {}},
        {"another magic", rtc1(1, 1, pixel, "ATF\0")},
        {"PNG bytes", {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13}},
        {"zero width", rtc1(0, 1, {})},
        {"too wide", rtc1(4097, 1, std::vector<std::uint8_t>(4097 * 4, 0))},
        {"too few pixels for the header", bomb},
        {"too many pixels", rtc1(1, 1, std::vector<std::uint8_t>(8, 0))},
        {"truncated stream", truncated},
        {"header only", headerOnly},
    };
    // A refusal must also give a reason, so each case checks the error text.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(rt::gpu::Texture::fromCompressedData(c.bytes, false, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

} // namespace
