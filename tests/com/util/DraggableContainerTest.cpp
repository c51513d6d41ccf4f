// The scroll containers: drag, throw, bounce, the gesture rules and their events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Blocks.h"
#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "com/util/DraggableVerticalContainer.h"
#include "com/util/DraggableVerticalContainerX.h"
#include "com/util/SwipeEvent.h"
#include "display/Stage.h"
#include "runtime/Runtime.h"
#include "support/AllocProbe.h"

using com::event::MyEvent;
using com::event::MyEventDispatcher;
using com::util::DraggableContainer;
using com::util::DraggableVerticalContainer;
using com::util::DraggableVerticalContainerX;
using com::util::SwipeEvent;

using scrolltest::block;

namespace {

struct Scroll : ::testing::Test {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(1200, 900);
    std::vector<std::string> events;
    std::vector<rt::Value> refreshData;
    int swipeDirection = 0;

    void record(const std::shared_ptr<DraggableContainer>& c) {
        for (const char* type : {DraggableContainer::START_SCROLL, DraggableContainer::TWEEN_COMPLETE}) {
            c->addEventListener(type, [this, t = std::string(type)](rt::Event&) { events.push_back(t); });
        }
        c->addEventListener(SwipeEvent::HORIZONTAL_SWIPE, [this](rt::Event& e) {
            events.push_back("horizontalSwipe");
            swipeDirection = static_cast<SwipeEvent&>(e).direction;
        });
        c->addEventListener(MyEvent::REFRESH_LOADING, [this](rt::Event& e) {
            events.push_back("refresh");
            refreshData.push_back(static_cast<MyEvent&>(e).data);
        });
    }

    std::shared_ptr<DraggableVerticalContainer> vertical(double contentHeight) {
        auto c = std::make_shared<DraggableVerticalContainer>(0, 0xFFFFFF, 0, true, 0, 0, 0, 0);
        c->setWidth(400);
        c->setHeight(500);
        stage->addChild(c);
        c->addChild(block(400, contentHeight));
        c->refreshView(false);
        record(c);
        return c;
    }

    std::shared_ptr<DraggableVerticalContainerX> horizontal(double contentWidth) {
        auto c = std::make_shared<DraggableVerticalContainerX>(0, 0xFFFFFF, 0, true, 0, 0, 0, 0);
        c->setWidth(600);
        c->setHeight(300);
        stage->addChild(c);
        c->addChild(block(contentWidth, 300));
        c->refreshView(false);
        record(c);
        return c;
    }

    // A finger from (x0, y0) to (x1, y1) in `steps` moves `stepMs` apart, held `holdMs`, released.
    void gesture(double x0, double y0, double x1, double y1, int steps = 10, double stepMs = 20, double holdMs = 200) {
        stage->injectTouch(1, rt::TouchPhase::Down, x0, y0);
        for (int i = 1; i <= steps; ++i) {
            runtime.advance(stepMs);
            stage->injectTouch(1, rt::TouchPhase::Move, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
        }
        runtime.advance(holdMs);
        stage->injectTouch(1, rt::TouchPhase::Up, x1, y1);
    }

    long count(const std::string& type) const { return std::count(events.begin(), events.end(), type); }
};

TEST_F(Scroll, AHeldDragScrollsByTheFingersDistance) {
    auto c = vertical(2000);
    gesture(200, 450, 200, 150);
    EXPECT_DOUBLE_EQ(c->scrollY(), 300);
    EXPECT_EQ(events, (std::vector<std::string>{"startScroll", "tweenComplete"}));
    runtime.advance(1000);
    EXPECT_DOUBLE_EQ(c->scrollY(), 300);
    // The stage stops listening once the finger is up.
    EXPECT_FALSE(stage->hasEventListener(rt::TouchEvent::TOUCH_MOVE));
}

// Cards pass under the finger as it drags (each crossing a touch out and over), deep in a screen.
TEST_F(Scroll, ADragFrameAllocatesNothing) {
    auto c = std::make_shared<DraggableVerticalContainer>(0, 0xFFFFFF, 0, true, 0, 0, 0, 0);
    c->setWidth(400);
    c->setHeight(500);
    auto screen = std::make_shared<rt::Sprite>(), panel = std::make_shared<rt::Sprite>();
    stage->addChild(screen);
    screen->addChild(panel);
    panel->addChild(c);
    auto page = std::make_shared<rt::Sprite>();
    for (int i = 0; i < 40; ++i) {
        auto card = block(180, 90);
        card->setX(i % 2 * 200);
        card->setY(i / 2 * 100);
        page->addChild(card);
    }
    c->addChild(page);
    c->refreshView(false);
    int moves = 0;
    stage->addEventListener(rt::TouchEvent::TOUCH_MOVE, [&](rt::Event&) { ++moves; });
    double finger = 450, step = -7;
    auto move = [&] {
        finger += step;
        if (finger < 100 || finger > 450) step = -step;
        runtime.advance(runtime.frameIntervalMs());
        stage->injectTouch(1, rt::TouchPhase::Move, 200, finger);
    };
    stage->injectTouch(1, rt::TouchPhase::Down, 200, finger);
    for (int i = 0; i < 120; ++i) move();
    ASSERT_TRUE(c->dragging());
    const double before = c->scrollY();
    {
        vindrel::test::AllocProbe probe;
        for (int i = 0; i < 60; ++i) move();
        EXPECT_EQ(probe.count(), 0u);
    }
    EXPECT_NE(c->scrollY(), before);
    EXPECT_EQ(moves, 180);
    stage->injectTouch(1, rt::TouchPhase::Up, 200, finger);
}

TEST_F(Scroll, EightPixelsDoNotStartAScroll) {
    auto c = vertical(2000);
    gesture(200, 450, 200, 442, 4);
    EXPECT_DOUBLE_EQ(c->scrollY(), 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(Scroll, PullPastTheEnd) {
    struct Case {
        double pull;
        bool refresh;
    };
    for (const Case k : {Case{120, true}, Case{50, false}, Case{81, true}, Case{80, false}}) {
        SCOPED_TRACE(k.pull);
        events.clear();
        refreshData.clear();
        auto c = vertical(2000);
        bool onBus = false;
        rt::Listener busListener([&](rt::Event&) { onBus = true; });
        MyEventDispatcher::I()->addEventListener(MyEvent::REFRESH_LOADING, busListener);
        c->jumpTo(1500);
        gesture(200, 450, 200, 450 - k.pull);
        EXPECT_EQ(count("refresh"), k.refresh ? 1 : 0);
        if (k.refresh) {
            ASSERT_EQ(refreshData.size(), 1u);
            EXPECT_EQ(refreshData[0].toNumber(), 1);
        }
        EXPECT_FALSE(onBus);
        // Bounces back to the end in 0.3 s, then reports the end of the movement.
        EXPECT_GT(c->scrollY(), 1500);
        EXPECT_EQ(count("tweenComplete"), 0);
        runtime.advance(310);
        EXPECT_DOUBLE_EQ(c->scrollY(), 1500);
        EXPECT_EQ(count("tweenComplete"), 1);
        MyEventDispatcher::I()->removeEventListener(MyEvent::REFRESH_LOADING, busListener);
        stage->removeChild(c);
    }
}

TEST_F(Scroll, PullingTheTopDownBouncesWithoutRefresh) {
    auto c = vertical(2000);
    gesture(200, 100, 200, 300);
    EXPECT_DOUBLE_EQ(c->scrollY(), -200);
    runtime.advance(310);
    EXPECT_DOUBLE_EQ(c->scrollY(), 0);
    EXPECT_EQ(count("refresh"), 0);
    EXPECT_EQ(count("tweenComplete"), 1);
}

TEST_F(Scroll, AFlickThrowsWithDecayingSpeedAndATouchStopsIt) {
    auto c = vertical(20000);
    gesture(200, 450, 200, 350, 5, 10, 0); // 100 px in 50 ms: 2000 px/s
    const double released = c->scrollY();
    EXPECT_DOUBLE_EQ(released, 100);
    EXPECT_TRUE(c->throwing());
    runtime.advance(100);
    const double a = c->scrollY();
    runtime.advance(100);
    const double b = c->scrollY();
    EXPECT_GT(a - released, b - a);  // slower each moment
    EXPECT_GT(b - a, 0);
    stage->injectTouch(1, rt::TouchPhase::Down, 200, 200);
    EXPECT_FALSE(c->throwing());
    runtime.advance(200);
    EXPECT_DOUBLE_EQ(c->scrollY(), b);
    stage->injectTouch(1, rt::TouchPhase::Up, 200, 200);
    EXPECT_EQ(count("tweenComplete"), 1); // the stopped throw ends there
    EXPECT_DOUBLE_EQ(c->scrollY(), b);
}

TEST_F(Scroll, AThrowComesToRestOnItsOwnAndReportsOnce) {
    auto c = vertical(20000);
    gesture(200, 450, 200, 350, 5, 10, 0);
    runtime.advance(5000);
    EXPECT_FALSE(c->throwing());
    // Exponential decay from 2000 px/s over 325 ms travels about 650 px.
    EXPECT_NEAR(c->scrollY(), 100 + 650, 20);
    EXPECT_EQ(count("tweenComplete"), 1);
}

TEST_F(Scroll, AThrowIntoTheEndBouncesBack) {
    auto c = vertical(2000);
    c->jumpTo(1400);
    gesture(200, 450, 200, 350, 5, 10, 0);
    runtime.advance(2000);
    EXPECT_DOUBLE_EQ(c->scrollY(), 1500);
    EXPECT_EQ(count("tweenComplete"), 1);
    EXPECT_EQ(count("refresh"), 0); // only a finger's pull asks for more
}

TEST_F(Scroll, ASidewaysGestureSwipesInsteadOfScrolling) {
    auto c = vertical(2000);
    gesture(200, 300, 230, 305);
    EXPECT_EQ(count("horizontalSwipe"), 1);
    EXPECT_EQ(swipeDirection, SwipeEvent::RIGHT);
    EXPECT_EQ(count("startScroll"), 0);
    EXPECT_DOUBLE_EQ(c->scrollY(), 0);
    gesture(200, 300, 150, 290);
    EXPECT_EQ(swipeDirection, SwipeEvent::LEFT);

    // The strip leaves vertical gestures alone.
    events.clear();
    stage->removeChild(c);
    auto x = horizontal(3000);
    gesture(300, 250, 305, 100);
    EXPECT_TRUE(events.empty());
    EXPECT_DOUBLE_EQ(x->scrollX(), 0);
    gesture(500, 150, 200, 150);
    EXPECT_DOUBLE_EQ(x->scrollX(), 300);
}

TEST_F(Scroll, LeavingTheStageMidDragStillReportsTheEnd) {
    auto c = vertical(2000);
    stage->injectTouch(1, rt::TouchPhase::Down, 200, 300);
    runtime.advance(20);
    stage->injectTouch(1, rt::TouchPhase::Move, 200, 400); // pulled 100 past the top
    ASSERT_EQ(events, (std::vector<std::string>{"startScroll"}));
    stage->removeChild(c);
    EXPECT_FALSE(stage->hasEventListener(rt::TouchEvent::TOUCH_MOVE));
    runtime.advance(310);
    EXPECT_DOUBLE_EQ(c->scrollY(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"startScroll", "tweenComplete"}));
    stage->injectTouch(1, rt::TouchPhase::Up, 200, 400);
    EXPECT_EQ(count("tweenComplete"), 1);
}

TEST_F(Scroll, ContentThatFitsNeverScrolls) {
    auto c = vertical(300);
    gesture(200, 450, 200, 150);
    gesture(200, 150, 200, 450);
    EXPECT_DOUBLE_EQ(c->scrollY(), 0);
    EXPECT_TRUE(events.empty());
    c->tweenScrollYTo(200);
    runtime.advance(600);
    EXPECT_DOUBLE_EQ(c->scrollY(), 0);
}

TEST_F(Scroll, MaxScrollIsContentWidthLessViewport) {
    for (const double w : {3000.0, 600.0, 200.0, 0.0}) {
        auto x = horizontal(w);
        EXPECT_DOUBLE_EQ(x->maxScroll(), w - 600) << w;
        stage->removeChild(x);
    }
}

TEST_F(Scroll, AnimatedScrollsReportOnceAndStayInRange) {
    auto x = horizontal(3000);
    x->doTween(400);
    runtime.advance(200);
    x->doTween(400); // the second takes over; one report at its end
    runtime.advance(600);
    EXPECT_DOUBLE_EQ(x->scrollX(), 400);
    EXPECT_EQ(count("tweenComplete"), 1);
    x->doTween(99999);
    runtime.advance(600);
    EXPECT_DOUBLE_EQ(x->scrollX(), 2400);
    x->setScrollX(-50);
    EXPECT_DOUBLE_EQ(x->scrollX(), 0);
    EXPECT_EQ(count("tweenComplete"), 2);
}

TEST_F(Scroll, RefreshViewKeepsThePositionInsideTheNewRange) {
    auto c = vertical(2000);
    c->jumpTo(1500);
    c->removeChildren();
    EXPECT_EQ(c->numChildren(), 0);
    auto rows = block(400, 800);
    c->addChild(rows);
    EXPECT_TRUE(c->contains(rows));
    EXPECT_EQ(rows->parent(), c->content());
    c->refreshView(false);
    EXPECT_DOUBLE_EQ(c->scrollY(), 300);
    c->refreshView(true);
    EXPECT_DOUBLE_EQ(c->scrollY(), 0);
}

TEST_F(Scroll, ItemOffsetsWidenTheRange) {
    auto c = std::make_shared<DraggableVerticalContainer>(0, 0xFFFFFF, 0, true, -30, 70, 0, 0);
    c->setHeight(500);
    c->addChild(block(400, 2000));
    c->refreshView(true);
    EXPECT_DOUBLE_EQ(c->scrollY(), -30);
    c->tweenScrollYTo(5000);
    runtime.advance(600);
    EXPECT_DOUBLE_EQ(c->scrollY(), 1570);
}

TEST_F(Scroll, TheViewportClipsAndTakesTouchesOverEmptySpace) {
    auto c = vertical(2000);
    EXPECT_DOUBLE_EQ(c->width(), 400);
    EXPECT_DOUBLE_EQ(c->height(), 500);
    c->removeChildren();
    c->addChild(block(100, 2000)); // narrow content: the touch at x 300 lands on the background
    c->refreshView(false);
    gesture(300, 450, 300, 150);
    EXPECT_DOUBLE_EQ(c->scrollY(), 300);
    EXPECT_NE(stage->hitTarget(300, 700), c);
}

} // namespace
