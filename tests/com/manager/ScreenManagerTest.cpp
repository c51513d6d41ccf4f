// The screen manager: the order of a change, the snapshot under the new screen, show type 0,
// dropped and refused requests, the history, going back, and a request for the screen on display.
#include "ManagerFixture.h"

#include <cmath>

#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "com/event/vo/ShowUIEventVO.h"
#include "core/Log.h"
#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/TextField.h"
#include "jorvTools/debug/DebugText.h"

using com::event::MyEvent;
using com::event::vo::ShowUIEventVO;
using com::manager::LoadUIManager;
using com::manager::ScreenManager;
using shelltest::HookLog;
using shelltest::RecordingScreen;
using shelltest::RecordingScreenA;
using shelltest::RecordingScreenA2;
using shelltest::RecordingScreenB;
using talb::myTools::pools::ObjectPool;

namespace {

using Names = std::vector<std::string>;

// Drives the manager as the app does, through events on the shared dispatcher, and reads the
// outcome from the hook log, the recorded sounds and the layers of the base fixture. A2 counts as
// a kind of A, which the test of ignored requests relies on.
struct ScreenManagerTest : managertest::ManagerFixture {
    rt::ClassRef A = RecordingScreenA::staticClass();
    rt::ClassRef A2 = RecordingScreenA2::staticClass();
    rt::ClassRef B = RecordingScreenB::staticClass();

    ScreenManagerTest() {
        // All three classes share one skin. Going through the fixture's bind also lists them for
        // draining, so their pools are emptied when the test ends.
        for (auto cls : {A, A2, B}) bind(cls, "test_screen");
    }
    // Runs before the base destructor, so the debug text is gone by the time the stage is emptied.
    // It is destroyed even in tests that never created it.
    ~ScreenManagerTest() override { jorvTools::debug::DebugText::I().destroy(); }

    // The dispatch is synchronous, so the hooks of a request can be checked as soon as this
    // returns. The default show type 1 is the slide from the right.
    static void send(const char* type, rt::ClassRef cls, const rt::Value& data = {}, int showType = 1) {
        MyEvent e(type, rt::Value(std::make_shared<ShowUIEventVO>(cls, data, showType)));
        com::event::MyEventDispatcher::I()->dispatchEvent(e);
    }
    // Carries no payload: the manager takes the screen to return to from its history.
    static void prev() {
        MyEvent e(MyEvent::PREV_UI);
        com::event::MyEventDispatcher::I()->dispatchEvent(e);
    }
    // Gives null while the registry has made no instance of the class, so callers can also use it
    // to see whether one exists.
    static std::shared_ptr<RecordingScreen> screen(rt::ClassRef cls) {
        return std::dynamic_pointer_cast<RecordingScreen>(LoadUIManager::I()->instanceOf(cls));
    }
    // Input counts as on when both flags are set; a screen with either one off reads as off.
    static bool inputOn(const rt::DisplayObjectContainer& o) { return o.mouseEnabled() && o.mouseChildren(); }
    // The base fixture's at() takes a point on its clock, so the span is added to the time already
    // elapsed.
    void after(double ms) { at(elapsed + ms); }
    std::shared_ptr<ScreenManager> manager() { return ScreenManager::I(); }
    // The first screen, shown at once.
    std::shared_ptr<RecordingScreen> start(rt::ClassRef cls) {
        // Show type 0 has no slide, so the screen is up when this returns. The hook log and the
        // sounds are cleared further down, so that index 0 in a test belongs to the test's own
        // request.
        send(MyEvent::SHOW_MUST_UI, cls, {}, 0);
        EXPECT_TRUE(sounds->playedNames().empty()) << "no click for the first screen";
        EXPECT_TRUE(manager()->history().empty());
        HookLog::clear();
        sounds->clear();
        return screen(cls);
    }
};

TEST_F(ScreenManagerTest, ASlideInRunsTheHooksInOrderOverASnapshotOfTheOldScreen) {
    auto a = start(A);
    // The offset shows that the snapshot ignores the screen's position: if x counted, A's picture
    // would begin at 300 and pixel (10, 10) would be white.
    a->setX(300);
    // A green 600 x 500 picture put behind A's skin. Pixel (10, 10) lies in both and must show the
    // skin's red, while (450, 450) lies in the green alone.
    a->bg_bit = std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(600, 500, true, 0xFF00C000));
    a->addChildAt(a->bg_bit, 0);
    rt::log::Capture log;

    send(MyEvent::NEXT_UI, B, "payload", 1);
    auto b = screen(B);
    ASSERT_TRUE(b);
    // B drops any snapshot left from an earlier showing before a new one is laid under it. Its
    // data arrives before initFun, so initFun can rely on it, and all six hooks run before the
    // slide has moved.
    EXPECT_EQ(HookLog::names(), (Names{"RecordingScreenA.hide", "RecordingScreenB.removeBitmap", "RecordingScreenA.doHide",
                                       "RecordingScreenB.show", "RecordingScreenB.data", "RecordingScreenB.initFun"}));
    // Indexes follow the list above: 2 is A's doHide and 3 is B's show, which both get the show
    // type, and 4 is the data hook.
    EXPECT_EQ(HookLog::calls()[2].arg, rt::Value(1));
    EXPECT_EQ(HookLog::calls()[3].arg, rt::Value(1));
    EXPECT_EQ(HookLog::calls()[4].arg, rt::Value("payload"));
    EXPECT_FALSE(inputOn(*a));
    // During the slide the old screen stays at the bottom with its input off and the new one lies
    // on top, starting one stage width to the right.
    EXPECT_EQ(windows->getChildAt(windows->numChildren() - 1), b);
    EXPECT_EQ(windows->getChildIndex(a), 0);
    EXPECT_EQ(b->x(), 2048);
    EXPECT_EQ(sounds->playedNames(), Names{"click"});
    EXPECT_TRUE(manager()->busy());
    EXPECT_EQ(manager()->history(), std::vector<rt::ClassRef>{A});
    int lines = 0;
    // Each match adds one to the count, which must end at 1: a change asks the registry a single
    // time.
    for (const auto& r : log.records()) lines += r.text.find("LoadUIManager::showUI::") != std::string::npos;
    EXPECT_EQ(lines, 1);

    // A drawn at its own origin, its own snapshot included, over opaque white.
    ASSERT_TRUE(b->bg_bit);
    EXPECT_EQ(b->getChildAt(0), b->bg_bit);
    auto shot = b->bg_bit->bitmapData();
    // The snapshot has the size of the stage, not of A's content, so places that A does not cover
    // must come out as opaque white, right into the last corner.
    EXPECT_EQ(shot->width(), 2048);
    EXPECT_EQ(shot->height(), 1536);
    EXPECT_EQ(shot->getPixel32(10, 10), 0xFFC00000u) << "A's skin, not moved by its x";
    EXPECT_EQ(shot->getPixel32(450, 450), 0xFF00C000u) << "A's own snapshot";
    EXPECT_EQ(shot->getPixel32(1000, 1000), 0xFFFFFFFFu);
    EXPECT_EQ(shot->getPixel32(2047, 1535), 0xFFFFFFFFu);

    // Long enough for the entrance to finish. Input on B, the release of the busy state and the
    // disposal and pooling of A all belong to that end, not to the request.
    after(600);
    EXPECT_EQ(b->x(), 0);
    EXPECT_TRUE(inputOn(*b));
    EXPECT_FALSE(manager()->busy());
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(ObjectPool::freeCount(A), 1u);
    EXPECT_EQ(HookLog::count("RecordingScreenA", "dispose"), 1);
    EXPECT_EQ(manager()->curUI(), b);
}

TEST_F(ScreenManagerTest, ShowTypeZeroDisposesTheOldScreenBeforeTheNewOneGetsItsData) {
    start(A);
    send(MyEvent::NEXT_UI, B, "d", 0);
    const int disposed = HookLog::indexOf("RecordingScreenA", "dispose");
    // Checked first because a negative index, for a dispose that was never logged, would slip
    // through the comparison below.
    ASSERT_GE(disposed, 0);
    EXPECT_LT(disposed, HookLog::indexOf("RecordingScreenB", "data"));
    EXPECT_LT(HookLog::indexOf("RecordingScreenB", "data"), HookLog::indexOf("RecordingScreenB", "initFun"));
    // No time has passed since the request, yet the manager is free and A is back in the pool;
    // with a slide both would wait for its end.
    EXPECT_FALSE(manager()->busy());
    EXPECT_EQ(ObjectPool::freeCount(A), 1u);
}

TEST_F(ScreenManagerTest, AScreenNeverReceivesAFalseValue) {
    start(A);
    rt::ClassRef next = B;
    // Each of these values holds back the data hook, while initFun still runs once, so a screen
    // cannot count on data having been set.
    for (const rt::Value& v : {rt::Value(0), rt::Value(""), rt::Value(false), rt::Value(NAN), rt::Value(nullptr)}) {
        HookLog::clear();
        send(MyEvent::NEXT_UI, next, v, 0);
        EXPECT_EQ(HookLog::count(next->shortName(), "data"), 0) << v.toString();
        EXPECT_EQ(HookLog::count(next->shortName(), "initFun"), 1) << v.toString();
        // The target alternates between B and A, because a request for the class already on
        // display takes a different path and would not test a change.
        next = next == B ? A : B;
    }
}

TEST_F(ScreenManagerTest, ARequestDuringAChangeIsDropped) {
    start(A);
    send(MyEvent::NEXT_UI, B, {}, 1);
    // The request is neither queued nor half done: the history still holds A alone, and the
    // registry was not even asked to make an A2.
    send(MyEvent::NEXT_UI, A2, {}, 1);
    EXPECT_EQ(manager()->history().size(), 1u);
    EXPECT_EQ(LoadUIManager::I()->instanceOf(A2), nullptr);
    after(600);
    send(MyEvent::NEXT_UI, A2, {}, 0);
    EXPECT_EQ(manager()->curUI(), screen(A2)) << "free again once the entrance has ended";
}

TEST_F(ScreenManagerTest, ARequestForTheClassOnDisplayOrABaseOfItIsIgnoredByShowMustAndJump) {
    start(A2);
    // A2 is on display, so a request for A also matches it. The logs are not cleared between the
    // four requests, because each must leave them empty.
    for (const char* type : {MyEvent::SHOW_MUST_UI, MyEvent::JUMP_UI})
        for (rt::ClassRef cls : {A2, A}) {
            send(type, cls, "x", 0);
            EXPECT_TRUE(HookLog::calls().empty()) << type << " " << cls->shortName();
            EXPECT_TRUE(manager()->history().empty());
            EXPECT_EQ(manager()->curUI(), screen(A2));
        }
}

TEST_F(ScreenManagerTest, JumpEmptiesTheHistory) {
    start(A);
    send(MyEvent::NEXT_UI, B, {}, 0);
    send(MyEvent::SHOW_MUST_UI, A2, {}, 0);
    // Leaving A for B records A, and leaving B for A2 records B, so the oldest screen comes first.
    EXPECT_EQ(manager()->history(), (std::vector<rt::ClassRef>{A, B}));
    // B is still in the history here, but a jump does not walk back to it: it shows B, forgets
    // both entries and does not record A2, which goes to the pool.
    send(MyEvent::JUMP_UI, B, {}, 0);
    EXPECT_TRUE(manager()->history().empty());
    EXPECT_EQ(manager()->curUI(), screen(B));
    EXPECT_EQ(ObjectPool::freeCount(A2), 1u);
}

TEST_F(ScreenManagerTest, GoingBackSlidesInFromTheLeftWithoutSnapshotOrDataAndRunsInitFunAgain) {
    auto a = start(A);
    std::shared_ptr<rt::Bitmap> earlier;
    // The first pass sends a going-back event that names a class and data, the second an empty
    // one. Both must behave alike, since the target comes from the history.
    for (bool withPayload : {true, false}) {
        send(MyEvent::NEXT_UI, B, "to b", 1);
        after(600);
        auto b = screen(B);
        auto bShot = b->bg_bit;
        ASSERT_TRUE(bShot);
        // Shown again with a slide from the right: the old snapshot is freed for the new one.
        if (earlier) {
            // The old bitmap may have lost its data or hold data that was disposed; either counts
            // as freed.
            EXPECT_TRUE(earlier->bitmapData() == nullptr || earlier->bitmapData()->disposed());
        }
        // Holding the bitmap lets the next pass inspect it after the screen has let go of it.
        earlier = bShot;
        HookLog::clear();
        if (withPayload) send(MyEvent::PREV_UI, B, "ignored", 1);
        else prev();
        // Compared with a slide from the right, B's data hook and the removeBitmap call are
        // missing: going back brings no data and touches no snapshot.
        EXPECT_EQ(HookLog::names(), (Names{"RecordingScreenB.hide", "RecordingScreenB.doHide", "RecordingScreenA.show",
                                           "RecordingScreenA.initFun"}))
            << withPayload;
        // Index 2 is A's show. The type -1 stands for the slide from the left, which is why A
        // starts at -2048.
        EXPECT_EQ(HookLog::calls()[2].arg, rt::Value(-1));
        EXPECT_EQ(a->x(), -2048);
        EXPECT_EQ(a->bg_bit, nullptr) << "no snapshot laid under it";
        // The entry is taken off when the return begins, while A is still sliding in.
        EXPECT_TRUE(manager()->history().empty());
        after(600);
        EXPECT_EQ(a->x(), 0);
        EXPECT_EQ(manager()->curUI(), a);
        // The pooled screen keeps its snapshot until it is shown again with another type.
        EXPECT_EQ(b->bg_bit, bShot);
        EXPECT_FALSE(bShot->bitmapData()->disposed());
    }
    // Two passes with one step forward and one step back each give four clicks; the sounds were
    // last cleared in start().
    EXPECT_EQ(sounds->playedNames(), (Names{"click", "click", "click", "click"}));
}

TEST_F(ScreenManagerTest, EmptyHistoryAndUnboundClassesAreRefusedBeforeTheScreenIsTouched) {
    auto root = std::make_shared<rt::Sprite>();
    // The refusal of an unbound class is written to this box, so it is created before any request.
    jorvTools::debug::DebugText::I().create(root);
    auto a = start(A);
    const rt::ClassRef unbound = com::display::ui::base::UISubLevel::staticClass();
    struct Case {
        // The name goes into the failure messages, since the same five checks run for all the
        // cases.
        const char* name;
        std::function<void()> request;
    };
    const Case cases[] = {
        {"prev with an empty history", [] { prev(); }},
        {"next to an unbound class", [&] { send(MyEvent::NEXT_UI, unbound, "x", 1); }},
        {"must to an unbound class", [&] { send(MyEvent::SHOW_MUST_UI, unbound, "x", 1); }},
        {"jump to an unbound class", [&] { send(MyEvent::JUMP_UI, unbound, "x", 1); }},
        {"next without a class", [] { send(MyEvent::NEXT_UI, nullptr, "x", 1); }},
    };
    for (const auto& c : cases) {
        c.request();
        EXPECT_TRUE(HookLog::calls().empty()) << c.name;
        // With A's input switched off before the refusal, no entrance would follow to end the
        // change, and the user would be stuck on a dead screen. The busy flag is checked for the
        // same reason.
        EXPECT_TRUE(inputOn(*a)) << c.name;
        EXPECT_FALSE(manager()->busy()) << c.name;
        EXPECT_TRUE(manager()->history().empty()) << c.name;
        EXPECT_EQ(manager()->curUI(), a) << c.name;
    }
    EXPECT_NE(jorvTools::debug::DebugText::I().textBox()->text().find("没有绑定界面：[class UISubLevel]"),
              std::string::npos);
    EXPECT_TRUE(sounds->playedNames().empty());
    send(MyEvent::NEXT_UI, B, {}, 0);
    EXPECT_EQ(manager()->curUI(), screen(B)) << "the next request works";
}

TEST_F(ScreenManagerTest, TheScreenOnDisplayTakesARequestForItsOwnClassWhereItStands) {
    auto a = start(A);
    send(MyEvent::NEXT_UI, A, "again", 1);
    // A is neither hidden nor shown again, so the requested slide has no effect; the screen just
    // takes the new data and runs initFun.
    EXPECT_EQ(HookLog::names(), (Names{"RecordingScreenA.data", "RecordingScreenA.initFun"}));
    EXPECT_EQ(HookLog::calls()[0].arg, rt::Value("again"));
    // The class is recorded as for any other step forward, although the screen did not change, so
    // one step back now leads from A to A.
    EXPECT_EQ(manager()->history(), std::vector<rt::ClassRef>{A});
    EXPECT_FALSE(manager()->busy());
    EXPECT_TRUE(inputOn(*a));
    EXPECT_EQ(a->x(), 0);
    EXPECT_EQ(a->bg_bit, nullptr);
    EXPECT_EQ(windows->numChildren(), 1);
    EXPECT_EQ(ObjectPool::freeCount(A), 0u) << "no second, skinless instance";
    EXPECT_TRUE(sounds->playedNames().empty());

    HookLog::clear();
    // The entry names the screen on display, so it is taken off the history and initFun alone
    // runs, without data.
    prev();
    EXPECT_EQ(HookLog::names(), Names{"RecordingScreenA.initFun"});
    EXPECT_TRUE(manager()->history().empty());
}

} // namespace
