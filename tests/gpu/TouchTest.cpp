/*
 * Drives touches through a GPU stage and checks which object each one targets and what the
 * listeners hear. The fixture sets up two 100 by 100 quads on a 400 by 300 stage and logs the
 * touches that arrive at the stage. Tests send input with touch(), which delivers at once, or with
 * queueTouch(), which waits for processTouches(), and then look at the newest log entry for a
 * finger. The stage keeps a finger listed from Began until Ended, so tests that index
 * currentTouches() depend on earlier fingers having been lifted. The last test leaves the queue to
 * a runtime instead.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gpu/Button.h"
#include "gpu/DisplayObjectContainer.h"
#include "gpu/Image.h"
#include "gpu/Quad.h"
#include "gpu/Stage.h"
#include "gpu/Touch.h"
#include "runtime/Runtime.h"

using namespace rt::gpu;

namespace {

// Values are copied out while the event is being handled, so an entry keeps the phase and position
// of that pass whatever happens to the touch later.
struct Seen {
    int id;
    TouchPhase phase;
    std::string target;
    double x, y;
};

// A stage with two quads side by side and a log of the touches heard by the stage.
struct TouchFixture : ::testing::Test {
    StagePtr stage = std::make_shared<Stage>(400, 300);
    // Left covers x 0 to 100 and right, moved to x 200 in SetUp, covers 200 to 300. The gap
    // between them and the area below y 100 belong to the stage alone.
    std::shared_ptr<Quad> left = std::make_shared<Quad>(100, 100);
    std::shared_ptr<Quad> right = std::make_shared<Quad>(100, 100);
    std::vector<Seen> seen;

    void SetUp() override {
        left->setName("left");
        right->setName("right");
        right->setX(200);
        stage->addChild(left);
        stage->addChild(right);
        // Touches that hit a quad reach this listener on the stage too, so one listener logs them
        // all. An event carrying two touches adds two entries.
        stage->addEventListener(TouchEvent::TOUCH, [this](rt::Event& e) {
            auto& te = static_cast<TouchEvent&>(e);
            for (auto& t : te.touches()) {
                auto target = t->target();
                // A touch may have no target; it is then logged as "-".
                seen.push_back({t->id(), t->phase(), target ? target->name() : "-", t->globalX(), t->globalY()});
            }
        });
    }
    // Searches from the back, so the result is the newest entry for that id, or null if the id was
    // never logged. The pointer refers into the seen vector and may dangle after the next touch,
    // so call it again each time.
    const Seen* last(int id) const {
        for (auto it = seen.rbegin(); it != seen.rend(); ++it)
            if (it->id == id) return &*it;
        return nullptr;
    }
};

TEST_F(TouchFixture, TargetStaysTheObjectHitAtTheBeginning) {
    std::vector<TouchPhase> heardByLeft;
    left->addEventListener(TouchEvent::TOUCH, [&](rt::Event& e) {
        auto t = static_cast<TouchEvent&>(e).getTouch(left.get());
        if (t) heardByLeft.push_back(t->phase());
    });
    stage->touch(1, TouchPhase::Began, 50, 50);
    stage->touch(1, TouchPhase::Moved, 250, 50); // over the right quad now
    EXPECT_EQ(last(1)->target, "left");
    EXPECT_EQ(last(1)->phase, TouchPhase::Moved);
    stage->touch(1, TouchPhase::Ended, 260, 60);
    EXPECT_EQ(last(1)->target, "left");
    // Left hears the move and the end although x 250 and 260 both lie over the right quad.
    EXPECT_EQ(heardByLeft, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
    // An ended touch has left the list by the time touch() returns.
    EXPECT_TRUE(stage->currentTouches().empty());
}

TEST_F(TouchFixture, TwoFingersHaveTheirOwnPhasesAndTargets) {
    stage->touch(1, TouchPhase::Began, 50, 50);
    stage->touch(2, TouchPhase::Began, 250, 50);
    ASSERT_EQ(stage->currentTouches().size(), 2u);
    // The second call reports finger 1 again. It has not moved since its own Began, so its newest
    // entry says Stationary.
    EXPECT_EQ(last(1)->phase, TouchPhase::Stationary);
    EXPECT_EQ(last(2)->phase, TouchPhase::Began);
    EXPECT_EQ(last(2)->target, "right");

    // Queued together: one event, both moved.
    seen.clear();
    // Queueing delivers nothing by itself; both entries arrive with processTouches().
    stage->queueTouch(1, TouchPhase::Moved, 60, 55);
    stage->queueTouch(2, TouchPhase::Moved, 240, 45);
    stage->processTouches();
    ASSERT_EQ(seen.size(), 2u); // one event with two touches
    EXPECT_EQ(last(1)->phase, TouchPhase::Moved);
    EXPECT_EQ(last(2)->phase, TouchPhase::Moved);
    auto t2 = stage->currentTouches()[1];
    // The previous position is where finger 2 began. With a null space the movement is the global
    // difference, 240 - 250 = -10.
    EXPECT_DOUBLE_EQ(t2->previousGlobalX(), 250);
    EXPECT_DOUBLE_EQ(t2->getMovement(nullptr).x, -10);

    // The same finger twice in the queue makes two passes.
    seen.clear();
    stage->queueTouch(2, TouchPhase::Moved, 230, 45);
    stage->queueTouch(2, TouchPhase::Ended, 230, 45);
    stage->processTouches();
    // Each pass reports both fingers that are down, so two passes log 2 * 2 = 4 entries, with
    // finger 1 stationary.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(last(2)->phase, TouchPhase::Ended);
    EXPECT_EQ(last(1)->phase, TouchPhase::Stationary);
    ASSERT_EQ(stage->currentTouches().size(), 1u);

    // getTouches filters by target and phase.
    stage->touch(3, TouchPhase::Began, 70, 70);
    // Finger 2 has ended, so the list holds fingers 1 and 3, both on the left quad. Only finger 3
    // is in its Began phase, hence two touches for left and one with the phase filter.
    TouchEvent ev(TouchEvent::TOUCH, stage->currentTouches());
    EXPECT_EQ(ev.getTouches(left).size(), 2u);
    EXPECT_EQ(ev.getTouches(left, TouchPhase::Began).size(), 1u);
    EXPECT_EQ(ev.getTouches(right).size(), 0u);
    EXPECT_EQ(ev.getTouches(stage).size(), 2u); // the stage is an ancestor of both
}

TEST_F(TouchFixture, AlphaZeroImageCatchesTouchesAndUntouchableSubtreesDoNot) {
    // The colour has a zero alpha byte and the object's alpha is set to zero as well. The sheet
    // covers the whole stage and is added last, so it still takes the touch ahead of the left
    // quad.
    auto sheet = std::make_shared<Image>(Texture::fromColor(400, 300, 0x00FFFFFF));
    sheet->setName("sheet");
    sheet->setAlpha(0);
    stage->addChild(sheet);
    stage->touch(1, TouchPhase::Began, 50, 50);
    EXPECT_EQ(last(1)->target, "sheet");
    // Each step lifts its finger, so that currentTouches()[0] at the end of the test is finger 4.
    stage->touch(1, TouchPhase::Ended, 50, 50);

    auto group = std::make_shared<Sprite>();
    group->addChild(sheet); // moves it into the group
    stage->addChild(group);
    // Switching off the group takes the sheet inside it out of hit testing, and the touch falls
    // through to the quad below.
    group->setTouchable(false);
    stage->touch(2, TouchPhase::Began, 50, 50);
    EXPECT_EQ(last(2)->target, "left");
    stage->touch(2, TouchPhase::Ended, 50, 50);

    // Touchable again, so that only the sheet's invisibility can explain the next result.
    group->setTouchable(true);
    sheet->setVisible(false);
    stage->touch(3, TouchPhase::Began, 50, 50);
    EXPECT_EQ(last(3)->target, "left");
    stage->touch(3, TouchPhase::Ended, 50, 50);

    // Nothing hit: the stage itself.
    stage->touch(4, TouchPhase::Began, 150, 250);
    // The point (150, 250) lies between the quads in x and below both in y.
    EXPECT_EQ(last(4)->target, stage->name());
    EXPECT_EQ(stage->currentTouches()[0]->target(), stage);
}

TEST_F(TouchFixture, ClipRectClipsHits) {
    auto holder = std::make_shared<Sprite>();
    auto big = std::make_shared<Quad>(300, 300);
    big->setName("big");
    holder->addChild(big);
    holder->setClipRect(rt::render::RectF{0, 0, 120, 120});
    stage->addChild(holder);
    // This point is inside the clip but past the left quad's edge at 100, so only the big quad can
    // answer.
    stage->touch(1, TouchPhase::Began, 110, 110);
    EXPECT_EQ(last(1)->target, "big");
    // The big quad itself reaches to 300, so the clip alone keeps it from being hit here.
    stage->touch(2, TouchPhase::Began, 250, 50); // outside the clip: the quad below
    EXPECT_EQ(last(2)->target, "right");
    stage->touch(3, TouchPhase::Began, 150, 150); // outside the clip, nothing else
    // Fingers 1 and 2 are still down, which puts the new touch at the back of the list.
    EXPECT_EQ(stage->currentTouches().back()->target(), stage);
}

TEST_F(TouchFixture, TapCountAndHover) {
    stage->touch(1, TouchPhase::Began, 50, 50);
    stage->touch(1, TouchPhase::Ended, 50, 50);
    stage->advanceTime(0.1);
    stage->touch(1, TouchPhase::Began, 55, 52);
    // The second press comes 0.1 s later and 5 by 2 units away, near enough in time and place to
    // count as a double tap.
    EXPECT_EQ(stage->currentTouches()[0]->tapCount(), 2);
    stage->touch(1, TouchPhase::Ended, 55, 52);
    stage->advanceTime(0.5);
    stage->touch(1, TouchPhase::Began, 55, 52);
    // After a pause of 0.5 s the count starts again at 1, although the position is the same.
    EXPECT_EQ(stage->currentTouches()[0]->tapCount(), 1);
    stage->touch(1, TouchPhase::Ended, 55, 52);

    // A hovering mouse follows what is under it, and the object it leaves hears once more.
    int leftHeard = 0;
    // Added only now, so the taps above are not counted.
    left->addEventListener(TouchEvent::TOUCH, [&](rt::Event&) { ++leftHeard; });
    stage->touch(0, TouchPhase::Hover, 50, 50);
    EXPECT_EQ(last(0)->target, "left");
    stage->touch(0, TouchPhase::Hover, 250, 50);
    EXPECT_EQ(last(0)->target, "right");
    // One call is for the hover over left, the other for the move that takes the pointer to the
    // right quad.
    EXPECT_EQ(leftHeard, 2);
}

TEST_F(TouchFixture, ButtonTriggersOnReleaseOverIt) {
    auto button = std::make_shared<Button>(Texture::fromColor(80, 40, 0xFF808080), "",
                                           Texture::fromColor(80, 40, 0xFF404040));
    // The button covers x 100 to 180 and y 200 to 240.
    button->setX(100);
    button->setY(200);
    stage->addChild(button);
    int triggered = 0;
    // Listening on the stage also shows that the button's event travels up to it.
    stage->addEventListener(GpuEvent::TRIGGERED, [&](rt::Event&) { ++triggered; });

    stage->touch(1, TouchPhase::Began, 120, 210);
    EXPECT_TRUE(button->isDown());
    EXPECT_EQ(button->background()->texture(), button->downState());
    // The point is 20 px past the right edge at 180, so the release still triggers.
    stage->touch(1, TouchPhase::Moved, 200, 230); // within 50 px of it
    stage->touch(1, TouchPhase::Ended, 200, 230);
    EXPECT_EQ(triggered, 1);
    EXPECT_FALSE(button->isDown());

    stage->touch(1, TouchPhase::Began, 120, 210);
    stage->touch(1, TouchPhase::Moved, 390, 20); // dragged far away
    stage->touch(1, TouchPhase::Ended, 390, 20);
    // The release at (390, 20) is 210 px right of the button and 180 px above it, so the count
    // stays at 1.
    EXPECT_EQ(triggered, 1);

    button->setEnabled(false);
    stage->touch(1, TouchPhase::Began, 120, 210);
    stage->touch(1, TouchPhase::Ended, 120, 210);
    EXPECT_EQ(triggered, 1);
}

TEST_F(TouchFixture, RuntimeDrivesQueuedTouchesInItsInputStep) {
    rt::Runtime runtime(rt::Runtime::ClockMode::Virtual, 50);
    stage->attach(runtime);
    stage->queueTouch(1, TouchPhase::Began, 50, 50);
    // Attaching and queueing deliver nothing; the touch waits for the runtime to advance.
    EXPECT_TRUE(seen.empty());
    runtime.advance(20);
    ASSERT_EQ(seen.size(), 1u);
    // 20 ms of virtual time give a timestamp of 0.02 s.
    EXPECT_NEAR(stage->currentTouches()[0]->timestamp(), 0.02, 1e-9);
    stage->detach();
    stage->queueTouch(1, TouchPhase::Ended, 50, 50);
    runtime.advance(20);
    // Once detached, the stage no longer has its queue emptied by the runtime, so the queued end
    // is not heard.
    EXPECT_EQ(seen.size(), 1u);
}

} // namespace
