// The theme home, the past-theme gallery and the soliciting theme in the running app against the
// local server's fresh seed, by taps as a user makes them, and under the stand-in's faults.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "LocalServer.h"
#include "com/display/ui/base/G_MovieClip.h"
#include "com/display/ui/collect/CollectTheme.h"
#include "com/display/ui/gallery/UIGallery.h"
#include "com/display/ui/theme/ThemePoster.h"
#include "com/display/ui/theme/UICurrTheme.h"
#include "com/display/ui/theme/UIThemeHome.h"
#include "support/AppHarness.h"
#include "support/HandscrollWalk.h"
#include "tavrin/framework/manager/Tavrin_Load.h"

namespace {

using com::display::ui::collect::CollectTheme;
using com::display::ui::gallery::UIGallery;
using com::display::ui::theme::UICurrTheme;
using com::display::ui::theme::UIThemeHome;
using vindrel::test::AppHarness;
using vindrel::test::findView;

// Lines of the server's log that hold every one of the texts.
std::size_t logged(const AppHarness& h, std::initializer_list<const char*> texts) {
    // Counts lines, not occurrences: a line that holds a text twice still adds one, and a line
    // that lacks one of the texts adds none. The texts may stand in any order.
    std::istringstream in(h.serverLog());
    std::size_t n = 0;
    for (std::string line; std::getline(in, line);) {
        bool all = true;
        for (const char* t : texts) all = all && line.find(t) != std::string::npos;
        n += all;
    }
    return n;
}

struct BrowsingApp : ::testing::Test {
    template <class T>
    static std::shared_ptr<T> view(AppHarness& h) {
        return findView<T>(h.stage().sharedAs<rt::DisplayObject>());
    }
    // The home shown, its guest toast dismissed, and its posters' pictures in or failed.
    static std::shared_ptr<UIThemeHome> home(AppHarness& h) {
        // EXPECT rather than ASSERT, because the function returns a value; on failure the caller
        // gets null or fewer posters and must check.
        EXPECT_TRUE(h.runUntil([&] { return h.currentScreen() == "UIThemeHome"; }, 5000)) << h.currentScreen();
        // The toast is optional: if none comes within 3000 ms of the clock, the walk goes on
        // without it.
        if (h.runUntil([&] { return h.alert() != nullptr; }, 3000)) h.answerAlert(0);
        auto v = view<UIThemeHome>(h);
        if (!v) return nullptr;
        h.runUntil([&] { return !tavrin::framework::manager::Tavrin_Load::I().isLoading() && v->strip(); }, 3000);
        h.runUntil(
            [&] {
                // One poster still loading keeps the wait going. With no posters the loop is
                // skipped and the wait ends at once.
                for (auto& p : v->posters())
                    if (p->loading()) return false;
                return true;
            },
            8000);
        h.advance(100);
        return v;
    }
    static void open(AppHarness& h, const std::string& part, const std::string& screen) {
        ASSERT_TRUE(h.tapName(part)) << part;
        ASSERT_TRUE(h.runUntil([&] { return h.currentScreen() == screen; }, 3000)) << h.currentScreen();
        // Two rounds: the first lets the screen settle and its requests finish, the second catches
        // requests that are started by those answers, such as pictures named in a list.
        h.advance(800);
        h.waitForNetwork(8000);
        h.advance(100);
        h.waitForNetwork(8000);
    }
    static void back(AppHarness& h, const std::string& part) {
        ASSERT_TRUE(h.tapName(part)) << part;
        ASSERT_TRUE(h.runUntil([&] { return h.currentScreen() == "UIThemeHome"; }, 3000)) << h.currentScreen();
        h.advance(800);
        h.waitForNetwork(8000);
        // A notice raised on the way back is dismissed, so that it does not stand over the next
        // tap.
        if (h.alert()) h.answerAlert(0);
    }
    // Scrolled to the end of the grid and pulled up past it.
    static void pull(AppHarness& h, const std::shared_ptr<CollectTheme>& screen) {
        auto c = screen->scrollArea()->draggableContainer();
        // Jumping to the end first means that the whole 400-unit drag, from y 1450 up to 1050,
        // pulls past the end instead of scrolling through the grid.
        c->jumpTo(c->rangeEnd());
        h.advance(50);
        h.drag(1024, 1450, 1024, 1050, 400);
        h.advance(600);
        h.waitForNetwork(8000);
        h.advance(100);
    }
};


TEST_F(BrowsingApp, TheHomeShowsTheSeededThemesAndPagesToTheNext) {
    AppHarness h;
    auto v = home(h);
    ASSERT_TRUE(v);
    ASSERT_EQ(v->posters().size(), 3u);
    // Posters 1 and 2 lie off the screen until the strip pages.
    for (const char* t : {"春天的故事", "期数:共6期"}) EXPECT_TRUE(h.showsText(t)) << t;
    const char* titles[] = {"春天的故事", "海底世界", "我的家乡"};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(v->posters()[i]->titleText()->text(), titles[i]);
    for (auto& p : v->posters()) EXPECT_TRUE(p->picture()) << p->titleText()->text();
    // Poster 0's panel in the theme's colour above its title; its picture below.
    EXPECT_GT(h.shot("home-panel", 450, 240, 1100, 20).share(0xF7C8A0, 12), 0.9);
    EXPECT_GT(h.shot("home-picture", 400, 500, 1200, 900).inkOn(0xFFF6E6), 0.8);

    h.drag(1400, 1000, 1000, 1000, 200);
    h.advance(800);
    // A 400-unit drag to the left is enough to turn the page; poster 1 then rests with its origin
    // at x 393.55.
    EXPECT_NEAR(v->posters()[1]->localToGlobal({0, 0}).x, 393.55, 0.01);
}

TEST_F(BrowsingApp, TheGalleryIsAskedOnceAndOpensAPastTheme) {
    AppHarness h;
    ASSERT_TRUE(home(h));
    open(h, "gallery", "UIGallery");
    auto g = view<UIGallery>(h);
    ASSERT_TRUE(g);
    for (const char* t : {"恐龙时代", "太空旅行", "动物狂欢节"}) EXPECT_TRUE(h.showsText(t)) << t;
    std::size_t cards = 0;
    for (const auto& row : g->rows()) cards += row.size();
    EXPECT_EQ(cards, 10u);
    // Both counts must be zero: a picture may still be queued when none is in flight, and the
    // other way round.
    ASSERT_TRUE(h.runUntil([&] { return g->pictures()->waiting() == 0 && g->pictures()->inFlight() == 0; }, 8000));
    h.advance(100);
    EXPECT_EQ(g->pictures()->placed(), 20u);
    // Not blank: the rows' cards and their pale drawings stand out from the cream ground.
    EXPECT_GT(h.shot("gallery-rows", 0, 350, 1600, 300).inkOn(0xFFF6E6, 8), 0.3);

    back(h, "backBtn");
    open(h, "gallery", "UIGallery");
    // Still one request after the second visit, so the gallery was filled from what the first
    // visit fetched.
    EXPECT_EQ(logged(h, {"handscroll.php", "previous"}), 1u);

    // The first card of the second row, tapped at the middle of its width and 100 units below its
    // top.
    const auto card = g->rows()[1][0];
    const auto b = card->getBounds(&h.stage());
    h.tap(b.x + b.width / 2, b.y + 100);
    ASSERT_TRUE(h.runUntil([&] { return h.currentScreen() == "UICurrTheme"; }, 3000)) << h.currentScreen();
    auto theme = view<UICurrTheme>(h);
    ASSERT_TRUE(theme);
    // Id and currUIID differ, 12 and 9, so a mix-up of the two would show.
    EXPECT_EQ(theme->data()["Id"].toNumber(), 12);
    EXPECT_EQ(theme->data()["currUIID"].toNumber(), 9);
    EXPECT_EQ(theme->data()["Title"].toString(), "太空旅行");
}

TEST_F(BrowsingApp, TheSolicitingThemePagesItsTabs) {
    AppHarness h;
    ASSERT_TRUE(home(h));
    open(h, "soliciting_theme", "CollectTheme");
    auto s = view<CollectTheme>(h);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->cardCount(), 40u);
    // The indicator stands below the last row, out of view until the grid is scrolled there.
    EXPECT_EQ(s->scrollArea()->endText()->text(), "加载中...");
    EXPECT_TRUE(s->scrollArea()->topLayer->visible());
    h.waitForNetwork(8000);
    h.advance(100);
    EXPECT_GT(h.shot("soliciting-grid", 0, 500, 1400, 400).inkOn(0xFFF6E6, 8), 0.15);

    // The first pull brings the last 6 cards, 40 + 6 = 46, and the end text. The second finds
    // nothing more, so the count stays and topLayer is hidden.
    pull(h, s);
    EXPECT_EQ(s->cardCount(), 46u);
    EXPECT_EQ(s->scrollArea()->endText()->text(), "亲，已经到底了...");
    pull(h, s);
    EXPECT_EQ(s->cardCount(), 46u);
    EXPECT_EQ(s->page_index, 3);
    EXPECT_FALSE(s->scrollArea()->topLayer->visible());

    ASSERT_TRUE(h.tapName("recommend"));
    h.advance(100);
    h.waitForNetwork(8000);
    h.advance(100);
    // The fixed first page: the server reads its blank-padded values.
    EXPECT_EQ(logged(h, {"explore", "\"1 分页\""}), 1u);
    // The new tab replaces the cards: 40, not 46 + 40 = 86. Its next page then adds 31 to make 71.
    EXPECT_EQ(s->cardCount(), 40u);
    pull(h, s);
    // The quotes are part of the search, so the whole value must match; a value such as 12分页 would
    // not count.
    EXPECT_EQ(logged(h, {"explore", "\"2分页\""}), 1u);
    EXPECT_EQ(s->cardCount(), 71u);
}

TEST_F(BrowsingApp, UnderTheHomesFaultsTapsStillWork) {
    struct Case {
        const char* fault;
        std::vector<std::string> toasts;
    } cases[] = {
        {"fault:HS1:drop", {"网络连接失败！"}},
        {"fault:HS1:http500", {"网络连接失败！"}},
        {"fault:HS1:nonjson", {}},
        {"fault:HS1:stall", {"网络超时", "网络连接失败！"}},
    };
    // The toasts are compared as a list, so their number and order matter: a stall gives the
    // timeout notice first and then the failure, while an answer that is not JSON gives none.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.fault);
        AppHarness h({.switches = {k.fault}});
        ASSERT_TRUE(h.runUntil([&] { return h.currentScreen() == "UIThemeHome"; }, 5000));
        // Eight rounds of a second give the slow faults time to run out. Toasts are answered as
        // they come, and shown() still lists them afterwards.
        for (int i = 0; i < 8; ++i) {
            h.advance(1000);
            h.waitForNetwork(2000);
            while (h.alert()) h.answerAlert(0);
        }
        // The guest account's notice comes of the login check, not of the themes.
        std::vector<std::string> shown;
        for (const auto& a : h.alerts().shown())
            if (a.message != "已为你创建游客账户") shown.push_back(a.message);
        EXPECT_EQ(shown, k.toasts);
        auto v = view<UIThemeHome>(h);
        ASSERT_TRUE(v);
        EXPECT_TRUE(v->posters().empty());
        // With no posters on the home, its gallery button must still work.
        open(h, "gallery", "UIGallery");
    }
}

TEST_F(BrowsingApp, AFailedGalleryIsShownAtTheNextVisitOnceCleared) {
    for (const char* fault : {"fault:HS2:drop", "fault:HS2:ok0", "fault:HS2:nonjson"}) {
        SCOPED_TRACE(fault);
        AppHarness h({.switches = {fault}});
        ASSERT_TRUE(home(h));
        open(h, "gallery", "UIGallery");
        auto g = view<UIGallery>(h);
        ASSERT_TRUE(g);
        EXPECT_TRUE(g->rows().empty());
        EXPECT_FALSE(h.alert());
        back(h, "backBtn");
        h.server()->clearSwitches();
        open(h, "gallery", "UIGallery");
        // g is the view from the first visit and shows the rows now, so the failed answer was not
        // kept as the gallery's content.
        EXPECT_EQ(g->rows().size(), 3u);
    }
}

TEST_F(BrowsingApp, APageThatDropsAddsNothing) {
    AppHarness h;
    ASSERT_TRUE(home(h));
    open(h, "soliciting_theme", "CollectTheme");
    auto s = view<CollectTheme>(h);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->cardCount(), 40u);
    // Set only after the first page is in, so the drop hits the page asked for by the pull and the
    // 40 cards already shown must stay.
    h.server()->setSwitch("fault:HS5:drop", true);
    pull(h, s);
    EXPECT_EQ(s->cardCount(), 40u);
    EXPECT_FALSE(s->isloadingSucceed);
}

TEST_F(BrowsingApp, PostersWhosePicturesFailSayso) {
    // A missing file and one cut short must both end in the same text on the poster.
    for (const char* fault : {"fault:download:http404", "fault:download:truncate"}) {
        SCOPED_TRACE(fault);
        AppHarness h({.switches = {fault}});
        auto v = home(h);
        ASSERT_TRUE(v);
        ASSERT_EQ(v->posters().size(), 3u);
        for (auto& p : v->posters()) {
            ASSERT_TRUE(p->percentText());
            EXPECT_EQ(p->percentText()->text(), "图片加载失败.");
        }
        // The home must still take taps after its pictures have failed.
        open(h, "soliciting_theme", "CollectTheme");
    }
}

} // namespace
