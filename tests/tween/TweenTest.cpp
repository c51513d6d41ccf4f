/*
 * Exercises single tweens and delayed calls on a virtual clock: start and end values, callbacks,
 * killing, overwriting, released targets, registered properties and rejected input. Tests set up
 * sprites or plain objects, create tweens, move time with advance() and then read the properties
 * back. Durations and delays are in seconds, advance() takes milliseconds. The tests hold the
 * targets themselves, because a tween ends without a callback once its target is released.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/Error.h"
#include "core/Log.h"
#include "display/Sprite.h"
#include "gpu/Quad.h"
#include "runtime/Runtime.h"
#include "tween/Tween.h"

namespace {

using namespace rt::tween;

struct TweenTest : ::testing::Test {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 50};
    std::shared_ptr<rt::Sprite> box = std::make_shared<rt::Sprite>();
    std::vector<std::string> events;

    std::function<void()> note(std::string what) {
        // Captures the text by value but the fixture by pointer, so the callback must not run
        // after the fixture is gone.
        return [this, what] { events.push_back(what); };
    }
};

TEST_F(TweenTest, QuadOutByDefaultOnTheFrameClock) {
    int completes = 0;
    Tween::to(box, 1, {{"x", 100}}, {.onComplete = [&] { ++completes; }});
    runtime.advance(500);
    // quadOut at half time is 1 - 0.5^2 = 0.75, so x is 75 and not 50.
    EXPECT_DOUBLE_EQ(box->x(), 75);
    EXPECT_TRUE(Tween::isTweening(box));
    EXPECT_TRUE(Tween::isTweening(*box)); // the same target by reference
    runtime.advance(500);
    EXPECT_EQ(box->x(), 100);
    EXPECT_EQ(completes, 1);
    runtime.advance(1000);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(Tween::isTweening(box));
    // A finished tween also leaves the running list, not just the target's lookup.
    EXPECT_EQ(runningCount(), 0u);
}

TEST_F(TweenTest, NamedEasesAtAQuarter) {
    struct Case {
        const char* ease;
        double expected;
    } cases[] = {
        {"Circ.easeOut", 100 * std::sqrt(1 - std::pow(0.25 - 1, 2))},
        {"Strong.easeOut", 100 * (1 + std::pow(0.25 - 1, 5))},
    };
    // Keeps the sprites alive until the values are read; a tween whose target has been released
    // would stop.
    std::vector<std::shared_ptr<rt::Sprite>> boxes;
    for (const auto& c : cases) {
        boxes.push_back(std::make_shared<rt::Sprite>());
        // In the Record form the ease is a name among the properties, not a function in the
        // options.
        Tween::to(boxes.back(), 1, rt::Record{{"x", 100}, {"ease", c.ease}});
    }
    runtime.advance(250);
    for (std::size_t i = 0; i < boxes.size(); ++i) EXPECT_DOUBLE_EQ(boxes[i]->x(), cases[i].expected) << cases[i].ease;
}

TEST_F(TweenTest, DelayWaitsAndReadsTheStartWhenItStarts) {
    // Designated initialisers have to follow the order in which the options struct declares its
    // members.
    Tween::to(box, 1, {{"x", 100}}, {.delay = 0.5, .onStart = note("start")});
    runtime.advance(300);
    EXPECT_FALSE(Tween::isTweening(box));
    box->setX(50); // moved before the tween starts: it starts from here
    runtime.advance(200);
    // Exactly at the end of the delay the tween has not started yet: onStart comes with a later
    // step.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(box->x(), 50);
    runtime.advance(500);
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    // Progress still counts from the end of the delay, so at 1 s it is 0.5. The start value is the
    // moved 50, which gives 50 + 50 * 0.75 = 87.5.
    EXPECT_DOUBLE_EQ(box->x(), 50 + 50 * 0.75);
    runtime.advance(600);
    EXPECT_EQ(box->x(), 100);
}

TEST_F(TweenTest, CallbacksInOrderAndOnceFromARecord) {
    std::vector<double> params;
    rt::Function done([&](const rt::Args& a) {
        params.push_back(a.at(0).toNumber());
        return rt::Value();
    });
    int updates = 0;
    rt::Function update([&](const rt::Args&) {
        ++updates;
        return rt::Value();
    });
    // The string "-=40" is relative, like by("y", -40): y goes from 0 to -40. The array holds the
    // arguments for onComplete, so done receives 7.
    Tween::to(box, 0.1, rt::Record{{"alpha", 0}, {"y", "-=40"}, {"onUpdate", update}, {"onComplete", done},
                                   {"onCompleteParams", rt::Array{7}}});
    runtime.advance(1000);
    EXPECT_EQ(params, std::vector<double>{7});
    // Frames at 20, 40, 60, 80 and 100 ms; the finishing one sends an update as well.
    EXPECT_EQ(updates, 5); // one per frame of 20 ms
    EXPECT_EQ(box->alpha(), 0);
    EXPECT_EQ(box->y(), -40);
}

TEST_F(TweenTest, RelativeValuesFromAndFromTo) {
    auto a = std::make_shared<rt::Sprite>(), b = std::make_shared<rt::Sprite>(), c = std::make_shared<rt::Sprite>();
    a->setY(200);
    Tween::to(a, 1, {by("y", -100)});
    b->setAlpha(0.5);
    // from() takes the current value as its end, so alpha has to be 0.5 before this call. It jumps
    // to 0 and runs back to 0.5.
    Tween::from(b, 1, {{"alpha", 0}});
    EXPECT_EQ(b->alpha(), 0); // set at once
    Tween::fromTo(c, 1, {{"x", 10}}, {{"x", 20}}, {.ease = Linear::easeNone});
    EXPECT_EQ(c->x(), 10);
    runtime.advance(500);
    EXPECT_DOUBLE_EQ(c->x(), 15);
    runtime.advance(500);
    EXPECT_EQ(a->y(), 100);
    EXPECT_EQ(b->alpha(), 0.5);
    EXPECT_EQ(c->x(), 20);
}

TEST_F(TweenTest, KillTweensOfWithAndWithoutCompleting) {
    auto other = std::make_shared<rt::Sprite>();
    int completes = 0, otherCompletes = 0;
    Tween::to(box, 1, {{"x", 100}}, {.onComplete = [&] { ++completes; }});
    Tween::to(other, 1, {{"x", 100}}, {.onComplete = [&] { ++otherCompletes; }});
    runtime.advance(500);
    // Without the second argument the target keeps its present value, no onComplete is sent, and
    // tweens of other targets go on.
    Tween::killTweensOf(box);
    EXPECT_FALSE(Tween::isTweening(box));
    runtime.advance(1000);
    EXPECT_DOUBLE_EQ(box->x(), 75); // stopped where it was
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(otherCompletes, 1);

    // With complete: the end at once, onComplete once, also for one that had not started.
    Tween::to(box, 1, {{"x", 0}}, {.onComplete = [&] { ++completes; }});
    // Still inside its 5 s delay when killed below. Completing it sends onStart first, then sets
    // alpha to its end value and sends onComplete.
    Tween::to(box, 1, {{"alpha", 0.2}}, {.delay = 5, .onStart = note("start"), .onComplete = [&] { ++completes; }});
    runtime.advance(100);
    Tween::killTweensOf(box, true);
    EXPECT_EQ(box->x(), 0);
    EXPECT_EQ(box->alpha(), 0.2);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    // Runs past the 5 s delay to show that the killed tween does not come back.
    runtime.advance(10000);
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, ReleasedTargetEndsSilently) {
    rt::log::Capture log;
    int calls = 0;
    auto count = [&] { ++calls; };
    Tween::to(box, 1, {{"x", 100}}, {.onUpdate = count, .onComplete = count});
    // Released from inside its own callback: the tween keeps it alive to the end of the step only.
    auto other = std::make_shared<rt::Sprite>();
    // The lambda has to capture the handle by reference: a copy of the shared_ptr would itself
    // keep the target alive.
    Tween::to(other, 1, {{"y", 100}}, {.onUpdate = [&] { other.reset(); }, .onComplete = count});
    runtime.advance(300);
    // Taken after the first updates, when the second sprite is already released. If either tween
    // lived on, its onComplete at 1 s would push calls above this number.
    int before = calls;
    box.reset();
    runtime.advance(2000);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(runningCount(), 0u);
    EXPECT_TRUE(log.records().empty());
}

TEST_F(TweenTest, GpuObjectsCustomAndDynamicProperties) {
    auto quad = std::make_shared<rt::gpu::Quad>(10, 10);
    Tween::to(quad, 1, {{"rotation", std::numbers::pi / 2}, {"alpha", 0}, {"pivotX", 5}}, {.ease = Linear::easeNone});

    struct Gauge {
        double level = 0;
    };
    // A plain struct has no property names of its own, so the getter and setter must be registered
    // before a tween can use "level".
    Tween::registerProperty<Gauge>(
        "level", [](const Gauge& g) { return g.level; }, [](Gauge& g, double v) { g.level = v; });
    auto gauge = std::make_shared<Gauge>();
    Tween::to(gauge, 1, {{"level", 8}}, {.ease = Linear::easeNone});

    // On an rt::Object class the name is found for subclasses too, ahead of the built-in names.
    struct Strip : rt::Sprite {
        double offset = 0;
    };
    struct Reel : Strip {};
    // Takes over the name "x" for Strip and its subclasses. The tween of a Reel therefore moves
    // offset to -30 at half time, while the sprite's own x stays 0.
    Tween::registerProperty<Strip>(
        "x", [](const Strip& s) { return s.offset; }, [](Strip& s, double v) { s.offset = v; });
    auto reel = std::make_shared<Reel>();
    Tween::to(reel, 1, {{"x", -60}}, {.ease = Linear::easeNone});

    // A dynamic property can be tweened once it holds a number: from 2 to 4 it reads 3 at half
    // time.
    box->setProp("progress", 2);
    Tween::to(box, 1, rt::Record{{"progress", 4}, {"scrollRect", rt::Record{{"y", 300}}}, {"ease", "linear"}});

    runtime.advance(500);
    EXPECT_DOUBLE_EQ(quad->rotation(), std::numbers::pi / 4);
    EXPECT_DOUBLE_EQ(quad->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(gauge->level, 4);
    EXPECT_DOUBLE_EQ(reel->offset, -30);
    EXPECT_EQ(reel->x(), 0);
    EXPECT_DOUBLE_EQ(box->getProp("progress").toNumber(), 3);
    // The sprite had no scrollRect before; the tween supplies one and moves its y from 0, hence
    // 150 halfway. ASSERT stops the test before an empty value is dereferenced.
    ASSERT_TRUE(box->scrollRect());
    EXPECT_DOUBLE_EQ(box->scrollRect()->y, 150);
    runtime.advance(500);
    EXPECT_EQ(quad->rotation(), std::numbers::pi / 2);
    EXPECT_EQ(quad->pivotX(), 5);
    EXPECT_EQ(gauge->level, 8);

    // A plain object without the property is a mistake found at once.
    struct Plain {};
    EXPECT_THROW(Tween::to(std::make_shared<Plain>(), 1, {{"x", 1}}), rt::ArgumentError);
    // Here the target does know x, but the unsupported "yoyo" entry still makes the whole call
    // throw.
    EXPECT_THROW(Tween::to(box, 1, rt::Record{{"x", 1}, {"yoyo", true}}), rt::ArgumentError);
}

TEST_F(TweenTest, OverwriteOfTheSameProperty) {
    // A box closed while it still grows: the grow tween loses both scales and never completes.
    box->setScaleX(0.1);
    box->setScaleY(0.1);
    Tween::to(box, 0.3, {{"scaleX", 1}, {"scaleY", 1}}, {.ease = Circ::easeOut, .onComplete = note("grown")});
    Tween::to(box, 2, {{"x", 300}}, {.onComplete = note("moved")});
    // Only a third of the grow tween has run, so the closing tween meets it midway and starts from
    // the scales reached so far.
    runtime.advance(100);
    Tween::to(box, 0.3, {{"scaleX", 0}, {"scaleY", 0}}, {.ease = Circ::easeOut, .onComplete = note("closed")});
    runtime.advance(2000);
    // By default a new tween takes over just the properties it shares with older ones. The x tween
    // shares none and completes at 2 s, after "closed" at 0.4 s.
    EXPECT_EQ(events, (std::vector<std::string>{"closed", "moved"}));
    EXPECT_EQ(box->scaleX(), 0);
    EXPECT_EQ(box->x(), 300);

    // "none" lets both run; "all" kills every tween of the target when made.
    events.clear();
    Tween::to(box, 0.2, {{"alpha", 0}}, {.onComplete = note("a")});
    Tween::to(box, 0.4, {{"alpha", 1}}, {.overwrite = Overwrite::None, .onComplete = note("b")});
    Tween::to(box, 0.2, {{"y", 5}}, {.onComplete = note("c")});
    runtime.advance(100);
    // Made at 100 ms, before a, b or c can finish. Overwrite::All removes them although none of
    // them animates x, and killed tweens send no onComplete.
    Tween::to(box, 0.2, {{"x", 0}}, {.overwrite = Overwrite::All, .onComplete = note("d")});
    runtime.advance(1000);
    EXPECT_EQ(events, std::vector<std::string>{"d"});
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndOthersGoOn) {
    rt::log::Capture log;
    auto other = std::make_shared<rt::Sprite>();
    // Made before the other tween with the same end time, so the exception is thrown while the
    // other still has its completion to send.
    Tween::to(box, 0.1, {{"x", 10}}, {.onComplete = [] { throw rt::Error("boom"); }});
    Tween::to(other, 0.1, {{"x", 10}}, {.onComplete = note("other")});
    runtime.advance(200);
    EXPECT_TRUE(log.contains("boom"));
    EXPECT_EQ(events, std::vector<std::string>{"other"});
    EXPECT_EQ(box->x(), 10);
}

TEST_F(TweenTest, DelayedCalls) {
    std::vector<double> got;
    rt::Function fn([&](const rt::Args& a) {
        got.push_back(a.at(0).toNumber());
        return rt::Value();
    });
    Tween::delayedCall(1, fn, {1});
    Tween::delayedCall(1, fn, {2});
    Tween::delayedCall(0.5, note("lambda"));
    auto owner = std::make_shared<rt::Sprite>();
    // Tied to an owner: releasing it before the call is due drops the call, so "owned" never shows
    // up.
    Tween::delayedCall(0.5, note("owned"), owner);
    owner.reset();
    runtime.advance(500);
    EXPECT_EQ(events, std::vector<std::string>{"lambda"});
    // Removes both pending calls by their shared function, whatever their arguments; they were due
    // at 1 s.
    Tween::killDelayedCallsTo(fn);
    runtime.advance(1000);
    EXPECT_TRUE(got.empty());
    // The function can be scheduled again after the kill. A delay of 0 still waits for the clock
    // to move, here by one 20 ms frame.
    Tween::delayedCall(0, fn, {3});
    EXPECT_TRUE(got.empty()); // never inside the call
    runtime.advance(20);
    EXPECT_EQ(got, std::vector<double>{3});
}

} // namespace
