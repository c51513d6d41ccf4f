// The sticker bar over the hand-written resources with a recording panel and board: listing by
// button picture, stickers added from the widget picture, and buying.
#include "WiredBarFixture.h"
#include "engine/view/board/TieTuBarSprite.h"

using bartest::Calls;
using engine::asset::LoadToolResItem;
using engine::view::board::TieTuBarSprite;

namespace {

// Opens the sticker bar, taps its items and reads the one call list that the recording panel and
// board share, which shows the order of closing the bar and then acting on the board or the shop.
// Opening goes through resetView, which also builds the contents the first time.
struct TieTuBarSpriteTest : bartest::WiredBarFixture<TieTuBarSprite> {
    void SetUp() override {
        WiredBarFixture::SetUp();
        widgets();
        place(435, 120);
    }
    void open() {
        bar->resetView();
        sound->clear();
    }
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
    // The second tap hits the sticker that is already selected and adds it again. The single click
    // below is that tap's, as open() empties the sound log.
    EXPECT_EQ(calls(), (Calls{"closeSubBar", "addSticker:S001", "closeSubBar", "addSticker:S001"}));
    EXPECT_EQ(board->lastTexture, LoadToolResItem::getToolTexture("S001"));
    EXPECT_EQ(clicks("click3.mp3"), 1);
}

TEST_F(TieTuBarSpriteTest, AStickerWithoutItsWidgetPictureMovesOnlyTheSelection) {
    open();
    // Taken before the tap: the selected name changes at once, but the tick moves when the bar is
    // next opened, to the middle of the selected item.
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
