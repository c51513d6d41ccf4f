// The box base: opening and closing animations, the guards against a second close, the close and
// done buttons, and the order of the close notices.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/display/ui/box/BoxBase.h"
#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "support/shell/ShellStage.h"
#include "talb/myTools/pools/ObjectPool.h"
#include "talb/myTools/util/DrawShape.h"

using com::display::ui::box::BoxBase;
using com::event::MyEvent;
using com::event::MyEventDispatcher;
using shelltest::RecordingBoxA;
using talb::myTools::pools::ObjectPool;
using talb::myTools::ui::EmptySprite;

namespace {

// Holds one box and two stage layers, the dimmer layer beneath the box layer, and listens to both
// close notices. The tests open the box through open(), end it by close, dispose or a click, and
// then compare the parent, the pool count and the recorded notices.
struct BoxBaseTest : shelltest::ShellStage {
    std::shared_ptr<rt::Sprite> boxes = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> blackLayer = std::make_shared<rt::Sprite>();
    std::shared_ptr<RecordingBoxA> box = rt::ui::build<RecordingBoxA>("test_box");
    std::vector<std::string> notices;
    // Runs parallel to notices: entry i is the number of free boxes in the pool at the moment
    // notice i arrived.
    std::vector<std::size_t> pooledAtNotice;

    BoxBaseTest() {
        // Starts from an empty pool, because the tests expect exact counts and a free box left by
        // another test would raise them.
        drain();
        stage->addChild(blackLayer);
        stage->addChild(boxes);
        for (const char* type : {BoxBase::CLOSE_SUB_BOX, BoxBase::CLOSE_BOX}) {
            box->addEventListener(type, rt::Listener([this](rt::Event& e) {
                notices.push_back(e.type());
                pooledAtNotice.push_back(ObjectPool::freeCount(RecordingBoxA::staticClass()));
            }));
        }
    }
    ~BoxBaseTest() override { drain(); }

    // The pool is the process's: each test starts and ends with none of these free.
    static void drain() {
        while (ObjectPool::freeCount(RecordingBoxA::staticClass()) > 0) ObjectPool::getObject(RecordingBoxA::staticClass());
    }

    // As the box manager opens a box: placed, on the box layer, shown, with its dimmer.
    void open(bool tween = false) {
        box->setX(1024);
        box->setY(768);
        boxes->addChild(box);
        box->showBoxEffect(tween);
        box->black = ObjectPool::getObject<EmptySprite>();
        talb::myTools::util::DrawShape::drawRectangle(*box->black, 0, 0, 2048, 1536, 0.4);
        blackLayer->addChild(box->black);
    }
    std::size_t pooled() const { return ObjectPool::freeCount(RecordingBoxA::staticClass()); }
};

TEST_F(BoxBaseTest, OpeningPlaysItsSoundAndGrowsOnlyWithTheTween) {
    open(false);
    EXPECT_EQ(box->scaleX(), 1);
    EXPECT_EQ(sounds->playedNames(), (std::vector<std::string>{"show_box"}));
    // Takes the box off its layer so that the second opening starts afresh. The fixture still owns
    // the object although it is now in the pool as well.
    box->dispose();
    open(true);
    // Read before time moves on, so this is the starting scale of the growth and not a frame of
    // it.
    EXPECT_NEAR(box->scaleX(), 0.1, 1e-9);
    EXPECT_NEAR(box->scaleY(), 0.1, 1e-9);
    at(300);
    EXPECT_EQ(box->scaleX(), 1);
    EXPECT_EQ(box->scaleY(), 1);
}

TEST_F(BoxBaseTest, CloseWithoutTweenRemovesEverythingBeforeItReturns) {
    open();
    // close sets box->black to null, so the cover is held here to check that it has left its
    // layer.
    auto cover = box->black;
    box->close(false);
    EXPECT_EQ(box->parent(), nullptr);
    EXPECT_EQ(cover->parent(), nullptr);
    EXPECT_EQ(box->black, nullptr);
    EXPECT_EQ(pooled(), 1u);
    EXPECT_EQ(notices, (std::vector<std::string>{BoxBase::CLOSE_SUB_BOX, BoxBase::CLOSE_BOX}));
    // A listener to either notice may therefore ask the pool for the box at once and get this
    // instance.
    EXPECT_EQ(pooledAtNotice, (std::vector<std::size_t>{1, 1})) << "both after the box is in its pool";
}

TEST_F(BoxBaseTest, ASecondCloseDuringTheShrinkIsIgnored) {
    open();
    box->close(true);
    EXPECT_TRUE(box->closing());
    at(100);
    EXPECT_LT(box->scaleX(), 1);
    box->close(false);
    // The button's spot on the stage is the box position plus (230, -130), which gives (1254,
    // 638). The click tests the button's path into close as well as the direct call above.
    host.click(1024 + 230, 768 - 130); // close_btn
    EXPECT_EQ(box->parent(), boxes) << "still shrinking";
    at(300);
    EXPECT_EQ(box->parent(), nullptr);
    // Runs well past the end of the shrink, so a second closing that was merely delayed would
    // still raise the pool count or the number of notices.
    at(1000);
    EXPECT_EQ(pooled(), 1u);
    EXPECT_EQ(notices.size(), 2u);
    // The pool hands the box out once, then makes a new object.
    auto first = ObjectPool::getObject(RecordingBoxA::staticClass());
    // Had the box been pooled twice, this call would return it again and two owners would share
    // one object.
    auto second = ObjectPool::getObject(RecordingBoxA::staticClass());
    EXPECT_EQ(first, box);
    EXPECT_NE(second, box);
}

TEST_F(BoxBaseTest, DisposeTwiceEntersThePoolOnce) {
    open();
    box->dispose();
    box->dispose();
    EXPECT_EQ(pooled(), 1u);
    EXPECT_EQ(notices.size(), 2u);
}

TEST_F(BoxBaseTest, DisposeDuringTheShrinkEndsItAndTheBoxCanOpenAgain) {
    open();
    box->close(true);
    at(100);
    box->dispose();
    EXPECT_EQ(pooled(), 1u);
    // Takes the box out of the pool before it is opened again, as an owner would. Left there, it
    // would be free and on screen at once, and the final count of 0 could not hold.
    ObjectPool::getObject(RecordingBoxA::staticClass());
    open(false);
    // The shrink was stopped at 100 ms. Time now passes its normal end, so a tween that survived
    // dispose would scale the box down or remove it here.
    at(1000);
    EXPECT_EQ(box->parent(), boxes) << "the old shrink does not close the new opening";
    EXPECT_EQ(box->scaleX(), 1);
    EXPECT_EQ(pooled(), 0u);
}

TEST_F(BoxBaseTest, AfterAnAnimatedCloseTheBoxOpensAtScaleOneOrGrowsFromATenth) {
    open();
    box->close(true);
    at(300);
    // The closed box keeps scale 0 in the pool, so the next opening has to set the scale itself;
    // otherwise the box would be open but invisible.
    EXPECT_EQ(box->scaleX(), 0);
    ObjectPool::getObject(RecordingBoxA::staticClass());
    open(false);
    EXPECT_EQ(box->scaleX(), 1);
    box->close(false);
    ObjectPool::getObject(RecordingBoxA::staticClass());
    open(true);
    EXPECT_NEAR(box->scaleX(), 0.1, 1e-9);
}

TEST_F(BoxBaseTest, CloseButtonShrinksTheBoxAway) {
    open();
    host.click(1024 + 230, 768 - 130);
    EXPECT_EQ(shelltest::HookLog::names("RecordingBoxA").back(), "RecordingBoxA.close");
    EXPECT_EQ(shelltest::HookLog::calls().back().arg, rt::Value(true));
    at(300);
    EXPECT_EQ(box->parent(), nullptr);
}

TEST_F(BoxBaseTest, TheDoneButtonSendsHideBoxWithData) {
    open();
    std::vector<rt::Value> sent;
    rt::Listener hear([&](rt::Event& e) { sent.push_back(static_cast<MyEvent&>(e).data); });
    MyEventDispatcher::I()->addEventListener(MyEvent::HIDE_BOX, hear);
    // The sum comes to (1024, 878) on the stage, 110 below the box's origin.
    host.click(1024 - 50 + 50, 768 + 60 + 50); // wancheng
    MyEventDispatcher::I()->removeEventListener(MyEvent::HIDE_BOX, hear);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].toBoolean());
}

TEST_F(BoxBaseTest, ABoxWithoutCloseButtonStillCloses) {
    auto plain = rt::ui::build<BoxBase>("test_screen_plain");
    // This skin gives the box no close button, so opening and closing must both cope with the null
    // member.
    EXPECT_EQ(plain->close_btn, nullptr);
    boxes->addChild(plain);
    plain->showBoxEffect(false);
    plain->close(false);
    EXPECT_EQ(plain->parent(), nullptr);
    // Takes the plain box out of its pool again, since drain() empties the pool of RecordingBoxA
    // and not this one.
    ObjectPool::getObject(BoxBase::staticClass());
}

} // namespace
