/*
 * Checks the cache of tips shifted by quarter pixels against the general raster kernel, and the
 * cost of adding and removing children. An offset is split into whole pixels and a phase of 0..3
 * per axis, and the cache keeps shifted pictures apart by storage, region and phase pair. The
 * placement tests draw through RenderTexture::draw and compare with generalDraw, which calls the
 * kernel directly at the rounded position. The cache is one shared object, so the test that
 * changes its capacity sets it back at the end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GpuTestUtil.h"
#include "gpu/Image.h"
#include "gpu/RenderTexture.h"
#include "gpu/Shape.h"
#include "gpu/StampCache.h"
#include "support/AllocProbe.h"

using namespace rt::gpu;
using gputest::maxDiff;

namespace {

constexpr int TIP = 24;

// A tip with texels that differ in every channel, so that any sampling slip shows.
rt::render::Surface patternTip() {
    auto s = rt::render::Surface::create(TIP, TIP);
    for (int y = 0; y < TIP; ++y)
        for (int x = 0; x < TIP; ++x) {
            // Alpha runs from 40 to 40 + 215 = 255, so no texel is transparent and each one leaves
            // a trace; x * 10 and y * 10 reach at most 230.
            const uint32_t a = 40 + uint32_t((x * 37 + y * 11) % 216);
            s.setPixel32(x, y, (a << 24) | uint32_t((x * 10) % 256) << 16 | uint32_t((y * 10) % 256) << 8 | 0x55);
        }
    return s;
}

struct Canvas {
    RenderTexturePtr rt = RenderTexture::create(80, 80);
    Canvas() { rt->clear(0x808040, 0.9); }
};

// The general kernel at an exact matrix, into the same background.
RenderTexturePtr generalDraw(const TexturePtr& tip, double x, double y, uint32_t tint, double alpha,
                             rt::render::BlendMode mode) {
    Canvas c;
    raster::TextureDraw d;
    d.surface = &tip->surface();
    d.region = tip->region();
    d.matrix = rt::render::Affine::translation(x, y);
    d.tint = tint;
    d.alpha = alpha;
    d.mode = mode;
    d.clip = {0, 0, 80, 80};
    c.rt->surface().flush();
    raster::drawTexture(raster::Target::of(c.rt->surface()), d);
    return c.rt;
}

int largestDifference(const RenderTexturePtr& a, const RenderTexturePtr& b) {
    int worst = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) worst = std::max(worst, maxDiff(a->getPremultiplied(x, y), b->getPremultiplied(x, y)));
    return worst;
}

// Rounds to the nearest quarter, ties upwards, also below zero: 20.3 gives floor(81.7) / 4 =
// 20.25, 20.875 gives 21, and -3.4 gives floor(-13.1) / 4 = -3.5.
double quarter(double v) { return std::floor(v * 4 + 0.5) / 4; }

struct Placement {
    double x, y;
};

class StampCachePlacement : public ::testing::TestWithParam<Placement> {};

TEST_P(StampCachePlacement, EqualsTheGeneralDrawAtTheQuarterPixel) {
    const Placement p = GetParam();
    auto tip = Texture::fromSurface(patternTip());
    for (const char* mode : {BlendMode::NORMAL, BlendMode::ERASE}) {
        Canvas c;
        auto img = std::make_shared<Image>(tip);
        img->setX(p.x);
        img->setY(p.y);
        img->setColor(0x3366CC);
        img->setAlpha(0.7);
        img->setBlendMode(mode);
        c.rt->draw(*img);
        auto expected = generalDraw(tip, quarter(p.x), quarter(p.y), 0x3366CC, 0.7,
                                    *rt::render::parseBlendMode(mode, rt::render::BlendFamily::Gpu));
        EXPECT_LE(largestDifference(c.rt, expected), 1) << mode << " at " << p.x << "," << p.y;
        // At a whole-pixel position no texels are mixed, so the tolerance of 1 for rounding is
        // dropped and the pictures must be identical.
        const bool whole = p.x == std::floor(p.x) && p.y == std::floor(p.y);
        if (whole) {
            EXPECT_TRUE(c.rt->surface().samePixels(expected->surface())) << mode;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Offsets, StampCachePlacement,
                         ::testing::Values(Placement{20, 30}, Placement{20.25, 30}, Placement{20.3, 30.6},
                                           Placement{20.5, 30.75}, Placement{20.875, 30.1},
                                           Placement{-3.4, 70.6}, Placement{60.7, -5.2}));

TEST(StampCache, ATextureChangedAfterCachingIsNotDrawnStale) {
    auto tip = RenderTexture::create(TIP, TIP);
    tip->clear(0xFF0000, 1);
    auto img = std::make_shared<Image>(tip);
    img->setX(10.25);
    img->setY(10.5);
    Canvas first;
    first.rt->draw(*img);
    // The tip's pixels change in place while its storage, region and phases stay the same; a cache
    // that looked at those alone would return the red picture.
    tip->clear(0x0000FF, 0.5);
    Canvas second;
    second.rt->draw(*img);
    auto expected = generalDraw(tip, 10.25, 10.5, 0xFFFFFF, 1, rt::render::BlendMode::Normal);
    EXPECT_LE(largestDifference(second.rt, expected), 1);
    EXPECT_NE(first.rt->getPremultiplied(20, 20), second.rt->getPremultiplied(20, 20));
}

TEST(StampCache, RegionsOfOneStorageAreCachedApart) {
    auto sheet = RenderTexture::create(2 * TIP, TIP);
    sheet->clear(0x00FF00, 1);
    auto right = Texture::fromTexture(sheet, {TIP, 0, TIP, TIP});
    auto left = Texture::fromTexture(sheet, {0, 0, TIP, TIP});
    // Only the right half turns red.
    auto red = std::make_shared<Image>(Texture::fromColor(TIP, TIP, 0xFFFF0000));
    red->setX(TIP);
    sheet->draw(*red);
    // Both halves are drawn at the same phases from the same storage, so the region is all that
    // tells their entries apart.
    for (const auto& [texture, rgb] : {std::pair{left, 0x00FF00u}, std::pair{right, 0xFF0000u}}) {
        Canvas c;
        auto img = std::make_shared<Image>(texture);
        img->setX(30.5);
        img->setY(30.5);
        c.rt->draw(*img);
        EXPECT_EQ(c.rt->getPixel32(42, 42) & 0xFFFFFF, rgb);
    }
}

TEST(StampCache, StaysWithinItsCapAndDropsTheLeastRecentlyUsed) {
    StampCache& cache = StampCache::shared();
    const std::size_t saved = cache.capacity();
    cache.clear();
    // A shift spreads the tip over one more row and column: 25 * 25 * 4 = 2500 bytes, so the cap
    // below fits exactly three.
    const std::size_t one = std::size_t(TIP + 1) * (TIP + 1) * 4;
    cache.setCapacity(3 * one);
    auto tip = Texture::fromSurface(patternTip());
    for (int phase = 1; phase < 4; ++phase) ASSERT_TRUE(cache.shifted(*tip->storage(), tip->region(), phase, 0));
    EXPECT_EQ(cache.entries(), 3u);
    // From oldest to newest use the entries are 1, 2, 3; the hit on 1 makes it 2, 3, 1, so the
    // next new phase pushes out 2. The build counter tells a hit from a rebuild.
    const auto builds = cache.builds();
    ASSERT_TRUE(cache.shifted(*tip->storage(), tip->region(), 1, 0)); // a hit refreshes phase 1
    ASSERT_TRUE(cache.shifted(*tip->storage(), tip->region(), 0, 1)); // evicts phase 2
    EXPECT_EQ(cache.builds(), builds + 1);
    EXPECT_LE(cache.bytes(), cache.capacity());
    ASSERT_TRUE(cache.shifted(*tip->storage(), tip->region(), 1, 0));
    EXPECT_EQ(cache.builds(), builds + 1);
    ASSERT_TRUE(cache.shifted(*tip->storage(), tip->region(), 2, 0));
    EXPECT_EQ(cache.builds(), builds + 2);
    // Larger than the side limit or than the whole cap: not cached.
    auto big = Texture::fromColor(StampCache::MAX_SIDE + 1, 4);
    EXPECT_EQ(cache.shifted(*big->storage(), big->region(), 1, 1), nullptr);
    // One byte too small for an entry: lowering the cap empties the cache at once, not at the next
    // insertion.
    cache.setCapacity(one - 1);
    EXPECT_EQ(cache.entries(), 0u);
    EXPECT_EQ(cache.shifted(*tip->storage(), tip->region(), 1, 1), nullptr);
    cache.setCapacity(saved);
}

// The rounded offset equals whole + phase / 4, with phase counted upwards from the lower whole
// pixel: 10.9 rounds to 11 and carries into whole, -0.3 rounds to -0.25 and becomes -1 with phase
// 3.
TEST(StampCache, SplitsOffsetsIntoWholePixelsAndQuarterPhases) {
    struct Case {
        double offset;
        int whole, phase;
    };
    for (const Case& c : {Case{10, 10, 0}, Case{10.1, 10, 0}, Case{10.2, 10, 1}, Case{10.6, 10, 2},
                          Case{10.9, 11, 0}, Case{-0.3, -1, 3}, Case{-2.5, -3, 2}}) {
        int whole = 0, phase = 0;
        StampCache::splitOffset(c.offset, whole, phase);
        EXPECT_EQ(whole, c.whole) << c.offset;
        EXPECT_EQ(phase, c.phase) << c.offset;
    }
}

// The board's stamping: pooled images added to the live layer, one draw, all removed.
TEST(ChildrenWithoutListeners, AddDrawAndRemoveAllocateNothing) {
    auto canvas = RenderTexture::create(512, 512);
    auto tip = Texture::fromSurface(patternTip());
    auto layer = std::make_shared<Shape>();
    std::vector<ImagePtr> pool;
    for (int i = 0; i < 8; ++i) pool.push_back(std::make_shared<Image>(tip));
    auto round = [&](int r) {
        for (int i = 0; i < 8; ++i) {
            // The fraction depends on i alone and r moves whole pixels, so the warm-up already
            // meets each phase pair that the measured rounds use.
            pool[size_t(i)]->setX(10 + (r * 7 + i * 31) % 400 + 0.37 * i);
            pool[size_t(i)]->setY(20 + (r * 3 + i * 17) % 400 + 0.61 * i);
            layer->addChild(pool[size_t(i)]);
        }
        canvas->draw(*layer);
        layer->removeChildren();
    };
    for (int r = 0; r < 20; ++r) round(r); // warm: every phase cached, buffers grown
    vindrel::test::AllocProbe counter;
    for (int r = 0; r < 1000; ++r) round(r);
    EXPECT_EQ(counter.count(), 0u);
}

TEST(ChildrenWithoutListeners, AListenerStillHearsEveryEvent) {
    auto layer = std::make_shared<Sprite>();
    auto holder = std::make_shared<Sprite>();
    holder->addChild(layer);
    int added = 0, removed = 0, childAdded = 0;
    // Registered after layer was added to holder, so that event is not counted. ADDED bubbles: two
    // children per round reach holder, 2000 in all, while img hears just its own 1000.
    holder->addEventListener(rt::Event::ADDED, [&](rt::Event&) { ++added; });
    layer->addEventListener(rt::Event::REMOVED, [&](rt::Event&) { ++removed; });
    auto img = std::make_shared<Image>(Texture::fromColor(4, 4));
    img->addEventListener(rt::Event::ADDED, [&](rt::Event&) { ++childAdded; });
    auto plain = std::make_shared<Image>(Texture::fromColor(4, 4));
    for (int r = 0; r < 1000; ++r) {
        layer->addChild(img);
        layer->addChild(plain);
        layer->removeChildren();
    }
    EXPECT_EQ(added, 2000);
    EXPECT_EQ(removed, 2000);
    EXPECT_EQ(childAdded, 1000);
}

} // namespace
