// The clear bar with a recording panel and board: its place and look, and a tap on its button.
#include "WiredBarFixture.h"
#include "engine/view/board/ClearBarSprite.h"

using bartest::Calls;
using engine::view::board::ClearBarSprite;

namespace {

// The bar is placed during set-up, so each test starts with it already on the stage.
struct ClearBarSpriteTest : bartest::WiredBarFixture<ClearBarSprite> {
    void SetUp() override {
        WiredBarFixture::SetUp();
        place();
    }
};

TEST_F(ClearBarSpriteTest, ItStandsUnderTheEraserButtonHalfSeeThrough) {
    EXPECT_DOUBLE_EQ(bar->x(), 996.25);
    EXPECT_DOUBLE_EQ(bar->y(), 125);
    auto button = bar->getChildByName("btnclear");
    ASSERT_TRUE(button);
    EXPECT_DOUBLE_EQ(button->alpha(), 0.65);
}

TEST_F(ClearBarSpriteTest, ATapClicksClosesTheBarAndClearsTheCanvasWhereverItEnds) {
    auto button = bar->getChildByName("btnclear");
    // The touch ends far left of the bar at x 996.25, yet the end is logged for btnclear and the
    // action still runs.
    tapOn(button, 300, 200);
    // The comparison is ordered: the bar closes before the canvas is cleared.
    EXPECT_EQ(*panel->calls, (Calls{"closeSubBar", "clearCanvas"}));
    EXPECT_EQ(clicks("click3.mp3"), 1);
    EXPECT_TRUE(logged("debug:ClearBarSprite:接触开始:"));
    EXPECT_TRUE(logged("debug:ClearBarSprite:接触结束:btnclear"));
}

TEST_F(ClearBarSpriteTest, WithoutItsPictureTheBarReactsToNothing) {
    // The fixture's own bar goes first, or the tap at 1000, 130 could land on it.
    bar->removeFromParent();
    // The empty asset manager must be in place before the new bar is made, so that it finds no
    // picture.
    engine::asset::BoardAssetLoader::assetManager = std::make_shared<rt::gpu::AssetManager>();
    auto empty = std::make_shared<ClearBarSprite>();
    empty->drawpanel = panel;
    stage->addChild(empty);
    EXPECT_EQ(empty->numChildren(), 0);
    tap(1000, 130);
    EXPECT_FALSE(logged("ClearBarSprite:接触"));
    EXPECT_TRUE(panel->calls->empty());
    empty->release();
}

} // namespace
