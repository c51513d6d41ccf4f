/*
 * Steps the runtime by hand and checks what fires, when and in which order: timers, timeouts,
 * frame hooks, deferred calls and the clocks behind them. runFrame() moves one frame and advance()
 * a span of milliseconds, so under the virtual clock a delay costs no real waiting. setTimeout(),
 * getTimer() and their like take no runtime argument and work on the current one, so the later
 * tests create and end runtimes themselves to see which one is in charge.
 */
#include <gtest/gtest.h>

#include "core/EventDispatcher.h"
#include "core/Log.h"
#include "runtime/Runtime.h"

namespace {

// GoogleTest builds a new fixture for each test, so no timer, hook or elapsed time carries over.
// The two aliases give this one fixture two suite names.
struct Fixture : ::testing::Test {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
};

using TimeTest = Fixture;

TEST_F(TimeTest, TimerFiresOnceAfterItsDelay) {
    // A delay of 5000 ms and one repeat, so the first tick is also the last.
    auto timer = std::make_shared<rt::Timer>(5000, 1);
    int ticks = 0, completes = 0;
    timer->addEventListener(rt::TimerEvent::TIMER, [&](rt::Event&) { ++ticks; });
    timer->addEventListener(rt::TimerEvent::TIMER_COMPLETE, [&](rt::Event&) { ++completes; });
    timer->start();
    // Stops one millisecond short, then takes the missing one: the timer is due at exactly 5000,
    // and a step shorter than a frame is enough to fire it.
    runtime.advance(4999);
    EXPECT_EQ(ticks, 0);
    runtime.advance(1);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(timer->running());
    runtime.advance(20000);
    EXPECT_EQ(ticks, 1);
}

TEST_F(TimeTest, RepeatingTimerAndReset) {
    // A repeat count of 0 means no end. Over 1000 ms that gives ten ticks, the one due at exactly
    // 1000 included.
    auto timer = std::make_shared<rt::Timer>(100, 0);
    int ticks = 0;
    timer->addEventListener(rt::TimerEvent::TIMER, [&](rt::Event&) { ++ticks; });
    timer->start();
    runtime.advance(1000);
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(timer->currentCount(), 10);
    // reset() both clears the count and stops the timer, so the next 1000 ms add no tick.
    timer->reset();
    EXPECT_EQ(timer->currentCount(), 0);
    runtime.advance(1000);
    EXPECT_EQ(ticks, 10);
}

TEST_F(TimeTest, DestroyedTimerNeverCallsBack) {
    int ticks = 0;
    {
        auto timer = std::make_shared<rt::Timer>(100, 0);
        timer->addEventListener(rt::TimerEvent::TIMER, [&](rt::Event&) { ++ticks; });
        // The timer is running when the block drops its last shared_ptr. This holds only if the
        // runtime does not keep a started timer alive.
        timer->start();
    }
    runtime.advance(500);
    EXPECT_EQ(ticks, 0);
}

TEST_F(TimeTest, CancelledTimeoutNeverFires) {
    int a = 0, b = 0;
    unsigned id = rt::setTimeout([&] { ++a; }, 50);
    rt::setTimeout([&] { ++b; }, 50);
    rt::clearTimeout(id);
    runtime.advance(1000);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    int n = 0;
    // Declared before the interval is set because the callback captures it by reference and needs
    // its own id to stop itself. Of the 20 calls that fit into 2000 ms, three happen.
    unsigned iv = 0;
    iv = rt::setInterval([&] { if (++n == 3) rt::clearInterval(iv); }, 100);
    runtime.advance(2000);
    EXPECT_EQ(n, 3);
}

TEST_F(TimeTest, VirtualClockMovesOnlyWhenAdvanced) {
    int before = rt::getTimer();
    runtime.advance(1234);
    EXPECT_EQ(rt::getTimer() - before, 1234);
    // Moves the wall clock to a given time; from there it runs on with the virtual time, 10 ms
    // further after advance(10).
    runtime.setWallClock(1700000000000.0);
    EXPECT_DOUBLE_EQ(rt::wallClockMs(), 1700000000000.0);
    runtime.advance(10);
    EXPECT_DOUBLE_EQ(rt::wallClockMs(), 1700000000010.0);
}

using FrameLoop = Fixture;

TEST_F(FrameLoop, StepsRunInOrderAndCallLaterRunsBetweenThem) {
    std::vector<std::string> order;
    auto enterFrame = std::make_shared<rt::EventDispatcher>(); // never on any stage
    // The call deferred here waits until the listener has returned, yet still comes before the
    // next step: "later" follows "enterFrame-end" and precedes "tweens".
    enterFrame->addEventListener(rt::Event::ENTER_FRAME, [&](rt::Event&) {
        order.push_back("enterFrame");
        runtime.callLater([&] { order.push_back("later"); });
        order.push_back("enterFrame-end");
    });
    runtime.addHook(rt::Runtime::Step::Input, [&] { order.push_back("input"); });
    runtime.addHook(rt::Runtime::Step::IO, [&] { order.push_back("io"); });
    runtime.addHook(rt::Runtime::Step::Tweens, [&] { order.push_back("tweens"); });
    runtime.addHook(rt::Runtime::Step::Render, [&] { order.push_back("render"); });
    // Even with a delay of 0 it does not run inside the call; it waits for the timer step, between
    // input and IO.
    rt::setTimeout([&] { order.push_back("timer"); }, 0);
    runtime.runFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"input", "timer", "io", "enterFrame", "enterFrame-end", "later",
                                               "tweens", "render"}));
}

TEST_F(FrameLoop, ThrowingListenerIsLoggedAndTheLoopGoesOn) {
    rt::log::Capture capture;
    auto d = std::make_shared<rt::EventDispatcher>();
    int after = 0;
    // Priority 1 puts the throwing listener ahead of the counting one, so `after` shows that the
    // rest of the listeners are still called. Two frames give 2.
    d->addEventListener(rt::Event::ENTER_FRAME, [](rt::Event&) { throw std::runtime_error("boom"); }, false, 1);
    d->addEventListener(rt::Event::ENTER_FRAME, [&](rt::Event&) { ++after; });
    runtime.runFrame();
    runtime.runFrame();
    EXPECT_EQ(after, 2);
    EXPECT_TRUE(capture.contains("boom"));
    rt::setTimeout([] { throw std::runtime_error("late"); }, 0);
    runtime.runFrame();
    EXPECT_TRUE(capture.contains("late"));
}

TEST_F(FrameLoop, HooksAddedOrRemovedDuringTheirStep) {
    std::string order;
    // The ids live outside the hooks because these read them when they run, by which time
    // addHook() has returned the values.
    rt::Runtime::HookId second = 0, third = 0;
    runtime.addHook(rt::Runtime::Step::IO, [&] {
        order += "1";
        // Takes out a hook whose turn in this same step is still to come, so "2" never appears.
        runtime.removeHook(second);
        runtime.addHook(rt::Runtime::Step::IO, [&] { order += "4"; }); // from the next frame on
    });
    second = runtime.addHook(rt::Runtime::Step::IO, [&] { order += "2"; });
    third = runtime.addHook(rt::Runtime::Step::IO, [&] {
        order += "3";
        runtime.removeHook(third); // a hook may remove itself
    });
    runtime.runFrame();
    EXPECT_EQ(order, "13");
    order.clear();
    runtime.runFrame();
    // The second frame runs "1" and the "4" added in the first one. The "4" added in this frame
    // has to wait again, and "3" has removed itself.
    EXPECT_EQ(order, "14");
}

TEST_F(FrameLoop, AdvanceStepsWholeFramesAndRunUntilStops) {
    // 50 frames a second is 20 ms a frame, so 1000 ms makes exactly 50.
    runtime.setFrameRate(50);
    auto start = runtime.frameCount();
    runtime.advance(1000);
    EXPECT_EQ(runtime.frameCount() - start, 50u);
    // At 60 a second the frame interval does not add up exactly: still 60 frames, landing on the second.
    runtime.setFrameRate(60);
    start = runtime.frameCount();
    double at = runtime.clock().elapsedMs();
    runtime.advance(1000);
    EXPECT_EQ(runtime.frameCount() - start, 60u);
    EXPECT_NEAR(runtime.clock().elapsedMs() - at, 1000, 1e-9);
    int frames = 0;
    auto d = std::make_shared<rt::EventDispatcher>();
    d->addEventListener(rt::Event::ENTER_FRAME, [&](rt::Event&) { ++frames; });
    // The condition is looked at after each frame, so the run ends on the seventh and not later.
    EXPECT_TRUE(runtime.runUntil([&] { return frames >= 7; }));
    EXPECT_EQ(frames, 7);
    // A condition that never comes true ends at the limit and returns false.
    EXPECT_FALSE(runtime.runUntil([] { return false; }, 100));
}

// Replacing a runtime held by pointer creates the new one before the old one ends.
TEST(Runtimes, MayEndInAnyOrder) {
    auto first = std::make_unique<rt::Runtime>();
    auto second = std::make_unique<rt::Runtime>();
    // The newer runtime is already the current one. Ending the older one must not clear or replace
    // it, so the timeout and getTimer() below reach `second`.
    first.reset();
    EXPECT_EQ(rt::Runtime::current(), second.get());
    int fired = 0;
    rt::setTimeout([&] { ++fired; }, 10);
    int before = rt::getTimer();
    second->advance(20);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(rt::getTimer() - before, 20);
    second.reset();
    EXPECT_EQ(rt::Runtime::current(), nullptr);
}

TEST(Runtimes, ATimerOfAnEndedRuntimeCancelsNothingOfTheNext) {
    // Made while no runtime exists; it is start() that needs one.
    auto timer = std::make_shared<rt::Timer>(100);
    {
        rt::Runtime first;
        timer->start();
    }
    rt::Runtime second;
    int fired = 0;
    rt::setTimeout([&] { ++fired; }, 50);
    // The timer was started on a runtime that is gone. Whatever it still remembers from there must
    // not cancel the timeout set on the second one, even if the two had the same id.
    timer->stop();
    second.advance(100);
    EXPECT_EQ(fired, 1);
}

} // namespace

namespace {
TEST(Clock, GetTimerHoldsAtTheLargestIntAfterAMonth) {
    rt::VirtualClock c;
    rt::setClock(&c);
    // 40 days are 3,456,000,000 ms, more than an int holds, so the value stays at the maximum
    // instead of turning negative.
    c.advance(40.0 * 24 * 3600 * 1000);
    EXPECT_EQ(rt::getTimer(), 2147483647);
    // The clock is a local variable; left installed, the pointer would dangle once the test
    // returns.
    rt::setClock(nullptr);
}
} // namespace
