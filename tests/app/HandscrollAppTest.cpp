// The handscroll screen of a theme in the running app against the local server: the strip of
// "春天的故事", the hand-over to the board, the prototype painter's reference picture, and the
// screen under the stand-in's faults.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "LocalServer.h"
#include "com/display/ui/painter/UIDrawing.h"
#include "com/display/ui/theme/UICurrTheme.h"
#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "com/event/vo/ShowUIEventVO.h"
#include "com/manager/DrawManager_w.h"
#include "com/vo/GameVO.h"
#include "support/AppHarness.h"
#include "support/HandscrollWalk.h"
#include "support/ScriptedQuilletView.h"

namespace {

using com::display::ui::painter::UIDrawing;
using com::display::ui::theme::UICurrTheme;
using com::event::MyEvent;
using vindrel::test::AppHarness;
using vindrel::test::findView;
using vindrel::test::HandscrollWalk;

// Puts a scripted engine in place of the drawing engine, so a test can fire the engine's events
// itself and read which calls the app made.
struct HandscrollApp : ::testing::Test {
    std::shared_ptr<vindrel::test::ScriptedQuilletView> engine = std::make_shared<vindrel::test::ScriptedQuilletView>();

    // The factory hands out the same object each time, the one the test holds. It captures this,
    // so the destructor has to take it out again before the fixture is gone.
    HandscrollApp() { com::manager::DrawManager_w::setFacadeFactory([this] { return engine; }); }
    ~HandscrollApp() override { com::manager::DrawManager_w::setFacadeFactory({}); }

    // A failed ASSERT leaves only this helper; the calling test runs on.
    static void home(AppHarness& h) { ASSERT_TRUE(HandscrollWalk::home(h)) << h.currentScreen(); }
    // Asks for a screen straight over the event bus, for screens that no tap leads to.
    static void send(rt::ClassRef cls, const rt::Value& data) {
        MyEvent e(MyEvent::NEXT_UI, std::make_shared<com::event::vo::ShowUIEventVO>(cls, data));
        com::event::MyEventDispatcher::I()->dispatchEvent(e);
    }
    // The theme home's poster of theme 21 opens its screen.
    static std::shared_ptr<UICurrTheme> openTheme(AppHarness& h) { return HandscrollWalk::openTheme(h); }
    static void backHome(AppHarness& h, const std::shared_ptr<UICurrTheme>& screen) {
        h.tapCentre(screen->backBtn);
        ASSERT_TRUE(h.runUntil([&] { return h.currentScreen() == "UIThemeHome"; }, 3000)) << h.currentScreen();
        // The way back ends before the next screen may be asked for.
        h.advance(800);
        if (h.alert()) h.answerAlert(0);
    }
};

TEST_F(HandscrollApp, TheThemeShowsItsChainAndHandsTheLastLinkToTheBoard) {
    AppHarness h;
    home(h);
    // The scripted engine reports ready only when told to, here before the theme is opened.
    engine->fire("INITCOMPLETE");
    auto screen = openTheme(h);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(h.showsText("春天的故事"));
    ASSERT_TRUE(screen->strip());
    ASSERT_EQ(screen->arr1.size(), 4u);
    // A link has its picture once its ImageLayer has a child; the shot below needs all four.
    ASSERT_TRUE(h.runUntil(
        [&] {
            for (auto& c : screen->arr1)
                if (c->ImageLayer->numChildren() == 0) return false;
            return true;
        },
        8000));
    h.advance(100);
    // The links' pictures (their drawings on the chain's paper, #fff7e8) cover the strip's band.
    const auto band = h.shot("handscroll-strip", 0, 140, 2048, 480);
    EXPECT_GT(band.share(0xFFF7E8, 6), 0.5);
    EXPECT_GT(band.inkOn(0xFFF7E8), 0.02) << "with their strokes";

    auto strip = screen->strip()->draggableContainer();
    // At the far end of the strip the slot after the last link is on the stage. Its bounds are
    // read only after the scroll, since they are stage coordinates and move with the strip.
    strip->setScrollX(strip->maxScroll());
    h.advance(100);
    const auto slot = screen->crossCard->getBounds(&h.stage());
    // Earlier calls are dropped, so calls[0] is the first one the tap caused.
    engine->calls.clear();
    h.tap(slot.x + slot.width / 2, slot.y + slot.height / 2);
    ASSERT_FALSE(engine->calls.empty());
    // Theme 21 and drawing 1254, the last link of the chain, which the new drawing continues.
    EXPECT_EQ(engine->calls[0], "startDrawBoard(21,1254)");

    // No screen opens the painter; sent by hand it shows the last drawing at its left edge.
    rt::Array keys;
    for (auto& record : screen->keyArr) keys.push(record);
    com::manager::DrawManager_w::I()->stop();
    send(UIDrawing::staticClass(), rt::Record{{"keyArr", keys}});
    ASSERT_TRUE(h.runUntil([&] { return h.currentScreen() == "UIDrawing"; }, 3000)) << h.currentScreen();
    auto painter = findView<UIDrawing>(h.stage().sharedAs<rt::DisplayObject>());
    ASSERT_TRUE(painter);
    // All of the chain's records were sent, yet the painter is to hold a single reference.
    ASSERT_TRUE(h.runUntil([&] { return painter->references().size() == 1; }, 8000));
}

TEST_F(HandscrollApp, UnderEachFaultTheScreenStaysUsable) {
    for (const char* fault : {"fault:HS3:ok0", "fault:HS3:nonjson", "fault:HS3:http500", "fault:HS3:drop",
                              "fault:HS3:stall", "fault:download:http404"}) {
        SCOPED_TRACE(fault);
        // A new app for each fault, with the fault on from the start, so nothing carries over from
        // the one before.
        AppHarness h({.switches = {fault}});
        home(h);
        auto screen = openTheme(h);
        ASSERT_TRUE(screen);
        h.advance(6000);
        h.waitForNetwork(8000);
        // With only the downloads failing, the chain's data still arrives: the strip stands with
        // its links, but without pictures. Under the HS3 faults there is no chain and so no strip.
        if (std::string(fault).find("download") != std::string::npos) {
            ASSERT_TRUE(screen->strip());
            for (auto& c : screen->arr1) EXPECT_EQ(c->ImageLayer->numChildren(), 0);
        } else {
            EXPECT_FALSE(screen->strip());
        }
        EXPECT_TRUE(h.showsText("春天的故事"));
        // No timer or a stopped one will do; a running one would mean the screen is still waiting.
        EXPECT_FALSE(com::vo::GameVO::I()->loadingTimer() && com::vo::GameVO::I()->loadingTimer()->running());
        if (h.alert()) h.answerAlert(0);
        backHome(h, screen);

        // The same app goes on with the fault off, so this also shows that the failed visit left
        // nothing behind that blocks the next.
        h.server()->clearSwitches();
        screen = openTheme(h);
        ASSERT_TRUE(screen);
        ASSERT_TRUE(screen->strip());
        EXPECT_EQ(screen->arr1.size(), 4u);
    }
}

} // namespace
