// The banner carousel on the virtual clock: auto-advance, drag and snap, taps on banners and
// dots, gaps, and a release that leaves nothing running.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/timer/RTTimerManager.h"
#include "support/ModuleFixture.h"
#include "tween/Tween.h"
#include "view/tuijian/MarqueeBannerPanel.h"

namespace {

using view::tuijian::MarqueeBannerPanel;
using vindrel::test::jsonAnswer;

// The strip of banners is watched through its x, where banner i is in view at -i * W. records()
// serves the list, open() waits for it, and arrive() hands over pictures one at a time, so a test
// can leave gaps or let a banner come late; atRest() joins these into a settled start. Mouse
// positions are in stage coordinates, hence the 485 of the panel's own x in most of them. Times
// are virtual, and 420 is enough for a slide to finish.
constexpr double W = MarqueeBannerPanel::screenWidth;

struct MarqueeBannerPanelTest : vindrel::test::ModuleViewFixture {
    // n banner records whose pictures the server does not have: the test adds them itself, so it
    // decides when each one arrives. Banner 1 opens nothing.
    void records(int n, const std::string& showTime = R"(,"ShowTime":1000)") {
        std::string list = "[";
        for (int i = 0; i < n; ++i)
            list += (i ? "," : "") + std::string(R"({"Id":)") + std::to_string(i + 1) + R"(,"RedirectUrl":")" +
                    (i == 1 ? std::string("#") : root() + "page/b" + std::to_string(i) + ".html") +
                    R"(","BannerImage":")" + root() + "nothing/" + std::to_string(i) + R"(.jpg")" + showTime + "}";
        server.onAct(RECOMMEND, "banner", jsonAnswer(R"({"ok":1,"banners":)" + list + "]}"));
    }
    // A host lets a test place the panel inside a scaled parent; without one it goes straight onto
    // the stage.
    std::shared_ptr<MarqueeBannerPanel> open(std::shared_ptr<rt::DisplayObjectContainer> host = nullptr) {
        auto panel = std::make_shared<MarqueeBannerPanel>();
        panel->setX(485);
        panel->setY(220);
        (host ? host : std::static_pointer_cast<rt::DisplayObjectContainer>(stage))->addChild(panel);
        // The list arrives; its pictures fail (they are not there).
        EXPECT_TRUE(pumpUntil([&] {
            // The list must be there and its loading over, so that no picture request of the panel
            // is still running when a test adds its own.
            return !all()->marqueeDataMgr->getDatas().empty() && !all()->marqueeDataMgr->ql.currentLoading();
        }));
        return panel;
    }
    void arrive(const std::shared_ptr<MarqueeBannerPanel>& panel, int index) {
        auto image = std::make_shared<rt::Sprite>();
        image->setName("bannerImage" + std::to_string(index));
        image->setMouseChildren(false);
        image->graphics().beginFill(0x224466);
        // The picture is 100 by 50, so a banner found to be W wide has been sized by the panel.
        image->graphics().drawRect(0, 0, 100, 50);
        image->graphics().endFill();
        auto record = all()->marqueeDataMgr->getDataByIndex(index);
        // An index without a record passes a time of 0 and does not go through a null pointer.
        panel->addPaoMaUnit(image, record ? record->ShowTime : 0);
    }
    // Banner 0 shown and at rest, the others present.
    std::shared_ptr<MarqueeBannerPanel> atRest(int n) {
        records(n);
        auto panel = open();
        arrive(panel, 0);
        // Banner 0 settles alone first. If another were present from the start, the strip would
        // move on at the next tick, as the first test shows.
        runtime.advance(500);
        for (int i = 1; i < n; ++i) arrive(panel, i);
        EXPECT_FALSE(panel->isMOve);
        EXPECT_DOUBLE_EQ(panel->listcontainspr->x(), 0);
        return panel;
    }
    // Gives the index of the one dot on frame 2, -1 if none is lit, and -2 if several are, so
    // comparing with an index also proves that the other dots are off.
    int lit(const std::shared_ptr<MarqueeBannerPanel>& panel) {
        int n = -1;
        for (auto& [i, e] : panel->autoPollingobj)
            if (e.btns->currentFrame() == 2) n = n == -1 ? i : -2;
        return n;
    }
    // A drag on the window in stage coordinates.
    void drag(double fromX, double toX, double y = 500) {
        press(fromX, y);
        move(toX, y);
        lift(toX, y);
    }
};

TEST_F(MarqueeBannerPanelTest, TheCarouselMovesOnByItselfAndStartsAgainAfterTheLast) {
    records(3);
    auto panel = open();
    EXPECT_EQ(panel->scrollRect(), rt::Rectangle(0, 0, 1211, 655));
    EXPECT_DOUBLE_EQ(panel->btncontainspr->y(), 655 * 5.0 / 6);
    arrive(panel, 0);
    arrive(panel, 1);
    runtime.advance(17);
    EXPECT_TRUE(panel->isMOve) << "at the next tick";
    runtime.advance(420);
    EXPECT_DOUBLE_EQ(panel->listcontainspr->x(), -W);
    EXPECT_EQ(lit(panel), 1);
    EXPECT_EQ(panel->autoPollingobj[1].btns->name(), "bannerBtn1");

    arrive(panel, 2);
    // 1000 is the banner's ShowTime and 420 covers the slide after it.
    runtime.advance(1000 + 420);
    EXPECT_DOUBLE_EQ(panel->listcontainspr->x(), -2 * W);
    EXPECT_EQ(lit(panel), 2);
    runtime.advance(900);
    EXPECT_DOUBLE_EQ(panel->listcontainspr->x(), -2 * W) << "stays for its own time";
    // With the 900 before, this completes the 1000 of the last banner, and the slide then leads
    // back to banner 0.
    runtime.advance(100 + 420);
    EXPECT_DOUBLE_EQ(panel->listcontainspr->x(), 0);
    EXPECT_EQ(lit(panel), 0);
}

TEST_F(MarqueeBannerPanelTest, DotsAreSpacedAndCentred) {
    auto panel = atRest(4);
    // Each dot is placed by its width when it is made, on frame 1.
    const double w = rt::ui::Skins::create("mcSwitch")->width();
    // A step is the dot's width plus a gap of 20, counted from 0.
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(panel->autoPollingobj[i].btns->x(), i * (w + 20));
    EXPECT_DOUBLE_EQ(panel->btncontainspr->x(), std::floor((1211 - panel->btncontainspr->width()) / 2));
    EXPECT_DOUBLE_EQ(panel->autoPollingobj[2].dis->x(), 2 * W);
    EXPECT_DOUBLE_EQ(panel->autoPollingobj[2].dis->width(), W);
}

TEST_F(MarqueeBannerPanelTest, DragsStopAQuarterPastTheEndsAndSnapToTheNearest) {
    auto panel = atRest(3);
    press(485 + 100, 500);
    move(485 + 1100, 500);
    // The pointer moved 1000 to the right, but the strip stops at a quarter of the panel, 1211 / 4
    // = 302.75.
    EXPECT_DOUBLE_EQ(panel->listcontainspr->x(), 302.75);
    lift(485 + 1100, 500);
    runtime.advance(420);
    EXPECT_DOUBLE_EQ(panel->listcontainspr->x(), 0);

    press(485 + 1150, 500);
    // The steps of 400 run from 1150 down to -2850, 4000 in all, well beyond the last banner. The
    // button is lifted at that same point.
    for (double x = 1150; x > -3000; x -= 400) move(485 + x, 500);
    EXPECT_DOUBLE_EQ(panel->listcontainspr->x(), -W * 2 - 302.75);
    lift(485 - 2850, 500);
    runtime.advance(420);
    EXPECT_DOUBLE_EQ(panel->listcontainspr->x(), -2 * W);

    struct Case {
        double to;
        double snapped;
    } cases[] = {{-700, -W}, {-600, 0}};
    for (const Case& c : cases) {
        // Each case starts from banner 0, because the drag before has left the strip elsewhere.
        panel->showPaoMaUnit(0);
        runtime.advance(420);
        drag(485 + 1000, 485 + 1000 + c.to);
        EXPECT_DOUBLE_EQ(panel->listcontainspr->x(), c.to);
        runtime.advance(420);
        EXPECT_DOUBLE_EQ(panel->listcontainspr->x(), c.snapped) << c.to;
    }
}

TEST_F(MarqueeBannerPanelTest, ASmallMoveStillSnapsAndATapOpensTheBanner) {
    auto panel = atRest(3);
    // Eight pixels are too few to shift the strip, yet the release counts as the end of a drag: it
    // starts a snap and opens no page.
    drag(485 + 600, 485 + 608);
    EXPECT_DOUBLE_EQ(panel->listcontainspr->x(), 0) << "unmoved";
    EXPECT_TRUE(panel->twlite) << "a snap";
    runtime.advance(420);
    EXPECT_TRUE(opened.empty());

    tap(485 + 600, 500);
    EXPECT_EQ(opened, std::vector<std::string>{root() + "page/b0.html"});
    panel->showPaoMaUnit(1);
    runtime.advance(420);
    tap(485 + 600, 500);
    EXPECT_EQ(opened.size(), 1u) << "\"#\" opens nothing";
}

TEST_F(MarqueeBannerPanelTest, ADotBringsItsBannerAndSnapsSkipGaps) {
    auto panel = atRest(3);
    tapOn(panel->autoPollingobj[2].btns);
    runtime.advance(400);
    EXPECT_DOUBLE_EQ(panel->listcontainspr->x(), -2 * W);
    EXPECT_EQ(lit(panel), 2);

    records(3);
    // Drops the shared managers, so the new panel asks for the list again and does not reuse the
    // first one's.
    common::AllTemplete::resetForTests();
    auto gapped = open();
    arrive(gapped, 1);
    // Just banner 1 is present, and the search goes downwards from the index asked for, so 0 finds
    // nothing and no slide starts.
    gapped->showPaoMaUnit(0);
    EXPECT_FALSE(gapped->twlite) << "nothing at or below";
    arrive(gapped, 0);
    gapped->showPaoMaUnit(2);
    runtime.advance(420);
    EXPECT_DOUBLE_EQ(gapped->listcontainspr->x(), -W) << "the nearest present below";
}

TEST_F(MarqueeBannerPanelTest, ABannerWithoutATimeStaysThreeSeconds) {
    records(2, "");
    auto panel = open();
    arrive(panel, 0);
    runtime.advance(500);
    arrive(panel, 1);
    // At most 2900 have passed since banner 0 came, short of three seconds. The 700 below goes
    // past them and lands during the slide.
    runtime.advance(2400);
    EXPECT_DOUBLE_EQ(panel->listcontainspr->x(), 0);
    EXPECT_FALSE(panel->isMOve);
    runtime.advance(700);
    EXPECT_TRUE(panel->isMOve);
    runtime.advance(420);
    EXPECT_DOUBLE_EQ(panel->listcontainspr->x(), -W);
}

TEST_F(MarqueeBannerPanelTest, DragsAreMeasuredInThePanelsOwnUnits) {
    records(3);
    auto screen = std::make_shared<rt::Sprite>();
    screen->setScaleX(0.5);
    screen->setScaleY(0.5);
    stage->addChild(screen);
    auto panel = open(screen);
    arrive(panel, 0);
    runtime.advance(500);
    arrive(panel, 1);
    const double x0 = 485 * 0.5 + 600 * 0.5;
    press(x0, 300);
    move(x0 - 100, 300);
    // The host is at half scale, so 100 on the stage is 200 inside the panel.
    EXPECT_DOUBLE_EQ(panel->listcontainspr->x(), -200);
    lift(x0 - 100, 300);
}

TEST_F(MarqueeBannerPanelTest, AReleasedPanelLeavesNoTaskTweenOrCallback) {
    auto panel = atRest(3);
    // Starts a slide, so there is a tween for release() to end.
    panel->showPaoMaUnit(2);
    // Handler and strip are fetched now, as the checks after the release need them.
    auto handler = panel->autoPollingHandler();
    auto strip = panel->listcontainspr;
    ASSERT_TRUE(engine::timer::RTTimerManager::instance().isregister(handler, {}));
    panel->release();
    stage->removeChild(panel);
    EXPECT_EQ(engine::timer::RTTimerManager::instance().isregister(handler, {}), nullptr);
    EXPECT_FALSE(rt::tween::Tween::isTweening(strip));
    const double x = strip->x();
    // Far longer than a ShowTime and a slide together, so a timer left behind would have moved the
    // strip.
    runtime.advance(5000);
    EXPECT_DOUBLE_EQ(strip->x(), x);
    EXPECT_EQ(panel->numChildren(), 0);
    EXPECT_FALSE(panel->scrollRect());
    arrive(panel, 0);
    EXPECT_TRUE(panel->autoPollingobj.empty()) << "a late picture finds nothing";
}

} // namespace
