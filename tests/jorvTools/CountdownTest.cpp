/*
 * Runs a countdown and a stopwatch in simulated time and compares the values they publish, and the
 * timers they leave registered, with worked numbers. The tests create an rt::Runtime before the
 * timer object, then attach a listener that copies the current result on a RESULT event, and move
 * time forward in milliseconds with runtime.advance. Locals die in reverse order, so the timer
 * object is gone before the runtime whose timers() it is counted in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Log.h"
#include "jorvTools/utils/Utils.h"
#include "jorvTools/utils/timeUtils/Daojishi.h"
#include "jorvTools/utils/timeUtils/Jishiqi.h"
#include "runtime/Runtime.h"
#include "time/Clock.h"

using jorvTools::utils::timeUtils::Daojishi;
using jorvTools::utils::timeUtils::Jishiqi;

namespace {

// Collects the countdown's texts, one per event.
struct Texts {
    // The lambda holds this and a reference to d, so the object must stay where it was built and d
    // must outlive it. The event is asked for its type alone; the text is read from d.result while
    // the event is being handled.
    explicit Texts(Daojishi& d)
        : listener([this, &d](rt::Event& e) {
              EXPECT_EQ(e.type(), Daojishi::RESULT);
              seen.push_back(d.result);
          }) {
        d.addEventListener(listener);
    }
    std::vector<std::string> seen;
    rt::Listener listener;
};

} // namespace

TEST(Countdown, TextsForEachStart) {
    struct Case {
        double d, h, m, s;
        const char* split;
        std::vector<std::string> first;
    };
    // The first tick already takes one second off: 1 day 2 h becomes 01:01:59:59, borrowing
    // through minutes and hours. Fields have at least two digits, so 100 days 5 s with an empty
    // separator reads 100, 00, 00, 04 run together.
    const Case cases[] = {
        {1, 2, 0, 0, ":", {"01:01:59:59", "01:01:59:58"}},
        {0, 1, 0, 0, "-", {"00-00-59-59"}},
        {2, 0, 0, 0, ":", {"01:23:59:59"}},
        {0, 0, 90, 0, ":", {"00:00:89:59"}}, // start values are not carried
        {100, 0, 0, 5, "", {"100000004"}},
        {0, 0, 1, 0, ":", {"00:00:00:59"}},
    };
    for (const auto& c : cases) {
        rt::Runtime runtime;
        Daojishi d;
        Texts texts(d);
        d.timeStart(c.d, c.h, c.m, c.s, c.split);
        EXPECT_EQ(d.result, "");
        // 999 ms is one short of the first tick; the second advance completes as many whole
        // seconds as there are expected texts, 999 + 1001 = 2000 ms for two.
        runtime.advance(999);
        EXPECT_TRUE(texts.seen.empty());
        runtime.advance(1000 * c.first.size() - 999);
        EXPECT_EQ(texts.seen, c.first);
        d.timeStop();
    }
}

TEST(Countdown, ZeroTextGoesOutTwiceThenSilence) {
    rt::Runtime runtime;
    Daojishi d;
    Texts texts(d);
    // The first tick goes from 1 to 0 and sends the zero text; the second finds zero, sends it
    // again and stops, so the last three seconds add nothing.
    d.timeStart(0, 0, 0, 1, ":");
    runtime.advance(5000);
    EXPECT_EQ(texts.seen, (std::vector<std::string>{"00:00:00:00", "00:00:00:00"}));
    EXPECT_EQ(d.result, "00:00:00:00");
    d.timeStop(); // after the countdown's own stop
    d.timeStop();
}

TEST(Countdown, AllZeroStartStopsOnTheFirstTick) {
    rt::Runtime runtime;
    Daojishi d;
    Texts texts(d);
    d.timeStart(0, 0, 0, 0, ":");
    runtime.advance(4000);
    EXPECT_EQ(texts.seen, (std::vector<std::string>{"00:00:00:00"}));
    EXPECT_EQ(runtime.timers().size(), 0u);
}

TEST(Countdown, BorrowsThroughEveryField) {
    rt::Runtime runtime;
    Daojishi d;
    Texts texts(d);
    d.timeStart(1, 0, 0, 1, ":");
    runtime.advance(3000);
    EXPECT_EQ(texts.seen, (std::vector<std::string>{"01:00:00:00", "00:23:59:59", "00:23:59:58"}));
}

TEST(Countdown, RestartStopsTheEarlierTimerAndKeepsListeners) {
    rt::Runtime runtime;
    Daojishi d;
    Texts texts(d); // added before the first start
    d.timeStart(0, 0, 10, 0, ":");
    runtime.advance(1000);
    const auto firstDispatcher = d.eventDispatcher;
    // The restart replaces eventDispatcher, yet the same listener goes on receiving texts, so
    // registrations must survive the change.
    d.timeStart(0, 0, 0, 30, ":");
    EXPECT_NE(d.eventDispatcher, firstDispatcher);
    runtime.advance(2000);
    // One timer only: the earlier run would have added 00:00:09:58 and 00:00:09:57.
    EXPECT_EQ(texts.seen, (std::vector<std::string>{"00:00:09:59", "00:00:00:29", "00:00:00:28"}));
    EXPECT_EQ(runtime.timers().size(), 1u);
    d.timeStop();
    EXPECT_EQ(runtime.timers().size(), 0u);
    // A removed listener must not come back with the next start, so the count stays at the three
    // texts above.
    d.removeEventListener(texts.listener);
    d.timeStart(0, 0, 0, 5, ":");
    runtime.advance(1000);
    EXPECT_EQ(texts.seen.size(), 3u);
}

TEST(Countdown, DestructionStopsTheTimer) {
    rt::Runtime runtime;
    {
        Daojishi d;
        d.timeStart(0, 1, 0, 0, ":");
        EXPECT_EQ(runtime.timers().size(), 1u);
    }
    EXPECT_EQ(runtime.timers().size(), 0u);
    runtime.advance(2000);
}

namespace {

std::shared_ptr<Jishiqi> watchWithLog(std::vector<std::uint32_t>& values) {
    auto w = std::make_shared<Jishiqi>();
    Jishiqi* raw = w.get();
    // The lambda takes a raw pointer because a shared_ptr held by the watch's own listener would
    // keep the watch alive, and w.reset() could then not destroy it. values is captured by
    // reference and must outlive the watch.
    w->addEventListener(Jishiqi::RESULT, rt::Listener([raw, &values](rt::Event&) { values.push_back(raw->resultNum()); }));
    return w;
}

rt::VirtualClock& virtualClock(rt::Runtime& runtime) { return dynamic_cast<rt::VirtualClock&>(runtime.clock()); }

} // namespace

TEST(Stopwatch, CountsUpFromTheStartValue) {
    rt::Runtime runtime;
    std::vector<std::uint32_t> values;
    auto w = watchWithLog(values);
    EXPECT_EQ(w->resultNum(), 0u);
    w->timeStart(1000.7);
    runtime.advance(3000);
    EXPECT_EQ(values, (std::vector<std::uint32_t>{1001, 1002, 1003}));
    w->timeStop();
    runtime.advance(3000);
    EXPECT_EQ(values.size(), 3u);
    EXPECT_EQ(w->resultNum(), 1003u);
}

TEST(Stopwatch, MeasuresTheClockNotTheTicks) {
    rt::Runtime runtime;
    std::vector<std::uint32_t> values;
    auto w = watchWithLog(values);
    w->timeStart(0);
    // Five seconds pass with no frame at all: the single late tick still reads 5.
    virtualClock(runtime).advance(5000);
    runtime.runFrame();
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0], 5u);
    runtime.advance(20000);
    EXPECT_EQ(w->resultNum(), 25u);
}

TEST(Stopwatch, ClockPutBackReadsZeroNotAWrappedNumber) {
    rt::Runtime runtime;
    runtime.setWallClock(1.7e12);
    std::vector<std::uint32_t> values;
    auto w = watchWithLog(values);
    w->timeStart(0);
    runtime.advance(10000);
    EXPECT_EQ(w->resultNum(), 10u);
    // After the next second the elapsed time is 10 - 3600 + 1 = -3589 s, which would wrap to a
    // huge unsigned number; the result is held at 0 instead.
    runtime.setWallClock(1.7e12 - 3600000); // an hour back
    runtime.advance(1000);
    EXPECT_EQ(w->resultNum(), 0u);
    runtime.setWallClock(1.7e12 + 120000); // forward again: the device clock shows in the value
    runtime.advance(1000);
    EXPECT_EQ(w->resultNum(), 121u);
}

TEST(Stopwatch, RestartStopsTheEarlierInterval) {
    rt::Runtime runtime;
    std::vector<std::uint32_t> values;
    auto w = watchWithLog(values);
    w->timeStart(0);
    // The first interval would tick 500 ms into the next advance; the lone value 101 shows that it
    // was cleared.
    runtime.advance(500);
    w->timeStart(100);
    EXPECT_EQ(runtime.timers().size(), 1u);
    runtime.advance(1000);
    EXPECT_EQ(values, (std::vector<std::uint32_t>{101}));
    w.reset(); // destruction clears the interval
    EXPECT_EQ(runtime.timers().size(), 0u);
}

TEST(Utils, TimerSelfTestTracesTheFirstStopwatchValue) {
    rt::Runtime runtime;
    rt::log::Capture capture;
    jorvTools::utils::Utils utils;
    EXPECT_EQ(runtime.timers().size(), 2u);
    runtime.advance(1000);
    EXPECT_TRUE(capture.contains("1001"));
    // The stopwatch stopped itself; the countdown runs on.
    EXPECT_EQ(runtime.timers().size(), 1u);
}
