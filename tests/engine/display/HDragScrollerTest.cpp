// The horizontal drag window: elastic ends and their snap back, steps in design units, the
// position callback at every step, and taps told from drags by single steps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "display/Sprite.h"
#include "display/Stage.h"
#include "engine/common/EngineGlobals.h"
#include "engine/common/ViewSprite.h"
#include "engine/display/HDragScroller.h"
#include "runtime/Runtime.h"
#include "tween/Tween.h"

using engine::common::EngineGlobals;
using engine::display::HDragScroller;

namespace {

// Drags a strip sideways through a window 2048 wide and checks its position, the values given to
// the move callback and the taps. make() builds the scroller around strip() and records callback
// values in told; press(), step() and up() then send one touch whose x is carried along.
// Spring-backs run on the virtual clock and need runtime.advance() to progress. The scale is
// shared through EngineGlobals, so the fixture resets it before and after each test.
std::shared_ptr<engine::common::ViewSprite> strip(double w, double h = 768) {
    auto s = std::make_shared<engine::common::ViewSprite>();
    auto part = std::make_shared<rt::Sprite>();
    part->graphics().beginFill(0x336699);
    part->graphics().drawRect(0, 0, w, h);
    part->graphics().endFill();
    part->setName("part");
    s->addChild(part);
    return s;
}

struct HDragScrollerTest : ::testing::Test {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 100};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(2048, 1536);
    std::shared_ptr<HDragScroller> scroller;
    std::vector<double> told;
    std::vector<std::string> taps;
    double x = 1000;

    HDragScrollerTest() { EngineGlobals::resetForTests(); }
    ~HDragScrollerTest() override {
        // A test may never call make(), which leaves this pointer null.
        if (scroller) scroller->release();
        EngineGlobals::resetForTests();
    }
    void make(double contentWidth) {
        scroller = std::make_shared<HDragScroller>(strip(contentWidth), 0, 2048, 768);
        // Touches come in at y 700, which is 188 below this top edge and so within the strip's
        // height of 768.
        scroller->setY(512);
        scroller->movecallBack = [this](double at) { told.push_back(at); };
        stage->addChild(scroller);
    }
    void press(double at = 1000) {
        x = at;
        stage->injectTouch(0, rt::TouchPhase::Down, x, 700);
    }
    void step(double d) {
        x += d;
        stage->injectTouch(0, rt::TouchPhase::Move, x, 700);
    }
    void up() { stage->injectTouch(0, rt::TouchPhase::Up, x, 700); }
    double contentX() const { return scroller->content()->x(); }
};

} // namespace

TEST_F(HDragScrollerTest, StepsAreInDesignUnitsAndDampedPastTheEnds) {
    make(3072); // rest positions 0 and -1024
    EngineGlobals::scale = 0.78125;
    press();
    // A step of 78.125 divided by the scale of 0.78125 is 100 design units, and the callback is
    // told the content's position.
    step(-78.125);
    EXPECT_NEAR(contentX(), -100, 1e-9);
    EXPECT_EQ(told, std::vector<double>{-100});
    up();
    struct Case {
        double from, step, to;
    } cases[] = {{60, 7.8125, 65}, {-1084, -7.8125, -1089.0}, {120, 78.125, 120}};
    for (const auto& c : cases) {
        scroller->content()->setX(c.from);
        press();
        step(c.step);
        EXPECT_NEAR(contentX(), c.to, 1e-9) << "from " << c.from;
        rt::tween::Tween::killTweensOf(scroller->content());
        up();
        // Ends the spring-back started by letting go, so the next case starts from the position it
        // sets.
        rt::tween::Tween::killTweensOf(scroller->content());
    }
}

TEST_F(HDragScrollerTest, AReleasePastAnEndSpringsBackTellingEveryStep) {
    make(3072);
    scroller->content()->setX(60);
    press();
    up();
    runtime.advance(100);
    EXPECT_NEAR(contentX(), 15, 1e-6) << "quadratic out, half way in time";
    // Together 250 ms, which is past the end of the spring-back, so the last value told must be
    // exactly the rest position.
    runtime.advance(150);
    EXPECT_DOUBLE_EQ(contentX(), 0);
    EXPECT_DOUBLE_EQ(told.back(), 0);
    EXPECT_GE(told.size(), 3u);

    // Pulled far to the left it stops 120 past the end and comes back to it.
    press();
    // The steps add up to 4000. Once past the end at -1024, each step of 100 leaves a sixth of the
    // distance to the limit, so the content closes in on -1024 - 120 = -1144 without crossing it.
    for (int i = 0; i < 40; ++i) step(-100);
    EXPECT_NEAR(contentX(), -1144, 1e-6);
    up();
    runtime.advance(300);
    EXPECT_DOUBLE_EQ(contentX(), -1024);
    EXPECT_DOUBLE_EQ(told.back(), -1024);
}

TEST_F(HDragScrollerTest, ContentNoWiderThanTheWindowNeverMoves) {
    // Content exactly as wide as the window is the edge case: both rest positions are 0.
    make(2048);
    press();
    for (int i = 0; i < 5; ++i) step(-300);
    up();
    runtime.advance(300);
    EXPECT_DOUBLE_EQ(contentX(), 0);
}

TEST_F(HDragScrollerTest, SingleStepsOfMoreThanNineMakeADrag) {
    make(3072);
    scroller->callBack = [this](const std::string& name) { taps.push_back(name); };
    press();
    // The content travels 50 in all, but no single step exceeds 9, so letting go still counts as a
    // tap on the child under the finger.
    for (int i = 0; i < 10; ++i) step(-5);
    EXPECT_FALSE(scroller->moved());
    up();
    EXPECT_EQ(taps, std::vector<std::string>{"part"});
    press();
    step(-10);
    EXPECT_TRUE(scroller->moved());
    up();
    // The count is unchanged, so the drag forwarded no second tap.
    EXPECT_EQ(taps.size(), 1u);
}

TEST_F(HDragScrollerTest, WithoutContentItStaysInert) {
    // No content was given, so building and releasing must both cope without it.
    HDragScroller empty;
    EXPECT_EQ(empty.numChildren(), 0);
    empty.release();
}
