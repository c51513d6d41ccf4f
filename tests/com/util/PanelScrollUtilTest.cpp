// Paging panels by flick or drag, and the snap.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "com/util/PanelScrollUtil.h"
#include "display/Stage.h"
#include "jorvTools/debug/DebugText.h"
#include "runtime/Runtime.h"

using com::util::PanelScrollUtil;

namespace {

// Drives a row of four panels with injected touches on a virtual clock and checks where the row
// comes to rest. A touch goes from the stage to PanelScrollUtil, which drags the row, picks an
// index at the release and eases the row to minus index times 500. Time passes only through
// runtime.advance, so flick speeds and positions halfway through a snap are exact. SetUp has to
// draw the panels and add the row to the stage before touches can hit them.
struct Panels : ::testing::Test {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(2048, 800);
    std::shared_ptr<rt::Sprite> row = std::make_shared<rt::Sprite>();
    std::unique_ptr<PanelScrollUtil> util;

    void SetUp() override {
        // Each panel is 480 wide at a step of 500. The default touch at x = 240 therefore lands in
        // the middle of a panel whenever the row is at rest.
        for (int i = 0; i < 4; ++i) {
            row->graphics().beginFill(0x202020 * (i + 1));
            row->graphics().drawRect(i * 500, 0, 480, 400);
            row->graphics().endFill();
        }
        stage->addChild(row);
        row->setX(77); // put back at the corner by the util
        util = std::make_unique<PanelScrollUtil>("panelType", row, 4, 500, 400);
    }

    // A finger on the panels moving dx over ms, released where it stopped.
    void swipe(double dx, double ms, double x0 = 240) {
        stage->injectTouch(1, rt::TouchPhase::Down, x0, 200);
        // With ms = 0 the press, move and release share one virtual millisecond, which gives the
        // util no elapsed time to work out a speed from.
        if (ms > 0) runtime.advance(ms);
        if (dx != 0) stage->injectTouch(1, rt::TouchPhase::Move, x0 + dx, 200);
        stage->injectTouch(1, rt::TouchPhase::Up, x0 + dx, 200);
    }
};

// A release moves by one panel at most. A slow drag has to pass half a step, 250: -260 turns the
// page and -240 falls back, while -1250 still turns just one. A quick flick of 100 is enough, and
// the first and last panels hold at the ends.
TEST_F(Panels, OneStepPerRelease) {
    struct Case {
        const char* what;
        int start;
        double dx, ms;
        int index;
    } cases[] = {
        {"flick left", 1, -100, 100, 2},
        {"slow drag over half a panel", 1, -260, 2000, 2},
        {"slow drag over two and a half panels", 1, -1250, 3000, 2},
        {"slow drag short of half a panel", 1, -240, 2000, 1},
        {"flick right on the first", 0, 100, 100, 0},
        {"flick left on the last", 3, -100, 100, 3},
        {"flick right", 2, 100, 100, 1},
        {"same ms after moving left", 1, -20, 0, 2},
        {"same ms without moving", 1, 0, 0, 1},
    };
    EXPECT_EQ(row->x(), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        util->setIndex(c.start);
        swipe(c.dx, c.ms);
        EXPECT_EQ(util->index(), c.index);
        // The snap takes 700 ms, so after this the row must be exactly at its resting place.
        runtime.advance(700);
        EXPECT_DOUBLE_EQ(row->x(), -c.index * 500.0);
        EXPECT_DOUBLE_EQ(row->y(), 0);
    }
}

TEST_F(Panels, TheSnapIsQuinticOut) {
    util->setIndex(1);
    swipe(-100, 100);
    const double from = row->x(), to = -1000;
    EXPECT_DOUBLE_EQ(from, -600);
    // Half of the 700 ms: eased is 1 - 0.5^5 = 0.96875, which puts the row near -600 - 400 *
    // 0.96875 = -987.5.
    runtime.advance(350);
    const double eased = 1 - std::pow(1 - 0.5, 5);
    EXPECT_NEAR(row->x(), from + (to - from) * eased, 1.5);
}

TEST_F(Panels, ALaterTapElsewhereMovesNothing) {
    util->setIndex(1);
    swipe(-100, 100);
    runtime.advance(700);
    // The stage listener for the release must be gone once the gesture is over; otherwise the tap
    // below, outside the panels, could turn a page.
    EXPECT_FALSE(stage->hasEventListener(rt::TouchEvent::TOUCH_END));
    stage->injectTouch(2, rt::TouchPhase::Down, 1900, 700);
    stage->injectTouch(2, rt::TouchPhase::Up, 1900, 700);
    runtime.advance(700);
    EXPECT_DOUBLE_EQ(row->x(), -1000);
    EXPECT_EQ(util->index(), 2);
}

TEST_F(Panels, ATouchDuringTheSnapStopsItThere) {
    util->setIndex(1);
    swipe(-100, 100);
    runtime.advance(100);
    // The row is still between -600 and -1000 here, so a touch has a running snap to stop.
    const double held = row->x();
    EXPECT_GT(held, -1000);
    stage->injectTouch(1, rt::TouchPhase::Down, 300, 200);
    runtime.advance(500);
    EXPECT_DOUBLE_EQ(row->x(), held);
    // The drag follows the finger sideways only.
    stage->injectTouch(1, rt::TouchPhase::Move, 250, 260);
    EXPECT_DOUBLE_EQ(row->x(), held - 50);
    EXPECT_DOUBLE_EQ(row->y(), 0);
    stage->injectTouch(1, rt::TouchPhase::Up, 250, 260);
}

TEST_F(Panels, EachTouchBeginIsPrinted) {
    auto overlay = std::make_shared<rt::Sprite>();
    stage->addChild(overlay);
    auto& debug = jorvTools::debug::DebugText::I();
    debug.create(overlay);
    swipe(-30, 200);
    swipe(-30, 200);
    const std::string text = debug.textBox()->text();
    std::size_t n = 0;
    // Searching on from at + 1 counts each occurrence once; two swipes mean two touch begins.
    for (std::size_t at = text.find("有触屏"); at != std::string::npos; at = text.find("有触屏", at + 1)) ++n;
    EXPECT_EQ(n, 2u);
    debug.destroy();
}

} // namespace
