/*
 * Feeds the stamp tool growing tracks and checks which samples print a copy, what the record keeps
 * of each and what becomes of the copies. Each copy is a child of the live layer until bake or
 * release takes it off. The record holds an x, y pair per print in drawingData and a rotation,
 * scale, alpha triple in paramData.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ToolFixture.h"
#include "core/Random.h"
#include "engine/tools/StampTool.h"

using namespace engine::tools;
using toolstest::ToolFixture;

namespace {

struct StampToolTest : ::testing::Test, ToolFixture {
    rt::gpu::TexturePtr texture = rt::gpu::Texture::fromColor(30, 20, 0xFFFF8800);
    StampTool stamp{4, 16777215, 1, "continuous", "auto"};
    StampToolTest() {
        // A fixed seed gives the random rotations, scales and alphas the same sequence on each
        // run.
        rt::seedRandom(19);
        stamp.setBitmap(texture);
        stamp.setBitmapname("z3");
    }
    void samples(const std::vector<Point>& points) {
        for (const auto& t : growing(points)) stamp.apply(*layer, {t});
    }
};

TEST_F(StampToolTest, PrintsOnTheFirstSampleAndThenBeyondOneHundredPixels) {
    // The distance counts from the last print and must exceed 100. From 200.25, the sample at
    // 300.25 is exactly 100 away and is skipped, while 300.75 is 100.5 away and prints. From there
    // 400.75 is again exactly 100, and 401 is 100.25 and prints.
    samples({{200.25, 300.5}, {300.25, 300.5}, {300.75, 300.5}, {400.75, 300.5}, {401, 300.5}});
    const auto& data = stamp.playerdata->drawingData;
    EXPECT_EQ(data, (std::vector<double>{200.25, 300.5, 300.75, 300.5, 401, 300.5}));
    ASSERT_EQ(layer->numChildren(), 3);
    EXPECT_EQ(layer->getChildAt(0)->x(), 200.25);
    EXPECT_EQ(layer->getChildAt(0)->y(), 300.5);
    EXPECT_EQ(stamp.playerdata->tooltype, "zhang");
    EXPECT_FALSE(stamp.playerdata->colorable);
    EXPECT_EQ(stamp.playerdata->bitmapCacheRenderMode, "auto");
    EXPECT_EQ(stamp.playerdata->bitmapname, "z3");
}

TEST_F(StampToolTest, CopiesCarryRandomWholeRadianRotationsScalesAndAlphas) {
    std::vector<Point> points;
    // Neighbours in a row are 101 pixels apart and a new row starts far from the end of the last,
    // so all 60 points print and paramData holds 180 numbers.
    for (int i = 0; i < 60; ++i) points.push_back({100.0 + 101 * (i % 18), 100.0 + 80 * (i / 18)});
    samples(points);
    const auto& params = stamp.playerdata->paramData;
    ASSERT_EQ(params.size(), 3 * points.size());
    bool turned = false;
    for (std::size_t i = 0; i < params.size(); i += 3) {
        const double rotation = params[i], scale = params[i + 1], alpha = params[i + 2];
        EXPECT_GE(rotation, -std::numbers::pi);
        EXPECT_LE(rotation, std::numbers::pi);
        bool whole = false;
        // A rotation is a whole number of radians wrapped into -pi to pi, so the loop looks for a
        // k from 0 to 360 that differs from it by full turns. For k = 4 the wrapped value is about
        // -2.283: turns is 1, and 4 - 6.283 + 2.283 leaves 0.
        for (int k = 0; k <= 360 && !whole; ++k) {
            const double turns = std::round((k - rotation) / (2 * std::numbers::pi));
            whole = std::abs(k - turns * 2 * std::numbers::pi - rotation) < 1e-9;
        }
        EXPECT_TRUE(whole) << rotation;
        turned |= rotation != 0;
        EXPECT_GE(scale, 0.5);
        EXPECT_LT(scale, 1.5);
        EXPECT_GE(alpha, 0.4);
        EXPECT_LT(alpha, 1.0);
    }
    EXPECT_TRUE(turned);
}

TEST_F(StampToolTest, RandomRotationZeroTurnsNothingAndAnEmptyTextTurns) {
    for (const char* flag : {"0", ""}) {
        stamp.setRandomRotation(flag);
        samples({{100, 100}, {300, 100}, {500, 100}, {700, 100}});
        bool turned = false;
        for (std::size_t i = 0; i < stamp.playerdata->paramData.size(); i += 3)
            turned |= stamp.playerdata->paramData[i] != 0;
        EXPECT_EQ(turned, std::string(flag) != "0") << '"' << flag << '"';
        stamp.bake(*canvas, *layer);
    }
}

TEST_F(StampToolTest, BakeDisposesTheCopiesAndReleaseKeepsTheTexture) {
    canvas->clear();
    samples({{500, 500}});
    // The test's own pointer keeps the copy alive after bake has taken it off the layer, so it can
    // still be asked.
    auto copy = layer->getChildAt(0);
    bool heard = false;
    copy->addEventListener("probe", [&](rt::Event&) { heard = true; });
    stamp.bake(*canvas, *layer);
    EXPECT_GT(canvas->getPixel32(500, 500) >> 24, 0u);
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_TRUE(stamp.copies().empty());
    copy->dispatchEventWith("probe");
    EXPECT_FALSE(heard); // disposed: its listeners are gone

    // This copy is not baked, so release itself has to take it off the layer.
    samples({{700, 700}});
    stamp.release();
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_FALSE(texture->disposed());
    EXPECT_EQ(stamp.bitmap(), nullptr);
}

TEST_F(StampToolTest, ASecondFingerIsIgnoredAndNoTextureStillRecords) {
    stamp.apply(*layer, {TouchTrack({{100, 100}}), TouchTrack({{900, 900}})});
    EXPECT_EQ(layer->numChildren(), 1);
    EXPECT_EQ(stamp.playerdata->drawingData, (std::vector<double>{100, 100}));
    stamp.bake(*canvas, *layer);
    StampTool bare;
    // Without a bitmap no image is added, yet the point still goes into the record.
    bare.apply(*layer, growing({{10, 10}}));
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_EQ(bare.playerdata->drawingData, (std::vector<double>{10, 10}));
}

} // namespace
