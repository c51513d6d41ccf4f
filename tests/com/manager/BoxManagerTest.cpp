// The box manager: where a box stands, its cover, what it is handed, how each close request ends,
// the stack of open boxes, and a request for the box already open.
#include "ManagerFixture.h"

#include <cmath>

#include "com/display/ui/box/BoxBase.h"
#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "com/event/vo/ShowBoxEventVO.h"
#include "display/BitmapData.h"
#include "display/MouseEvent.h"

using com::display::ui::box::BoxBase;
using com::event::MyEvent;
using com::event::vo::ShowBoxEventVO;
using com::manager::BoxManager;
using com::manager::LoadUIManager;
using com::manager::ScreenManager;
using shelltest::HookLog;
using shelltest::RecordingBoxA;
using shelltest::RecordingBoxB;
using talb::myTools::pools::ObjectPool;

namespace {

using Names = std::vector<std::string>;

// Drives the manager as the shell does, through SHOW_BOX, HIDE_BOX and KEY_BACK_DOWN on the event
// bus, and reads the outcome from the layers, the object pool, the shared flags and HookLog, where
// the two recording boxes note each hook with its argument.
struct BoxManagerTest : managertest::ManagerFixture {
    rt::ClassRef A = RecordingBoxA::staticClass();
    rt::ClassRef B = RecordingBoxB::staticClass();

    BoxManagerTest() {
        bind(A, "test_box");
        bind(B, "test_box");
        // Called for its side effect: the manager must exist before a test dispatches its first
        // event, because most tests reach it through the bus only.
        BoxManager::I();
    }

    // The defaults ask for a box with no data, at the centre, with a cover and without the opening
    // tween.
    static void showBox(rt::ClassRef cls, const rt::Value& data = {}, std::optional<rt::Point> point = std::nullopt,
                        bool black = true, bool tween = false) {
        MyEvent e(MyEvent::SHOW_BOX, rt::Value(std::make_shared<ShowBoxEventVO>(cls, data, point, black, tween)));
        com::event::MyEventDispatcher::I()->dispatchEvent(e);
    }
    // Leaving data out is itself a request: HIDE_BOX without data shrinks the box first, while
    // HIDE_BOX with a value closes it at once.
    static void send(const char* type, const rt::Value& data = {}) {
        MyEvent e(type, data);
        com::event::MyEventDispatcher::I()->dispatchEvent(e);
    }
    // Still finds the box after it was closed, so tests can call box(A)->parent() to check that it
    // left its layer.
    static std::shared_ptr<BoxBase> box(rt::ClassRef cls) {
        return std::dynamic_pointer_cast<BoxBase>(LoadUIManager::I()->instanceOf(cls));
    }
    // at() takes a time from the start of the test, so adding elapsed makes the wait relative: two
    // calls of after(150) end 300 ms on.
    void after(double ms) { at(elapsed + ms); }
    // A tap at the middle of a display object, wherever it stands now.
    void tap(const rt::DisplayObject& target) {
        // Bounds are taken in stage coordinates, so the tap also lands on a target inside a box
        // that is moved or partly shrunk.
        auto r = target.getBounds(stage.get());
        host.click(r.x + r.width / 2, r.y + r.height / 2);
    }
};

TEST_F(BoxManagerTest, ABoxStandsAtTheCentreOverACoverThatTakesTheScreensTaps) {
    auto button = std::make_shared<rt::Sprite>();
    button->graphics().beginFill(0x00FF00);
    button->graphics().drawRect(50, 50, 100, 100);
    button->graphics().endFill();
    windows->addChild(button);
    int taps = 0;
    button->addEventListener(rt::MouseEvent::CLICK, [&](rt::Event&) { ++taps; });
    // This tap proves that the button can be hit at this point. Without it, an unchanged count at
    // the end could mean a miss instead of a cover that took the tap.
    host.click(100, 100);
    ASSERT_EQ(taps, 1);

    showBox(A);
    auto a = box(A);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->parent(), boxes);
    // Half of the 2048 x 1536 stage, since no point was given.
    EXPECT_EQ(a->x(), 1024);
    EXPECT_EQ(a->y(), 768);
    EXPECT_EQ(a->scaleX(), 1);
    EXPECT_EQ(HookLog::names(), (Names{"RecordingBoxA.showBoxEffect", "RecordingBoxA.initFun"}));
    // The argument of showBoxEffect is the tween flag of the request, false here.
    EXPECT_EQ(HookLog::calls()[0].arg, rt::Value(false));
    EXPECT_EQ(sounds->playedNames(), Names{"show_box"});
    EXPECT_FALSE(ScreenManager::I()->useBackKey);
    EXPECT_EQ(BoxManager::I()->currentBox(), a);
    EXPECT_TRUE(BoxManager::I()->boxIsShow());

    ASSERT_TRUE(a->black);
    EXPECT_EQ(a->black->parent(), black);
    auto bounds = a->black->getBounds(black.get());
    EXPECT_EQ(bounds, rt::Rectangle(0, 0, 2048, 1536));
    rt::BitmapData shot(2048, 1536, true, 0);
    shot.draw(*black);
    // The cover is black at 40 percent: 0.4 * 255 = 102, and the margin of 1.5 allows for rounding
    // of the alpha. The next check masks the alpha off and expects colour 0.
    EXPECT_NEAR(double(shot.getPixel32(5, 5) >> 24), 0.4 * 255, 1.5);
    EXPECT_EQ(shot.getPixel32(5, 5) & 0xFFFFFF, 0u);
    host.click(100, 100);
    EXPECT_EQ(taps, 1);
}

// Scale 0.1 is expected right after the dispatch, before a frame has run, so the box never flashes
// up at full size. The tween must be finished after 300 ms.
TEST_F(BoxManagerTest, WithTheTweenABoxGrowsFromATenth) {
    showBox(A, {}, rt::Point(300, 200), false, true);
    auto a = box(A);
    EXPECT_EQ(a->x(), 300);
    EXPECT_EQ(a->y(), 200);
    EXPECT_EQ(a->scaleX(), 0.1);
    EXPECT_EQ(a->black, nullptr);
    EXPECT_EQ(black->numChildren(), 0);
    after(300);
    EXPECT_EQ(a->scaleX(), 1);
    EXPECT_EQ(a->scaleY(), 1);
}

TEST_F(BoxManagerTest, ABoxReceivesZeroAndTheEmptyTextButNotNone) {
    // All three values count as false in a plain truth test, so the manager has to ask whether
    // data is present, not whether it is true.
    for (const rt::Value& v : {rt::Value(0), rt::Value(""), rt::Value(false)}) {
        HookLog::clear();
        showBox(A, v);
        ASSERT_EQ(HookLog::count("RecordingBoxA", "data"), 1) << v.toString();
        // Entry 0 is showBoxEffect, so the data hook comes second, ahead of initFun.
        EXPECT_EQ(HookLog::calls()[1].arg, v);
        // Closes at once, so the next pass starts with no box open and is not handled as a request
        // for the box already open.
        send(MyEvent::HIDE_BOX, 1);
    }
    HookLog::clear();
    showBox(A);
    EXPECT_EQ(HookLog::count("RecordingBoxA", "data"), 0);
}

TEST_F(BoxManagerTest, HideWithDataOfAnyKindClosesAtOnceAndReportsAfterThePool) {
    // The presence of data decides, not its value: false, 0 and an empty record close at once just
    // as 1 does.
    for (const rt::Value& v : {rt::Value(1), rt::Value("x"), rt::Value(false), rt::Value(0), rt::Value(rt::Record{})}) {
        showBox(A);
        auto a = box(A);
        auto cover = a->black;
        // Set to false first, so that finding it true afterwards shows the close has set it.
        com::vo::GameVO::I()->curr_box = false;
        std::vector<std::pair<std::string, std::size_t>> notices;
        // Both listeners note the pool count at the moment they are called. A count of 1 means the
        // box was already back in the pool, so a listener could ask for the same class again.
        // CLOSE_SUB_BOX has to come before CLOSE_BOX.
        rt::Listener sub([&](rt::Event&) { notices.emplace_back("sub", ObjectPool::freeCount(A)); });
        rt::Listener box([&](rt::Event&) { notices.emplace_back("box", ObjectPool::freeCount(A)); });
        a->addEventListener(BoxBase::CLOSE_SUB_BOX, sub);
        a->addEventListener(BoxBase::CLOSE_BOX, box);
        send(MyEvent::HIDE_BOX, v);
        EXPECT_EQ(a->parent(), nullptr) << v.toString();
        EXPECT_EQ(cover->parent(), nullptr) << v.toString();
        EXPECT_TRUE(com::vo::GameVO::I()->curr_box);
        EXPECT_EQ(notices, (std::vector<std::pair<std::string, std::size_t>>{{"sub", 1}, {"box", 1}})) << v.toString();
        EXPECT_FALSE(BoxManager::I()->boxIsShow());
        EXPECT_TRUE(ScreenManager::I()->useBackKey);
        // The pool hands the same box out in the next pass. Listeners left on it would fire again
        // and write to a notices vector that no longer exists.
        a->removeEventListener(BoxBase::CLOSE_SUB_BOX, sub);
        a->removeEventListener(BoxBase::CLOSE_BOX, box);
    }
}

// The shrink takes 300 ms: halfway the scale lies between 0 and 1, and only at the end do the box
// and its cover leave and the box reach the pool. Until then the box counts as current.
TEST_F(BoxManagerTest, HideWithoutDataShrinksFirst) {
    showBox(A);
    auto a = box(A);
    send(MyEvent::HIDE_BOX);
    EXPECT_EQ(a->parent(), boxes);
    EXPECT_EQ(BoxManager::I()->currentBox(), a) << "current while it shrinks";
    after(150);
    EXPECT_LT(a->scaleX(), 1);
    EXPECT_GT(a->scaleX(), 0);
    after(150);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(black->numChildren(), 0);
    EXPECT_EQ(ObjectPool::freeCount(A), 1u);
    EXPECT_FALSE(BoxManager::I()->boxIsShow());

    // Coming back from an animated close it stands at scale 1 again.
    showBox(A);
    // The box comes from the pool after its scale was animated down, so opening without a tween
    // has to set the scale itself.
    EXPECT_EQ(a->scaleX(), 1);
}

TEST_F(BoxManagerTest, NothingIsClosedWhenNoBoxIsOpen) {
    // A close sets this flag to true, so false at the end shows that neither request ran any part
    // of a close.
    com::vo::GameVO::I()->curr_box = false;
    send(MyEvent::HIDE_BOX, 1);
    send(MyEvent::KEY_BACK_DOWN);
    EXPECT_FALSE(com::vo::GameVO::I()->curr_box);
    EXPECT_TRUE(ScreenManager::I()->useBackKey);
}

// Open boxes form a stack, each with its own cover. HIDE_BOX takes the newest, and useBackKey
// turns true again only when the last one has gone.
TEST_F(BoxManagerTest, TwoBoxesHaveTwoCoversAndCloseNewestFirst) {
    showBox(A);
    showBox(B);
    EXPECT_EQ(black->numChildren(), 2);
    EXPECT_EQ(boxes->numChildren(), 2);
    EXPECT_EQ(BoxManager::I()->currentBox(), box(B));
    send(MyEvent::HIDE_BOX, 1);
    EXPECT_EQ(box(B)->parent(), nullptr);
    EXPECT_EQ(box(A)->parent(), boxes);
    EXPECT_FALSE(ScreenManager::I()->useBackKey);
    send(MyEvent::HIDE_BOX, 1);
    EXPECT_EQ(box(A)->parent(), nullptr);
    EXPECT_EQ(black->numChildren(), 0);
    EXPECT_TRUE(ScreenManager::I()->useBackKey);
}

// Three close requests overlap: a hide, a tap on the close button 100 ms into the 300 ms shrink,
// and another hide. Only one may count, because a box pooled twice could later be handed to two
// users at once.
TEST_F(BoxManagerTest, AHideAndACloseTapDuringTheShrinkPoolTheBoxOnce) {
    showBox(A);
    auto a = box(A);
    send(MyEvent::HIDE_BOX);
    after(100);
    int closeTaps = 0;
    a->close_btn->addEventListener(rt::MouseEvent::CLICK, [&](rt::Event&) { ++closeTaps; });
    tap(*a->close_btn);
    // Makes sure the tap reached the shrinking button. Otherwise the test would pass without
    // trying the second way of closing.
    ASSERT_EQ(closeTaps, 1);
    send(MyEvent::HIDE_BOX);
    after(400);
    EXPECT_EQ(HookLog::count("RecordingBoxA", "dispose"), 1);
    EXPECT_EQ(ObjectPool::freeCount(A), 1u);
    // Taking two objects exposes a double entry: the first take returns this box, and the second
    // must be a different object.
    EXPECT_EQ(ObjectPool::getObject(A), a);
    auto another = ObjectPool::getObject(A);
    EXPECT_NE(another, a);
}

TEST_F(BoxManagerTest, TheBackKeyClosesTheBoxAheadOfOrdinaryListeners) {
    showBox(A);
    std::vector<bool> closingSeen;
    // closing() is read while the event is still being delivered, so true means that the manager
    // handled the key before this listener ran.
    rt::Listener late([&](rt::Event&) { closingSeen.push_back(box(A)->closing()); });
    com::event::MyEventDispatcher::I()->addEventListener(MyEvent::KEY_BACK_DOWN, late);
    send(MyEvent::KEY_BACK_DOWN);
    // The listener refers to the local closingSeen, so it must leave the shared dispatcher before
    // the test ends.
    com::event::MyEventDispatcher::I()->removeEventListener(MyEvent::KEY_BACK_DOWN, late);
    EXPECT_EQ(closingSeen, std::vector<bool>{true});
    // Already true while the box is still shrinking: an animated close sets the flag when it
    // begins, not when the box leaves.
    EXPECT_TRUE(com::vo::GameVO::I()->curr_box);
    after(300);
    EXPECT_EQ(box(A)->parent(), nullptr);
}

TEST_F(BoxManagerTest, TheDoneButtonClosesTheBoxAtOnce) {
    showBox(A);
    tap(*box(A)->skinChild("wancheng"));
    EXPECT_EQ(box(A)->parent(), nullptr);
    EXPECT_EQ(HookLog::calls().back().hook, "dispose");
    // The entry before dispose carries the tween flag of the closing effect, and false means no
    // animation.
    EXPECT_EQ(HookLog::calls()[HookLog::calls().size() - 2].arg, rt::Value(false)) << "closed without the shrink";
}

TEST_F(BoxManagerTest, AnOlderBoxThatClosesItselfLeavesTheNewerOneCurrent) {
    // Placed away from the centre, so that the close button can be tapped beside B, which opens at
    // the centre.
    showBox(A, {}, rt::Point(600, 400));
    showBox(B);
    tap(*box(A)->close_btn);
    after(300);
    EXPECT_EQ(box(A)->parent(), nullptr);
    EXPECT_EQ(BoxManager::I()->currentBox(), box(B));
    // The closing box has to be taken out of the stack by identity. Popping the newest entry would
    // drop B and leave the closed A as current.
    EXPECT_EQ(BoxManager::I()->openBoxes().size(), 1u);
    EXPECT_FALSE(ScreenManager::I()->useBackKey) << "a box is still shown";
    send(MyEvent::HIDE_BOX, 1);
    EXPECT_EQ(box(B)->parent(), nullptr);
    EXPECT_TRUE(ScreenManager::I()->useBackKey);
}

TEST_F(BoxManagerTest, ARequestForTheOpenBoxClosesItAndOpensItAgainWithTheNewData) {
    showBox(A, "first");
    auto a = box(A);
    // Forgets the first opening, so the indices below count from the second request: dispose is 0,
    // showBoxEffect 1, data 2 and initFun 3.
    HookLog::clear();
    showBox(A, "second");
    EXPECT_EQ(HookLog::names(),
              (Names{"RecordingBoxA.dispose", "RecordingBoxA.showBoxEffect", "RecordingBoxA.data", "RecordingBoxA.initFun"}));
    EXPECT_EQ(HookLog::calls()[2].arg, rt::Value("second"));
    EXPECT_EQ(box(A), a);
    EXPECT_EQ(a->parent(), boxes);
    EXPECT_EQ(boxes->numChildren(), 1);
    EXPECT_EQ(black->numChildren(), 1);
    EXPECT_EQ(BoxManager::I()->openBoxes(), std::vector<std::shared_ptr<BoxBase>>{a});
    // The close put the box into the pool and the reopening took the same one out again, so none
    // is left there. One cover and one stack entry show that nothing of the first opening remains.
    EXPECT_EQ(ObjectPool::freeCount(A), 0u);
    EXPECT_FALSE(ScreenManager::I()->useBackKey);
}

TEST_F(BoxManagerTest, AnUnboundBoxShowsNothingAndKeepsTheCurrentOne) {
    showBox(A);
    // The fixture binds only A and B to a skin, so no box can be made for this class. The request
    // has to fail before it adds a cover or touches the stack, or an empty cover would block the
    // screen.
    showBox(com::display::ui::box::BoxBase::staticClass());
    EXPECT_EQ(BoxManager::I()->currentBox(), box(A));
    EXPECT_EQ(boxes->numChildren(), 1);
    EXPECT_EQ(black->numChildren(), 1);
}

} // namespace
