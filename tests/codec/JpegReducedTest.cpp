// The reduced JPEG decode: the largest reduction that still covers the wanted size, same colours.
#include <gtest/gtest.h>

#include "codec/Image.h"

namespace {

TEST(JpegReduced, TakesTheLargestReductionThatStillCoversTheWantedSize) {
    const struct {
        // A quarter of 2048x1536 is 512x384, which covers 458x342, while an eighth is 256x192 and
        // does not. A wanted size of 0x0, or a picture already smaller than wanted, keeps the full
        // size. The last case stops at an eighth, though a sixteenth (256x192) would still cover
        // 100x100.
        int w, h, wantW, wantH, outW, outH;
    } cases[] = {{2048, 1536, 458, 342, 512, 384}, {2048, 1536, 0, 0, 2048, 1536}, {300, 200, 458, 342, 300, 200},
                 {1000, 700, 458, 342, 500, 350}, {4096, 3072, 100, 100, 512, 384}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        auto jpeg = rt::codec::encodeJpeg(rt::codec::Pixels(c.w, c.h, 0xFF3070C0u), 90);
        ASSERT_TRUE(jpeg.ok());
        auto p = rt::codec::decodeJpegReduced(jpeg.value(), c.wantW, c.wantH);
        ASSERT_TRUE(p.ok()) << p.error();
        EXPECT_EQ(p->width, c.outW);
        EXPECT_EQ(p->height, c.outH);
        const std::uint32_t mid = p->argb[std::size_t(p->height / 2) * std::size_t(p->width) + std::size_t(p->width / 2)];
        // JPEG is lossy, so each channel may be off by up to 3.
        EXPECT_NEAR(int((mid >> 16) & 0xFF), 0x30, 3);
        EXPECT_NEAR(int((mid >> 8) & 0xFF), 0x70, 3);
        EXPECT_NEAR(int(mid & 0xFF), 0xC0, 3);
    }
    EXPECT_FALSE(rt::codec::decodeJpegReduced(rt::codec::Bytes{1, 2, 3}, 10, 10).ok());
}

} // namespace
