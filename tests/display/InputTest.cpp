// Hit testing and injected pointer, key and text input.
#include <functional>
#include <vector>

#include "DisplayFixture.h"
#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/KeyboardEvent.h"
#include "display/Keyboard.h"
#include "display/MouseEvent.h"
#include "display/TextEvent.h"
#include "display/TouchEvent.h"
#include "display/FocusEvent.h"
#include "display/SimpleButton.h"

using namespace rt;
using displaytest::DisplayFixture;

namespace {

using Input = DisplayFixture;

// Feeds touches, mouse moves, keys and text into a stage and checks which object receives them, in
// what order and with what coordinates. Hit tests ask for the target at a point directly, while
// the event tests attach listeners that write to a log and compare the whole log. The stage
// remembers the pointer, the press and the focus between calls, so the order of the injected steps
// is part of each test. Time comes from the fixture's virtual clock and passes only when a test
// advances it.
TEST_F(Input, HitTestingFollowsVisibilityInputFlagsMasksAndScrollRect) {
    struct Case {
        const char* what;
        // Builds the scene on the stage it is given. The lambdas need no capture to call box,
        // because it is a static member of the fixture.
        std::function<void(Stage&)> build;
        double x, y;
        const char* expected;
    };
    // A 100 px box masked to its top-left 40 px.
    const auto masked = [](Stage& s) {
        auto b = box("masked", 0, 0, 100, 100);
        auto m = box("mask", 0, 0, 40, 40);
        s.addChild(b);
        // Added last, so the mask is in front of the box at (20, 20). The case that expects
        // "masked" there shows that a mask itself is passed over.
        s.addChild(m);
        b->setMask(m);
    };
    // All coordinates are stage coordinates, and "stage" is the name targetName gives when no
    // object is hit.
    std::vector<Case> cases = {
        {"an alpha-0 fill takes input",
         [](Stage& s) { s.addChild(box("clear", 10, 10, 50, 50, 0xFF0000, 0)); }, 30, 30, "clear"},
        {"an alpha-0 object takes input",
         [](Stage& s) { s.addChild(box("faded", 10, 10, 50, 50))->setAlpha(0); }, 30, 30, "faded"},
        {"outside every fill is the stage", [](Stage& s) { s.addChild(box("b", 10, 10, 50, 50)); }, 70, 30, "stage"},
        {"an invisible object is not hit",
         [](Stage& s) {
             s.addChild(box("below", 0, 0, 100, 100));
             s.addChild(box("hidden", 10, 10, 50, 50))->setVisible(false);
         },
         30, 30, "below"},
        {"the top of two overlapping objects",
         [](Stage& s) {
             s.addChild(box("below", 0, 0, 100, 100));
             s.addChild(box("above", 10, 10, 50, 50));
         },
         30, 30, "above"},
        {"mouseEnabled false lets input through to what lies below",
         [](Stage& s) {
             s.addChild(box("below", 0, 0, 100, 100));
             auto above = box("above", 10, 10, 50, 50);
             // Unlike the invisible box above, this one is still drawn; only its input falls
             // through.
             above->setMouseEnabled(false);
             s.addChild(above);
         },
         30, 30, "below"},
        {"mouseEnabled false with nothing below: the parent",
         [](Stage& s) {
             auto parent = box("parent", 200, 200, 10, 10);
             // Covers 200 to 250 on the stage, while the parent's own fill ends at 210. The point
             // (230, 230) is therefore on the child alone, and the parent is the target only
             // through it.
             auto child = box("child", 0, 0, 50, 50);
             child->setMouseEnabled(false);
             parent->addChild(child);
             s.addChild(parent);
         },
         230, 230, "parent"},
        {"a disabled container's children still take input",
         [](Stage& s) {
             auto parent = std::make_shared<Sprite>();
             parent->setName("parent");
             // Switches off the container itself but not its children; compare setMouseChildren in
             // the next case.
             parent->setMouseEnabled(false);
             parent->addChild(box("child", 0, 0, 50, 50));
             s.addChild(parent);
         },
         20, 20, "child"},
        {"mouseChildren false makes the container the target",
         [](Stage& s) {
             auto parent = std::make_shared<Sprite>();
             parent->setName("parent");
             parent->setMouseChildren(false);
             // An unnamed level in between, so the hit on "deep" has to climb two levels to the
             // container that closed off its children.
             auto mid = std::make_shared<Sprite>();
             mid->addChild(box("deep", 0, 0, 50, 50));
             parent->addChild(mid);
             s.addChild(parent);
         },
         20, 20, "parent"},
        {"a hit Shape makes its parent the target",
         [](Stage& s) {
             auto parent = std::make_shared<Sprite>();
             parent->setName("holder");
             auto shape = std::make_shared<Shape>();
             shape->graphics().beginFill(0);
             // The tested point (50, 60) is 10 from the centre, well within the radius of 20.
             shape->graphics().drawCircle(50, 50, 20);
             parent->addChild(shape);
             s.addChild(parent);
         },
         50, 60, "holder"},
        {"a Bitmap makes its parent the target",
         [](Stage& s) {
             auto parent = std::make_shared<Sprite>();
             parent->setName("holder");
             // Every pixel is fully transparent, so the hit depends on the bitmap's rectangle and
             // not on its alpha.
             auto bmp = std::make_shared<Bitmap>(std::make_shared<BitmapData>(20, 20, true, 0));
             bmp->setX(100);
             parent->addChild(bmp);
             s.addChild(parent);
         },
         110, 10, "holder"},
        {"a mask clips hits", masked, 60, 60, "stage"},
        {"inside the mask hits the masked object, never the mask", masked, 20, 20, "masked"},
        {"a scrollRect clips hits",
         [](Stage& s) {
             auto b = box("scrolled", 0, 0, 100, 100);
             // The drawing still reaches to 100, but at x = 60 the point is outside the 40 px
             // window.
             b->setScrollRect(Rectangle(0, 0, 40, 40));
             s.addChild(b);
         },
         60, 20, "stage"},
        {"a scrollRect offsets its content",
         [](Stage& s) {
             auto holder = std::make_shared<Sprite>();
             holder->setName("holder");
             holder->addChild(box("item", 0, 100, 40, 20));
             // Content at y = 90 moves to the top of the holder, so the item at 100 to 120 shows
             // at 10 to 30. Stage point (10, 15) is content point (10, 105), inside the item.
             holder->setScrollRect(Rectangle(0, 90, 40, 40));
             s.addChild(holder);
         },
         10, 15, "item"},
        {"a hit area takes the sprite's input",
         [](Stage& s) {
             auto b = box("button", 0, 0, 10, 10);
             auto area = box("area", 200, 0, 50, 50);
             // Hidden and disabled, the area could not be a target itself, yet its shape still
             // decides for the button. The point (220, 20) is far from the button's own 10 px
             // fill.
             area->setVisible(false);
             area->setMouseEnabled(false);
             s.addChild(area);
             s.addChild(b);
             b->setHitArea(area);
         },
         220, 20, "button"},
    };
    for (auto& k : cases) {
        // The cases share one stage, so each has to start without the objects of the one before.
        stage->removeChildren();
        k.build(*stage);
        EXPECT_EQ(targetName(k.x, k.y), k.expected) << k.what;
    }
}

// As when masks are painted, the shapes inside a mask count without their own masks: a mask that
// holds the object it masks, or two objects masking each other, are each tested once.
TEST_F(Input, MasksInsideMasksDoNotClipTheirShapes) {
    auto holder = box("holder", 0, 0, 40, 40), held = box("held", 0, 0, 100, 100);
    stage->addChild(holder);
    holder->addChild(held);
    // The mask is the parent of the object it masks. The holder's own fill ends at 40, so the hit
    // at (60, 60) can only come from the held box counted as part of the mask.
    held->setMask(holder);
    EXPECT_TRUE(held->hitTestPoint(20, 20, true));
    EXPECT_TRUE(held->hitTestPoint(60, 60, true)); // the mask's shape includes the held object's own
    EXPECT_FALSE(held->hitTestPoint(120, 120, true));

    auto a = box("a", 200, 0, 100, 100), b = box("b", 250, 0, 100, 100);
    stage->addChild(a);
    stage->addChild(b);
    // Box a spans 200 to 300 and b 250 to 350, so each is hit only in the shared strip from 250 to
    // 300. Following a mask's own mask would go round in circles here.
    a->setMask(b);
    b->setMask(a);
    EXPECT_TRUE(a->hitTestPoint(260, 50, true));
    EXPECT_FALSE(a->hitTestPoint(220, 50, true));
    EXPECT_TRUE(b->hitTestPoint(290, 50, true));
    EXPECT_FALSE(b->hitTestPoint(320, 50, true));
}

TEST_F(Input, ClickReachesTheObjectUnderThePointWithLocalCoordinates) {
    auto parent = box("parent", 100, 100, 1, 1);
    auto child = box("child", 10, 0, 40, 20, 0x00FF00);
    parent->addChild(child);
    parent->setScaleX(2);
    parent->setRotation(90);
    stage->addChild(parent);
    std::vector<std::string> log;
    // Start values that the expected result cannot match, so a listener that never ran is noticed.
    double localX = -1, localY = -1;
    for (const char* type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK}) {
        // The listeners are on the parent while the log names the child as target, so this also
        // checks that the events bubble. The type is captured by value because the loop variable
        // changes.
        parent->addEventListener(type, [&, type](Event& e) {
            auto& m = static_cast<MouseEvent&>(e);
            log.push_back(std::string(type) + "@" + e.targetAs<DisplayObject>()->name());
            localX = m.localX, localY = m.localY;
            EXPECT_DOUBLE_EQ(m.stageX, 90);
            EXPECT_DOUBLE_EQ(m.stageY, 150);
        });
    }
    // Child point (15, 10) is (25, 10) in the parent: x doubled to 50, then turned to (-10, 50) + (100, 100).
    stage->injectTouch(0, TouchPhase::Down, 90, 150);
    stage->injectTouch(0, TouchPhase::Up, 90, 150);
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown@child", "mouseUp@child", "click@child"}));
    // These hold the values from the last event, the click, and are local to the target and not to
    // the parent that listens.
    EXPECT_NEAR(localX, 15, 1e-9);
    EXPECT_NEAR(localY, 10, 1e-9);
    // Outside an event, mouseX converts the last pointer position into the child's own
    // coordinates.
    EXPECT_NEAR(child->mouseX(), 15, 1e-9);
}

TEST_F(Input, TouchPointsAndThePrimaryPointsMouseEvents) {
    auto a = box("a", 0, 0, 100, 100), b = box("b", 200, 0, 100, 100);
    stage->addChild(a);
    stage->addChild(b);
    std::vector<std::string> log;
    // The listener keeps a raw pointer to its object. Capturing the shared pointer would make the
    // object own itself through its listener and never be freed.
    for (auto& o : {a, b})
        for (const char* type : {TouchEvent::TOUCH_BEGIN, TouchEvent::TOUCH_MOVE, TouchEvent::TOUCH_END,
                                 TouchEvent::TOUCH_TAP, TouchEvent::TOUCH_OVER, TouchEvent::TOUCH_OUT,
                                 MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK, MouseEvent::MOUSE_OVER,
                                 MouseEvent::MOUSE_OUT, MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT,
                                 MouseEvent::RELEASE_OUTSIDE})
            o->addEventListener(type, [&, type, self = o.get()](Event& e) {
                std::string id;
                // Touch entries end in the point's id, with "p" for the primary point, as in
                // "a:touchBegin1p". Mouse entries carry no id.
                if (auto* t = dynamic_cast<TouchEvent*>(&e)) id = std::to_string(t->touchPointID) + (t->isPrimaryTouchPoint ? "p" : "");
                log.push_back(self->name() + ":" + type + id);
            });
    // The first finger is primary; a second finger raises touch events only.
    stage->injectTouch(1, TouchPhase::Down, 50, 50);
    // The first finger is still down on a, which makes this one secondary.
    stage->injectTouch(2, TouchPhase::Down, 250, 50);
    stage->injectTouch(2, TouchPhase::Up, 250, 50);
    // Entering comes before pressing: the over and roll events precede touchBegin and mouseDown.
    // The second finger's lift on the object it pressed gives a tap between its end and its out.
    EXPECT_EQ(log, (std::vector<std::string>{"a:touchOver1p", "a:rollOver", "a:mouseOver", "a:touchBegin1p",
                                             "a:mouseDown", "b:touchOver2", "b:touchBegin2", "b:touchEnd2",
                                             "b:touchTap2", "b:touchOut2"}));
    log.clear();
    // The primary finger slides from a to b and lifts there: no click, a release outside for a.
    stage->injectTouch(1, TouchPhase::Move, 250, 60);
    stage->injectTouch(1, TouchPhase::Up, 250, 60);
    // The touch pair is reported before the mouse pair, and a is left before b is entered. The
    // press began on a, so b gets mouseUp but neither click nor tap. The closing touchOut has no
    // mouseOut beside it.
    EXPECT_EQ(log, (std::vector<std::string>{"a:touchOut1p", "b:touchOver1p", "a:mouseOut", "a:rollOut",
                                             "b:rollOver", "b:mouseOver", "b:touchMove1p", "b:touchEnd1p", "b:mouseUp",
                                             "a:releaseOutside", "b:touchOut1p"}));
}

TEST_F(Input, DoubleClickNeedsTheFlagAndTwoQuickClicks) {
    auto a = box("a", 0, 0, 100, 100);
    stage->addChild(a);
    std::string log;
    a->addEventListener(MouseEvent::CLICK, [&](Event&) { log += "c"; });
    a->addEventListener(MouseEvent::DOUBLE_CLICK, [&](Event&) { log += "d"; });
    auto tap = [&] {
        stage->injectTouch(0, TouchPhase::Down, 10, 10);
        stage->injectTouch(0, TouchPhase::Up, 10, 10);
    };
    // The clock stands still between these taps, so they are as quick as can be; only the missing
    // flag keeps them from being a double click.
    tap(), tap();
    EXPECT_EQ(log, "cc");
    a->setDoubleClickEnabled(true);
    // Moves the earlier clicks far enough into the past that the next tap cannot pair with them.
    runtime.advance(1000);
    log.clear();
    tap(), tap(), tap();
    // The second click of a pair arrives as a double click in place of a click, and the third tap
    // starts a new pair.
    EXPECT_EQ(log, "cdc");
}

TEST_F(Input, DragFollowsThePointerWithinBounds) {
    auto a = box("a", 10, 10, 20, 20);
    stage->addChild(a);
    stage->injectTouch(0, TouchPhase::Down, 15, 15);
    // With false the box keeps its distance to the finger: pressed at (15, 15) with the box at
    // (10, 10), a move to (45, 25) puts it at (40, 20).
    a->startDrag(false, Rectangle(0, 0, 100, 50));
    stage->injectTouch(0, TouchPhase::Move, 45, 25);
    EXPECT_DOUBLE_EQ(a->x(), 40);
    EXPECT_DOUBLE_EQ(a->y(), 20);
    stage->injectTouch(0, TouchPhase::Move, 400, 400);
    // The bounds limit the object's position, not its edges, so x may reach 100 although the 20 px
    // box then extends to 120.
    EXPECT_DOUBLE_EQ(a->x(), 100);
    EXPECT_DOUBLE_EQ(a->y(), 50);
    a->stopDrag();
    // The finger is still down. Without stopDrag this move would pull the box back to the left
    // edge.
    stage->injectTouch(0, TouchPhase::Move, 0, 0);
    EXPECT_DOUBLE_EQ(a->x(), 100);
}

TEST_F(Input, SimpleButtonShowsItsStatesAndTakesInputThroughItsHitState) {
    auto up = box("up", 0, 0, 40, 20), over = box("over", 0, 0, 40, 20), down = box("down", 0, 0, 40, 20);
    // Larger than the three visible states. With the button at x = 100 it accepts input from 100
    // to 180 across and 0 to 40 down.
    auto hit = box("hit", 0, 0, 80, 40);
    auto button = std::make_shared<SimpleButton>(up, over, down, hit);
    button->setName("button");
    button->setX(100);
    stage->addChild(button);
    int clicks = 0;
    button->addEventListener(MouseEvent::CLICK, [&](Event&) { ++clicks; });
    EXPECT_EQ(button->currentState(), up);
    EXPECT_EQ(targetName(170, 30), "button"); // inside the hit state, outside the up state
    // Hovering needs no press; the move alone brings up the over state.
    stage->injectMouseMove(170, 30);
    EXPECT_EQ(button->currentState(), over);
    stage->injectTouch(0, TouchPhase::Down, 170, 30);
    EXPECT_EQ(button->currentState(), down);
    stage->injectTouch(0, TouchPhase::Up, 170, 30);
    // The pointer is still inside the hit state after the lift, so the button returns to over and
    // not to up. Only leaving brings up back.
    EXPECT_EQ(button->currentState(), over);
    stage->injectMouseMove(300, 200);
    EXPECT_EQ(button->currentState(), up);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(up->parent(), nullptr); // states are drawn by the button, not its children
    // Measured from the visible up state, not from the 80 px hit state.
    EXPECT_DOUBLE_EQ(button->width(), 40);
}

// An object that takes the focus and typed text, as a text field does.
class Typist : public Sprite {
public:
    std::string typed, composing;
    std::vector<unsigned> keys;
    int focusIns = 0, focusOuts = 0;
    // Allows a press on the object to give it the focus.
    bool isFocusable() const override { return true; }
    // This is what makes the stage's wantsTextInput true while the object is focused.
    bool acceptsTextInput() const override { return true; }
    void onKeyDown(KeyboardEvent& e) override { keys.push_back(e.keyCode); }
    // Committed text is appended, whereas a composition replaces the one before it and never
    // enters typed.
    void onTextInput(TextEvent& e) override { typed += e.text; }
    void onComposition(const std::string& utf8, int) override { composing = utf8; }
    void onFocusIn() override { ++focusIns; }
    void onFocusOut() override { ++focusOuts; }
};

TEST_F(Input, KeysAndTextGoToTheFocusAfterItsListeners) {
    auto field = std::make_shared<Typist>();
    field->graphics().beginFill(0);
    // The fill gives the field an area that the press at (10, 10) can hit.
    field->graphics().drawRect(0, 0, 100, 20);
    auto other = box("other", 0, 100, 50, 50);
    stage->addChild(field);
    stage->addChild(other);
    std::vector<std::string> heard;
    // On the stage this listener hears keys sent to the stage itself and those that bubble up from
    // the field.
    stage->addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
        auto& k = static_cast<KeyboardEvent&>(e);
        heard.push_back("key " + std::to_string(k.keyCode) + (e.targetPtr() == stage.get() ? " at stage" : " at field"));
        // Cancels just this key, which the test uses to show that listeners run before the focused
        // object's own handler.
        if (k.keyCode == Keyboard::BACK) e.preventDefault();
    });
    // Nothing has the focus yet, so the stage itself is the target.
    stage->injectKey(true, Keyboard::MENU);
    EXPECT_EQ(heard.back(), "key 16777234 at stage");

    stage->injectTouch(0, TouchPhase::Down, 10, 10); // a press gives the field the focus
    stage->injectTouch(0, TouchPhase::Up, 10, 10);
    EXPECT_EQ(stage->focus(), field);
    EXPECT_TRUE(stage->wantsTextInput());
    EXPECT_EQ(field->focusIns, 1);
    stage->injectKey(true, Keyboard::ENTER, 13);
    stage->injectKey(true, Keyboard::BACK); // prevented by a listener: the field never sees it
    EXPECT_EQ(heard.back(), "key 16777238 at field");
    // Both keys were heard by the listener, but only the one it let pass reached onKeyDown.
    EXPECT_EQ(field->keys, (std::vector<unsigned>{Keyboard::ENTER}));
    stage->injectComposition("ni");
    EXPECT_EQ(field->composing, "ni");
    stage->injectText("你好");
    // Holds the committed text alone; the "ni" of the composition was not added.
    EXPECT_EQ(field->typed, "你好");

    // Box other is a plain sprite and does not take the focus, so the press leaves the stage with
    // none.
    stage->injectTouch(0, TouchPhase::Down, 10, 110); // elsewhere: the focus goes
    EXPECT_EQ(stage->focus(), nullptr);
    EXPECT_EQ(field->focusOuts, 1);
    stage->injectText("x");
    // Text injected while nothing has the focus does not reach the field that had it last.
    EXPECT_EQ(field->typed, "你好");
}

} // namespace
