/*
 * Erases from an opaque canvas with a disc-shaped tip and checks the cleared pixels and the
 * record. buildTip() has to come before apply(), or nothing is erased; apply() puts the tip on the
 * layer, and bake() cuts it out of the canvas and empties the layer. An alpha of 0 therefore marks
 * an erased pixel, and 0xFF204080 an untouched one.
 */
#include <gtest/gtest.h>

#include "ToolFixture.h"
#include "engine/tools/EraserTool.h"

using namespace engine::tools;
using toolstest::ToolFixture;

namespace {

struct EraserToolTest : ::testing::Test, ToolFixture {
    EraserTool eraser{12, 0, 1, "continuous"};
    EraserToolTest() {
        eraser.buildTip();
        canvas->clear(0x204080, 1);
    }
};

TEST_F(EraserToolTest, TheTipIsATwentyPixelDisc) {
    ASSERT_TRUE(eraser.bitmap());
    EXPECT_EQ(eraser.bitmap()->width(), 20);
    EXPECT_EQ(eraser.bitmap()->height(), 20);
    EXPECT_EQ(eraser.bitmap()->getPixel(10, 10) >> 24, 255u);
    // The corner is about 14 px from the centre, outside the 10 px radius, so it has to be
    // transparent.
    EXPECT_EQ(eraser.bitmap()->getPixel(0, 0) >> 24, 0u);
}

TEST_F(EraserToolTest, ATapRecordsItsRoundedPointAndErasesASpot) {
    eraser.apply(*layer, growing({{10.4, 20.6}}));
    auto record = eraser.playerdata;
    ASSERT_TRUE(record);
    EXPECT_EQ(record->tooltype, "ca");
    EXPECT_EQ(record->midu, 5);
    EXPECT_EQ(record->direction, 1);
    EXPECT_EQ(record->color, 0u);
    EXPECT_EQ(record->alpha, 1);
    EXPECT_EQ(record->bitmapname, std::nullopt);
    EXPECT_EQ(record->drawingData, (std::vector<double>{10, 21}));
    // The bitmap brush records a colour for each sample; the eraser leaves this list empty.
    EXPECT_TRUE(record->paramData.empty());

    eraser.bake(*canvas, *layer);
    EXPECT_EQ(canvas->getPixel32(10, 21) >> 24, 0u);
    // This pixel is 12 px from the recorded point, just beyond the disc's 10 px radius.
    EXPECT_EQ(canvas->getPixel32(22, 21), 0xFF204080u);
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_EQ(layer->blendMode(), "auto");
    EXPECT_EQ(eraser.kit().pool().lentCount(), 0u);
}

TEST_F(EraserToolTest, EveryFingerErasesAndTheFirstIsRecorded) {
    TouchTrack first({{300, 300}}), second({{800, 800}});
    eraser.apply(*layer, {first, second});
    eraser.bake(*canvas, *layer);
    EXPECT_EQ(canvas->getPixel32(300, 300) >> 24, 0u);
    EXPECT_EQ(canvas->getPixel32(800, 800) >> 24, 0u);
    // The second finger clears its spot on the canvas but is absent from the record, so a replay
    // of the record shows the first spot only.
    EXPECT_EQ(eraser.playerdata->drawingData, (std::vector<double>{300, 300}));
}

TEST_F(EraserToolTest, AStrokeErasesAlongItsPath) {
    for (const auto& t : growing({{100, 500}, {160, 500}, {220, 530}})) {
        eraser.apply(*layer, {t});
        eraser.bake(*canvas, *layer);
    }
    for (int x = 100; x <= 160; x += 3) EXPECT_EQ(canvas->getPixel32(x, 500) >> 24, 0u) << x;
    // Lies 20 px to the side of the level part of the stroke, out of the disc's reach.
    EXPECT_EQ(canvas->getPixel32(130, 520), 0xFF204080u);
    EXPECT_EQ(eraser.oldScale, 1);
}

TEST_F(EraserToolTest, BakingAnEmptyLayerLeavesTheCanvasAsItWas) {
    const auto before = canvas->toSurface();
    eraser.bake(*canvas, *layer);
    EXPECT_TRUE(canvas->toSurface().samePixels(before));
}

TEST_F(EraserToolTest, ReleaseDisposesTheTip) {
    // Held here because release() clears the tool's own pointer. Unlike the brush, the eraser
    // built its tip itself and disposes it.
    auto tip = eraser.bitmap();
    eraser.release();
    EXPECT_TRUE(tip->disposed());
    EXPECT_EQ(eraser.bitmap(), nullptr);
    // Without a tip it still records and erases nothing.
    eraser.apply(*layer, growing({{50, 50}}));
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_EQ(eraser.playerdata->drawingData.size(), 2u);
}

} // namespace
