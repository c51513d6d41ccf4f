// The theme home on the shipped skin against the scripted server: the login check and the theme
// request of each showing, the strip of posters and its paging, the overlay, the buttons, the
// failures of the theme request, and the tear-down.
#include <gtest/gtest.h>

#include "../BrowsingFixture.h"
#include "codec/Image.h"
#include "com/display/ui/HeadManager.h"
#include "com/display/ui/HomeCenter.h"
#include "com/display/ui/base/G_MovieClip.h"
#include "com/display/ui/collect/CollectTheme.h"
#include "com/display/ui/gallery/UIGallery.h"
#include "com/display/ui/pcenter/PersonalCenter.h"
#include "com/display/ui/theme/ThemePoster.h"
#include "com/display/ui/theme/UICurrTheme.h"
#include "com/display/ui/theme/UIThemeHome.h"
#include "com/util/LangUtil.h"
#include "com/util/PanelScrollUtil.h"
#include "com/vo/GlobalVO.h"
#include "display/MouseEvent.h"
#include "support/TempFolders.h"

using com::display::ui::theme::ThemePoster;
using com::display::ui::theme::UICurrTheme;
using com::display::ui::theme::UIThemeHome;
using com::util::LangUtil;
using com::vo::GameVO;
using tavrin::framework::manager::Tavrin_Load;

namespace browsingtest {
namespace {

// The loading overlay's lock is on while its timer runs.
bool overlayOn() {
    auto t = GameVO::I()->loadingTimer();
    return t && t->running();
}

const std::string kScript = "/app_Oskendar/handscroll.php";
const std::string kAccount = "/TarnibCommunity/account.php";

struct UIThemeHomeTest : BrowsingFixture {
    vindrel::test::TempFolders folders;
    std::shared_ptr<UIThemeHome> home;

    UIThemeHomeTest() {
        LangUtil::I()->Init(rt::Record{{"TIPS_NOT_CONNECT", "网络连接失败！"}});
        server.onAct(kAccount, "check", json(checkAnswer()));
        server.on("/h/a.png", picture(120, 120, 0xFF00AA00));
        // The avatar queue outlives a test's runtime: start each one with none.
        com::display::ui::HeadManager::I()->cleadPerHead();
        home = rt::ui::build<UIThemeHome>();
        stage->addChild(home);
    }
    ~UIThemeHomeTest() override {
        home->de_fun();
        com::display::ui::HeadManager::I()->cleadPerHead();
        // The checks logged in: the next suite starts from no login.
        com::vo::GlobalVO::I()->configVO = com::vo::ConfigVO{};
        LangUtil::I()->Init(rt::Record{{"TIPS_NOT_CONNECT", "网络连接失败！确定."}});
    }

    std::string checkAnswer() const {
        return R"({"ok":1,"message":"","data":{"code":"c1","user":{"Nickname":"画家","UserType":1,"Avatar":")" +
               server.url("/h/a.png") + R"("}}})";
    }
    std::string themes(int n) const {
        std::string out = R"({"ok":1,"data":[)";
        for (int i = 0; i < n; ++i) {
            const std::string id = std::to_string(21 + i);
            out += std::string(i ? "," : "") + R"({"Id":)" + id + R"(,"Title":"主题)" + id +
                   R"(","Description":"d","MaxLength":6,"DueTime":1441036800,"ThemeImage":")" +
                   server.url("/p/" + id + ".png") + R"(","ThemeColor":"#F7C8A0"})";
        }
        return out + "]}";
    }
    void serve(int n, int pictureDelayMs = 0) {
        server.onAct(kScript, "theme", json(themes(n)));
        for (int i = 0; i < n; ++i)
            server.on("/p/" + std::to_string(21 + i) + ".png", picture(40, 30, 0xFF3A7BD5, pictureDelayMs * (i + 1)));
    }
    void show(int n, int pictureDelayMs = 0) {
        serve(n, pictureDelayMs);
        home->initFun();
        ASSERT_TRUE(pump([&] { return home->strip() != nullptr; }));
    }
    std::size_t themeRequests() const {
        std::size_t k = 0;
        for (const auto& r : server.requests()) k += r.path == kScript && r.queryValue("act") == "theme";
        return k;
    }
    void drag(double dx, double ms) {
        host.touchDown(1, 1000, 800);
        const int steps = 10;
        for (int i = 1; i <= steps; ++i) {
            host.advance(ms / steps);
            host.touchMove(1, 1000 + dx * i / steps, 800);
        }
        host.touchUp(1, 1000 + dx, 800);
        host.advance(750);
    }
    void clickOn(const std::shared_ptr<rt::DisplayObject>& part) {
        const auto b = part->getBounds(stage.get());
        host.click(b.x + b.width / 2, b.y + b.height / 2);
    }
    void waitCheck() {
        ASSERT_TRUE(pump([] { return !GameVO::I()->isVerifying; }));
    }
};

TEST_F(UIThemeHomeTest, EachShowingChecksTheLoginAndAsksForTheThemes) {
    show(3, 150);
    waitCheck();
    const auto checks = requestsTo(kAccount);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].queryValue("act"), "check");
    const auto asked = requestsTo(kScript);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].target, "/app_Oskendar/handscroll.php?act=theme&type=current&app_lang=scn");
    for (const char* field : {"app_id", "app_lang", "app_ver", "sys_ver", "device_type", "device_info"})
        EXPECT_FALSE(asked[0].formValue(field).empty()) << field;
    EXPECT_EQ(asked[0].formValue("app_id"), "210");

    const auto strip = home->strip();
    EXPECT_EQ(strip->x(), 0);
    EXPECT_EQ(strip->y(), 0);
    ASSERT_EQ(home->posters().size(), 3u);
    const double xs[] = {393.55, 1823.55, 3253.55};
    for (std::size_t j = 0; j < 3; ++j) {
        const auto& p = home->posters()[j];
        EXPECT_DOUBLE_EQ(p->x(), xs[j]);
        EXPECT_DOUBLE_EQ(p->y(), 234.5);
        EXPECT_EQ(p->titleText()->text(), "主题" + std::to_string(21 + j));
        EXPECT_EQ(strip->getChildAt(int(j) + 1), p);
        EXPECT_NEAR(p->panel()->width(), 1230, 1.01);
        EXPECT_NEAR(p->panel()->height(), 1182, 1.01);
    }
    // The invisible backing under all posters.
    auto backing = strip->getChildAt(0);
    EXPECT_FALSE(std::dynamic_pointer_cast<ThemePoster>(backing));
    const auto b = backing->getBounds(strip.get());
    EXPECT_NEAR(b.x, 393.55, 0.01);
    EXPECT_NEAR(b.y, 234.5, 0.01);
    EXPECT_GE(b.width, 2 * 1430 + 1230);
    EXPECT_GE(b.height, 1182);
    EXPECT_EQ(home->pager()->count(), 3);

    // The overlay: on at the first request, off at the first picture, the others still loading.
    EXPECT_TRUE(overlayOn());
    ASSERT_TRUE(pump([&] { return home->posters()[0]->picture() != nullptr; }));
    EXPECT_FALSE(overlayOn());
    EXPECT_TRUE(home->posters()[2]->loading());
    ASSERT_TRUE(pump([&] { return home->posters()[2]->picture() != nullptr; }));
}

TEST_F(UIThemeHomeTest, TheOverlayLastsFiveSecondsAtMost) {
    show(2, 2500);
    EXPECT_TRUE(overlayOn());
    host.advance(4900);
    EXPECT_TRUE(overlayOn());
    host.advance(200);
    EXPECT_FALSE(overlayOn());
}

TEST_F(UIThemeHomeTest, ARelesePagesOnePosterAtMost) {
    struct Case {
        int posters;
        double dx, ms, endX;
    } cases[] = {
        {3, -100, 1000.0 / 6, -1430}, // a flick at 600 px/s
        {3, -800, 4000, -1430},       // slow, past half a page
        {3, -2500, 1000, -1430},      // far, still one page
        {3, -400, 4000, 0},           // slow, short of half a page
        {1, -800, 4000, 0},
        {0, -800, 1000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.posters) + " " + std::to_string(c.dx));
        show(c.posters);
        drag(c.dx, c.ms);
        EXPECT_NEAR(home->strip()->x(), c.endX, 0.01);
        EXPECT_EQ(home->strip()->y(), 0);
    }
    // From page 1 a flick right goes back to page 0.
    show(3);
    drag(-800, 4000);
    drag(100, 1000.0 / 6);
    EXPECT_NEAR(home->strip()->x(), 0, 0.01);
    // A press in the gap between two posters drags the strip too.
    host.touchDown(1, 1723, 800);
    host.advance(100);
    host.touchMove(1, 1323, 800);
    EXPECT_NEAR(home->strip()->x(), -400, 0.01);
    host.touchUp(1, 1323, 800);
    // No drag opened a theme.
    EXPECT_TRUE(nextsTo(UICurrTheme::staticClass()).empty());
}

TEST_F(UIThemeHomeTest, TheButtonsOpenTheirScreens) {
    show(1);
    waitCheck();
    struct Case {
        std::shared_ptr<rt::DisplayObject> part;
        rt::ClassRef screen;
    } cases[] = {
        {home->gallery, com::display::ui::gallery::UIGallery::staticClass()},
        {home->soliciting_theme, com::display::ui::collect::CollectTheme::staticClass()},
        {home->about, com::display::ui::HomeCenter::staticClass()},
        {home->user_head, com::display::ui::pcenter::PersonalCenter::staticClass()},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.part);
        bus.clear();
        clickOn(c.part);
        ASSERT_EQ(bus.size(), 1u) << c.screen->name();
        auto vo = bus[0].second.as<com::event::vo::ShowUIEventVO>();
        ASSERT_TRUE(vo);
        EXPECT_EQ(vo->uiClass, c.screen);
        EXPECT_TRUE(vo->data.isUndefined());
        EXPECT_EQ(vo->showType, 1);
    }
}

TEST_F(UIThemeHomeTest, TheAvatarWaitsForTheCheckAndShowsItsPicture) {
    const auto own = home->user_head->numChildren();
    server.onAct(kAccount, "check", json(checkAnswer(), 300));
    show(0);
    ASSERT_TRUE(GameVO::I()->isVerifying);
    clickOn(home->user_head);
    EXPECT_TRUE(nextsTo(com::display::ui::pcenter::PersonalCenter::staticClass()).empty());
    waitCheck();
    ASSERT_TRUE(pump([&] { return home->user_head->numChildren() == own + 1; }))
        << com::display::ui::HeadManager::I()->pending(true) << " " << requestsTo("/h/a.png").size() << " "
        << com::vo::UserVO::I()->Avatar;
    const auto avatar = home->user_head->getChildAt(own);
    EXPECT_EQ(avatar->x(), 0);
    EXPECT_EQ(avatar->y(), 0);
    EXPECT_EQ(avatar->width(), 60);
    EXPECT_EQ(avatar->height(), 60);
    clickOn(home->user_head);
    EXPECT_EQ(nextsTo(com::display::ui::pcenter::PersonalCenter::staticClass()).size(), 1u);

    // Two showings more: a new strip each time on page 0, the avatar added again at the same place.
    auto first = home->strip();
    show(3);
    drag(-800, 4000);
    waitCheck();
    show(3);
    waitCheck();
    EXPECT_NE(home->strip(), first);
    EXPECT_EQ(home->pager()->index(), 0);
    EXPECT_EQ(home->strip()->x(), 0);
    ASSERT_TRUE(pump([&] { return home->user_head->numChildren() == own + 3; }));
    for (int i = own; i < own + 3; ++i) EXPECT_EQ(home->user_head->getChildAt(i)->getBounds(home->user_head.get()),
                                                  avatar->getBounds(home->user_head.get()));
    EXPECT_EQ(requestsTo(kAccount).size(), 3u);
}

TEST_F(UIThemeHomeTest, ACheckThatFailsStillLetsTheAvatarOpen) {
    server.onAct(kAccount, "check", Answer{.body = std::string(4000, 'x'), .dropAfter = 10});
    show(0);
    waitCheck();
    clickOn(home->user_head);
    EXPECT_EQ(nextsTo(com::display::ui::pcenter::PersonalCenter::staticClass()).size(), 1u);
}

TEST_F(UIThemeHomeTest, AFailedThemeRequestLeavesTheStripEmpty) {
    struct Case {
        const char* name;
        Answer answer;
        bool latched;
        std::vector<std::string> shown;
    } cases[] = {
        {"drop", Answer{.body = std::string(4000, 'x'), .dropAfter = 10}, false, {"网络连接失败！"}},
        {"drop, latch set", Answer{.body = std::string(4000, 'x'), .dropAfter = 10}, true, {}},
        {"http500", Answer{.status = 500, .body = "oops"}, false, {"网络连接失败！"}},
        {"nonjson", json("<html>busy</html>"), false, {}},
        {"no data", json(R"({"ok":1})"), false, {}},
        {"data not a list", json(R"({"ok":1,"data":{"Id":21}})"), false, {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        alerts.clearHistory();
        GameVO::I()->tiping = k.latched;
        server.onAct(kScript, "theme", k.answer);
        home->initFun();
        ASSERT_TRUE(pump([&] { return server.requestCount() > 0 && !Tavrin_Load::I().isLoading(); }));
        waitCheck();
        pumpFor(50);
        EXPECT_FALSE(home->strip());
        EXPECT_TRUE(home->posters().empty());
        EXPECT_EQ(toasts(), k.shown);
        EXPECT_TRUE(GameVO::I()->tiping || k.shown.empty());
    }
}

TEST_F(UIThemeHomeTest, AStallToastsTheTimeOutAndThenTheFailure) {
    server.onAct(kScript, "theme", Answer{.body = themes(3), .chunkBytes = 8, .chunkPauseMs = 1500});
    home->initFun();
    ASSERT_TRUE(pump([&] { return themeRequests() == 1; }));
    waitCheck();
    host.advance(5100);
    EXPECT_EQ(toasts(), (std::vector<std::string>{"网络超时", "网络连接失败！"}));
    EXPECT_FALSE(home->strip());
}

TEST_F(UIThemeHomeTest, ARequestClosedByALaterOneNeverAnswersAndTheNextShowingAsksAgain) {
    server.onAct(kScript, "theme", json(themes(3), 400));
    server.on("/other", json("{}"));
    home->initFun();
    ASSERT_TRUE(pump([&] { return themeRequests() == 1; }));
    Tavrin_Load::I().load(server.url("/other"));
    pumpFor(800);
    EXPECT_FALSE(home->strip());
    EXPECT_TRUE(toasts().empty());
    show(3);
    EXPECT_EQ(themeRequests(), 2u);
    EXPECT_EQ(home->posters().size(), 3u);
}

TEST_F(UIThemeHomeTest, AClearedStripsPictureTouchesNothing) {
    show(3, 400);
    auto posters = home->posters();
    home->de_fun();
    EXPECT_FALSE(home->strip());
    for (auto& p : posters) EXPECT_FALSE(p->loading());
    // A lock set since stays on.
    GameVO::I()->loadingMC(true);
    pumpFor(1500);
    EXPECT_TRUE(overlayOn());
    for (auto& p : posters) EXPECT_FALSE(p->picture());
    GameVO::I()->loadingMC(false);
}

TEST_F(UIThemeHomeTest, AfterDestoryNothingAnswersAndTwiceIsSafe) {
    serve(3);
    server.onAct(kScript, "theme", json(themes(3), 300));
    home->initFun();
    ASSERT_TRUE(pump([&] { return themeRequests() == 1; }));
    home->destory();
    home->destory();
    pumpFor(700);
    EXPECT_FALSE(home->strip());
    bus.clear();
    if (home->about) {
        rt::Event click(rt::MouseEvent::CLICK);
        home->about->dispatchEvent(click);
    }
    EXPECT_TRUE(bus.empty());
}

} // namespace
} // namespace browsingtest
