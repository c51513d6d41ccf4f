// The colour and transparency bar over the hand-written resources with a recording panel and
// board: the item rule, the transparency rows with and without "C999", the colour value, taps
// on colours, levels and the buy button, and decorations that never act as items.
#include "WiredBarFixture.h"
#include "engine/view/board/ColorBarSprite.h"

using bartest::Calls;
using engine::asset::LoadToolResItem;
using engine::view::board::ColorBarSprite;

namespace {

struct ColorBarSpriteTest : bartest::WiredBarFixture<ColorBarSprite> {
    // Places the bar at 115, 100 and then empties the sound record, so click counts cover only
    // what the test does afterwards. Tests set up their widgets and owned list before calling it.
    void make() {
        place(115, 100);
        sound->clear();
    }
    rt::gpu::DisplayObjectPtr item(const std::string& name) { return bar->colorGrid()->getChildByName(name); }
    // Names of the colours in child order. The tick is a child of the same grid, so it is filtered
    // out.
    std::vector<std::string> listed() {
        std::vector<std::string> out;
        for (auto& c : bar->colorGrid()->children())
            if (c != bar->currentColorGou) out.push_back(c->name());
        return out;
    }
};

TEST_F(ColorBarSpriteTest, TheItemRule) {
    widgets();
    make();
    // C005 is not owned (skipped silently), C006 has no picture (skipped with a trace).
    EXPECT_EQ(listed(), (std::vector<std::string>{"imgCC001", "imgCC002", "imgCC003", "imgCC004", "imgCC007"}));
    EXPECT_TRUE(logged("debug:图片空"));
    // The button picture wins over the widget picture.
    auto c7 = std::dynamic_pointer_cast<rt::gpu::Image>(item("imgCC007"));
    ASSERT_TRUE(c7);
    EXPECT_EQ(c7->texture(), LoadToolResItem::getButtonTexture("C007"));
    // Shows that the two pictures of C007 differ, without which the check above would prove
    // nothing.
    EXPECT_NE(c7->texture(), LoadToolResItem::getToolTexture("C007"));
    EXPECT_EQ(bar->currentSelectColorName, "imgCC001") << "the first listed is selected";
}

TEST_F(ColorBarSpriteTest, TheTransparencyLevels) {
    widgets();
    struct Case {
        const char* what;
        bool c999AtFirstBuild;
        bool c999Later;
        std::vector<std::string> buttons;
        double selectedAlpha;
        const char* ticked;
    };
    // With C999 from the start the first level, imgA25, is selected, giving 0.25. In the third
    // case the first build had only imgA100, and that selection survives the rebuild although
    // imgA25 now comes first.
    const std::vector<Case> cases = {
        {"no C999", false, false, {"imgA100"}, 1, "imgA100"},
        {"C999 at the first build", true, true, {"imgA25", "imgA50", "imgA75", "imgA100"}, 0.25, "imgA25"},
        {"C999 after a build with imgA100", false, true, {"imgA25", "imgA50", "imgA75", "imgA100"}, 1, "imgA100"},
    };
    for (const auto& c : cases) {
        own(std::string(OWNED) + (c.c999AtFirstBuild ? ",C999" : ""));
        make();
        // The second case passes here too, with an unchanged list, so it also shows that a rebuild
        // keeps 0.25.
        if (c.c999Later) {
            own(std::string(OWNED) + ",C999");
            bar->resetView();
        }
        std::vector<std::string> buttons, dic;
        for (auto& child : bar->alphaRow()->children())
            if (child != bar->currentAlphaGou) buttons.push_back(child->name());
        for (auto& [name, alpha] : bar->imgADic) dic.push_back(name);
        EXPECT_EQ(buttons, c.buttons) << c.what;
        EXPECT_EQ(dic.size(), c.buttons.size()) << c.what;
        EXPECT_DOUBLE_EQ(bar->selectedAlpha(), c.selectedAlpha) << c.what;
        auto ticked = bar->alphaRow()->getChildByName(c.ticked);
        ASSERT_TRUE(ticked) << c.what;
        EXPECT_TRUE(bar->currentAlphaGou->visible()) << c.what;
        EXPECT_DOUBLE_EQ(bar->currentAlphaGou->x(), ticked->x() + 28) << c.what;
        EXPECT_DOUBLE_EQ(bar->currentAlphaGou->y(), ticked->y() + 28) << c.what;
        // The tick's position is relative to its parent, so the offsets above hold only while it
        // sits in the row. As the last child it is drawn over the buttons.
        EXPECT_EQ(bar->currentAlphaGou->parent(), bar->alphaRow()) << c.what;
        EXPECT_EQ(bar->alphaRow()->getChildIndex(bar->currentAlphaGou), bar->alphaRow()->numChildren() - 1) << c.what;
        // Each case builds its own bar, so the old one is released and the stage emptied before
        // the next round.
        bar->release();
        stage->removeChildren();
    }
    // The last bar was already released in the loop, so only the pointer is left to drop.
    bar.reset();
}

TEST_F(ColorBarSpriteTest, WithoutAnOwnedListOnlyTheFullLevelAndNoColour) {
    widgets();
    ownNothing();
    make();
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(bar->imgADic.size(), 1u);
    EXPECT_EQ(bar->currentSelectColorName, "");
    // With nothing selected the colour value falls back to 0, which is also the value of black.
    EXPECT_EQ(bar->selectedColor(), 0u);
    EXPECT_FALSE(bar->currentColorGou->visible());
}

TEST_F(ColorBarSpriteTest, TheSelectedColourValue) {
    widgets();
    make();
    struct Case {
        const char* selection;
        std::uint32_t expected;
    };
    // The names imgCC003 and imgCC004 are listed and still give 0, just as the unlisted imgCC404
    // and the empty name do. A result of 0 therefore does not tell whether the selection exists.
    for (const Case c : {Case{"imgCC001", 0x4A4A4Au}, Case{"imgCC002", 123456u}, Case{"imgCC003", 0u}, Case{"imgCC004", 0u},
                         Case{"imgCC404", 0u}, Case{"", 0u}}) {
        bar->currentSelectColorName = c.selection;
        EXPECT_EQ(bar->selectedColor(), c.expected) << c.selection;
    }
    // A leading # means hexadecimal, otherwise the text is read as decimal. "4a4a4a" gives 0 and
    // not 4, so a number followed by other characters is refused whole. Values wrap to 32 bits: -1
    // becomes 0xFFFFFFFF, and 4294967298, which is 2^32 + 2, becomes 2.
    for (const auto& [text, value] : std::vector<std::pair<std::string, std::uint32_t>>{
             {"#4a4a4a", 0x4A4A4A}, {"123456", 123456}, {"4a4a4a", 0}, {"", 0}, {"#", 0}, {"#ZZ", 0}, {"-1", 0xFFFFFFFF}, {"4294967298", 2}})
        EXPECT_EQ(ColorBarSprite::colorValue(text), value) << text;
}

TEST_F(ColorBarSpriteTest, AColourTapTintsTheButtonSetsTheBoardAndMovesTheTick) {
    widgets();
    make();
    auto red = item("imgCC007");
    tapOn(red);
    EXPECT_EQ(clicks("click3.mp3"), 1);
    EXPECT_EQ(calls(), (Calls{"tintColorButton:0xFF0000", "setColor:0xFF0000"}));
    EXPECT_EQ(bar->currentSelectColorName, "imgCC007");
    EXPECT_TRUE(bar->currentColorGou->visible());
    // The tick is put on the middle of the colour, in the grid's coordinates.
    EXPECT_DOUBLE_EQ(bar->currentColorGou->x(), red->x() + red->width() / 2);
    EXPECT_DOUBLE_EQ(bar->currentColorGou->y(), red->y() + red->height() / 2);
    EXPECT_TRUE(logged("debug:ColorBarSprite:接触开始:"));
    EXPECT_TRUE(logged("debug:ColorBarSprite:接触结束:imgCC007"));
}

TEST_F(ColorBarSpriteTest, ALevelTapSetsTheButtonsAlphaAndTheBrushsMappedAlpha) {
    widgets(",C999");
    make();
    panel->alpha = 0.45; // what the brush makes of the level
    auto half = bar->alphaRow()->getChildByName("imgA50");
    tapOn(half);
    // The button gets the level itself, 0.5, while the board gets the 0.45 that the panel answers.
    // The bar's own selectedAlpha() stays at the unmapped level.
    EXPECT_EQ(calls(), (Calls{"setColorButtonAlpha:0.5", "setAlpha:0.45"}));
    EXPECT_DOUBLE_EQ(bar->selectedAlpha(), 0.5);
    EXPECT_DOUBLE_EQ(bar->currentAlphaGou->x(), half->x() + 28);
    EXPECT_EQ(clicks("click3.mp3"), 1);
}

TEST_F(ColorBarSpriteTest, TheBuyButtonClosesTheBarAndOpensTheColourSection) {
    widgets();
    make();
    tapOn(bar->getChildByName("imgGouMai"));
    // The order counts: the bar is closed before the shop opens.
    EXPECT_EQ(calls(), (Calls{"closeSubBar", "openShop:Color"}));
    EXPECT_EQ(clicks("click3.mp3"), 1);
}

TEST_F(ColorBarSpriteTest, DecorationsNeverActAsItems) {
    widgets(",C999");
    make();
    // Backgrounds and ticks keep their atlas names, which begin with the item prefixes.
    ASSERT_EQ(bar->currentColorGou->name(), "imgColorGou");
    EXPECT_FALSE(bar->reactsTo("imgColorGou"));
    // The bar stands at 115, 100, so this is the point 700, 300 inside it.
    tap(115 + 700, 100 + 300); // the colour background, right of the grid
    tap(115 + 700, 100 + 20);  // the transparency background
    // The part of the tick that hangs over the gap below its colour: the scroll view beneath.
    const auto t = bar->currentColorGou->getBounds(nullptr);
    // Two pixels inside the tick's lower right corner, in stage coordinates.
    tap(t.x + t.w - 2, t.y + t.h - 2);
    EXPECT_TRUE(logged("debug:ColorBarSprite:接触结束:imgColorBG"));
    EXPECT_TRUE(logged("debug:ColorBarSprite:接触结束:imgAlphaBG"));
    EXPECT_TRUE(logged("debug:ColorBarSprite:接触结束:scrollColor"));
    // The three log lines prove that the touches arrived, so the silence and the empty call list
    // mean that they were ignored, not missed.
    EXPECT_EQ(plays(), 0);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(bar->currentSelectColorName, "imgCC001");
    // C999 was owned at the first build, so imgA25 was the starting level and is still selected.
    EXPECT_EQ(bar->currentSelectAlphaName, "imgA25");
}

TEST_F(ColorBarSpriteTest, ATickLetsTapsThroughToItsItem) {
    widgets();
    make();
    auto first = item("imgCC001");
    const auto t = bar->currentColorGou->getBounds(nullptr);
    // Four pixels inside the tick's upper left corner the hit test already finds the colour
    // beneath, so the tick takes no touches itself.
    EXPECT_EQ(stage->hitTest({t.x + 4, t.y + 4}, true), first);
    tap(t.x + 4, t.y + 4);
    // The colour was selected before the tap. Tapping it again still sets both the button and the
    // board.
    EXPECT_EQ(calls(), (Calls{"tintColorButton:0x4A4A4A", "setColor:0x4A4A4A"}));
}

TEST_F(ColorBarSpriteTest, AfterThePanelAndBoardAreGoneATapOnlyClicks) {
    widgets();
    make();
    // Drops the fixture's pointers to both receivers. The bar must still play the click and move
    // its own selection.
    panel.reset();
    board.reset();
    tapOn(item("imgCC002"));
    EXPECT_EQ(clicks("click3.mp3"), 1);
    EXPECT_EQ(bar->currentSelectColorName, "imgCC002");
}

TEST_F(ColorBarSpriteTest, ASelectionNoLongerListedKeepsItsNameWithoutATick) {
    widgets();
    make();
    tapOn(item("imgCC007"));
    // Takes C007 off the list while it is selected. The rebuild does not fall back to imgCC001, as
    // a first build would, but keeps the name and hides the tick.
    own("C001");
    bar->resetView();
    EXPECT_EQ(bar->currentSelectColorName, "imgCC007");
    EXPECT_FALSE(bar->currentColorGou->visible());
}

} // namespace
