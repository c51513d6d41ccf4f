// Surfaces: sizes, straight pixel access, fill, copy, scroll, clone, comparisons and byte arrays.
#include <gtest/gtest.h>

#include "render/Surface.h"

using namespace rt::render;

TEST(Surface, SizeLimitsGiveClearResults) {
    struct SizeCase {
        int w, h;
        SurfaceError error;
    };
    // Limits apply to each side and to the total: MAX_SURFACE_SIDE is allowed as a side, but a
    // square of it is still too large.
    const SizeCase cases[] = {
        {1, 1, SurfaceError::None},           {0, 10, SurfaceError::InvalidSize},
        {10, -1, SurfaceError::InvalidSize},  {MAX_SURFACE_SIDE + 1, 1, SurfaceError::TooLarge},
        {1, 100000, SurfaceError::TooLarge},  {MAX_SURFACE_SIDE, MAX_SURFACE_SIDE, SurfaceError::TooLarge},
        {300, 200, SurfaceError::None},
    };
    for (const auto& c : cases) {
        // Starts with a value that no case expects, so create has to write None on success too,
        // not just errors.
        SurfaceError e = SurfaceError::OutOfMemory;
        Surface s = Surface::create(c.w, c.h, &e);
        EXPECT_EQ(e, c.error) << c.w << "x" << c.h;
        EXPECT_EQ(s.valid(), c.error == SurfaceError::None) << c.w << "x" << c.h;
    }
    Surface null;
    EXPECT_EQ(null.getPixel32(0, 0), 0u); // a null surface is harmless
    // Drawing on a null surface has no effect, and cloning it gives another null surface instead
    // of a failure.
    null.fillRect({0, 0, 5, 5}, 0xFFFFFFFF);
    EXPECT_FALSE(null.clone().valid());
}

TEST(Surface, StraightPixelsRoundTripThroughPremultiplication) {
    Surface s = Surface::create(1, 1);
    const uint32_t colours[] = {0x000000, 0xFFFFFF, 0x123456, 0xFF8001, 0x7F7F7F};
    // Goes through all 256 alpha values, because the loss from premultiplying depends on alpha.
    for (uint32_t a = 0; a < 256; ++a) {
        for (uint32_t rgb : colours) {
            const uint32_t in = (a << 24) | rgb;
            s.setPixel32(0, 0, in);
            const uint32_t out = s.getPixel32(0, 0);
            ASSERT_EQ(out >> 24, a);
            if (a == 0) {
                // At alpha 0 the premultiplied colour is 0 as well, so the original colour cannot
                // be recovered.
                EXPECT_EQ(out, 0u);
            } else if (a == 255) {
                EXPECT_EQ(out, in);
            } else if (a >= 128) {
                // Rounding the stored value is off by up to 0.5, and dividing by alpha scales that
                // by 255/a, at most 1.99 from alpha 128 up, which keeps the result within one
                // step. For lower alphas the error grows, so no bound is checked there.
                for (int sh = 0; sh < 24; sh += 8)
                    EXPECT_LE(std::abs(int((out >> sh) & 0xFF) - int((in >> sh) & 0xFF)), 1) << std::hex << in;
            }
            // Writing back what was read stores the very same premultiplied value.
            const uint32_t stored = s.getPremultiplied(0, 0);
            // Reading and writing back repeatedly must not let a colour drift, even at low alpha
            // where the first write loses precision.
            s.setPixel32(0, 0, out);
            EXPECT_EQ(s.getPremultiplied(0, 0), stored) << std::hex << in;
        }
    }
    EXPECT_EQ(s.getPixel32(-1, 0), 0u);
    EXPECT_EQ(s.getPixel32(1, 0), 0u);
    s.setPixel32(5, 5, 0xFFFFFFFF); // outside: ignored
}

TEST(Surface, FillIsClippedAndReplaces) {
    Surface s = Surface::create(10, 10);
    s.fillRect({0, 0, 10, 10}, 0xFF0000FF);
    // The rectangle sticks out on the left, right and bottom; what remains is rows 8 and 9 at full
    // width.
    s.fillRect({-5, 8, 20, 20}, 0x80FF0000); // replaces, does not blend
    EXPECT_EQ(s.getPixel32(0, 7), 0xFF0000FFu);
    EXPECT_EQ(s.getPixel32(0, 8), 0x80FF0000u);
    EXPECT_EQ(s.getPixel32(9, 9), 0x80FF0000u);
}

TEST(Surface, CopyPixelsReplacesOrMerges) {
    Surface dst = Surface::create(8, 8);
    dst.fillRect(dst.rect(), 0xFF0000FF);
    Surface src = Surface::create(4, 4);
    src.fillRect(src.rect(), 0x80FF0000);

    // Works on a clone so that the merge case below starts from the same untouched blue.
    Surface replaced = dst.clone();
    // Of the 4x4 source, a 2x2 corner fits between 6 and the edge at 8.
    replaced.copyPixels(src, {0, 0, 4, 4}, 6, 6); // clipped at the far edge
    EXPECT_EQ(replaced.getPixel32(6, 6), 0x80FF0000u);
    EXPECT_EQ(replaced.getPixel32(7, 7), 0x80FF0000u);
    EXPECT_EQ(replaced.getPixel32(5, 5), 0xFF0000FFu);

    Surface merged = dst.clone();
    // The rectangle begins two pixels before the source, and the target shifts along with it:
    // source pixel (0, 0) lands on (2, 2), not on (0, 0).
    merged.copyPixels(src, {-2, -2, 4, 4}, 0, 0, true); // source rect partly outside
    EXPECT_EQ(merged.getPixel32(1, 1), 0xFF0000FFu);    // nothing was there in the source
    const uint32_t m = merged.getPixel32(2, 2);
    EXPECT_EQ(m >> 24, 0xFFu);
    // Half-transparent red over blue: red 128, and blue 255 * (1 - 128/255) = 127.
    EXPECT_NEAR(double((m >> 16) & 0xFF), 128, 1);
    EXPECT_NEAR(double(m & 0xFF), 127, 1);
}

TEST(Surface, ScrollAndOverlappingSelfCopy) {
    Surface s = Surface::create(6, 1);
    for (int x = 0; x < 6; ++x) s.setPixel32(x, 0, 0xFF000000 | uint32_t(x));
    // Source and target overlap. A plain left-to-right copy would overwrite pixel 2 before it was
    // moved to 4 and end in 0, 1, 0, 1, 0, 1.
    s.scroll(2, 0);
    const uint32_t expect[] = {0, 1, 0, 1, 2, 3}; // uncovered pixels keep their old values
    for (int x = 0; x < 6; ++x) EXPECT_EQ(s.getPixel32(x, 0) & 0xFF, expect[x]) << x;

    Surface v = Surface::create(1, 5);
    for (int y = 0; y < 5; ++y) v.setPixel32(0, y, 0xFF000000 | uint32_t(y));
    // Moving up needs the opposite copy order from moving down. Rows 3 and 4 have no source below
    // them and keep their values.
    v.scroll(0, -2);
    const uint32_t expectV[] = {2, 3, 4, 3, 4};
    for (int y = 0; y < 5; ++y) EXPECT_EQ(v.getPixel32(0, y) & 0xFF, expectV[y]) << y;
}

TEST(Surface, CopiesShareAndClonesDoNot) {
    Surface a = Surface::create(3, 3);
    // Copying the object shares the pixels, so drawing through either one shows in both; clone is
    // the way to get separate ones.
    Surface shared = a;
    Surface cloned = a.clone();
    a.setPixel32(1, 1, 0xFFABCDEF);
    EXPECT_TRUE(shared.sharesPixelsWith(a));
    EXPECT_EQ(shared.getPixel32(1, 1), 0xFFABCDEFu);
    EXPECT_FALSE(cloned.sharesPixelsWith(a));
    EXPECT_EQ(cloned.getPixel32(1, 1), 0u);
    // Counts a and shared. The clone has its own pixels and does not take part.
    EXPECT_EQ(a.useCount(), 2);
}

TEST(Surface, CompareAndEquality) {
    Surface a = Surface::create(4, 4), b = Surface::create(4, 4);
    a.fillRect(a.rect(), 0xFF102030);
    b.fillRect(b.rect(), 0xFF102030);
    EXPECT_TRUE(a.samePixels(b));
    EXPECT_EQ(a.compare(b).code, CompareResult::Equal);
    // Against 0xFF102030 red differs by 0x10 - 0x0F = 1 and blue by 0x30 - 0x32 = -2, which wraps
    // to 0xFE.
    b.setPixel32(1, 2, 0xFF0F2032);
    b.setPixel32(3, 3, 0x80102030);
    // The largest gap is in alpha at (3, 3): 0xFF - 0x80 = 0x7F.
    EXPECT_EQ(a.maxChannelDifference(b), 0x7F);
    CompareResult r = a.compare(b);
    ASSERT_EQ(r.code, CompareResult::Different);
    // The diff is stored row by row, so the index is y * width + x. Its alpha byte is 0xFF for a
    // colour difference.
    EXPECT_EQ(r.diff[2 * 4 + 1], 0xFF0100FEu); // colour differences, wrapped as bytes
    EXPECT_EQ(r.diff[3 * 4 + 3], 0x7FFFFFFFu); // only alpha differs
    EXPECT_EQ(r.diff[0], 0u);
    // Sizes are compared before pixels, and a mismatch has its own code for each direction.
    EXPECT_EQ(a.compare(Surface::create(5, 4)).code, CompareResult::DifferentWidth);
    EXPECT_EQ(a.compare(Surface::create(4, 5)).code, CompareResult::DifferentHeight);
}

TEST(Surface, ByteAndVectorArraysAreStraightArgb) {
    Surface s = Surface::create(2, 2);
    // Four bytes per pixel in the order alpha, red, green, blue, independent of the machine's byte
    // order.
    const uint8_t bytes[] = {0xFF, 0x11, 0x22, 0x33, 0x80, 0xFF, 0x00, 0x00, 0x00, 0x12, 0x34, 0x56, 0xFF, 0, 0, 0xFF};
    EXPECT_EQ(s.setPixels(s.rect(), bytes, sizeof bytes), 4u);
    EXPECT_EQ(s.getPixel32(0, 0), 0xFF112233u);
    EXPECT_EQ(s.getPixel32(1, 0), 0x80FF0000u);
    EXPECT_EQ(s.getPixel32(0, 1), 0u); // transparent loses its colour
    // Column 1 over both rows gives two pixels of four bytes: back[0] is the alpha of the upper
    // one and back[7] the blue of the lower one.
    std::vector<uint8_t> back = s.getPixels({1, 0, 1, 2});
    ASSERT_EQ(back.size(), 8u);
    EXPECT_EQ(back[0], 0x80);
    EXPECT_EQ(back[1], 0xFF);
    EXPECT_EQ(back[7], 0xFF);
    // Short input writes what it has.
    EXPECT_EQ(s.setPixels(s.rect(), bytes, 6), 1u);

    const uint32_t px[] = {0xFF000001, 0xFF000002, 0xFF000003};
    Surface v = Surface::fromArgb32(px, 3, 1);
    // Opaque colours pass through premultiplication unchanged, so exact equality can be asked for.
    EXPECT_EQ(v.getVector(v.rect()), std::vector<uint32_t>(px, px + 3));
    EXPECT_FALSE(Surface::fromArgb32(px, 0, 1).valid());
}

TEST(Surface, WrapsForeignPixels) {
    std::vector<uint32_t> buffer(4 * 3, 0);
    // The stride is in bytes: 4 pixels of 4 bytes make 16. The surface draws straight into the
    // buffer, which must outlive it.
    Surface w = Surface::wrap(reinterpret_cast<unsigned char*>(buffer.data()), 4, 3, 16);
    ASSERT_TRUE(w.valid());
    w.fillRect({1, 1, 2, 1}, 0xFF00FF00);
    // Cairo may hold back drawing, so the surface is flushed before the memory is read directly.
    w.flush();
    EXPECT_EQ(buffer[4 + 1], 0xFF00FF00u);
    // A row needs 16 bytes, so with a stride of 8 the rows would overlap, and wrap refuses it.
    EXPECT_FALSE(Surface::wrap(reinterpret_cast<unsigned char*>(buffer.data()), 4, 3, 8).valid());
}
