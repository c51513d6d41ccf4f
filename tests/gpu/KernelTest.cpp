/*
 * Checks that two sets of raster kernels, chosen by one process-wide switch, paint alike. drawAll
 * renders one fixed scene with the switch on or off and hands back the pixels, and the
 * parameterised test compares the two results for a list of blend modes. The half-pixel test
 * checks absolute values instead, with both switch settings in one loop. Both paths leave the
 * switch at false, so that later tests in the same process are not left on the portable kernels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GpuTestUtil.h"
#include "gpu/Image.h"
#include "gpu/Raster.h"
#include "gpu/RenderTexture.h"

using namespace rt::gpu;

namespace {

// A textured tip with varied colour and alpha, so that any difference of rounding shows.
TexturePtr tip() {
    rt::render::Surface s = rt::render::Surface::create(37, 29);
    for (int y = 0; y < 29; ++y)
        for (int x = 0; x < 37; ++x) {
            // Alpha reaches 36 * 7 + 28 * 11 = 560 and is wrapped into a byte; x * 6 and y * 8
            // stop at 216 and 224 and need no mask.
            const uint32_t a = uint32_t((x * 7 + y * 11) % 256);
            s.setPixel32(x, y, a << 24 | uint32_t(x * 6) << 16 | uint32_t(y * 8) << 8 | uint32_t((x * y) & 0xFF));
        }
    return Texture::fromSurface(s);
}

struct Placement {
    double x, y, rotation, scale;
    bool smooth;
};

rt::render::Surface drawAll(bool portable, const std::string& mode) {
    raster::usePortableKernels(portable);
    auto canvas = RenderTexture::create(160, 120);
    canvas->clear(0x406080, 0.7);
    auto img = std::make_shared<Image>(tip());
    img->setColor(0xC08040);
    img->setAlpha(0.85);
    img->setBlendMode(mode);
    img->setPivotX(18);
    img->setPivotY(14);
    const Placement places[] = {{30, 30, 0, 1, true},     {70.25, 30.5, 0, 1, true}, {110.7, 30.1, 0, 1, false},
                                {30, 80, 0.6, 1, true},   {75.3, 82.9, -2.1, 1.4, true},
                                {120, 85, 1.1, 0.6, true}, {140.5, 20, 3.0, 1.0, false}};
    // One image serves all placements, so each pass sets position, rotation, scale and smoothing
    // anew; a setting left out would carry over from the pass before.
    for (const Placement& p : places) {
        img->setX(p.x);
        img->setY(p.y);
        img->setRotation(p.rotation);
        img->setScale(p.scale);
        img->setSmoothing(p.smooth ? TextureSmoothing::BILINEAR : TextureSmoothing::NONE);
        canvas->draw(*img);
    }
    raster::usePortableKernels(false);
    return canvas->toSurface();
}

class Kernels : public ::testing::TestWithParam<const char*> {};

TEST_P(Kernels, PortableAndFastKernelsGiveTheSamePixels) {
    const auto fast = drawAll(false, GetParam()), portable = drawAll(true, GetParam());
    EXPECT_EQ(fast.maxChannelDifference(portable), 0) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Modes, Kernels, ::testing::Values("normal", "erase", "add", "multiply", "screen", "below", "none"));

TEST(Kernels, HalfPixelMovesAverageNeighbouringTexels) {
    rt::render::Surface s = rt::render::Surface::create(4, 1);
    for (int x = 0; x < 4; ++x) s.setPixel32(x, 0, x < 2 ? 0xFF000000u : 0xFFFFFFFFu);
    auto img = std::make_shared<Image>(Texture::fromSurface(s));
    for (bool portable : {false, true}) {
        raster::usePortableKernels(portable);
        auto rt = RenderTexture::create(8, 1);
        img->setX(0.5);
        rt->draw(*img);
        // The image spans 0.5..4.5: centres on its left edge count, those on its right do not.
        EXPECT_EQ(rt->getPixel32(0, 0), 0xFF000000u) << portable; // clamped at the edge
        EXPECT_EQ(rt->getPixel32(1, 0), 0xFF000000u) << portable;
        // The centre of pixel 2 is 2.5, which is 2.0 in the image: the border between the last
        // black and the first white texel, hence half of 255.
        EXPECT_NEAR(int(rt->getPixel32(2, 0) & 0xFF), 128, 1) << portable;
        EXPECT_EQ(rt->getPixel32(3, 0), 0xFFFFFFFFu) << portable;
        EXPECT_EQ(rt->getPixel32(4, 0), 0u) << portable;
        // Rotated by a hair: the general path, same answer at the middle.
        rt->clear();
        img->setRotation(1e-9);
        rt->draw(*img);
        EXPECT_NEAR(int(rt->getPixel32(2, 0) & 0xFF), 128, 1) << portable;
        // The image outlives the loop pass, so the second kernel must start unrotated again.
        img->setRotation(0);
    }
    raster::usePortableKernels(false);
}

} // namespace
