// The sticker bar over the hand-written resources with a recording panel and board: listing by
// button picture, stickers added from the widget picture, and buying.
#include "BarFixture.h"
#include "Recorders.h"
#include "engine/view/board/TieTuBarSprite.h"

using bartest::Calls;
using bartest::RecordingBoard;
using bartest::RecordingPanel;
using engine::asset::LoadToolResItem;
using engine::view::board::TieTuBarSprite;

namespace {

struct TieTuBarSpriteTest : bartest::BarFixture {
    std::shared_ptr<RecordingPanel> panel = std::make_shared<RecordingPanel>();
    std::shared_ptr<RecordingBoard> board;
    std::shared_ptr<TieTuBarSprite> bar;

    void SetUp() override {
        BarFixture::SetUp();
        widgets();
        bar = std::make_shared<TieTuBarSprite>();
        board = std::make_shared<RecordingBoard>(panel->calls);
        bar->drawpanel = panel;
        bar->drawboard = board;
        bar->setX(435);
        bar->setY(120);
        stage->addChild(bar);
    }
    void TearDown() override {
        bar->release();
        BarFixture::TearDown();
    }
    void open() {
        bar->resetView();
        sound->clear();
    }
    Calls& calls() { return *panel->calls; }
    rt::gpu::DisplayObjectPtr item(const std::string& code) { return bar->grid()->getChildByName("imgTZ" + code); }
};

TEST_F(TieTuBarSpriteTest, StickersAreListedByTheirButtonPictureElseTheirWidgetPicture) {
    EXPECT_EQ(bar->numChildren(), 0) << "built at the first opening";
    open();
    ASSERT_TRUE(item("S001") && item("S002") && item("S003"));
    EXPECT_DOUBLE_EQ(item("S001")->width(), 96);
    EXPECT_DOUBLE_EQ(item("S003")->width(), 96);
    EXPECT_EQ(bar->currentSelectTieZhiName, "imgTZS001");
}

TEST_F(TieTuBarSpriteTest, EveryTapAddsTheFullSizeSticker) {
    open();
    tapOn(item("S001"));
    open();
    tapOn(item("S001"));
    EXPECT_EQ(calls(), (Calls{"closeSubBar", "addSticker:S001", "closeSubBar", "addSticker:S001"}));
    EXPECT_EQ(board->lastTexture, LoadToolResItem::getToolTexture("S001"));
    EXPECT_EQ(clicks("click3.mp3"), 1);
}

TEST_F(TieTuBarSpriteTest, AStickerWithoutItsWidgetPictureMovesOnlyTheSelection) {
    open();
    auto tickX = bar->currentTieZhiGou->x();
    tapOn(item("S002"));
    EXPECT_EQ(calls(), Calls{"closeSubBar"});
    EXPECT_EQ(bar->currentSelectTieZhiName, "imgTZS002");
    EXPECT_DOUBLE_EQ(bar->currentTieZhiGou->x(), tickX);
    open();
    auto s2 = item("S002");
    EXPECT_DOUBLE_EQ(bar->currentTieZhiGou->x(), s2->x() + s2->width() / 2) << "ticked at the next opening";
}

TEST_F(TieTuBarSpriteTest, TheBuyButtonOpensTheStickerSection) {
    open();
    tapOn(bar->getChildByName("imgGouMai"));
    EXPECT_EQ(calls(), (Calls{"closeSubBar", "openShop:Sticker"}));
}

} // namespace
