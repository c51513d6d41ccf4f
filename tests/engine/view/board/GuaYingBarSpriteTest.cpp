// The stamp and scrape bar over the hand-written resources with a recording panel and board: the
// open tab and each tab's selection kept, tab changes in place, stamp and scrape taps, buying.
#include "WiredBarFixture.h"
#include "engine/view/board/GuaYingBarSprite.h"

using bartest::Calls;
using engine::asset::LoadToolResItem;
using engine::view::board::GuaYingBarSprite;

namespace {

// The bar is placed but not opened here, so that the first test can see it empty.
struct GuaYingBarSpriteTest : bartest::WiredBarFixture<GuaYingBarSprite> {
    void SetUp() override {
        WiredBarFixture::SetUp();
        widgets();
        place(405, 120);
    }
    // What the panel does to show the bar.
    void open() {
        bar->setVisible(true);
        bar->resetView();
        sound->clear();
    }
    void close() { bar->setVisible(false); }
    // Looks in the current grid on each call, so after a tab change or a rebuild the piece has to
    // be fetched again.
    rt::gpu::DisplayObjectPtr item(const std::string& name) { return bar->grid()->getChildByName(name); }
};

TEST_F(GuaYingBarSpriteTest, EmptyUntilItsFirstOpeningWhichTicksTheFirstStamp) {
    EXPECT_EQ(bar->numChildren(), 0);
    open();
    EXPECT_EQ(bar->currentOpen, "yinzhang");
    EXPECT_TRUE(bar->getChildByName("imgYinZhangBG"));
    EXPECT_EQ(bar->currentSelectYinZhangName, "imgYZZ001");
    auto first = item("imgYZZ001");
    EXPECT_EQ(bar->currentYinZhangkGou->parent(), bar->grid());
    // The tick's x is the middle of the stamp, its x plus half its width, and not its left edge.
    EXPECT_DOUBLE_EQ(bar->currentYinZhangkGou->x(), first->x() + first->width() / 2);
}

TEST_F(GuaYingBarSpriteTest, ClosedOnTheScrapeTabItReopensThere) {
    open();
    tapOn(bar->getChildByName("btnGZ"));
    EXPECT_TRUE(calls().empty()) << "a tab change neither closes the bar nor touches the board";
    EXPECT_EQ(clicks("click3.mp3"), 1);
    close();
    open();
    EXPECT_EQ(bar->currentOpen, "guazhi");
    EXPECT_TRUE(bar->getChildByName("imgWenLiBG"));
    EXPECT_FALSE(bar->getChildByName("imgYinZhangBG"));
    auto toStamps = bar->getChildByName("btnYZ");
    ASSERT_TRUE(toStamps);
    EXPECT_DOUBLE_EQ(toStamps->x(), 24.2);
    EXPECT_DOUBLE_EQ(toStamps->y(), 89.8);
    EXPECT_TRUE(item("imgGZG001"));
}

// Picks the second item on each tab and returns to the stamps. Both names must survive the
// rebuilds, and the stamp tick must sit on the newly built item.
TEST_F(GuaYingBarSpriteTest, EachTabKeepsItsSelection) {
    open();
    tapOn(item("imgYZZ002"));
    open();
    tapOn(bar->getChildByName("btnGZ"));
    tapOn(item("imgGZG002"));
    open();
    tapOn(bar->getChildByName("btnYZ"));
    EXPECT_EQ(bar->currentSelectYinZhangName, "imgYZZ002");
    EXPECT_EQ(bar->currentSelectGuaZhiName, "imgGZG002");
    auto z2 = item("imgYZZ002");
    EXPECT_DOUBLE_EQ(bar->currentYinZhangkGou->x(), z2->x() + z2->width() / 2);
    EXPECT_FALSE(bar->currentGuaZhiGou->parent()) << "the other tab's tick is out of the bar";
}

TEST_F(GuaYingBarSpriteTest, AStampTapClosesTheBarAndMakesANewStampEveryTime) {
    open();
    tapOn(item("imgYZZ001"));
    EXPECT_EQ(board->lastTexture, LoadToolResItem::getToolTexture("Z001"));
    open();
    // A tap on the stamp that is already selected is no repeat to be ignored: it makes another
    // stamp.
    tapOn(item("imgYZZ001"));
    open();
    tapOn(item("imgYZZ003"));
    // The bar is closed before the tool is handed over, in that order each time. The tool name is
    // the item's name without its `imgYZ` start: imgYZZ001 gives Z001.
    EXPECT_EQ(calls(), (Calls{"closeSubBar", "useStamp:Z001:1", "closeSubBar", "useStamp:Z001:1", "closeSubBar",
                              "useStamp:Z003:"}));
    EXPECT_TRUE(logged("debug:GuaYingBarSprite:接触结束:imgYZZ003"));
}

TEST_F(GuaYingBarSpriteTest, AScrapeTapMakesAScrapeTool) {
    open();
    tapOn(bar->getChildByName("btnGZ"));
    tapOn(item("imgGZG002"));
    EXPECT_EQ(calls(), (Calls{"closeSubBar", "useScrape:G002"}));
    EXPECT_EQ(board->lastTexture, LoadToolResItem::getToolTexture("G002"));
    auto g2 = item("imgGZG002");
    // The scrape tick is centred on its item in height as well, by the same rule as the stamp
    // tick.
    EXPECT_DOUBLE_EQ(bar->currentGuaZhiGou->y(), g2->y() + g2->height() / 2);
}

// Each tab has its own buy button, and the section it opens follows from the button: Stamp for the
// stamps, Scrape for the scrape tools.
TEST_F(GuaYingBarSpriteTest, TheBuyButtonsOpenTheirSections) {
    open();
    tapOn(bar->getChildByName("imgGouMaiYinZhang"));
    open();
    tapOn(bar->getChildByName("btnGZ"));
    tapOn(bar->getChildByName("imgGouMaiGuaTu"));
    EXPECT_EQ(calls(), (Calls{"closeSubBar", "openShop:Stamp", "closeSubBar", "openShop:Scrape"}));
}

} // namespace
