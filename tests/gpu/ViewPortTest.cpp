// A stage drawn through a viewport: scaled into a screen rectangle, with its colour around it, and
// only the screen area of a change redrawn.
#include <gtest/gtest.h>

#include "gpu/Quad.h"
#include "gpu/Stage.h"
#include "render/DirtyRegion.h"
#include "render/Surface.h"

namespace {

struct ViewPortTest : ::testing::Test {
    std::shared_ptr<rt::gpu::Stage> stage = std::make_shared<rt::gpu::Stage>(2048, 1536, 0x000000);
    rt::render::Surface screen = rt::render::Surface::create(1920, 1200);

    // 1600 / 2048 and 1200 / 1536 are both 0.78125, so the picture keeps its proportions. The
    // screen is 320 px wider than the rectangle, which leaves a bar of 160 px on each side.
    ViewPortTest() { stage->setViewPort(160, 0, 1600, 1200); }

    // Does one redraw by hand: gather the changes, then paint only within them. The region is
    // returned so that a test can measure what was redrawn.
    rt::render::DirtyRegion frame() {
        rt::render::DirtyRegion region(screen.rect());
        stage->collectDirty(region);
        stage->render(screen, region);
        return region;
    }
};

TEST_F(ViewPortTest, TheStageIsDrawnScaledIntoTheRectangleWithItsColourAround) {
    auto quad = std::make_shared<rt::gpu::Quad>(1024, 768, 0xFF0000);
    // The quad fills the upper right quarter of the design area, x 1024 to 2048 and y 0 to 768,
    // which is x 960 to 1760 and y 0 to 600 on screen.
    quad->setX(1024);
    stage->addChild(quad);
    frame();
    // 1024 design units = 800 screen pixels at 0.78125.
    EXPECT_EQ(screen.getPixel32(160 + 800 + 5, 5), 0xFFFF0000u);
    EXPECT_EQ(screen.getPixel32(160 + 1600 - 5, 600 - 5), 0xFFFF0000u);
    EXPECT_EQ(screen.getPixel32(160 + 800 - 5, 5), 0xFF000000u);
    EXPECT_EQ(screen.getPixel32(160 + 800 + 5, 600 + 5), 0xFF000000u);
    EXPECT_EQ(screen.getPixel32(100, 100), 0xFF000000u) << "left of the viewport";
    EXPECT_EQ(stage->stageWidth(), 2048);
}

TEST_F(ViewPortTest, ContentNeverSpillsOutOfTheViewport) {
    auto quad = std::make_shared<rt::gpu::Quad>(3000, 3000, 0x00FF00);
    // The quad runs from -500 to 2500 in design units and so overshoots the stage on the left, on
    // the right and below.
    quad->setX(-500);
    stage->addChild(quad);
    frame();
    EXPECT_EQ(screen.getPixel32(159, 10), 0xFF000000u);
    EXPECT_EQ(screen.getPixel32(160, 10), 0xFF00FF00u);
    // The viewport owns the screen columns 160 to 1759, so the pixels on either side of both edges
    // are checked.
    EXPECT_EQ(screen.getPixel32(1759, 10), 0xFF00FF00u);
    EXPECT_EQ(screen.getPixel32(1760, 10), 0xFF000000u);
}

TEST_F(ViewPortTest, AChangeRedrawsOnlyItsScreenArea) {
    auto quad = std::make_shared<rt::gpu::Quad>(64, 64, 0x0000FF);
    quad->setX(1024);
    quad->setY(768);
    stage->addChild(quad);
    // This frame uses up the initial redraw; otherwise the next region would hold more than the
    // colour change.
    frame();
    quad->setColor(0xFFFF00);
    rt::render::DirtyRegion region = frame();
    const auto box = region.unionRect();
    // 64 units are 50 pixels; allow the one-pixel widening of float bounds.
    EXPECT_LE(box.w, 53);
    EXPECT_LE(box.h, 53);
    // The corner (1024, 768) maps to 160 + 1024 * 0.78125 = 960 and 768 * 0.78125 = 600.
    EXPECT_NEAR(box.x, 160 + 800, 2);
    EXPECT_NEAR(box.y, 600, 2);
    EXPECT_EQ(screen.getPixel32(160 + 800 + 25, 600 + 25), 0xFFFFFF00u);
}

TEST_F(ViewPortTest, ScreenPointsMapBackToTheStage) {
    frame();
    auto p = stage->screenToStage(160 + 800, 600);
    EXPECT_DOUBLE_EQ(p.x, 1024);
    EXPECT_DOUBLE_EQ(p.y, 768);
    // An empty rectangle switches the viewport off, and screen points are then stage points.
    stage->setViewPort(0, 0, 0, 0);
    EXPECT_FALSE(stage->hasViewPort());
    EXPECT_DOUBLE_EQ(stage->screenToStage(5, 6).x, 5);
    // Taking the viewport away redraws the whole screen.
    EXPECT_EQ(frame().unionRect(), screen.rect());
}

} // namespace
