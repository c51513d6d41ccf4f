// Textures scaled along the axes take a kernel that shares its columns between rows; it must give
// the general kernel's pixels to the bit, at the texture's edges, through clips and atlas regions,
// for every scale, with both kernel sets.
#include <gtest/gtest.h>

#include <random>

#include "gpu/Raster.h"
#include "render/Surface.h"

namespace {

using namespace rt::gpu;
using rt::render::Affine;
using rt::render::IRect;
using rt::render::Surface;

// Premultiplied noise, transparent texels included, so that any change of rounding shows.
Surface noise(int w, int h, unsigned seed) {
    Surface s = Surface::create(w, h);
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t a = (x + 2 * y) % 5 == 3 ? 0 : 64 + rng() % 192;
            auto ch = [&] { return a ? rng() % (a + 1) : 0; };
            s.setPremultiplied(x, y, a << 24 | ch() << 16 | ch() << 8 | ch());
        }
    s.markDirty();
    return s;
}

struct Case {
    const char* name;
    int texW, texH;
    IRect region; // empty: the whole surface
    double sx, sy, tx, ty;
    IRect clip = {0, 0, 96, 80};
};

const Case kCases[] = {
    {"board viewport", 123, 77, {}, 0.78125, 0.78125, 3.3, 2.1},
    {"up, off the left", 31, 23, {}, 2.5, 2.5, -7.25, 1.5},
    {"far up", 9, 7, {}, 9.7, 9.7, 0.4, 0.6},
    {"down, two loads", 157, 131, {}, 0.55, 0.55, 1.2, 0.3},
    {"far down, pairs", 301, 241, {}, 0.3, 0.27, 0.45, 2.9},
    {"x only", 45, 60, {}, 1.7, 1, 0.5, 10},
    {"y only", 70, 40, {}, 1, 1.37, 11, 0.25},
    {"flipped", 60, 75, {}, -1.3, -0.9, 90.6, 70.2},
    {"one texel", 1, 1, {}, 13.3, 5.2, 4.5, 3.5},
    {"row shorter than a group", 3, 2, {}, 2.1, 0.7, 20.3, 30.8},
    {"atlas region", 64, 64, {5, 7, 29, 17}, 1.9, 0.8, 6.6, 9.1},
    {"past the right and bottom", 80, 70, {}, 1.35, 1.35, 40.2, 35.7},
    {"inner clip", 90, 70, {}, 1.15, 1.15, -3.4, -2.2, {10, 12, 33, 21}},
};

struct Look {
    double alpha;
    uint32_t tint;
};

Surface draw(const Case& c, const Surface& texture, const Look& look, bool portable, bool general) {
    raster::usePortableKernels(portable);
    raster::useGeneralSampling(general);
    Surface target = noise(96, 80, 7);
    raster::TextureDraw d;
    d.surface = &texture;
    d.region = c.region.empty() ? texture.rect() : c.region;
    d.matrix = Affine{c.sx, 0, 0, c.sy, c.tx, c.ty} * Affine::translation(-d.region.x, -d.region.y);
    d.alpha = look.alpha;
    d.tint = look.tint;
    d.clip = c.clip;
    raster::drawTexture(raster::Target::of(target), d);
    raster::usePortableKernels(false);
    raster::useGeneralSampling(false);
    return target;
}

TEST(AxisSampling, SharedColumnsGiveTheGeneralKernelsPixels) {
    for (const Case& c : kCases) {
        const Surface texture = noise(c.texW, c.texH, unsigned(c.texW * 131 + c.texH));
        for (const Look& look : {Look{1, 0xFFFFFF}, Look{0.37, 0xC08040}}) {
            SCOPED_TRACE(std::string(c.name) + (look.alpha < 1 ? ", faded" : ""));
            const Surface reference = draw(c, texture, look, true, true);
            ASSERT_NE(reference.maxChannelDifference(noise(96, 80, 7)), 0) << "the draw changed nothing";
            for (bool portable : {false, true}) {
                EXPECT_TRUE(draw(c, texture, look, portable, true).samePixels(reference)) << "general, portable " << portable;
                EXPECT_TRUE(draw(c, texture, look, portable, false).samePixels(reference)) << "shared, portable " << portable;
            }
        }
    }
}

// A texture drawn again after its texels changed is sampled afresh, not from the last draw's rows.
TEST(AxisSampling, ASecondDrawReadsTheTexelsAnew) {
    Surface texture = noise(50, 40, 3);
    const Case c{"again", 50, 40, {}, 1.6, 1.6, 0.3, 0.3};
    const Surface first = draw(c, texture, {1, 0xFFFFFF}, false, false);
    texture.fillRect(texture.rect(), 0xFF00FF00);
    const Surface second = draw(c, texture, {1, 0xFFFFFF}, false, false);
    EXPECT_TRUE(second.samePixels(draw(c, texture, {1, 0xFFFFFF}, true, true)));
    EXPECT_EQ(second.getPixel32(20, 20), 0xFF00FF00u);
    EXPECT_FALSE(second.samePixels(first));
}

} // namespace
