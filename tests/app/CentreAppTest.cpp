// The personal centre and another user's page in the running app against the local server's
// fresh seed: from the theme home, logged in as 1001, through the tabs to 1002's page and back,
// then the same walk under the stand-in's faults of the routes the centres use.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LocalServer.h"
#include "com/display/ui/login/LoginBox.h"
#include "com/display/ui/pcenter/Attentions.h"
#include "com/display/ui/pcenter/Fans.h"
#include "com/display/ui/pcenter/InformationPanel.h"
#include "com/display/ui/pcenter/O_wasUpload.h"
#include "com/display/ui/pcenter/OtherPersonalCenter.h"
#include "com/display/ui/pcenter/PersonalCenter.h"
#include "com/display/ui/pcenter/WasUpload.h"
#include "com/display/ui/theme/UIThemeHome.h"
#include "com/manager/ScreenManager.h"
#include "com/vo/PageStackVO.h"
#include "com/vo/UserVO.h"
#include "display/MouseEvent.h"
#include "support/AppHarness.h"
#include "support/HandscrollWalk.h"
#include "support/LoginWalk.h"
#include "tavrin/framework/manager/Tavrin_Load.h"

namespace {

using namespace com::display::ui::pcenter;
using com::display::ui::login::LoginBox;
using vindrel::test::AppHarness;
using vindrel::test::findView;

// The helpers are static and keep nothing between calls; what they act on sits in the harness
// passed in, and each test builds its own. An ASSERT in a void helper returns from that helper and
// not from the test, so after a failed tab() or backTo() the test runs on into its next check.
struct CentreApp : ::testing::Test {
    template <class T>
    static std::shared_ptr<T> view(AppHarness& h) {
        return findView<T>(h.stage().sharedAs<rt::DisplayObject>());
    }
    // The second round of time and network is there for requests that start only once the first
    // answers are in. The advances add up to 1100 on the app's clock, enough for what moves in
    // between to finish before a test looks at the screen.
    static void settle(AppHarness& h) {
        h.advance(800);
        h.waitForNetwork(8000);
        h.advance(200);
        h.waitForNetwork(8000);
        h.advance(100);
    }
    static void home(AppHarness& h) {
        ASSERT_TRUE(h.runUntil([&] { return h.currentScreen() == "UIThemeHome"; }, 5000)) << h.currentScreen();
        // The alert is optional: if none comes within 3000 the walk goes on. One that does come
        // has to be answered here, before the first tap on the home.
        if (h.runUntil([&] { return h.alert() != nullptr; }, 3000)) h.answerAlert(0);
        // The result is dropped on purpose of the flow: a loader still busy after 3000 does not
        // stop the walk, since settle() waits for the network again.
        h.runUntil([&] { return !tavrin::framework::manager::Tavrin_Load::I().isLoading(); }, 3000);
        settle(h);
    }
    // The centre from the home's head, the login box over it, and 1001 logged in.
    static std::shared_ptr<PersonalCenter> centre(AppHarness& h) {
        EXPECT_TRUE(h.tapName("user_head"));
        EXPECT_TRUE(h.runUntil([&] { return h.currentScreen() == "PersonalCenter"; }, 3000)) << h.currentScreen();
        settle(h);
        // The box is looked for after settle(), as it comes up over the centre and not with it.
        // Without a box the helper returns null, and because it returns a value it can use EXPECT
        // but not ASSERT; the callers assert the pointer.
        auto box = findView<LoginBox>(h.stage().sharedAs<rt::DisplayObject>());
        EXPECT_TRUE(box && box->stage());
        if (!box) return nullptr;
        // login() gives back the message the app showed, so this one comparison checks both that
        // an answer came and that it was the successful one.
        EXPECT_EQ(vindrel::test::LoginWalk::login(h, box, "test@example.com", "123456"), "登录成功");
        EXPECT_FALSE(box->stage()) << "the box closes itself";
        settle(h);
        return view<PersonalCenter>(h);
    }
    static std::string counter(const std::shared_ptr<talb::myTools::ui::TouchScreenButton>& tab) {
        auto t = std::dynamic_pointer_cast<rt::TextField>(tab->skinChild("_txt"));
        return t ? t->text() : "<none>";
    }
    static std::string tapObject(AppHarness& h, const std::shared_ptr<rt::DisplayObject>& d) {
        // The tap goes to the middle of the width but 60 below the upper edge, not to the centre
        // of the height. Bounds of x 100, y 300 and width 200 give a tap at (200, 360). The
        // returned text is what the harness says about the tap, and the caller prints it on
        // failure.
        const auto b = d->getBounds(&h.stage());
        return h.tap(b.x + b.width / 2, b.y + 60);
    }
    static void tab(AppHarness& h, const std::string& name) {
        ASSERT_TRUE(h.tapName(name)) << name;
        settle(h);
    }
    static void pull(AppHarness& h, const std::shared_ptr<com::util::DraggableVerticalContainer>& c) {
        // The list has to stand at its end before the drag, so that the finger's way up from 1350
        // to 950 pulls it past the end and asks for the next page. The drag uses stage positions,
        // so the list must lie under x 1200 there.
        c->jumpTo(c->rangeEnd());
        h.advance(50);
        h.drag(1200, 1350, 1200, 950, 400);
        settle(h);
    }
    static void backTo(AppHarness& h, const std::string& screen) {
        // A screen takes no input while it enters; a late answer may have started it late.
        ASSERT_TRUE(h.runUntil([] { return !com::manager::ScreenManager::I()->busy(); }, 3000));
        ASSERT_TRUE(h.tapName("backbtn"));
        ASSERT_TRUE(h.runUntil([&] { return h.currentScreen() == screen; }, 3000)) << h.currentScreen();
        settle(h);
    }
};

TEST_F(CentreApp, AMemberWalksThroughTheTabsToAnotherUsersPageAndBack) {
    AppHarness h;
    home(h);
    auto c = centre(h);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->nickname->text(), "小画家");
    EXPECT_EQ(c->per_page_txt->text(), "小画家的画廊");
    // The same 14 is checked again as the number of cards once the uploads tab is open, so the
    // counter and the list have to agree.
    EXPECT_EQ(counter(c->btnList[1]), "14");
    EXPECT_GT(h.shot("centre", 0, 0, 2048, 1536).inkOn(0xF3EEE6, 8), 0.05);

    // currUI holds the page of the chosen tab under a common type. The cast doubles as the check
    // that the right page is up: another page gives null, and the ASSERT stops before it is used.
    auto messages = std::dynamic_pointer_cast<InformationPanel>(c->currUI);
    ASSERT_TRUE(messages);
    ASSERT_TRUE(h.tapName("a1"));
    settle(h);
    ASSERT_TRUE(messages->list);
    // 1001's three system messages under their days' titles.
    auto rows = messages->list->draggableContainer()->content();
    // Titles and messages are children of the same content: three messages and at least two day
    // titles make the 5.
    EXPECT_GE(rows->numChildren(), 5);

    tab(h, "b2");
    auto uploads = std::dynamic_pointer_cast<WasUpload>(c->currUI);
    ASSERT_TRUE(uploads);
    EXPECT_EQ(uploads->cardCount(), 14u);
    tab(h, "b4");
    ASSERT_TRUE(c->currUI);
    tab(h, "b5");
    auto follows = std::dynamic_pointer_cast<Attentions>(c->currUI);
    ASSERT_TRUE(follows);
    // The entries are built over time after the answer has come, so the children can be counted
    // only when building() is false.
    ASSERT_TRUE(h.runUntil([&] { return !follows->building(); }, 20000));
    ASSERT_EQ(follows->layers.size(), 1u);
    EXPECT_EQ(follows->layers[0]->numChildren(), 8);

    // 1002 is the first of 1001's follows.
    const std::string hit = tapObject(h, follows->layers[0]->getChildAt(0));
    ASSERT_TRUE(h.runUntil([&] { return h.currentScreen() == "OtherPersonalCenter"; }, 5000)) << h.currentScreen() << " " << hit;
    settle(h);
    auto other = view<OtherPersonalCenter>(h);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->per_page_txt->text(), "彩虹的小天地");
    auto theirs = std::dynamic_pointer_cast<O_wasUpload>(other->currUI);
    ASSERT_TRUE(theirs);
    EXPECT_EQ(theirs->cardCount(), 40u);
    pull(h, theirs->cs->draggableContainer());
    // The first page holds 40 cards and the pull brings the remaining 3. cardCount() covers both
    // pages, unlike the fans below, where each page has a layer of its own.
    EXPECT_EQ(theirs->cardCount(), 43u);
    tab(h, "b4");
    auto fans = std::dynamic_pointer_cast<Fans>(other->currUI);
    ASSERT_TRUE(fans);
    ASSERT_TRUE(h.runUntil([&] { return !fans->building(); }, 20000));
    ASSERT_EQ(fans->layers.size(), 1u);
    EXPECT_EQ(fans->layers[0]->numChildren(), 42);
    pull(h, fans->scroll->draggableContainer());
    // pull() has already let the answer arrive, so this waits for the second layer's entries: 42
    // in the first and 3 in the second make 45 fans.
    ASSERT_TRUE(h.runUntil([&] { return !fans->building(); }, 20000));
    ASSERT_EQ(fans->layers.size(), 2u);
    EXPECT_EQ(fans->layers[1]->numChildren(), 3);

    backTo(h, "PersonalCenter");
    EXPECT_TRUE(com::vo::PageStackVO::I()->keyArray.empty());
    // Index 4 is the tab "b5". On the way back it is still marked as chosen, but its page is not
    // built again, hence the null currUI.
    EXPECT_TRUE(c->btnList[4]->selected());
    EXPECT_EQ(c->currUI, nullptr);
    backTo(h, "UIThemeHome");
}

TEST_F(CentreApp, TheCentresSurviveTheirRoutesFailing) {
    // Six routes by four kinds make 24 runs, each with a fresh app and server. They share one test
    // body, so a failed ASSERT ends the remaining combinations as well, while a failed EXPECT lets
    // them go on.
    for (const char* route : {"MS2", "HS9", "HS11", "PR8", "PR9", "PR1"})
        for (const char* kind : {"http500", "nonjson", "ok0", "drop"}) {
            const std::string sw = std::string("fault:") + route + ":" + kind;
            SCOPED_TRACE(sw);
            AppHarness::Options o;
            // The switch is set before the app starts, as in "fault:MS2:drop", so the home and the
            // login also run under it and still have to succeed.
            o.switches = {sw};
            AppHarness h(o);
            home(h);
            auto c = centre(h);
            ASSERT_TRUE(c);
            const std::string r = route;
            if (r == "MS2") {
                ASSERT_TRUE(h.tapName("a1"));
                settle(h);
                auto m = std::dynamic_pointer_cast<InformationPanel>(c->currUI);
                ASSERT_TRUE(m);
                // Both outcomes are fine: the list was not created at all, or it was created and
                // has no rows.
                EXPECT_TRUE(!m->list || m->list->draggableContainer()->content()->numChildren() == 0);
            }
            if (r == "HS9") {
                tab(h, "b2");
                auto g = std::dynamic_pointer_cast<WasUpload>(c->currUI);
                ASSERT_TRUE(g);
                EXPECT_EQ(g->cardCount(), 0u);
            }
            if (r == "PR1") {
                EXPECT_EQ(c->nickname->text(), "");
            }
            // These three routes come into play around a visit, so they share the way to the first
            // follow and part after the tap: PR8 keeps the app on the own centre, HS11 leaves the
            // other page without cards, PR9 concerns the follow button.
            if (r == "HS11" || r == "PR8" || r == "PR9") {
                tab(h, "b5");
                auto f = std::dynamic_pointer_cast<Attentions>(c->currUI);
                ASSERT_TRUE(f);
                ASSERT_TRUE(h.runUntil([&] { return !f->building(); }, 20000));
                ASSERT_EQ(f->layers.size(), 1u);
                tapObject(h, f->layers[0]->getChildAt(0));
                settle(h);
                if (r == "PR8") {
                    EXPECT_EQ(h.currentScreen(), "PersonalCenter");
                    // Only "ok0" has to end in an alert. For the other kinds an alert may appear
                    // or not, but if it does it must be answered before backTo() taps again.
                    if (std::string(kind) == "ok0") {
                        EXPECT_TRUE(h.alert());
                    }
                    if (h.alert()) h.answerAlert(0);
                    // A visit without an answer leaves the spinner to lapse by itself.
                    h.advance(5100);
                } else {
                    ASSERT_EQ(h.currentScreen(), "OtherPersonalCenter");
                    auto o2 = view<OtherPersonalCenter>(h);
                    if (r == "HS11") {
                        auto g = std::dynamic_pointer_cast<O_wasUpload>(o2->currUI);
                        ASSERT_TRUE(g);
                        EXPECT_EQ(g->cardCount(), 0u);
                    } else {
                        // The state is compared with what it was before the tap, not with a
                        // constant, because the check is that a failed request leaves the button
                        // alone.
                        const bool before = o2->focusButton->selected();
                        ASSERT_TRUE(h.tapName("focusButton"));
                        settle(h);
                        EXPECT_EQ(o2->focusButton->selected(), before);
                        if (std::string(kind) == "ok0") {
                            EXPECT_TRUE(h.alert());
                        }
                        if (h.alert()) h.answerAlert(0);
                    }
                    backTo(h, "PersonalCenter");
                    EXPECT_TRUE(com::vo::PageStackVO::I()->keyArray.empty());
                }
            }
            // After PR8 the app is still on the centre, so this is its single way back; for HS11
            // and PR9 it is the second.
            backTo(h, "UIThemeHome");
        }
}

} // namespace
