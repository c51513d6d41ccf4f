// The kinetic scroll controller: glide, spring, finger caps, taps, bars and attachment, on a
// virtual clock at 20 ms a frame.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/Log.h"
#include "display/MouseEvent.h"
#include "display/Stage.h"
#include "jorvTools/RectangleSprite.h"
#include "runtime/Runtime.h"
#include "scroller/ScrollController.h"
#include "support/AllocProbe.h"

using scroller::ScrollController;

namespace {

std::shared_ptr<rt::Sprite> block(double w, double h) {
    auto s = std::make_shared<rt::Sprite>();
    s->graphics().beginFill(0x808080);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    return s;
}

struct ScrollControllerTest : ::testing::Test {
    // 50 frames a second, which makes the 20 ms step of frame() exactly one frame.
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 50};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(2048, 1536);
    std::shared_ptr<jorvTools::RectangleSprite> container =
        std::make_shared<jorvTools::RectangleSprite>(0x440000, 494, 302, 1064, 620, 0);
    std::shared_ptr<rt::Sprite> content = std::make_shared<rt::Sprite>();
    std::shared_ptr<ScrollController> sc = std::make_shared<ScrollController>();
    // A finger's x and y on the stage.
    double fx = 1000, fy = 600;

    // Attaches with an empty content rectangle first and sets the real size once the block is in
    // place, then runs five frames so that a test starts from rest. With the default height the
    // list can scroll 2000 - 620 = 1380 units.
    void attach(double contentHeight = 2000) {
        stage->addChild(container);
        container->addChild(content);
        sc->horizontalScrollingEnabled = false;
        sc->addScrollControll(content, container, rt::Rectangle(0, 0, 1064, 620), rt::Rectangle(0, 0, 0, 0), 1);
        content->addChild(block(1064, contentHeight));
        sc->setContentRect(rt::Rectangle(0, 0, 1064, contentHeight));
        runtime.advance(100);
    }
    // Positive values are scrolled into the list, negative ones pulled beyond the top. Valid only
    // while content has a scrollRect, which removeScrollControll() takes away.
    double sy() const { return content->scrollRect()->y; }
    void frame() { runtime.advance(20); }
    void press() { stage->injectTouch(1, rt::TouchPhase::Down, fx, fy); }
    // The finger moves by dy (positive: down the screen).
    void move(double dy) {
        // The position carries over from one stroke to the next; a test with long strokes sets fy
        // itself to stay inside the container.
        fy += dy;
        stage->injectTouch(1, rt::TouchPhase::Move, fx, fy);
    }
    void release() { stage->injectTouch(1, rt::TouchPhase::Up, fx, fy); }
    // Drag by the given finger steps, one frame each, starting with one still frame.
    void drag(const std::vector<double>& steps) {
        press();
        frame();
        for (double d : steps) {
            move(d);
            frame();
        }
    }
    // Frames until the controller rests; returns how many ran.
    int settle(int limit = 500) {
        int n = 0;
        while (sc->listeningFrames() && n < limit) {
            frame();
            ++n;
        }
        return n;
    }
};

TEST_F(ScrollControllerTest, ReleasedGlideDecaysThenStopsOnceAndGivesChildrenInput) {
    attach();
    drag({-30, -30, -30});
    release();
    rt::log::Capture log;
    // ys starts with the position at release and speeds with the first frame after it, so
    // speeds[j] belongs to ys[j + 1].
    std::vector<double> ys{sy()};
    std::vector<double> speeds;
    while (sc->listeningFrames() && ys.size() < 1000) {
        EXPECT_FALSE(container->mouseChildren());
        frame();
        ys.push_back(sy());
        speeds.push_back(sc->speed().y);
    }
    // The per-frame displacement shrinks by 1.03 until the first step under 1, which is dropped.
    std::size_t i = 2;
    for (; i < ys.size(); ++i) {
        double previous = ys[i - 1] - ys[i - 2];
        double step = ys[i] - ys[i - 1];
        if (step == 0) {
            EXPECT_LT(previous / 1.03, 1.0);
            break;
        }
        EXPECT_NEAR(step, previous / 1.03, 1e-9);
    }
    // Proves that the loop above met the dropped step and did not just run out of positions.
    ASSERT_LT(i, ys.size());
    // From there the position holds and the speed halves each frame down to 0.
    for (std::size_t j = i; j < ys.size(); ++j) EXPECT_EQ(ys[j], ys[i - 1]);
    // speeds[i - 1] belongs to the frame of the dropped step, so the first halving shows in
    // speeds[i]. Zero is skipped because the final cut to 0 is not a halving.
    for (std::size_t j = i; j + 1 < speeds.size(); ++j)
        if (speeds[j] != 0) {
            EXPECT_NEAR(speeds[j], speeds[j - 1] / 2, 1e-12);
        }
    EXPECT_EQ(speeds.back(), 0);
    EXPECT_EQ(log.lines(rt::LogLevel::Trace), std::vector<std::string>{"停止"});
    EXPECT_TRUE(container->mouseChildren());
    // One more frame after the stop must not write the trace a second time.
    frame();
    EXPECT_EQ(log.lines(rt::LogLevel::Trace).size(), 1u);
}

TEST_F(ScrollControllerTest, AWarmGlideFrameWithItsBarRedrawAllocatesNothing) {
    attach();
    drag({-60, -60, -60, -60, -60});
    release();
    // These frames let first-use allocations happen before the probe starts counting.
    for (int i = 0; i < 3; ++i) frame();
    std::size_t allocations = 0;
    {
        // The count is taken inside this block, before the assertions below can allocate anything
        // of their own.
        vindrel::test::AllocProbe probe;
        for (int i = 0; i < 10; ++i) frame();
        allocations = probe.count();
    }
    // Without this, ten frames of a list already at rest would pass the test without showing
    // anything.
    ASSERT_TRUE(sc->listeningFrames()) << "still gliding";
    EXPECT_EQ(allocations, 0u);
}

TEST_F(ScrollControllerTest, PulledAboveTheTopSpringsBackAndStopsExactlyOnTheEdge) {
    attach();
    // The first 40 starts on the edge and counts in full; the next 20 starts beyond it and counts
    // half: -40 - 20 / 2 = -50.
    drag({40, 20});
    ASSERT_DOUBLE_EQ(sy(), -50);
    // The still frame takes the finger's speed away, so the next step is the spring's alone.
    frame(); // held one frame
    release();
    frame();
    // 16.4 % of the way from -50 to the rest point 10 units inside the edge.
    EXPECT_NEAR(sy(), -40.137, 0.001);
    double last = sy();
    while (sc->listeningFrames()) {
        frame();
        // Each step covers a share of the way to +10 rather than to 0, so y crosses the edge after
        // a finite number of frames. The crossing frame is left out here because it is set to the
        // edge itself.
        if (sy() < 0) {
            EXPECT_GT(sy(), last);
        }
        last = sy();
    }
    EXPECT_EQ(sy(), 0);
}

TEST_F(ScrollControllerTest, IncomingGlideBeyondTheTopKeepsOnePointFourPercent) {
    attach();
    drag({40, 20}); // last step: -40 to -50, a displacement of -10
    release();
    // Same pull as in the test before but released without the still frame, so 1.37 % of the last
    // displacement is added to the spring's step: -40.137 - 0.137 = -40.274.
    frame();
    double resting = -40.137;
    EXPECT_NEAR(sy(), resting + 0.0137 * -10, 0.002);
}

TEST_F(ScrollControllerTest, FingerStepsAreCappedAtFourUnitsAMillisecondAndPulledAtHalf) {
    attach();
    // One frame of 20 ms allows 4 * 20 = 80 units, so the remaining 120 of this step are lost.
    drag({-200});
    EXPECT_DOUBLE_EQ(sy(), 80);
}

TEST_F(ScrollControllerTest, FingerPullBeyondTheTopIsHalved) {
    attach();
    drag({40});
    EXPECT_DOUBLE_EQ(sy(), -40);
    move(40);
    frame();
    // The second step starts beyond the edge: -40 - 40 / 2 = -60.
    EXPECT_DOUBLE_EQ(sy(), -60);
}

TEST_F(ScrollControllerTest, ShortContentIsWidenedPullsEitherWaySpringsBackAndShowsNoBar) {
    attach(300);
    // Content of 300 is treated as being as tall as the view, so the top and bottom edges are both
    // at 0 and a pull either way is beyond an edge.
    EXPECT_EQ(sc->contentRect().height, 620);
    for (double dir : {1.0, -1.0}) {
        drag({40 * dir, 40 * dir});
        // 40 in full and 40 halved make 60, with the sign opposite to the finger's.
        EXPECT_DOUBLE_EQ(sy(), -60 * dir);
        EXPECT_FALSE(sc->verticalBar()->visible());
        release();
        settle();
        EXPECT_EQ(sy(), 0);
    }
}

struct Clicks {
    int count = 0;
    std::shared_ptr<rt::Sprite> item;
};

TEST_F(ScrollControllerTest, TapReachesTheItemOnlyWhenTheListIsStill) {
    attach();
    Clicks c;
    c.item = block(1064, 2000);
    content->addChild(c.item);
    c.item->addEventListener(rt::MouseEvent::CLICK, [&](rt::Event&) { ++c.count; });

    // Press and release without a move on a resting list go through to the item as a click.
    press();
    release();
    EXPECT_EQ(c.count, 1);

    drag({-40, -40, -40});
    release();
    frame();
    frame();
    ASSERT_NE(sc->speed().y, 0);
    // This press catches a moving list: it must hold it in place for as long as the finger is
    // down, and the release must neither click the item nor start the glide again.
    press();
    double held = sy();
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(sy(), held);
    release();
    EXPECT_EQ(c.count, 1);
    settle();
    EXPECT_EQ(sy(), held);
}

TEST_F(ScrollControllerTest, TapRightAfterAFrameStopsTheGlide) {
    attach();
    drag({-40, -40, -40});
    release();
    frame();
    frame();
    ASSERT_NE(sc->speed().y, 0);
    // Press and release land on the clock value of the frame that just ran.
    press();
    release();
    EXPECT_EQ(sc->speed().y, 0);
    double held = sy();
    settle();
    EXPECT_EQ(sy(), held);
    EXPECT_FALSE(sc->listeningFrames());
}

TEST_F(ScrollControllerTest, PressMoveReleaseWithinOneFrameAppliesTheMoveNextFrame) {
    attach();
    press();
    move(-40);
    release();
    // Moves are only taken up by a frame, so neither position nor speed has changed yet, though
    // the finger has already been lifted.
    EXPECT_EQ(sy(), 0);
    EXPECT_EQ(sc->speed().y, 0);
    frame();
    EXPECT_DOUBLE_EQ(sy(), 40);
}

TEST_F(ScrollControllerTest, PointerOutCountsAsReleaseOnlyBeyondTheContainer) {
    attach();
    drag({-40});
    // Sends the event straight to the container, so the stage coordinates alone decide whether the
    // pointer has left it.
    auto out = [&](double x, double y) {
        rt::MouseEvent e(rt::MouseEvent::MOUSE_OUT);
        e.stageX = x;
        e.stageY = y;
        container->dispatchEvent(e);
    };
    out(1000, 700); // from one child to another: ignored
    move(-40);
    frame();
    EXPECT_DOUBLE_EQ(sy(), 80);
    out(100, 100); // left the list: lifted
    move(-40);
    frame();
    // A followed move would land on exactly 80 + 40 = 120; a glide step is smaller than the finger
    // step before it and stays short of that.
    EXPECT_LT(sy(), 120); // the move after the lift is not followed; the glide goes on
}

TEST_F(ScrollControllerTest, SetContentRectJumpsToTheTopLeftAndKeepsTheSpeed) {
    attach();
    drag({40, -10});
    // The list has to be beyond the top and moving, or the jump to 0 and the kept speed would show
    // nothing.
    ASSERT_LT(sy(), 0);
    double speed = sc->speed().y;
    ASSERT_NE(speed, 0);
    sc->setContentRect(rt::Rectangle(0, 0, 1064, 2000));
    EXPECT_EQ(sy(), 0);
    EXPECT_EQ(content->scrollRect()->x, 0);
    EXPECT_EQ(sc->speed().y, speed);
    release();
    frame();
    EXPECT_EQ(sy(), 0); // the history moved with the jump: no spring from the old place
}

TEST_F(ScrollControllerTest, RefusedAttachWritesItsTraceAndChangesNothing) {
    attach();
    rt::log::Capture log;
    auto before = content->scrollRect();
    // The 10 by 10 view would change the scrollRect height if the refused call got as far as
    // applying it.
    sc->addScrollControll(content, container, rt::Rectangle(0, 0, 10, 10), rt::Rectangle(0, 0, 10, 10));
    auto fresh = std::make_shared<ScrollController>();
    fresh->addScrollControll(nullptr, container, rt::Rectangle(0, 0, 10, 10), rt::Rectangle(0, 0, 10, 10));
    EXPECT_EQ(log.lines(rt::LogLevel::Trace),
              (std::vector<std::string>{"ScrollController Error - This controller is already in use.",
                                        "ScrollController Error - content and container can't be null."}));
    EXPECT_EQ(content->scrollRect()->height, before->height);
    EXPECT_FALSE(fresh->attached());
}

TEST_F(ScrollControllerTest, RemoveRestoresTheContainerAndAllowsAReattach) {
    attach();
    const int before = container->numChildren();
    drag({-40, -40});
    sc->removeScrollControll();
    EXPECT_FALSE(content->scrollRect());
    EXPECT_FALSE(sc->verticalBar());
    // The two children that go are the vertical and horizontal bars; before was taken while they
    // were attached.
    EXPECT_EQ(container->numChildren(), before - 2);
    EXPECT_TRUE(container->mouseChildren());
    // The finger is still down from the drag, so this checks that its later moves no longer reach
    // the content.
    move(-40);
    frame();
    release();
    EXPECT_FALSE(content->scrollRect());

    // Here the content size goes in with the call instead of through setContentRect(). The drag
    // below ends at 40, which shows that the old scroll position was not carried over.
    sc->addScrollControll(content, container, rt::Rectangle(0, 0, 1064, 620), rt::Rectangle(0, 0, 1064, 2000));
    EXPECT_EQ(container->numChildren(), before);
    EXPECT_EQ(sc->verticalBar()->parentPtr(), container.get());
    drag({-40});
    EXPECT_DOUBLE_EQ(sy(), 40);
}

TEST_F(ScrollControllerTest, VerticalBarFollowsTheScrollAndShortensBeyondTheTop) {
    attach();
    auto bar = sc->verticalBar();
    EXPECT_EQ(bar->alpha(), 0);
    // Two strokes up inside the list: 600, then 90.
    fy = 910;
    drag(std::vector<double>(15, -40));
    frame();
    release();
    settle();
    fy = 910;
    drag({-45, -45});
    // 690 is half of the 1380 that can be scrolled. The bar's height is 620 * 620 / 2000 = 192.2,
    // and its top is 690 * 620 / 2000 = 213.9, the middle of its free travel.
    ASSERT_DOUBLE_EQ(sy(), 690);
    EXPECT_DOUBLE_EQ(bar->x(), 1052);
    EXPECT_NEAR(bar->y(), 213.9, 0.05);
    EXPECT_NEAR(bar->height(), 192.2, 0.05);
    EXPECT_EQ(bar->alpha(), 1);
    EXPECT_FALSE(sc->horizontalBar()->visible());
    // Held still, then lifted: the bar fades 250 ms after the motion ends.
    frame();
    release();
    settle();
    runtime.advance(240);
    EXPECT_EQ(bar->alpha(), 1);
    std::vector<double> alphas;
    for (int i = 0; i < 8; ++i) {
        frame();
        alphas.push_back(bar->alpha());
    }
    std::size_t first = 0;
    while (first < alphas.size() && alphas[first] == 1) ++first;
    ASSERT_LT(first + 4, alphas.size());
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(alphas[first + k], 0.8 - 0.2 * k, 1e-9);
    EXPECT_EQ(alphas.back(), 0);
}

TEST_F(ScrollControllerTest, VerticalBarShortensBeyondTheTop) {
    attach();
    // 40 in full and 44 halved give 62 beyond the top. The bar shrinks from 192.2 to 164.3 and
    // stays pinned to the top of its track.
    drag({40, 44});
    ASSERT_DOUBLE_EQ(sy(), -62);
    EXPECT_NEAR(sc->verticalBar()->height(), 164.3, 0.05);
    EXPECT_EQ(sc->verticalBar()->y(), 0);
}

TEST_F(ScrollControllerTest, DestroyedWhileAttachedLeavesNothingThatActs) {
    attach();
    drag({-40});
    // Destroyed with the finger still down and the bar showing. The 500 ms below outlast the bar's
    // fade delay, so a leftover timer or listener would have had its chance to act.
    sc.reset();
    double y = sy();
    move(-40);
    frame();
    release();
    press();
    move(-40);
    runtime.advance(500);
    release();
    EXPECT_EQ(sy(), y);
}

} // namespace
