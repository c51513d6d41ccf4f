// Touches on the canvas become tracks in the canvas's own pixels.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/view/board/CanvasTouchTracker.h"
#include "engine/view/board/BoardFixture.h"

using engine::tools::TouchTrack;
using engine::view::board::CanvasTouchTracker;
using rt::gpu::Point;
using rt::gpu::TouchPhase;
using boardtest::TrackerFixture;

namespace {

using CanvasTouchTrackerTest = TrackerFixture;

// The callbacks run inside touch(), so the counts can be checked right after each call.
TEST_F(CanvasTouchTrackerTest, EverySampleIsAMoveAndTheEndComesAfterTheLastFinger) {
    std::vector<std::vector<TouchTrack>> moves;
    int ends = 0;
    CanvasTouchTracker tracker(area, [&](const std::vector<TouchTrack>& t) { moves.push_back(t); }, [&] { ++ends; });

    // The canvas begins 100 pixels right of the stage's edge, so stage 150, 50 becomes 50, 50 in
    // the track.
    stage->touch(1, TouchPhase::Began, 150, 50);
    ASSERT_EQ(moves.size(), 1u);
    ASSERT_EQ(moves[0].size(), 1u);
    EXPECT_EQ(moves[0][0].currentPoint(), (Point{50, 50}));
    EXPECT_FALSE(moves[0][0].previousPoint()) << "the first sample has none";

    stage->touch(2, TouchPhase::Began, 300, 100);
    // Finger 2 coming down was move number two, so this one is moves[2]. It carries both tracks,
    // though finger 2 has not moved.
    stage->touch(1, TouchPhase::Moved, 160, 60);
    ASSERT_EQ(moves.size(), 3u);
    ASSERT_EQ(moves[2].size(), 2u);
    EXPECT_EQ(moves[2][0].points(), (std::vector<Point>{{50, 50}, {60, 60}})) << "first finger first";
    EXPECT_EQ(moves[2][1].points(), (std::vector<Point>{{200, 100}}));

    // A lift at a new place adds a sample, 170 - 100 = 70, and is reported before the track is
    // dropped.
    stage->touch(1, TouchPhase::Ended, 170, 60); // lifted away from its last sample
    EXPECT_EQ(moves.back()[0].currentPoint(), (Point{70, 60}));
    EXPECT_EQ(ends, 0) << "a finger is still down";
    ASSERT_EQ(tracker.tracks().size(), 1u);
    const auto count = moves.size();
    stage->touch(2, TouchPhase::Ended, 300, 100);
    EXPECT_EQ(moves.size(), count) << "no new sample";
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(tracker.tracks().empty());

    stage->touch(3, TouchPhase::Began, 610, 10); // elsewhere
    stage->touch(3, TouchPhase::Ended, 610, 10);
    EXPECT_EQ(ends, 1);

    // After dispose() even a touch inside the canvas adds no move.
    tracker.dispose();
    stage->touch(4, TouchPhase::Began, 150, 50);
    EXPECT_EQ(moves.size(), count);
}

} // namespace
