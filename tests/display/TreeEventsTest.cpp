// Stage events inside add and remove, dispatch phases through the tree, errors of the child list.
#include <functional>
#include <vector>

#include "DisplayFixture.h"
#include "core/Error.h"
#include "display/SimpleButton.h"

using namespace rt;
using displaytest::DisplayFixture;

namespace {

using TreeEvents = DisplayFixture;

TEST_F(TreeEvents, StageEventsArriveInsideAddAndRemoveForEveryDescendant) {
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>();
    auto c = std::make_shared<Shape>();
    a->setName("a"), b->setName("b"), c->setName("c");
    a->addChild(b);
    b->addChild(c);
    std::vector<std::string> log;
    // The element type is spelled out because the list mixes Sprite and Shape pointers.
    for (auto o : std::vector<std::shared_ptr<DisplayObject>>{a, b, c}) {
        // A raw pointer, since a shared one captured by the object's own listener would keep that
        // object alive.
        DisplayObject* raw = o.get();
        for (const char* type : {Event::ADDED, Event::ADDED_TO_STAGE, Event::REMOVED, Event::REMOVED_FROM_STAGE})
            o->addEventListener(type, [&log, raw, type](Event& e) {
                if (e.targetPtr() != raw) return; // bubbling copies are counted once, at their target
                // The suffix records whether the object had a stage at the moment its handler ran,
                // not afterwards.
                log.push_back(raw->name() + ":" + type + (raw->stage() ? "+stage" : "-stage"));
            });
    }
    int stageHeardAdded = 0;
    stage->addEventListener(Event::ADDED, [&](Event&) { ++stageHeardAdded; });

    stage->addChild(a);
    // ADDED comes first and for a alone, since b and c did not change parents. ADDED_TO_STAGE then
    // goes down the tree, parent before child.
    EXPECT_EQ(log, (std::vector<std::string>{"a:added+stage", "a:addedToStage+stage", "b:addedToStage+stage",
                                             "c:addedToStage+stage"}));
    EXPECT_EQ(stageHeardAdded, 1); // ADDED bubbles from the added child only

    log.clear();
    stage->removeChild(a);
    // The stage is still set while REMOVED and REMOVED_FROM_STAGE run.
    EXPECT_EQ(log, (std::vector<std::string>{"a:removed+stage", "a:removedFromStage+stage", "b:removedFromStage+stage",
                                             "c:removedFromStage+stage"}));
    // The stage pointer is cleared only after the handlers have run, and for descendants as well.
    EXPECT_EQ(a->stage(), nullptr);
    EXPECT_EQ(c->stage(), nullptr);

    // Adding off the stage sends ADDED only.
    log.clear();
    // This holder has no stage, so a gets a new parent without arriving on a stage.
    auto holder = std::make_shared<Sprite>();
    holder->addChild(a);
    EXPECT_EQ(log, (std::vector<std::string>{"a:added-stage"}));
}

TEST_F(TreeEvents, ListenerThatRemovesTheChildStopsItsLaterStageEvents) {
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>();
    a->addChild(b);
    int bAdded = 0;
    // This runs while addChild is still telling the subtree about the stage. The walk must notice
    // that a has left before it gets to b, or b would hear of a stage it is not on.
    a->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { stage->removeChild(a); });
    b->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { ++bAdded; });
    stage->addChild(a);
    EXPECT_EQ(bAdded, 0);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->stage(), nullptr);
}

TEST_F(TreeEvents, EnterFrameReachesAnObjectNeverAddedToTheStage) {
    auto loose = std::make_shared<Sprite>();
    int frames = 0;
    // loose is captured by reference, so the listener does not own the sprite it is attached to.
    loose->addEventListener(Event::ENTER_FRAME, [&](Event& e) {
        EXPECT_EQ(e.targetPtr(), loose.get());
        ++frames;
    });
    // Three intervals of a sixtieth of a second, 50 ms in all, give three ticks.
    runtime.advance(1000.0 / 60 * 3);
    EXPECT_EQ(frames, 3);
}

TEST_F(TreeEvents, CaptureTargetBubbleOrderAndStopPropagation) {
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>(), c = std::make_shared<Sprite>();
    stage->addChild(a);
    a->addChild(b);
    b->addChild(c);
    std::string order;
    // The listeners hold this function by reference, so each case below can put in its own
    // stopping rule without registering them again. Until then it does nothing.
    std::function<void(const std::string&)> stopAt = [](const std::string&) {};
    auto listen = [&](const std::shared_ptr<DisplayObject>& o, const std::string& name) {
        DisplayObject* self = o.get(); // not the shared pointer: the listener would keep its owner alive
        for (bool capture : {true, false})
            o->addEventListener(
                "ping",
                [&, name, capture, self](Event& e) {
                    // The phase letter: C for a capture listener, T for an ordinary one on the
                    // target, B for one reached by bubbling. The target's capture listener runs as
                    // well, so "cC" comes before "cT".
                    order += name + (capture ? "C " : e.eventPhase() == Event::AT_TARGET ? "T " : "B ");
                    EXPECT_EQ(e.currentTargetPtr(), self);
                    EXPECT_EQ(e.targetPtr(), c.get());
                    stopAt(name + (capture ? "C" : "B"));
                },
                capture);
    };
    listen(stage, "s"), listen(a, "a"), listen(b, "b"), listen(c, "c");

    struct Case {
        const char* stopWhere;
        bool bubbles;
        const char* expected;
    };
    // Without bubbling the path ends at the target. A stop at "aC" keeps the event from b and c
    // altogether, and a stop at "bB" only from the ancestors above b.
    for (const Case& k : {Case{"", true, "sC aC bC cT bB aB sB "}, Case{"", false, "sC aC bC cT "},
                          Case{"aC", true, "sC aC "}, Case{"bB", true, "sC aC bC cT bB "}}) {
        order.clear();
        std::string where = k.stopWhere;
        // A new event for each case, so that a stop in one does not carry over to the next.
        Event e("ping", k.bubbles);
        // An empty stopWhere matches no listener, because each reported place starts with a name.
        // The rule refers to this round's event and is replaced before the next dispatch.
        stopAt = [&e, where](const std::string& at) {
            if (at == where) e.stopPropagation();
        };
        c->dispatchEvent(e);
        EXPECT_EQ(order, k.expected) << "stop at " << k.stopWhere;
    }
}

TEST_F(TreeEvents, StopImmediateAndAPathFixedWhenDispatchStarts) {
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>();
    stage->addChild(a);
    a->addChild(b);
    std::string order;
    b->addEventListener("ping", [&](Event&) {
        order += "b1 ";
        a->removeChild(b); // the bubbling path was taken before: a and the stage still hear it
    });
    b->addEventListener("ping", [&](Event& e) {
        order += "b2 ";
        // Ends the dispatch for b3, the next listener on the same object, and for the ancestors
        // too, which is why a is missing from the result. b2 itself still ran although b1 had
        // already taken b out of the tree.
        e.stopImmediatePropagation();
    });
    b->addEventListener("ping", [&](Event&) { order += "b3 "; });
    a->addEventListener("ping", [&](Event&) { order += "a "; });
    b->dispatchEvent(Event("ping", true));
    EXPECT_EQ(order, "b1 b2 ");

    order.clear();
    stage->addChild(a);
    // b1 removed b during the first dispatch, so it is put back before c goes inside it.
    a->addChild(b);
    auto c = std::make_shared<Sprite>();
    b->addChild(c);
    c->addEventListener("pong", [&](Event&) {
        order += "c ";
        // c cuts itself off from the tree during its own event, yet a hears it afterwards: the
        // path c, b, a was fixed when the dispatch started.
        b->removeChild(c);
    });
    a->addEventListener("pong", [&](Event&) { order += "a "; });
    c->dispatchEvent(Event("pong", true));
    EXPECT_EQ(order, "c a ");
}

TEST_F(TreeEvents, ChildListErrorsCarryTheRuntimesTexts) {
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>(), stranger = std::make_shared<Sprite>();
    a->addChild(b);
    // A button's state is drawn inside the button: the button cannot go inside it, nor it become a
    // state of a button that lies inside it.
    auto state = std::make_shared<Sprite>();
    auto button = std::make_shared<SimpleButton>(state);
    auto holder = std::make_shared<Sprite>(), inner = std::make_shared<Sprite>();
    // innerButton lies two levels inside holder, so the check for the state case has to climb past
    // the direct parent.
    holder->addChild(inner);
    auto innerButton = std::make_shared<SimpleButton>();
    inner->addChild(innerButton);
    const char* cycle =
        "Error #2150: An object cannot be added as a child to one of it's children (or children's children, etc.).";
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* message;
    };
    const char* notChild = "Error #2025: The supplied DisplayObject must be a child of the caller.";
    const char* outOfBounds = "Error #2006: The supplied index is out of bounds.";
    // a holds one child, so index 1 is already too high for reading. For adding, 1 would still
    // mean the end of the list and 2 is the first index refused.
    std::vector<Case> cases = {
        {"self", [&] { a->addChild(a); }, "Error #2024: An object cannot be added as a child of itself."},
        {"ancestor", [&] { b->addChild(a); }, cycle},
        {"button into its state", [&] { state->addChild(button); }, cycle},
        {"ancestor as a state", [&] { innerButton->setUpState(holder); }, cycle},
        {"removeChild stranger", [&] { a->removeChild(stranger); }, notChild},
        {"getChildIndex stranger", [&] { a->getChildIndex(stranger); }, notChild},
        {"getChildAt past end", [&] { a->getChildAt(1); }, outOfBounds},
        {"addChildAt past end", [&] { a->addChildAt(stranger, 2); }, outOfBounds},
        {"removeChildAt negative", [&] { a->removeChildAt(-1); }, outOfBounds},
        {"removeChildren reversed", [&] { a->removeChildren(1, 0); }, outOfBounds},
        {"null", [&] { a->addChild(nullptr); }, "Error #2007: Parameter child must be non-null."},
    };
    for (auto& k : cases) {
        try {
            k.call();
            ADD_FAILURE() << k.what << ": no error";
        } catch (const Error& e) {
            // The error classes differ from case to case, so the common base is caught and the
            // whole message compared.
            EXPECT_EQ(e.message(), k.message) << k.what;
        }
    }
    // The refused calls must have changed nothing: a still has only b, the state is empty and the
    // button has no state.
    EXPECT_EQ(a->numChildren(), 1);
    EXPECT_EQ(state->numChildren(), 0);
    EXPECT_EQ(innerButton->upState(), nullptr);

    // A state on the display list that later takes its button in: drawn once, without the button.
    auto shown = box("shown", 0, 0, 40, 40);
    stage->addChild(shown);
    auto looped = std::make_shared<SimpleButton>(shown);
    looped->setName("looped");
    // Here the state has a parent on the display list and the add goes through. Measuring, hit
    // testing and drawing then meet a loop, button to state to button, and must not follow it for
    // ever.
    shown->addChild(looped);
    // The button inside adds nothing to the size, which remains that of the box.
    EXPECT_EQ(shown->width(), 40);
    EXPECT_EQ(targetName(10, 10), "looped"); // on top, and its state covers the point
    auto target = render::Surface::create(400, 300);
    stage->render(target);
    EXPECT_EQ(target.getPixel32(10, 10), 0xFFFF0000u);
}

TEST_F(TreeEvents, AddingAChildThatIsElsewhereMovesIt) {
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>(), x = std::make_shared<Sprite>(),
         y = std::make_shared<Sprite>();
    stage->addChild(a);
    a->addChild(x);
    a->addChild(y);
    std::string log;
    x->addEventListener(Event::REMOVED, [&](Event& e) {
        if (e.targetPtr() == x.get()) log += "removed ";
    });
    x->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event&) { log += "offstage "; });
    x->addEventListener(Event::ADDED, [&](Event& e) {
        if (e.targetPtr() == x.get()) log += "added ";
    });
    // A move is a full removal followed by an add: both removal events come before ADDED. b is not
    // on the stage yet, so x leaves the stage here.
    b->addChild(x);
    EXPECT_EQ(log, "removed offstage added ");
    EXPECT_EQ(a->numChildren(), 1);
    EXPECT_EQ(x->parent(), b);
    // Re-adding to the same parent only reorders.
    a->addChild(b);
    // a now holds y, b. Putting b at 0 gives b, y; adding it again moves it to the end, y, b; the
    // swap then gives b, y.
    a->addChildAt(b, 0);
    EXPECT_EQ(a->getChildIndex(b), 0);
    a->addChild(b);
    EXPECT_EQ(a->getChildIndex(b), 1);
    a->swapChildren(b, y);
    EXPECT_EQ(a->getChildAt(0), b);
    // contains looks below the direct children: x is inside b, which is inside a. It does not look
    // upwards, so x does not contain a.
    EXPECT_TRUE(a->contains(x));
    EXPECT_FALSE(x->contains(a.get()));
    // Without arguments the whole list is emptied.
    a->removeChildren();
    EXPECT_EQ(a->numChildren(), 0);
}

// A container that refuses the public add and remove operations but keeps its own child.
class Sealed : public Sprite {
public:
    Sealed() {}
    // addChildInternal does not pass through the overridden addChild, so the container can still
    // place its own child, here at index 0.
    void seal(const std::shared_ptr<DisplayObject>& inner) { addChildInternal(inner, 0); }
    // The override throws before it reaches the base class, so a refused child is never attached.
    // removeChild below works the same way.
    std::shared_ptr<DisplayObject> addChild(const std::shared_ptr<DisplayObject>&) override {
        throw Error("Sealed.addChild refused");
    }
    std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>&) override {
        throw Error("Sealed.removeChild refused");
    }
};

TEST_F(TreeEvents, SubclassesCanRefuseAddAndRemove) {
    auto s = std::make_shared<Sealed>();
    auto inner = std::make_shared<Shape>();
    s->seal(inner);
    EXPECT_EQ(inner->parent(), s);
    // The calls go through the base type to show that the refusal also holds for code that knows
    // only the container, not the subclass.
    DisplayObjectContainer& base = *s;
    EXPECT_THROW(base.addChild(std::make_shared<Shape>()), Error);
    EXPECT_THROW(base.removeChild(inner), Error);
    EXPECT_EQ(s->numChildren(), 1);
}

TEST_F(TreeEvents, TransformsAndCoordinates) {
    auto a = box("a", 100, 50, 10, 10), b = box("b", 20, 0, 10, 20);
    stage->addChild(a);
    a->addChild(b);
    a->setScaleX(2);
    a->setRotation(90);
    EXPECT_DOUBLE_EQ(a->rotation(), 90);
    a->setRotation(270);
    // Rotation is kept within half a turn either way, so 270 reads back as -90.
    EXPECT_DOUBLE_EQ(a->rotation(), -90);
    a->setRotation(90);
    // With a at (100, 50), the turned offset (0, 40) gives the global point (100, 90).
    Point g = b->localToGlobal({0, 0});
    EXPECT_NEAR(g.x, 100, 1e-9); // (20,0) scaled to (40,0), rotated to (0,40)
    EXPECT_NEAR(g.y, 90, 1e-9);
    Point back = b->globalToLocal(g);
    EXPECT_NEAR(back.x, 0, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
    // b's x from 20 to 30 doubles to 40 to 60 and becomes y from 90 to 110; its y from 0 to 20
    // becomes x from 100 down to 80. The turned box is therefore 20 x 20 at (80, 90).
    Rectangle r = b->getBounds(stage);
    EXPECT_NEAR(r.x, 80, 1e-9); // b's 10 x 20 at (20, 0): x doubled and turned down, y turned left
    EXPECT_NEAR(r.y, 90, 1e-9);
    EXPECT_NEAR(r.width, 20, 1e-9);
    EXPECT_NEAR(r.height, 20, 1e-9);
    // The turn is undone first, so that the width is measured along a's own x axis.
    a->setRotation(0);
    a->setWidth(60); // content 0..30 wide: scaleX 2 -> 60 / 30
    EXPECT_NEAR(a->scaleX(), 2, 1e-9);
    // The scale follows from the unscaled content, not from the current width: 90 / 30 = 3.
    a->setWidth(90);
    EXPECT_NEAR(a->scaleX(), 3, 1e-9);
    EXPECT_NEAR(a->width(), 90, 1e-9);
    // Strokes add half their width to bounds, not to getRect.
    auto s = std::make_shared<Shape>();
    s->graphics().lineStyle(4, 0);
    s->graphics().drawRect(0, 0, 10, 10);
    EXPECT_EQ(s->getBounds(s.get()), Rectangle(-2, -2, 14, 14));
    EXPECT_EQ(s->getRect(s.get()), Rectangle(0, 0, 10, 10));
}

} // namespace
