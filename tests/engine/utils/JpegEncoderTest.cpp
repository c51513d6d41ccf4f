// The board's picture as JPEG: full size, colours kept, alpha dropped; a disposed bitmap is a failure.
#include <gtest/gtest.h>

#include <cstdlib>

#include "codec/Image.h"
#include "display/BitmapData.h"
#include "display/Rectangle.h"
#include "engine/utils/JpegEncoder.h"

using engine::utils::JpegEncoder;

namespace {

// Compares the three colour bytes one by one and leaves out alpha, as the shift stops before 24.
// JPEG is lossy, so an exact comparison would fail.
bool closeTo(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift = 0; shift < 24; shift += 8) {
        int ca = int((a >> shift) & 0xFF), cb = int((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > tolerance) return false;
    }
    return true;
}

} // namespace

TEST(JpegEncoder, EncodesTheWholeBoardPicture) {
    rt::BitmapData board(2048, 1536, false, 0xFFFFFFFF);
    // The left half is red and the right half white. The pixels read back at x 500 and 1500 lie
    // far from the edge at 1024, where compression could mix the two.
    board.fillRect(rt::Rectangle(0, 0, 1024, 1536), 0xFFD02020);
    auto jpeg = JpegEncoder::encode(board);
    ASSERT_TRUE(jpeg.ok()) << jpeg.error();
    EXPECT_EQ(rt::codec::sniffImageFormat(jpeg.value()), rt::codec::ImageFormat::Jpeg);
    auto back = rt::codec::decodeJpeg(jpeg.value());
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value().width, 2048);
    EXPECT_EQ(back.value().height, 1536);
    EXPECT_TRUE(closeTo(back.value().at(500, 700), 0xD02020, 6));
    EXPECT_TRUE(closeTo(back.value().at(1500, 700), 0xFFFFFF, 6));
}

TEST(JpegEncoder, HalfTransparentPixelsLoseTheirAlphaNotTheirColour) {
    // Blue at about half alpha. Blending it onto black would halve the blue to about 0x80, far
    // outside the tolerance of 8, so the test tells dropped alpha from blended alpha.
    rt::BitmapData picture(16, 16, true, 0x800000FF);
    auto back = rt::codec::decodeJpeg(JpegEncoder::encode(picture).value());
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value().at(8, 8) >> 24, 0xFFu);
    EXPECT_TRUE(closeTo(back.value().at(8, 8), 0x0000FF, 8));
}

TEST(JpegEncoder, ADisposedBitmapIsAFailure) {
    rt::BitmapData picture(4, 4);
    picture.dispose();
    EXPECT_FALSE(JpegEncoder::encode(picture).ok());
}
