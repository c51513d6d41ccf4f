// The parents' centre of the running app on the seeded local server: the recommended apps with
// their carousel, the feedback form as the start's guest, the about page, and the server's faults.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LocalServer.h"
#include "com/display/ui/HomeCenter.h"
#include "device/CommonExtension.h"
#include "support/AppHarness.h"
#include "view/about/AboutComponent.h"
#include "view/fankui/FanKuiComponent.h"
#include "view/tuijian/TuiJianComponent.h"

namespace {

using vindrel::test::AppHarness;
namespace fs = std::filesystem;

// Depth-first search that tests the node itself before its children and returns the first match in
// child order. A null start yields null, because both casts of a null pointer are null.
template <class T>
std::shared_ptr<T> findIn(const std::shared_ptr<rt::DisplayObject>& at) {
    if (auto t = std::dynamic_pointer_cast<T>(at)) return t;
    if (auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(at))
        for (const auto& child : c->children())
            if (auto t = findIn<T>(child)) return t;
    return nullptr;
}

// The harness is built by start() and not by the constructor, so that a test can choose its server
// faults first. Until start() has run, h is null and no other helper may be called.
struct ParentsCentreApp : ::testing::Test {
    std::unique_ptr<AppHarness> h;

    // Brings the app from launch to the parents' centre: home shown, start-up alert answered,
    // about button tapped. It returns void because the ASSERT macros leave only the function they
    // stand in; callers wrap it in ASSERT_NO_FATAL_FAILURE so that a failure here ends the test
    // too.
    void start(std::vector<std::string> switches = {}) {
        h = std::make_unique<AppHarness>(AppHarness::Options{.switches = std::move(switches)});
        ASSERT_TRUE(h->settleUntil([&] { return h->currentScreen() == "UIThemeHome"; }, 5000));
        ASSERT_TRUE(h->settleUntil([&] { return h->alert() != nullptr; }, 5000));
        h->answerAlert(0);
        // The request list is static and outlives a harness. Clearing it here lets opened() count
        // only what the test itself causes.
        rt::CommonExtension::clearRequests();
        // The home's button takes taps once its screen has settled, which the clock may not have reached.
        ASSERT_TRUE(h->settleUntil([&] { return h->find("about").has_value(); }, 5000));
        ASSERT_TRUE(h->tapName("about"));
        ASSERT_TRUE(h->settleUntil([&] { return h->currentScreen() == "HomeCenter"; }, 3000));
        // The screen's slide-in takes no taps.
        h->advance(800);
    }
    std::shared_ptr<com::display::ui::HomeCenter> centre() {
        return findIn<com::display::ui::HomeCenter>(std::static_pointer_cast<rt::DisplayObject>(h->app().stage()));
    }
    // Null when the centre is not on the stage or when its current component is of another type,
    // so it has to be called after the tab in question is open.
    template <class T>
    std::shared_ptr<T> page() {
        auto c = centre();
        return c ? std::dynamic_pointer_cast<T>(c->component()) : nullptr;
    }
    void openTab(const std::string& tab) {
        ASSERT_TRUE(h->tapName(tab));
        h->advance(50);
    }
    // Addresses the app asked the device to open, in request order; other kinds of device request
    // are skipped.
    std::vector<std::string> opened() const {
        std::vector<std::string> out;
        for (const auto& r : rt::CommonExtension::requests())
            if (r.kind == rt::DeviceRequest::Kind::OpenURL) out.push_back(r.detail);
        return out;
    }
    static std::vector<std::string> texts(const std::vector<std::shared_ptr<rt::TextField>>& lines) {
        std::vector<std::string> out;
        for (auto& l : lines) out.push_back(l->text());
        return out;
    }
    // Key of the first banner whose dot stands on frame 2, or -1 when none does, as with an empty
    // carousel.
    static int lit(const view::tuijian::MarqueeBannerPanel& p) {
        for (const auto& [i, e] : p.autoPollingobj)
            if (e.btns->currentFrame() == 2) return i;
        return -1;
    }
};

TEST_F(ParentsCentreApp, TheRecommendedAppsShowFivePicturesAndACarouselThatMovesOn) {
    ASSERT_NO_FATAL_FAILURE(start());
    auto tuijian = page<view::tuijian::TuiJianComponent>();
    ASSERT_TRUE(tuijian);
    auto list = tuijian->recommentPanel;
    auto carousel = tuijian->marqueePanel;
    // The list and the carousel are separate panels, so the wait covers both before any position
    // is read.
    ASSERT_TRUE(h->settleUntil([&] { return list->listcontains->numChildren() == 5 && carousel->autoPollingobj.size() == 3; }));
    std::vector<std::pair<double, double>> cells;
    for (int i = 0; i < 5; ++i) {
        auto p = list->listcontains->getChildByName("appImage" + std::to_string(i));
        ASSERT_TRUE(p);
        cells.emplace_back(p->x(), p->y());
    }
    // Two columns filled row by row: 0 and 1 share the first row, 2 and 3 the second, and 4 starts
    // a third row under 0.
    EXPECT_EQ(cells[0].second, cells[1].second);
    EXPECT_LT(cells[0].first, cells[1].first);
    EXPECT_GT(cells[2].second, cells[1].second);
    EXPECT_EQ(cells[2].second, cells[3].second);
    EXPECT_GT(cells[4].second, cells[3].second);
    EXPECT_EQ(cells[4].first, cells[0].first);
    EXPECT_EQ(carousel->btncontainspr->numChildren(), 3);

    // The list begins with the dot lit now and grows only when another one is lit, so three
    // entries, for instance 0, 1, 2, mean two moves.
    std::vector<int> shown{lit(*carousel)};
    h->settleUntil([&] {
        if (lit(*carousel) != shown.back()) shown.push_back(lit(*carousel));
        return shown.size() >= 3;
    }, 10000);
    EXPECT_GE(shown.size(), 3u) << "the lit dot moves on twice within 10 s";
    auto shot = h->shot("carousel", 485, 220, 1211, 655);
    EXPECT_GT(shot.inkOn(0xFFFFFF), 0.3) << "a banner is drawn";

    ASSERT_TRUE(h->tapName("appImage0"));
    EXPECT_EQ(opened().size(), 1u);
}

TEST_F(ParentsCentreApp, TheGuestAsksTwoQuestionsAndIsRewardedForTheFirst) {
    ASSERT_NO_FATAL_FAILURE(start());
    openTab("fankui");
    auto fankui = page<view::fankui::FanKuiComponent>();
    ASSERT_TRUE(fankui);
    ASSERT_TRUE(h->settleUntil([&] { return !fankui->qaaContentA.empty() && !fankui->fqaContentA.empty(); }));
    // An empty history is one line holding a single space, so a non-empty list does not yet mean
    // there is a question. The wait after the first submit therefore also compares the text.
    EXPECT_EQ(texts(fankui->qaaContentA), std::vector<std::string>{" "}) << "a guest has no questions yet";

    ASSERT_TRUE(h->tapName("txt_Tijiao"));
    h->type("怎么换画笔？");
    ASSERT_TRUE(h->tapName("btn_Tijiao"));
    ASSERT_TRUE(h->settleUntil([&] { return fankui->rewardLabel() != nullptr; }, 5000));
    EXPECT_TRUE(fankui->jinbiStart);
    auto amount = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(fankui->rewardLabel())->getChildByName("txt_jinbinum");
    EXPECT_EQ(std::dynamic_pointer_cast<rt::TextField>(amount)->text(), "+3");
    EXPECT_NE(h->serverLog().find("\"submit\""), std::string::npos);
    ASSERT_TRUE(h->settleUntil([&] { return !fankui->qaaContentA.empty() && fankui->qaaContentA[0]->text() != " "; }));
    // rfind with position 0 can match only at the start, so this is a prefix test; whatever
    // follows the bracket is left open.
    EXPECT_EQ(fankui->qaaContentA[0]->text().rfind("1,怎么换画笔？ [", 0), 0u) << fankui->qaaContentA[0]->text();

    // The last check expects no reward label, so the first question's label has to be gone by
    // then.
    h->advance(3000);
    ASSERT_TRUE(h->tapName("txt_Tijiao"));
    h->type("还有别的颜色吗？");
    ASSERT_TRUE(h->tapName("btn_Tijiao"));
    // Each question takes two entries: the first starts at index 0, the second at index 2, so four
    // entries mean both are listed.
    ASSERT_TRUE(h->settleUntil([&] { return fankui->qaaContentA.size() >= 4; }, 5000));
    EXPECT_EQ(fankui->qaaContentA[2]->text().rfind("2,还有别的颜色吗？", 0), 0u);
    EXPECT_FALSE(fankui->rewardLabel()) << "no reward for the second question of the day";
}

TEST_F(ParentsCentreApp, TheAboutPageShowsItsTextAndIconsThatOpenPages) {
    ASSERT_NO_FATAL_FAILURE(start());
    openTab("aboutInfo");
    auto about = page<view::about::AboutComponent>();
    ASSERT_TRUE(about);
    ASSERT_TRUE(h->settleUntil([&] { return about->listcontains->numChildren() == 6; }));
    EXPECT_TRUE(h->showsText("画卷接龙是一款专门为小朋友设计的绘画接龙应用"));
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(h->tapName("iconImage" + std::to_string(i)));
    // All six icons are tapped, but a "#" address leads to no open request, which leaves 6 - 2 =
    // 4.
    EXPECT_EQ(opened().size(), 4u) << "two of the six are \"#\"";
}

TEST_F(ParentsCentreApp, FaultsLeaveThePagesEmptyOrGappedAndTheyLoadAgainOnceCleared) {
    // Each switch names a route and the way it fails, so one run covers a refused result, an HTTP
    // error, a body that is not JSON and dropped connections.
    ASSERT_NO_FATAL_FAILURE(start({"fault:RC1:ok0", "fault:RC2:http500", "fault:RC3:nonjson", "fault:FB1:drop", "fault:FB2:drop"}));
    auto tuijian = page<view::tuijian::TuiJianComponent>();
    ASSERT_TRUE(tuijian);
    // The expected outcome is that nothing appears, which no condition can wait for; the network
    // is left to finish and some time passes before the panels are checked.
    h->settleNetwork();
    h->advance(500);
    EXPECT_EQ(tuijian->recommentPanel->listcontains->numChildren(), 0);
    EXPECT_TRUE(tuijian->marqueePanel->autoPollingobj.empty());
    // start() has already answered the start-up alert, so one found here would come from the
    // failed loads.
    EXPECT_EQ(h->alert(), nullptr) << "no message";

    openTab("aboutInfo");
    auto about = page<view::about::AboutComponent>();
    h->settleNetwork();
    h->advance(300);
    EXPECT_EQ(about->txt->text(), "");
    EXPECT_EQ(about->listcontains->numChildren(), 0);

    openTab("fankui");
    auto fankui = page<view::fankui::FanKuiComponent>();
    h->settleNetwork();
    h->advance(300);
    EXPECT_TRUE(fankui->qaaContentA.empty());
    ASSERT_TRUE(h->tapName("txt_Tijiao"));
    h->type("断线了吗");
    ASSERT_TRUE(h->tapName("btn_Tijiao"));
    h->settleNetwork();
    h->advance(300);
    EXPECT_EQ(fankui->txt_Tijiao->text(), "断线了吗") << "the question is kept";
    EXPECT_EQ(h->alert(), nullptr);

    // The same server and app carry on. Opening a tab again is what triggers the new load, and the
    // page is fetched anew because the centre may hold another component by then.
    h->server()->clearSwitches();
    openTab("aboutInfo");
    about = page<view::about::AboutComponent>();
    ASSERT_TRUE(h->settleUntil([&] { return about->listcontains->numChildren() == 6; }));
    openTab("tuijian");
    tuijian = page<view::tuijian::TuiJianComponent>();
    ASSERT_TRUE(h->settleUntil([&] {
        return tuijian->recommentPanel->listcontains->numChildren() == 5 && tuijian->marqueePanel->autoPollingobj.size() == 3;
    }));
}

TEST_F(ParentsCentreApp, ABannerMissingOnTheServerLeavesAGapWithoutADot) {
    ASSERT_NO_FATAL_FAILURE(start());
    std::string missing;
    for (auto it = fs::recursive_directory_iterator(h->folders().root); it != fs::end(it); ++it)
        if (it->path().filename() == "banner_2.jpg") missing = it->path().string();
    if (missing.empty()) GTEST_SKIP() << "the server keeps its pictures elsewhere";
    // The tab shown at the start already loads the banners. Its requests must end before the file
    // goes, or the removal would race with that first load.
    h->settleNetwork();
    fs::remove(missing);
    // Leaving the tab and coming back makes the carousel load again, now without the removed
    // picture.
    openTab("fankui");
    openTab("tuijian");
    auto tuijian = page<view::tuijian::TuiJianComponent>();
    ASSERT_TRUE(h->settleUntil([&] { return tuijian->marqueePanel->autoPollingobj.size() == 2; }));
    h->settleNetwork();
    h->advance(300);
    // Two entries could also be a passing state on the way to three, so the count is checked again
    // once the network is quiet.
    EXPECT_EQ(tuijian->marqueePanel->autoPollingobj.size(), 2u);
    // Keys count from 0, so banner_2.jpg belongs to key 1; the others keep their keys and do not
    // close up.
    EXPECT_FALSE(tuijian->marqueePanel->autoPollingobj.count(1));
    EXPECT_EQ(tuijian->marqueePanel->btncontainspr->numChildren(), 2);
}

} // namespace
