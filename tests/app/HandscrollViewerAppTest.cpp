// The handscroll screen's candidates and the viewer in the running app against the local server:
// the grid's pages, a period's chosen candidate, a candidate's heart, the viewer of the chain with
// its counters and pictures, the author's page and back, and the viewer under the stand-in's faults.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LocalServer.h"
#include "com/display/ui/cards/BoxCard.h"
#include "com/display/ui/theme/UICurrTheme.h"
#include "com/display/ui/theme/UIHandscrollView.h"
#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "com/manager/DrawManager_w.h"
#include "com/vo/GameVO.h"
#include "com/vo/PageStackVO.h"
#include "support/AppHarness.h"
#include "support/HandscrollWalk.h"
#include "support/ScriptedQuilletView.h"

namespace {

using com::display::ui::cards::BoxCard;
using com::display::ui::cards::UICard;
using com::display::ui::theme::UICurrTheme;
using com::display::ui::theme::UIHandscrollView;
using com::event::MyEvent;
using vindrel::test::AppHarness;
using vindrel::test::findView;
using vindrel::test::HandscrollWalk;

struct HandscrollViewerApp : ::testing::Test {
    std::shared_ptr<vindrel::test::ScriptedQuilletView> engine = std::make_shared<vindrel::test::ScriptedQuilletView>();

    HandscrollViewerApp() { com::manager::DrawManager_w::setFacadeFactory([this] { return engine; }); }
    ~HandscrollViewerApp() override { com::manager::DrawManager_w::setFacadeFactory({}); }

    static void tapOn(AppHarness& h, const std::shared_ptr<rt::DisplayObject>& target) { h.tapCentre(target); }
    static void pull(const std::shared_ptr<UICurrTheme>& screen) {
        MyEvent e(MyEvent::REFRESH_LOADING, 1);
        screen->grid()->draggableContainer()->dispatchEvent(e);
    }
    static std::string footer(const std::shared_ptr<UICurrTheme>& screen) {
        auto txt = screen->grid() ? screen->grid()->endText() : nullptr;
        return txt && txt->visible() ? txt->text() : "";
    }
    static void settle(AppHarness& h) {
        h.waitForNetwork(8000);
        h.advance(300);
        h.waitForNetwork(8000);
    }
    // The strip's link at the position opens the viewer; back when its pictures are in.
    static std::shared_ptr<UIHandscrollView> openViewer(AppHarness& h, const std::shared_ptr<UICurrTheme>& screen, int link) {
        auto strip = screen->strip()->draggableContainer();
        strip->setScrollX(std::min(strip->maxScroll(), link * screen->cardWidth()));
        h.advance(100);
        tapOn(h, screen->arr1[std::size_t(link)]);
        if (!h.runUntil([&] { return h.currentScreen() == "UIHandscrollView"; }, 3000)) return nullptr;
        h.advance(300);
        settle(h);
        return findView<UIHandscrollView>(h.stage().sharedAs<rt::DisplayObject>());
    }
};

TEST_F(HandscrollViewerApp, CandidatesPeriodsAndTheViewer) {
    AppHarness h;
    ASSERT_TRUE(HandscrollWalk::home(h));
    auto screen = HandscrollWalk::openTheme(h);
    ASSERT_TRUE(screen);
    settle(h);
    ASSERT_TRUE(screen->grid());
    EXPECT_EQ(screen->candidateCount(), 40u);
    EXPECT_EQ(footer(screen), UICurrTheme::MORE_TEXT);
    pull(screen);
    settle(h);
    EXPECT_EQ(screen->candidateCount(), 46u);
    EXPECT_EQ(footer(screen), UICurrTheme::END_TEXT);
    pull(screen);
    settle(h);
    EXPECT_EQ(screen->candidateCount(), 46u);

    // Period 2: its candidates, the chain's next link among them chosen.
    tapOn(h, screen->nperButtons[1]);
    settle(h);
    EXPECT_EQ(screen->candidateCount(), 7u);
    std::size_t chosen = 0;
    for (auto& c : screen->dir_arrPage[0]) chosen += c->ruxuan && c->key["Id"].toNumber() == 1240;
    EXPECT_EQ(chosen, 1u);

    // A candidate's heart: full and counted.
    auto c = screen->dir_arrPage[0][0];
    const double before = c->key["PraiseTotal"].toNumber();
    tapOn(h, c);
    h.advance(1500);
    ASSERT_TRUE(c->TopLayer->visible());
    c->pressHeart();
    settle(h);
    EXPECT_EQ(c->heartFrame(), 2);
    EXPECT_EQ(c->key["PraiseTotal"].toNumber(), before + 1);
    h.advance(1500);

    // The last link opens the viewer on the chain.
    auto viewer = openViewer(h, screen, 3);
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(h.showsText("春天的故事"));
    ASSERT_EQ(viewer->arr1.size(), 4u);
    ASSERT_TRUE(h.runUntil([&] { return !viewer->arr1[3]->_bar->parent(); }, 8000));
    h.advance(100);
    const auto sub = viewer->arr1[3]->_sub->getBounds(&h.stage());
    const auto shot = h.shot("viewer-picture", std::max(0.0, sub.x), sub.y, std::min(2048.0, sub.x + 400) - std::max(0.0, sub.x), 400);
    EXPECT_GT(shot.inkOn(0xF1E6D3), 0.02);

    // The author's page, and back to the same cards.
    const double at = viewer->strip()->draggableContainer()->scrollX();
    tapOn(h, viewer->arr1[3]->touxiang);
    ASSERT_TRUE(h.runUntil([&] { return h.currentScreen() == "OtherPersonalCenter"; }, 5000)) << h.currentScreen();
    h.advance(1200);
    ASSERT_TRUE(h.tapName("backbtn"));
    ASSERT_TRUE(h.runUntil([&] { return h.currentScreen() == "UIHandscrollView"; }, 5000)) << h.currentScreen();
    h.advance(400);
    ASSERT_EQ(viewer->arr1.size(), 4u);
    EXPECT_NEAR(viewer->strip()->draggableContainer()->scrollX(), at, 0.5);
    EXPECT_EQ(com::vo::PageStackVO::I()->drawDataArray.size(), 1u);
}

} // namespace
