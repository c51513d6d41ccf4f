// The app itself started in process against the local server: the first screen with the account
// check's guest account, the way to the parents' centre and back, and the screen fit.
#include <gtest/gtest.h>

#include <string>

#include "LocalServer.h"
#include "support/AppHarness.h"

namespace {

using vindrel::test::AppHarness;

TEST(ShellApp, ShowsTheThemeHomeAndWalksToTheParentsCentreAndBack) {
    AppHarness h;
    ASSERT_TRUE(h.runUntil([&] { return h.currentScreen() == "UIThemeHome"; }, 5000)) << h.currentScreen();
    EXPECT_TRUE(h.showsText("家长中心"));
    // The theme home's account check ends in a guest account, which the user is told about.
    ASSERT_TRUE(h.runUntil([&] { return h.alert() != nullptr; }, 5000));
    EXPECT_EQ(h.alert()->title, "Vindrel");
    ASSERT_TRUE(h.answerAlert(0));
    h.advance(100);
    const std::string log = h.serverLog();
    EXPECT_NE(log.find("\"check\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"guest_reg\""), std::string::npos) << log;

    ASSERT_TRUE(h.tapName("about"));
    ASSERT_TRUE(h.runUntil([&] { return h.currentScreen() == "HomeCenter"; }, 3000)) << h.currentScreen();
    h.advance(800);
    // The recommended apps first, then the feedback page with its two lists.
    EXPECT_TRUE(h.runUntil([&] { return h.find("appImage0").has_value(); }, 5000)) << h.dump();
    ASSERT_TRUE(h.tapName("fankui"));
    EXPECT_TRUE(h.showsText("常见问题"));
    EXPECT_FALSE(h.find("appImage0").has_value());
    ASSERT_TRUE(h.tapName("fanhui"));
    ASSERT_TRUE(h.runUntil([&] { return h.currentScreen() == "UIThemeHome"; }, 3000)) << h.currentScreen();
    h.advance(800);
    EXPECT_FALSE(h.showsText("常见问题"));
}

TEST(ShellApp, TapsLandWhereTheFittedScreenShowsThem) {
    // 1024 x 768: half scale, no offset; the about button at design (1740, 40) is at (870, 20).
    AppHarness h({.server = false, .width = 1024, .height = 768});
    ASSERT_TRUE(h.runUntil([&] { return h.currentScreen() == "UIThemeHome"; }, 5000));
    auto fit = h.app().scene().screenFit();
    EXPECT_DOUBLE_EQ(fit.scale, 0.5);
    EXPECT_EQ(fit.x, 0);
    h.runUntil([&] { return h.alert() != nullptr; }, 2000);
    if (h.alert()) h.answerAlert(0);
    h.advance(100);
    h.tap(1800, 80);
    EXPECT_TRUE(h.runUntil([&] { return h.currentScreen() == "HomeCenter"; }, 3000)) << h.currentScreen();
}

} // namespace
