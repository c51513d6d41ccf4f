// The sticker layer's touches as one gesture per set of fingers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/view/board/BoardFixture.h"
#include "engine/view/board/ObjectTouchTracker.h"

using boardtest::TrackerFixture;
using engine::view::board::ObjectTouchTrack;
using engine::view::board::ObjectTouchTracker;
using rt::gpu::Point;
using rt::gpu::TouchPhase;

namespace {

using ObjectTouchTrackerTest = TrackerFixture;

TEST_F(ObjectTouchTrackerTest, OneGestureFromTheFirstFingerDownToTheLastUp) {
    std::vector<std::string> log;
    std::vector<std::vector<ObjectTouchTrack>> moves;
    auto name = [](rt::gpu::Touch& t) { return t.target() ? t.target()->name() : std::string("-"); };
    ObjectTouchTracker tracker(
        stage, [&](rt::gpu::TouchEvent&, rt::gpu::Touch& t) { log.push_back("begin " + name(t)); },
        [&](const std::vector<ObjectTouchTrack>& t, rt::gpu::TouchEvent&, rt::gpu::Touch&) { moves.push_back(t); },
        [&](rt::gpu::TouchEvent&, rt::gpu::Touch& t) { log.push_back("end " + name(t)); });

    stage->touch(1, TouchPhase::Began, 150, 50);
    stage->touch(2, TouchPhase::Began, 610, 10);
    stage->touch(2, TouchPhase::Moved, 620, 20);
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_FALSE(moves[0][0].previous);
    ASSERT_EQ(moves[2].size(), 2u);
    EXPECT_EQ(moves[2][0].previous, moves[2][0].current) << "a finger that did not move";
    EXPECT_EQ(moves[2][1].previous, (Point{610, 10}));
    EXPECT_EQ(moves[2][1].current, (Point{620, 20}));
    stage->touch(1, TouchPhase::Ended, 150, 50);
    EXPECT_EQ(tracker.fingersDown(), 1);
    stage->touch(2, TouchPhase::Ended, 620, 20);
    EXPECT_EQ(log, (std::vector<std::string>{"begin area", "end area"})) << "the first touch, both times";

    tracker.setEnabled(false);
    stage->touch(3, TouchPhase::Began, 150, 50);
    stage->touch(3, TouchPhase::Ended, 150, 50);
    EXPECT_EQ(log.size(), 2u);
    tracker.setEnabled(true);
    stage->touch(4, TouchPhase::Began, 610, 10);
    stage->touch(4, TouchPhase::Ended, 610, 10);
    EXPECT_EQ(log.back(), "end other");
}

} // namespace
