/*
 * Plays timelines on a virtual clock and checks when their tweens run, what values they reach and
 * in which order callbacks arrive. Callbacks made by the fixture's note() write to one shared
 * event list, so comparing that list checks order and count together. Durations and positions are
 * in seconds, while advance() takes milliseconds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/Sprite.h"
#include "runtime/Runtime.h"
#include "tween/Tween.h"

namespace {

using namespace rt::tween;

struct TimelineTest : ::testing::Test {
    // Declared first, so it is built before the sprite and the event list and destroyed after
    // them.
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 50};
    std::shared_ptr<rt::Sprite> fx = std::make_shared<rt::Sprite>();
    std::vector<std::string> events;

    std::function<void()> note(std::string what) {
        return [this, what] { events.push_back(what); };
    }
};

TEST_F(TimelineTest, SegmentsRunOneAfterTheOther) {
    // Grow, then fade and rise side by side.
    fx->setScaleX(0);
    // The start value comes from the sprite, so both scales have to be 0 before the tweens run.
    fx->setScaleY(0);
    fx->setY(500);
    auto tl = Timeline::create({.onComplete = note("timeline")});
    tl->append({Tween::to(fx, 0.5, {{"scaleX", 1}}, {.onStart = note("grow"), .onComplete = note("grown")}),
                Tween::to(fx, 0.5, {{"scaleY", 1}})});
    tl->append({Tween::to(fx, 2, {{"alpha", 0}}, {.onStart = note("fade"), .onComplete = note("faded")}),
                Tween::to(fx, 2, {by("y", -100)}, {.onComplete = note("risen")})});
    // Tweens appended together share a segment: 0.5 + 2, not the sum of all four.
    EXPECT_EQ(tl->duration(), 2.5);

    runtime.advance(250);
    EXPECT_DOUBLE_EQ(fx->scaleX(), 0.75);
    EXPECT_DOUBLE_EQ(fx->scaleY(), 0.75);
    EXPECT_EQ(fx->alpha(), 1);
    EXPECT_EQ(fx->y(), 500);
    // Now at 1 s, which is 0.5 s into the second segment.
    runtime.advance(750);
    EXPECT_EQ(fx->scaleX(), 1);
    EXPECT_LT(fx->alpha(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"grow", "grown", "fade"}));
    runtime.advance(1500);
    EXPECT_EQ(fx->alpha(), 0);
    EXPECT_EQ(fx->y(), 400);
    EXPECT_EQ(events, (std::vector<std::string>{"grow", "grown", "fade", "faded", "risen", "timeline"}));
    EXPECT_FALSE(tl->isActive());
    runtime.advance(1000);
    EXPECT_EQ(events.size(), 6u);
}

TEST_F(TimelineTest, InsertStopAndPlay) {
    // The call is due at 0.5 s and the move runs from 1 s to 2 s of timeline time.
    auto tl = Timeline::create({.paused = true, .onComplete = note("done")});
    tl->insert(Tween::to(fx, 1, {{"x", 100}}, {.ease = Linear::easeNone}), 1);
    tl->insert(Tween::delayedCall(0.5, note("call")), 0);
    runtime.advance(1000);
    EXPECT_TRUE(events.empty()); // paused from the start
    tl->play();
    runtime.advance(1500);
    EXPECT_DOUBLE_EQ(fx->x(), 50);
    EXPECT_EQ(events, std::vector<std::string>{"call"});
    tl->stop();
    runtime.advance(5000);
    EXPECT_DOUBLE_EQ(fx->x(), 50);
    // The 5 s spent stopped do not count: play goes on from 1.5 s, so 500 ms more reach the end.
    tl->play();
    runtime.advance(500);
    EXPECT_EQ(fx->x(), 100);
    EXPECT_EQ(events, (std::vector<std::string>{"call", "done"}));
}

TEST_F(TimelineTest, ReleasedTargetsEndTheTimelineSilently) {
    auto tl = Timeline::create({.onComplete = note("done")});
    tl->append(Tween::to(fx, 0.5, {{"x", 10}}, {.onComplete = note("moved")}));
    tl->append(Tween::to(fx, 0.5, {{"alpha", 0}}, {.onComplete = note("faded")}));
    runtime.advance(600);
    // Drops the fixture's handle 0.1 s into the second tween; neither that tween nor the timeline
    // reports completion.
    fx.reset();
    runtime.advance(2000);
    EXPECT_EQ(events, std::vector<std::string>{"moved"});
    EXPECT_FALSE(tl->isActive());

    // killTweensOf reaches the tweens inside a timeline.
    auto box = std::make_shared<rt::Sprite>();
    auto tl2 = Timeline::create();
    tl2->append(Tween::to(box, 1, {{"x", 10}}));
    EXPECT_TRUE(Tween::isTweening(box));
    Tween::killTweensOf(box, true);
    EXPECT_EQ(box->x(), 10);
    EXPECT_FALSE(Tween::isTweening(box));
}

} // namespace
