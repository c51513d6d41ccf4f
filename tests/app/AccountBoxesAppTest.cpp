// The login box and the shop in the running app against the local server: opened by SHOW_BOX
// over the theme home and used by taps and typing, the login's faults, and no password (or its
// digest) in any log, debug text, server record or file afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LocalServer.h"
#include "com/display/ui/login/LoginBox.h"
#include "com/display/ui/shoping/Shop_Gold.h"
#include "com/display/ui/shoping/Shop_Huabi.h"
#include "com/display/ui/shoping/Shop_SeCai.h"
#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "com/event/vo/ShowBoxEventVO.h"
#include "com/vo/GameVO.h"
#include "com/vo/UserVO.h"
#include "core/Log.h"
#include "support/AppHarness.h"
#include "support/HandscrollWalk.h"
#include "support/LoginWalk.h"
#include "support/SecretScan.h"
#include "tavrin/framework/manager/Tavrin_Load.h"

namespace {

using com::display::ui::login::LoginBox;
using com::display::ui::shoping::Shop_Gold;
using com::display::ui::shoping::Shop_Huabi;
using com::display::ui::shoping::Shop_SeCai;
using com::event::MyEvent;
using vindrel::test::AppHarness;

struct AccountBoxesApp : ::testing::Test {
    template <class T>
    static std::shared_ptr<T> view(AppHarness& h) {
        return vindrel::test::shownView<T>(h);
    }
    // gtest's ASSERT macros compile only in functions that return void, and a failure leaves this
    // helper, not the test that called it.
    static void home(AppHarness& h) { ASSERT_TRUE(vindrel::test::HandscrollWalk::settledHome(h)) << h.currentScreen(); }
    // Opens a box the way the app does, by an event through the shared dispatcher, then runs the
    // clock 500 ms before the caller looks for it. The point becomes the box's position: the shop
    // test reads 434 back from x().
    static void showBox(AppHarness& h, rt::ClassRef cls, double x, double y) {
        MyEvent e(MyEvent::SHOW_BOX, std::make_shared<com::event::vo::ShowBoxEventVO>(cls, 3, rt::Point{x, y}, true, false));
        com::event::MyEventDispatcher::I()->dispatchEvent(e);
        h.advance(500);
    }
    static void tapOn(AppHarness& h, const std::shared_ptr<rt::DisplayObject>& d) { vindrel::test::LoginWalk::tapOn(h, d); }
    static std::string login(AppHarness& h, const std::shared_ptr<LoginBox>& box, const std::string& pwd) {
        return vindrel::test::LoginWalk::login(h, box, "test@example.com", pwd);
    }
};

TEST_F(AccountBoxesApp, TheShopOpensOverTheHomeAndItsTabsSwapTheBoxes) {
    AppHarness h;
    home(h);
    showBox(h, Shop_SeCai::staticClass(), 434, 219);
    auto colours = view<Shop_SeCai>(h);
    ASSERT_NE(colours, nullptr);
    EXPECT_NEAR(colours->x(), 434, 1e-6);
    EXPECT_GT(h.shot("shop_colours", 434, 219, 1180, 1098).inkOn(0xFFFDF6), 0.05);
    tapOn(h, colours->colorDList.at(0));
    // Choosing the first colour brings the sum to 25; the end of the test comes back to this
    // choice.
    EXPECT_EQ(colours->e_gold->text(), "25");

    tapOn(h, colours->jinbi);
    h.advance(500);
    auto gold = view<Shop_Gold>(h);
    ASSERT_NE(gold, nullptr);
    // The tab replaces the box: the old one must be gone, not merely covered by the new one.
    EXPECT_EQ(view<Shop_SeCai>(h), nullptr);
    EXPECT_TRUE(gold->jinbi->selected());
    tapOn(h, gold->huabi);
    h.advance(500);
    auto brushes = view<Shop_Huabi>(h);
    ASSERT_NE(brushes, nullptr);
    EXPECT_GT(h.shot("shop_brushes", 434, 219, 1180, 1098).inkOn(0xFFFDF6), 0.05);
    tapOn(h, brushes->secai);
    h.advance(500);
    auto again = view<Shop_SeCai>(h);
    ASSERT_NE(again, nullptr);
    // After the round through the other two tabs the sum starts again at 0 while the colour chosen
    // earlier is still selected, so the sum does not follow from the selection alone.
    EXPECT_EQ(again->e_gold->text(), "0");
    EXPECT_TRUE(again->colorDList.at(0)->selected()) << "the pooled box keeps its choices";
}

TEST_F(AccountBoxesApp, LoginThroughTheBoxAndNoPasswordAnywhere) {
    // Made before the harness, so the capture covers the app's start and outlives the app at the
    // end of the test.
    rt::log::Capture log;
    AppHarness h;
    home(h);
    showBox(h, LoginBox::staticClass(), 657.95, 404.6);
    auto box = view<LoginBox>(h);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->shownLayer(), 3);
    EXPECT_GT(h.shot("login_box", 657.95, 404.6, 1076, 860).inkOn(0xFFFDF6), 0.05);

    EXPECT_EQ(login(h, box, "wrong1"), "密码错误");
    // The same box object must still be shown after the refusal, because the next attempt types
    // into it again. logining must be false by then, which shows that the first attempt has ended.
    EXPECT_EQ(view<LoginBox>(h), box) << "the box stays";
    EXPECT_FALSE(com::vo::GameVO::I()->logining);
    EXPECT_EQ(login(h, box, "123456"), "登录成功");
    EXPECT_EQ(view<LoginBox>(h), nullptr) << "closed";
    EXPECT_EQ(com::vo::UserVO::I()->nickName, "小画家");

    // Neither password nor its digest is kept anywhere.
    EXPECT_NE(h.serverLog().find("***"), std::string::npos);
    // The refused password is searched for as well as the accepted one, and s is printed so that a
    // failure tells which text was found.
    for (const char* s : {"wrong1", "123456", "e10adc3949ba59abbe56e057f20f883e", "563b9ab8b16c5c96be563348975b9783"})
        EXPECT_EQ(vindrel::test::placesHolding(h, log, s), std::vector<std::string>{}) << s;
}

TEST_F(AccountBoxesApp, ALoginThatFailsOnTheNetworkCanBeTriedAgain) {
    // Each fault gets a fresh app and server, so nothing from the first case can help or hinder
    // the second.
    for (const char* fault : {"fault:AC3:drop", "fault:AC3:nonjson"}) {
        SCOPED_TRACE(fault);
        AppHarness h({.switches = {fault}});
        home(h);
        showBox(h, LoginBox::staticClass(), 657.95, 404.6);
        auto box = view<LoginBox>(h);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(login(h, box, "123456"), "网络连接失败！");
        EXPECT_FALSE(com::vo::GameVO::I()->logining);
        // Only the server changes here: the second attempt goes through the same box in the same
        // run, so it succeeds only if the failed one left the box usable.
        h.server()->clearSwitches();
        EXPECT_EQ(login(h, box, "123456"), "登录成功");
    }
}

} // namespace
