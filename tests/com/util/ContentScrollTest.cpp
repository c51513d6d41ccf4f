// The list scroller and its strip twin: end-of-list note, keys, swipes, resizes, the strip's
// reports to the app, and tear-down.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Blocks.h"
#include "com/event/MyEventDispatcher.h"
#include "com/util/ContentScroll.h"
#include "com/util/PSContentScroll.h"
#include "com/util/SwipeEvent.h"
#include "com/vo/GameVO.h"
#include "display/Stage.h"
#include "fs/File.h"
#include "runtime/Runtime.h"
#include "tween/Tween.h"
#include "ui/Skins.h"

using com::event::MyEventDispatcher;
using com::util::ContentScroll;
using com::util::DraggableContainer;
using com::util::PSContentScroll;
using com::util::SwipeEvent;
using com::vo::GameVO;

using scrolltest::block;

namespace {

// Gives both scrollers a stage, a virtual clock and the comp skins. Tweens are killed before the
// skins go, so that no running scroll reaches into the next test.
struct Scrollers : ::testing::Test {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(2048, 1536);

    Scrollers() {
        const auto loaded = rt::ui::Skins::load(rt::File::applicationDirectory()->resolvePath("test/comp.skin.json")->nativePath());
        // An EXPECT and not an ASSERT, because a fatal assertion returns from its function and
        // cannot be used in a constructor.
        EXPECT_TRUE(loaded.ok()) << loaded.error();
    }
    ~Scrollers() override {
        rt::tween::Tween::killAll();
        rt::ui::Skins::remove("comp");
        GameVO::de_obj();
    }

    // The note is created before initMain, which the tests with a note depend on to find it inside
    // the container. A block of 2000 in a view of 500 leaves 1500 to scroll, and refreshView has
    // to measure it after it was added.
    std::shared_ptr<ContentScroll> list(bool note) {
        auto cs = std::make_shared<ContentScroll>(2048, 500);
        if (note) cs->createTxt();
        cs->initMain(0, 0);
        cs->draggableContainer()->addChild(block(2048, 2000));
        cs->draggableContainer()->refreshView(false);
        stage->addChild(cs);
        return cs;
    }
    void key(unsigned code) {
        stage->injectKey(true, code);
        stage->injectKey(false, code);
    }
};

TEST_F(Scrollers, TheEndOfListNote) {
    auto plain = list(false);
    plain->updataText("加载中...");
    // Without createTxt there is no note, so setting the text is silently ignored and the block
    // remains the container's single child.
    EXPECT_EQ(plain->topLayer, nullptr);
    EXPECT_EQ(plain->draggableContainer()->numChildren(), 1);

    auto cs = list(true);
    ASSERT_TRUE(cs->topLayer);
    ASSERT_TRUE(cs->endText());
    EXPECT_EQ(cs->endText()->text(), "亲，已经到底了...");
    EXPECT_TRUE(cs->draggableContainer()->contains(cs->topLayer));
    cs->updataText("加载中...");
    EXPECT_TRUE(cs->topLayer->visible());
    EXPECT_EQ(cs->endText()->text(), "加载中...");
    // The second argument hides the note, but the text is stored all the same.
    cs->updataText("x", true);
    EXPECT_FALSE(cs->topLayer->visible());
    EXPECT_EQ(cs->endText()->text(), "x");
}

TEST_F(Scrollers, ArrowKeysScrollByAHundred) {
    auto cs = list(false);
    // Starting at 300 leaves room for a step of 100 in either direction, so the limits of the
    // scroll range play no part.
    cs->draggableContainer()->jumpTo(300);
    // Keys go to the focused object, so without this the scroller would not hear them.
    stage->setFocus(cs);
    // 40 is the down arrow and 38 the up arrow. The step is animated, hence the 600 ms before the
    // position is read.
    key(40);
    runtime.advance(600);
    EXPECT_DOUBLE_EQ(cs->draggableContainer()->scrollY(), 400);
    cs->draggableContainer()->jumpTo(300);
    key(38);
    runtime.advance(600);
    EXPECT_DOUBLE_EQ(cs->draggableContainer()->scrollY(), 200);
    key(33); // other keys do nothing
    runtime.advance(600);
    EXPECT_DOUBLE_EQ(cs->draggableContainer()->scrollY(), 200);
}

TEST_F(Scrollers, ASidewaysSwipeStopsAThrow) {
    auto cs = list(false);
    auto c = cs->draggableContainer();
    stage->injectTouch(1, rt::TouchPhase::Down, 500, 450);
    for (int i = 1; i <= 5; ++i) {
        runtime.advance(10);
        // Five moves of 20 every 10 ms take the finger from 450 to 350. It is lifted with no pause
        // after the last one, so its speed carries over into a throw.
        stage->injectTouch(1, rt::TouchPhase::Move, 500, 450 - 20 * i);
    }
    stage->injectTouch(1, rt::TouchPhase::Up, 500, 350);
    ASSERT_TRUE(c->throwing());
    runtime.advance(50);
    SwipeEvent swipe(SwipeEvent::LEFT);
    // The swipe is sent straight to the container in place of a second gesture, while the throw is
    // still running.
    c->dispatchEvent(swipe);
    EXPECT_FALSE(c->throwing());
    const double held = c->scrollY();
    runtime.advance(500);
    EXPECT_DOUBLE_EQ(c->scrollY(), held);
}

TEST_F(Scrollers, AResizePassesTheSizeAndMeasuresAgain) {
    auto cs = list(false);
    auto c = cs->draggableContainer();
    c->jumpTo(1500);
    c->removeChildren();
    c->addChild(block(2048, 1000)); // not measured yet
    cs->setWidth(1800);
    cs->setHeight(600);
    // Setting the size on the scroller does not reach the container yet; the RESIZE event below
    // passes on both values together.
    EXPECT_DOUBLE_EQ(c->height(), 500);
    cs->dispatchEvent(rt::Event(rt::Event::RESIZE));
    EXPECT_DOUBLE_EQ(c->width(), 1800);
    EXPECT_DOUBLE_EQ(c->height(), 600);
    // The new measure leaves 1000 - 600 = 400 to scroll, so the old position of 1500 is pulled
    // back to that end.
    EXPECT_DOUBLE_EQ(c->scrollY(), 400);
}

TEST_F(Scrollers, DestoryEmptiesTheContainer) {
    auto cs = list(true);
    // Kept here because the scroller gives up its own pointer, and the container must outlive the
    // call to be examined.
    auto c = cs->draggableContainer();
    cs->destory();
    EXPECT_EQ(c->numChildren(), 0);
    EXPECT_EQ(c->parent(), nullptr);
    EXPECT_EQ(cs->draggableContainer(), nullptr);
    EXPECT_EQ(cs->numChildren(), 0);
    // A repeated call has to cope with the container already being gone.
    cs->destory();
}

// Adds a horizontal strip, 4000 wide in a view of 1000, and records the completion events that it
// sends to the app. The listener captures this fixture and the dispatcher is shared, so it must be
// removed before the fixture dies.
struct StripScroll : Scrollers {
    std::vector<std::string> bus;
    rt::Listener heard{[this](rt::Event& e) { bus.push_back(e.type()); }};
    std::shared_ptr<PSContentScroll> ps = std::make_shared<PSContentScroll>(1000, 400);
    StripScroll() {
        MyEventDispatcher::I()->addEventListener(PSContentScroll::TWEEN_COMPLETE, heard);
        ps->draggableContainer()->addChild(block(4000, 400));
        ps->draggableContainer()->refreshView(false);
        stage->addChild(ps);
    }
    ~StripScroll() override { MyEventDispatcher::I()->removeEventListener(PSContentScroll::TWEEN_COMPLETE, heard); }
};

TEST_F(StripScroll, MovingStripsAreReported) {
    EXPECT_FALSE(GameVO::I()->isTweening);
    stage->injectTouch(1, rt::TouchPhase::Down, 800, 200);
    runtime.advance(20);
    stage->injectTouch(1, rt::TouchPhase::Move, 700, 200);
    EXPECT_TRUE(ps->isBeDrag);
    EXPECT_TRUE(GameVO::I()->isTweening);
    EXPECT_TRUE(bus.empty());
    // The finger rests for 200 ms before it lifts, so no throw follows and the completion is
    // reported at the release itself.
    runtime.advance(200);
    stage->injectTouch(1, rt::TouchPhase::Up, 700, 200);
    EXPECT_EQ(bus, (std::vector<std::string>{"tweenComplete"}));
    // A scroll started by code reports its end as well, which makes the second event.
    ps->draggableContainer()->doTween(900);
    runtime.advance(600);
    EXPECT_EQ(bus.size(), 2u);
}

TEST_F(StripScroll, ArrowKeysMoveAlongX) {
    auto c = ps->draggableContainer();
    c->setScrollX(500);
    stage->setFocus(ps);
    // The same up and down keys as in the list, but here they move the strip sideways: 500 + 100 =
    // 600, then back to 500.
    key(40);
    runtime.advance(600);
    EXPECT_DOUBLE_EQ(c->scrollX(), 600);
    key(38);
    runtime.advance(600);
    EXPECT_DOUBLE_EQ(c->scrollX(), 500);
}

TEST_F(StripScroll, TheTopLayerAndItsText) {
    ASSERT_TRUE(ps->topLayer);
    EXPECT_TRUE(ps->draggableContainer()->contains(ps->topLayer));
    EXPECT_EQ(ps->draggableContainer()->getChildAt(0), ps->topLayer); // added before the strip's content
    ps->updataText("加载中...");
    // A top layer without a note has nowhere to put the text, so the call leaves it empty.
    EXPECT_EQ(ps->topLayer->numChildren(), 0);
    // With a note at its bottom, the text goes into it.
    auto note = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(rt::ui::Skins::create("ffff"));
    ASSERT_TRUE(note);
    ps->topLayer->addChild(note);
    ps->updataText("加载中...");
    // The text is written to the field named _txt inside the note, so a note skin needs a field of
    // that name.
    EXPECT_EQ(std::dynamic_pointer_cast<rt::TextField>(note->getChildByName("_txt"))->text(), "加载中...");
    auto old = ps->topLayer;
    // Calling this again swaps in a new empty layer: the note added above does not move over, and
    // pointers to the old layer go stale.
    ps->createTxt();
    EXPECT_NE(ps->topLayer, old);
    EXPECT_EQ(ps->topLayer->numChildren(), 0);
}

TEST_F(StripScroll, DestoryLeavesTheContent) {
    auto c = ps->draggableContainer();
    ps->destory();
    // Unlike the list, the strip leaves the children in place: the top layer and the block. The
    // container is merely taken off its parent.
    EXPECT_EQ(c->numChildren(), 2);
    EXPECT_EQ(c->parent(), nullptr);
    // The container can still scroll after the tear-down, but its end must no longer reach the
    // app.
    c->doTween(300);
    runtime.advance(600);
    EXPECT_TRUE(bus.empty());
}

} // namespace
