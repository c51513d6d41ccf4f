// The brush and thickness bar over the hand-written resources (and the shipped ones for B008)
// with a recording panel and board: variants, parameters, the alpha mapping, and taps.
#include "WiredBarFixture.h"
#include "engine/view/board/PencilBarSprite.h"

using bartest::Calls;
using engine::asset::LoadToolResItem;
using engine::view::board::PencilBarSprite;

namespace {

struct PencilBarSpriteTest : bartest::WiredBarFixture<PencilBarSprite> {
    void make() {
        place(350, 110);
        sound->clear();
    }
    rt::gpu::DisplayObjectPtr brush(const std::string& code) { return bar->brushGrid()->getChildByName("imgB" + code); }
    rt::gpu::DisplayObjectPtr thick(int n) { return bar->thickRow()->getChildByName("imgThick" + std::to_string(n)); }
};

TEST_F(PencilBarSpriteTest, VariantsParametersAndAlphaBySelection) {
    widgets();
    make();
    struct Case {
        const char* brush;
        const char* thickness;
        const char* variant;
        const char* scale;
        double midu;
        std::optional<double> rotate;
        bool ticked;
        double at25, at60;
    };
    const std::vector<Case> cases = {
        {"imgBB1", "imgThick1", "B1a", "a", 5, 1, true, 0.3, 1},
        {"imgBB1", "imgThick2", "B1b", "b", 7, 0, true, 1, 1},
        {"imgBB1", "imgThick3", "B1", "c", 3, 1, false, 0.2, 1},
        {"imgBB2", "imgThick1", "B2a", "a", 2, std::nullopt, true, 1, 1},
        {"imgBB2", "imgThick9", "B2", "", 2.5, 0, false, 0.4, 1},
        {"", "imgThick1", "", "a", 2, std::nullopt, false, 1, 1},
    };
    for (const auto& c : cases) {
        bar->currentSelectPencilName = c.brush;
        bar->currentSelectThickName = c.thickness;
        bar->updateThicknessMark();
        EXPECT_EQ(bar->brushVariantName(), c.variant) << c.brush << " " << c.thickness;
        const auto p = bar->selectedBrushParams();
        EXPECT_EQ(p.scale, c.scale) << c.brush << " " << c.thickness;
        EXPECT_DOUBLE_EQ(p.midu, c.midu) << c.brush << " " << c.thickness;
        EXPECT_EQ(p.rotate, c.rotate) << c.brush << " " << c.thickness;
        EXPECT_EQ(bar->currentThickGou->visible(), c.ticked) << c.brush << " " << c.thickness;
        EXPECT_DOUBLE_EQ(bar->alphaForBrush(0.25), c.at25) << c.brush << " " << c.thickness;
        EXPECT_DOUBLE_EQ(bar->alphaForBrush(0.6), c.at60) << c.brush << " " << c.thickness;
        EXPECT_DOUBLE_EQ(bar->alphaForBrush(1), 1) << "even with a100 0.3: " << c.brush << " " << c.thickness;
        auto [texture, name] = bar->selectedBrushTexture();
        EXPECT_EQ(name, c.variant);
        EXPECT_EQ(texture, std::string(c.variant).empty() ? nullptr : LoadToolResItem::getToolTexture(c.variant));
    }
}

TEST_F(PencilBarSpriteTest, TheFirstBuildSelectsTheFirstBrushAndThickness) {
    widgets();
    make();
    EXPECT_EQ(bar->currentSelectPencilName, "imgBB1");
    EXPECT_EQ(bar->currentSelectThickName, "imgThick1");
    EXPECT_EQ(bar->imgThickDic.size(), 3u);
    auto b1 = brush("B1");
    EXPECT_DOUBLE_EQ(bar->currentPencilGou->x(), b1->x() + b1->width() / 2);
    EXPECT_TRUE(bar->currentThickGou->visible());
    EXPECT_DOUBLE_EQ(bar->currentThickGou->x(), thick(1)->x());
    EXPECT_DOUBLE_EQ(bar->currentThickGou->y(), thick(1)->y());
}

TEST_F(PencilBarSpriteTest, AThicknessWithoutAVariantOnlyClicksAndCloses) {
    widgets();
    make();
    tapOn(thick(3));
    EXPECT_EQ(calls(), Calls{"closeSubBar"});
    EXPECT_EQ(clicks("click3.mp3"), 1);
    EXPECT_EQ(bar->currentSelectThickName, "imgThick1");
}

TEST_F(PencilBarSpriteTest, AThicknessTapChangesTheTipAndTicksTheButtonItself) {
    widgets();
    make();
    tapOn(thick(2));
    EXPECT_EQ(calls(), (Calls{"closeSubBar", "setBrushTip:B1b:7"}));
    EXPECT_EQ(board->lastTexture, LoadToolResItem::getToolTexture("B1b"));
    EXPECT_EQ(bar->currentSelectThickName, "imgThick2");
    EXPECT_DOUBLE_EQ(bar->currentThickGou->x(), thick(2)->x());
    EXPECT_DOUBLE_EQ(bar->currentThickGou->y(), thick(2)->y());
}

TEST_F(PencilBarSpriteTest, ABrushTapMakesANewBrushAndKeepsTheThickness) {
    widgets();
    make();
    tapOn(brush("B2"));
    EXPECT_EQ(calls(), (Calls{"closeSubBar", "useBrush:B2a:2:0"}));
    EXPECT_EQ(board->lastTexture, LoadToolResItem::getToolTexture("B2a"));
    EXPECT_EQ(bar->currentSelectThickName, "imgThick1");
    auto b2 = brush("B2");
    EXPECT_DOUBLE_EQ(bar->currentPencilGou->x(), b2->x() + b2->width() / 2);
    EXPECT_DOUBLE_EQ(bar->currentPencilGou->y(), b2->y() + b2->height() / 2);
}

TEST_F(PencilBarSpriteTest, AMissingTipLeavesTheBoardButMovesTheSelection) {
    widgets();
    make();
    tapOn(brush("B4"));
    EXPECT_EQ(calls(), Calls{"closeSubBar"});
    EXPECT_EQ(bar->currentSelectPencilName, "imgBB4");
    bar->resetView();
    auto b4 = brush("B4");
    EXPECT_DOUBLE_EQ(bar->currentPencilGou->x(), b4->x() + b4->width() / 2) << "ticked at the next build";
}

TEST_F(PencilBarSpriteTest, TheBuyButtonOpensTheBrushSection) {
    widgets();
    make();
    tapOn(bar->getChildByName("imgGouMai"));
    EXPECT_EQ(calls(), (Calls{"closeSubBar", "openShop:Brush"}));
}

TEST_F(PencilBarSpriteTest, TheShippedB008HasNoThirdThickness) {
    // The shipped resources, read from the shipped folder; the owned list from the temporary one.
    rt::File::setApplicationDirectory(bartest::shippedAssets());
    LoadToolResItem loader;
    bool done = false;
    loader.assetsComplete = [&] { done = true; };
    loader.startLoad();
    ASSERT_TRUE(runtime.runUntil([&] { return done; }, 60000));
    rt::File::setApplicationDirectory(folders.application);
    own("B001,B008");
    make();
    ASSERT_TRUE(brush("B008"));
    tapOn(thick(3));
    calls().clear();
    tapOn(brush("B008"));
    EXPECT_EQ(bar->brushVariantName(), "B008") << "thickness 3 has no B008c";
    EXPECT_FALSE(bar->currentThickGou->visible());
    ASSERT_FALSE(calls().empty());
    EXPECT_EQ(calls().back().rfind("useBrush:B008:", 0), 0u) << calls().back();
    calls().clear();
    tapOn(thick(3));
    EXPECT_EQ(calls(), Calls{"closeSubBar"});
    tapOn(thick(1));
    EXPECT_EQ(calls().back(), "setBrushTip:B008a:2") << "B008a has no space of its own";
}

} // namespace
