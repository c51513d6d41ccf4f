/*
 * Draws small solid-colour objects into render textures and compares the stored pixels with values
 * worked out by hand or by floating-point formula. The parameterised test takes one mode name at a
 * time, gets its expectation from expected and allows one level of rounding; the other tests cover
 * inherited modes, tint, erasing, empty shapes and replacement. Each test builds its own target,
 * so no state passes between them. An expectation must match the form it is read in:
 * getPremultiplied gives channels already multiplied by alpha, getPixel32 gives straight ones.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GpuTestUtil.h"
#include "core/Error.h"
#include "gpu/DisplayObjectContainer.h"
#include "gpu/Image.h"
#include "gpu/Quad.h"
#include "gpu/RenderTexture.h"
#include "gpu/Shape.h"

using namespace rt::gpu;
using gputest::channels;
using gputest::hex;

namespace {

// Premultiplied channels as fractions from 0 to 1; the test multiplies them by 255 before
// comparing.
struct Expect {
    double a, r, g, b;
};

// Premultiplied formulas with s = half-transparent red, d = half-transparent blue.
Expect expected(const std::string& mode) {
    // The test pixels hold alpha 0x80, which is 128/255 or about 0.502. Using 0.5 here would shift
    // the expectations.
    const double h = 128 / 255.0;
    const double sa = h, sr = h, sg = 0, sb = 0;
    const double da = h, dr = 0, dg = 0, db = h;
    // Runs one formula over all four channels. The third argument is the source alpha for every
    // channel, so alpha itself is blended by the same rule as the colours.
    auto each = [&](auto f) { return Expect{f(sa, da, sa), f(sr, dr, sa), f(sg, dg, sa), f(sb, db, sa)}; };
    // Alpha comes to 128 + 128 * 127/255 = 191.75, red stays 128 and blue drops to 63.75.
    if (mode == "normal" || mode == "auto") return each([](double s, double d, double as) { return s + d * (1 - as); });
    if (mode == "erase") return each([](double, double d, double as) { return d * (1 - as); });
    if (mode == "none") return {sa, sr, sg, sb};
    // The clamp matters for alpha: 128 + 128 = 256 would pass the top of a byte.
    if (mode == "add") return each([](double s, double d, double) { return std::min(1.0, s + d); });
    // For alpha, s equals as, so the two terms add up to d and the target's alpha stays 128. Blue
    // has no source and falls to 63.75.
    if (mode == "multiply") return each([](double s, double d, double as) { return s * d + d * (1 - as); });
    // The factor is the channel's own source value, not its alpha, so blue keeps its full 128
    // where normal would lower it.
    if (mode == "screen") return each([](double s, double d, double) { return s + d * (1 - s); });
    // below: d + s(1 - ad)
    return {da + sa * (1 - da), dr + sr * (1 - da), dg + sg * (1 - da), db + sb * (1 - da)};
}

class BlendModes : public ::testing::TestWithParam<const char*> {};

TEST_P(BlendModes, HalfRedOnHalfBlueMatchesThePremultipliedFormula) {
    const std::string mode = GetParam();
    auto target = RenderTexture::create(16, 16);
    ASSERT_TRUE(target);
    target->clear(0x0000FF, 0.5);
    auto image = std::make_shared<Image>(Texture::fromColor(8, 8, 0x80FF0000));
    image->setBlendMode(mode);
    // The image covers pixels 4 to 11 on both axes, so (7, 7) is well inside it.
    image->setX(4);
    image->setY(4);
    target->draw(*image);

    const Expect e = expected(mode);
    const auto got = channels(target->getPremultiplied(7, 7));
    // One level either way, with 1e-9 so that a difference of exactly one is not lost to
    // floating-point error. For 191.75 both 191 and 192 pass.
    auto near = [](int v, double x) { return std::abs(v - x * 255) <= 1.0 + 1e-9; };
    EXPECT_TRUE(near(got.a, e.a) && near(got.r, e.r) && near(got.g, e.g) && near(got.b, e.b))
        << mode << ": got " << hex(target->getPremultiplied(7, 7)) << ", want a=" << e.a * 255 << " r=" << e.r * 255
        << " g=" << e.g * 255 << " b=" << e.b * 255;
    // Outside the image nothing changes, whatever the mode.
    EXPECT_EQ(target->getPremultiplied(2, 2), 0x80000080u) << mode;
    // Pixel 12 is the first one past the image, so this catches a draw that runs one pixel too
    // far.
    EXPECT_EQ(target->getPremultiplied(12, 12), 0x80000080u) << mode;
}

// A mode added here needs its own branch in expected, because an unmatched name falls through to
// the formula for below.
INSTANTIATE_TEST_SUITE_P(AllEight, BlendModes,
                         ::testing::Values("auto", "none", "normal", "add", "multiply", "screen", "erase", "below"));

TEST(Blend, AutoInheritsFromTheParentAndIsNormalAtTheTop) {
    auto target = RenderTexture::create(8, 8);
    target->clear(0xFFFFFF, 1);
    auto layer = std::make_shared<Sprite>();
    auto img = std::make_shared<Image>(Texture::fromColor(4, 4, 0xFF000000));
    layer->addChild(img);
    // The opaque image erases with factor 1 - 1 = 0, so the white under it goes to fully
    // transparent while (6, 6) stays white.
    layer->setBlendMode(BlendMode::ERASE); // the child says "auto": it erases
    target->draw(*layer);
    EXPECT_EQ(target->getPixel32(1, 1), 0u);
    EXPECT_EQ(target->getPixel32(6, 6), 0xFFFFFFFFu);

    layer->setBlendMode(BlendMode::AUTO); // auto at the top draws normally
    target->draw(*layer);
    EXPECT_EQ(target->getPixel32(1, 1), 0xFF000000u);
    // Mode names are case-sensitive, and an unknown one is refused rather than taken as normal.
    EXPECT_THROW(layer->setBlendMode("Normal"), rt::ArgumentError);
}

TEST(Blend, TintMultipliesTheTexture) {
    auto target = RenderTexture::create(4, 4);
    // Straight 0xFF80C0FF times tint 0x808080 -> about 0xFF406080.
    auto img = std::make_shared<Image>(Texture::fromColor(4, 4, 0xFF80C0FF));
    img->setColor(0x808080);
    target->draw(*img);
    auto c = channels(target->getPixel32(2, 2));
    EXPECT_EQ(c.a, 255);
    // 128 * 128 / 255 is 64.25, so 64 and 65 both pass whichever way the product is rounded.
    EXPECT_NEAR(c.r, 0x80 * 0x80 / 255.0, 1);
    EXPECT_NEAR(c.g, 0xC0 * 0x80 / 255.0, 1);
    EXPECT_NEAR(c.b, 0xFF * 0x80 / 255.0, 1);

    // A red tint on half-transparent white keeps alpha and multiplies each channel.
    target->clear();
    // White at alpha 128 is stored as 128 in every channel; the tint then multiplies by 1, 0 and
    // 0.
    auto half = std::make_shared<Image>(Texture::fromColor(4, 4, 0x80FFFFFF));
    half->setColor(0xFF0000);
    target->draw(*half);
    c = channels(target->getPremultiplied(1, 1));
    EXPECT_EQ(c.a, 128);
    EXPECT_EQ(c.r, 128);
    EXPECT_EQ(c.g, 0);
    EXPECT_EQ(c.b, 0);
}

TEST(Blend, EraseLowersAlphaUnderTheImageAndLeavesTheRestByteIdentical) {
    auto target = RenderTexture::create(64, 48);
    // A varied picture so that any stray write shows.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            // The local surface has to share the target's pixels, since nothing copies it back
            // after the write.
            rt::render::Surface s = target->surface();
            // x * 4 reaches 252 and y * 5 reaches 235, so neither spills into the next channel.
            s.setPixel32(x, y, 0xFF000000u | uint32_t(x * 4) << 16 | uint32_t(y * 5) << 8 | uint32_t((x ^ y) & 0xFF));
        }
    // These pixels were written directly and not by draw, so the storage is told which region
    // changed.
    target->storage()->touch(target->region());
    const rt::render::Surface before = target->toSurface();

    // A soft tip: alpha 255 in the middle column, 64 at the edges.
    rt::render::Surface tip = rt::render::Surface::create(8, 8);
    // Only alpha is set, since erasing takes nothing else from the source.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) tip.setPixel32(x, y, (x == 0 || x == 7 ? 0x40u : 0xFFu) << 24);
    auto eraser = std::make_shared<Image>(Texture::fromSurface(tip));
    eraser->setBlendMode(BlendMode::ERASE);
    // A whole-pixel position without scaling maps tip columns 0 and 7 exactly onto target columns
    // 20 and 27.
    eraser->setX(20);
    eraser->setY(10);
    target->draw(*eraser);

    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const uint32_t was = before.getPremultiplied(x, y), now = target->getPremultiplied(x, y);
            const bool under = x >= 20 && x < 28 && y >= 10 && y < 18;
            if (!under) {
                ASSERT_EQ(now, was) << "outside at " << x << "," << y;
            } else if (x == 20 || x == 27) {
                // The target was opaque, so alpha 64 leaves 255 * 191 / 255 = 191.
                EXPECT_NEAR(int(now >> 24), 255 * (255 - 64) / 255.0, 1) << x << "," << y;
            } else {
                // A source alpha of 255 must give exactly zero, with no leftover level from
                // rounding.
                ASSERT_EQ(now, 0u) << "under the opaque part at " << x << "," << y;
            }
        }
}

TEST(Blend, DrawingAnEmptyShapeChangesNothing) {
    auto target = RenderTexture::create(32, 32);
    target->clear(0x336699, 0.75);
    const auto before = target->toSurface();
    const auto version = target->storage()->version();
    auto shape = std::make_shared<Shape>();
    // With none, an empty source must not be taken as a command to clear the target.
    for (const char* mode : {"normal", "erase", "none", "below"}) {
        shape->setBlendMode(mode);
        target->draw(*shape);
    }
    shape->graphics().lineStyle(4, 0xFF0000);
    shape->graphics().moveTo(5, 5); // a move without a line draws nothing either
    target->draw(*shape);
    EXPECT_TRUE(target->surface().samePixels(before));
    // Equal pixels are not enough: the version must stand still too, so an empty draw does not
    // count as a change.
    EXPECT_EQ(target->storage()->version(), version);
}

TEST(Blend, NoneReplacesOnlyWithinTheSourceCoverage) {
    auto target = RenderTexture::create(16, 16);
    target->clear(0x00FF00, 1);
    auto img = std::make_shared<Image>(Texture::fromColor(4, 4, 0x40FF0000));
    img->setBlendMode(BlendMode::NONE);
    img->setX(6);
    img->setY(6);
    target->draw(*img);
    // Alpha 0x40 premultiplies full red to 0x40, and none of the green beneath remains. The image
    // covers 6 to 9, so the next two checks read its direct neighbours.
    EXPECT_EQ(target->getPremultiplied(7, 7), 0x40400000u);
    EXPECT_EQ(target->getPixel32(5, 7), 0xFF00FF00u);
    EXPECT_EQ(target->getPixel32(10, 7), 0xFF00FF00u);
}

TEST(Blend, QuadColourAndAlpha) {
    auto target = RenderTexture::create(8, 8);
    auto q = std::make_shared<Quad>(4, 4, 0x0000FF);
    q->setAlpha(0.5);
    target->draw(*q);
    EXPECT_EQ(target->getPremultiplied(1, 1), 0x80000080u);
    EXPECT_EQ(target->getPremultiplied(5, 5), 0u);
}

} // namespace
