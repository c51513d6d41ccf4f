// The toolbar over the shipped atlas with a recording panel and board: routing by name, the
// untouch lock, the buttons' states, the slide and what happens without the atlas sprite.
#include "BarFixture.h"
#include "Recorders.h"
#include "engine/view/board/SToolBarComponent.h"
#include "gpu/Image.h"

using bartest::Calls;
using bartest::RecordingBoard;
using bartest::RecordingPanel;
using engine::view::board::SToolBarComponent;

namespace {

struct SToolBarComponentTest : bartest::BarFixture {
    std::shared_ptr<RecordingPanel> panel = std::make_shared<RecordingPanel>();
    std::shared_ptr<RecordingBoard> board;
    std::shared_ptr<SToolBarComponent> bar = std::make_shared<SToolBarComponent>();

    void SetUp() override {
        BarFixture::SetUp();
        board = std::make_shared<RecordingBoard>(panel->calls);
        bar->drawpanel = panel;
        bar->drawboard = board;
        stage->addChild(bar);
        sound->clear();
    }
    void TearDown() override {
        bar->release();
        BarFixture::TearDown();
    }
    Calls& calls() { return *panel->calls; }
    // Begins on the button and ends far away: the toolbar has no distance test.
    void press(const std::string& name) {
        auto b = bar->button(name);
        ASSERT_TRUE(b) << name;
        auto c = centre(b);
        tap(c.x, c.y, 400, 300);
    }
};

TEST_F(SToolBarComponentTest, ATapIsRoutedByNameToPanelThenBoard) {
    panel->tools = {"Cha", "Up"};
    board->tools = {"Cha"};
    auto xyz = std::make_shared<rt::gpu::Image>(rt::gpu::Texture::fromColor(60, 60, 0xFF00FF00));
    xyz->setName("btnToolXyz");
    xyz->setX(1700);
    xyz->setY(20);
    bar->toolbar->addChild(xyz);
    struct Case {
        const char* button;
        Calls expected;
    };
    const std::vector<Case> cases = {
        {"btnToolCha", {"panel.useTool:Cha:true", "board.useTool:Cha:true"}},
        {"btnToolUp", {"panel.useTool:Up:true", "board.useTool:Up:false"}},
        {"btnToolXyz", {"panel.useTool:Xyz:false", "board.useTool:Xyz:false"}},
    };
    for (const auto& c : cases) {
        calls().clear();
        sound->clear();
        press(c.button);
        EXPECT_EQ(calls(), c.expected) << c.button;
        EXPECT_EQ(clicks("click2.mp3"), 1) << c.button;
        EXPECT_EQ(plays(), 1) << c.button;
        EXPECT_TRUE(logged(std::string("debug:SToolBarComponent:接触:") + c.button)) << c.button;
    }
}

TEST_F(SToolBarComponentTest, WhileUntouchNothingIsPlayedOrRouted) {
    bar->untouch = true;
    press("btnToolCha");
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(plays(), 0);
    EXPECT_FALSE(logged("SToolBarComponent:接触:"));
}

TEST_F(SToolBarComponentTest, TheBackgroundIsLoggedButNotRouted) {
    tap(1800, 120);
    EXPECT_TRUE(logged("debug:SToolBarComponent:接触:imgToolBarBG"));
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(plays(), 0);
}

TEST_F(SToolBarComponentTest, AfterPanelAndBoardAreGoneATapOnlyClicks) {
    panel.reset();
    board.reset();
    press("btnToolCha");
    EXPECT_EQ(clicks("click2.mp3"), 1);
    auto released = std::make_shared<RecordingBoard>(std::make_shared<Calls>());
    released->release();
    bar->drawboard = released;
    press("btnToolCha");
    EXPECT_TRUE(released->calls->empty()) << "a released board is skipped";
}

TEST_F(SToolBarComponentTest, TheButtonsShowWhatThePanelTellsThem) {
    EXPECT_FALSE(bar->button("btnToolDown")->visible());
    EXPECT_TRUE(bar->button("btnToolUp")->visible());
    auto view = bar->button("btnToolView");
    EXPECT_DOUBLE_EQ(view->alpha(), 0.5);
    EXPECT_FALSE(view->touchable());
    bar->setViewButtonDimmed(false);
    EXPECT_DOUBLE_EQ(view->alpha(), 1);
    EXPECT_TRUE(view->touchable());

    auto undo = bar->button("btnToolHisBack");
    bar->setUndoEnabled(false);
    EXPECT_DOUBLE_EQ(undo->alpha(), 0.4);
    EXPECT_FALSE(undo->touchable());
    bar->setUndoEnabled(true);
    EXPECT_DOUBLE_EQ(undo->alpha(), 1);
    EXPECT_TRUE(undo->touchable());
    auto redo = bar->button("btnToolHisAntiBack");
    bar->setRedoEnabled(false);
    EXPECT_DOUBLE_EQ(redo->alpha(), 0.4);
    EXPECT_FALSE(redo->touchable());

    // The colour button is a group: only its inner swatch takes the tint, the whole takes the alpha.
    auto group = std::dynamic_pointer_cast<rt::gpu::DisplayObjectContainer>(bar->button("btnToolColor"));
    ASSERT_TRUE(group);
    auto swatch = std::dynamic_pointer_cast<rt::gpu::Image>(group->getChildByName("btnToolColor"));
    ASSERT_TRUE(swatch);
    auto other = std::dynamic_pointer_cast<rt::gpu::Image>(bar->button("btnToolPencil"));
    bar->tintColorButton(0xFF0000);
    EXPECT_EQ(swatch->color(), 0xFF0000u);
    EXPECT_EQ(other->color(), 0xFFFFFFu);
    bar->setColorButtonAlpha(0.25);
    EXPECT_DOUBLE_EQ(group->alpha(), 0.25);
    EXPECT_DOUBLE_EQ(swatch->alpha(), 1);

    // An image colour button takes the tint itself.
    auto plain = std::make_shared<rt::gpu::Image>(rt::gpu::Texture::fromColor(20, 20, 0xFFFFFFFF));
    group->removeFromParent();
    plain->setName("btnToolColor");
    bar->toolbar->addChild(plain);
    bar->tintColorButton(0x00FF00);
    EXPECT_EQ(plain->color(), 0x00FF00u);
}

TEST_F(SToolBarComponentTest, ScrollToMovesThePanelsSplitWithoutAScrollBar) {
    bar->scrollTo(0.8);
    EXPECT_EQ(calls(), Calls{"useToolScroll:0.8"});
    bar->setScrollBarDimmed(true); // nothing to dim
}

TEST_F(SToolBarComponentTest, TheSlideRunsOnceAtATime) {
    auto strip = bar->toolbar;
    bar->hideBar();
    runtime.advance(100);
    bar->hideBar();
    EXPECT_NEAR(strip->y(), -94.5, 1e-9);
    EXPECT_TRUE(bar->hiding);
    runtime.advance(50);
    bar->showBar(); // ignored while the slide runs
    runtime.advance(50);
    EXPECT_DOUBLE_EQ(strip->y(), -126);
    EXPECT_FALSE(bar->hiding);
    EXPECT_FALSE(bar->button("btnToolUp")->visible());
    EXPECT_TRUE(bar->button("btnToolDown")->visible());
    runtime.advance(400);
    EXPECT_DOUBLE_EQ(strip->y(), -126) << "the ignored showBar left nothing behind";

    // Slid up, the down button still takes a tap.
    panel->tools = {"Down"};
    press("btnToolDown");
    EXPECT_EQ(calls().front(), "panel.useTool:Down:true");

    bar->showBar();
    runtime.advance(200);
    EXPECT_DOUBLE_EQ(strip->y(), 0);
    EXPECT_TRUE(bar->button("btnToolUp")->visible());
    EXPECT_FALSE(bar->button("btnToolDown")->visible());
}

TEST(SToolBarComponentBare, WithoutTheAtlasSpriteEveryOperationDoesNothing) {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 50};
    engine::asset::BoardAssetLoader::assetManager = std::make_shared<rt::gpu::AssetManager>();
    auto stage = std::make_shared<rt::gpu::Stage>(2048, 1536);
    auto panel = std::make_shared<RecordingPanel>();
    auto bar = std::make_shared<SToolBarComponent>();
    bar->drawpanel = panel;
    stage->addChild(bar);
    EXPECT_FALSE(bar->toolbar);
    EXPECT_EQ(bar->numChildren(), 0);
    bar->setViewButtonDimmed(true);
    bar->setUndoEnabled(false);
    bar->setRedoEnabled(false);
    bar->tintColorButton(0xFF);
    bar->setColorButtonAlpha(0.5);
    bar->hideBar();
    runtime.advance(300);
    EXPECT_FALSE(bar->hiding);
    stage->touch(0, rt::gpu::TouchPhase::Began, 100, 60);
    stage->touch(0, rt::gpu::TouchPhase::Ended, 100, 60);
    EXPECT_TRUE(panel->calls->empty());
    bar->release();
    engine::asset::BoardAssetLoader::resetForTests();
}

} // namespace
