// A screen's entrance by show type, its input switches, its snapshot and its back buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "com/display/ui/base/UISubLevel.h"
#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/MouseEvent.h"
#include "support/shell/ShellStage.h"

using com::display::ui::base::UISubLevel;
using com::event::MyEvent;
using com::event::MyEventDispatcher;

namespace {

// Puts a newly built screen on the stage before each test body runs. GoogleTest constructs the
// fixture again for every test, so a position, snapshot or destory call from one test does not
// reach the next. The event dispatcher is reached through I() instead, which is why the tests that
// listen on it take their listener off again.
struct UISubLevelTest : shelltest::ShellStage {
    std::shared_ptr<UISubLevel> screen = rt::ui::build<UISubLevel>("test_screen");
    UISubLevelTest() { stage->addChild(screen); }
};

TEST_F(UISubLevelTest, EntranceByShowType) {
    struct Case {
        int showType;
        double startX, startAlpha; // right after show
        double endMs;              // when the entrance ends (0: at once)
        double midMs, midX, midAlpha;
    };
    // Circular ease-out at half time: 1 - sqrt(1 - 0.5^2)... i.e. sqrt(0.75) of the way.
    const double halfway = std::sqrt(0.75);
    // With halfway about 0.866, type 1 has covered that share of 2048 after 300 ms and stands at
    // about 274; type -1 mirrors it. Type 2 leaves x at 0 and fades, so its alpha is 0.866 after
    // 500 ms. Types 0 and 7 have no motion, which endMs 0 marks.
    const Case cases[] = {
        {1, 2048, 0.5, 600, 300, 2048 * (1 - halfway), 0.5},
        {-1, -2048, 0.5, 600, 300, -2048 * (1 - halfway), 0.5},
        {2, 0, 0, 1000, 500, 0, halfway},
        {0, 0, 0.5, 0, 0, 0, 0.5},
        {7, 0, 0.5, 0, 0, 0, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.showType);
        // Starts away from the expected results: x 300 shows that show really sets the position,
        // and alpha 0.5 shows which types leave the alpha alone.
        screen->setX(300);
        screen->setAlpha(0.5);
        screen->hide();
        int calls = 0;
        bool inputAtCall = false;
        elapsed = 0;
        screen->show(c.showType, [&] {
            // The input switches are sampled inside the callback, because a check after show could
            // not tell whether they came on before or after it.
            ++calls;
            inputAtCall = screen->mouseEnabled() && screen->mouseChildren();
        });
        // Without a motion the callback runs inside show itself. The step to 1000 ms then proves
        // that no later frame calls it a second time.
        if (c.endMs == 0) {
            EXPECT_EQ(calls, 1) << "called before show returns";
            EXPECT_TRUE(inputAtCall);
            EXPECT_EQ(screen->x(), 0);
            EXPECT_EQ(screen->alpha(), 0.5);
            at(1000);
            EXPECT_EQ(calls, 1);
            continue;
        }
        EXPECT_EQ(screen->x(), c.startX);
        EXPECT_EQ(screen->alpha(), c.startAlpha);
        EXPECT_EQ(calls, 0);
        at(c.midMs);
        EXPECT_NEAR(screen->x(), c.midX, 1);
        EXPECT_NEAR(screen->alpha(), c.midAlpha, 0.01);
        EXPECT_FALSE(screen->mouseEnabled()) << "input stays off during the motion";
        // Checking 20 ms before the end and again at the end pins the duration: type 1 must still
        // be silent at 580 ms and have called by 600 ms.
        at(c.endMs - 20);
        EXPECT_EQ(calls, 0);
        at(c.endMs);
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(inputAtCall) << "input comes on before the callback";
        EXPECT_EQ(screen->x(), 0);
        EXPECT_EQ(screen->alpha(), c.showType == 2 ? 1 : 0.5);
        at(c.endMs + 1000);
        EXPECT_EQ(calls, 1) << "called once";
    }
}

TEST_F(UISubLevelTest, HideSwitchesInputOffAndLeavesTheScreenWhereItIs) {
    screen->setX(300);
    screen->hide();
    EXPECT_FALSE(screen->mouseEnabled());
    EXPECT_FALSE(screen->mouseChildren());
    EXPECT_EQ(screen->x(), 300);
    screen->doHide(1);
    EXPECT_EQ(screen->x(), 300);
    EXPECT_EQ(screen->parent(), stage);
}

TEST_F(UISubLevelTest, RemoveBitmapFreesTheSnapshotAndDoesNothingWithoutOne) {
    // The screen may already have children from its skin, so the test compares with this count and
    // not with zero.
    const int children = screen->numChildren();
    screen->removeBitmap();
    EXPECT_EQ(screen->numChildren(), children);
    EXPECT_EQ(screen->bg_bit, nullptr);

    auto pixels = std::make_shared<rt::BitmapData>(2048, 1536, true, 0xFFFFFFFF);
    screen->bg_bit = std::make_shared<rt::Bitmap>(pixels);
    screen->addChildAt(screen->bg_bit, 0);
    // A second owner keeps the bitmap alive after removeBitmap clears the field, so its parent can
    // still be read; pixels does the same for the disposed flag.
    auto snapshot = screen->bg_bit;
    screen->removeBitmap();
    EXPECT_EQ(screen->bg_bit, nullptr);
    EXPECT_EQ(snapshot->parent(), nullptr);
    EXPECT_EQ(screen->numChildren(), children);
    EXPECT_TRUE(pixels->disposed());
}

TEST_F(UISubLevelTest, EachBackButtonSendsOnePrevUiWithoutData) {
    ASSERT_TRUE(screen->back_btn);
    ASSERT_TRUE(screen->backSpace_btn);
    std::vector<rt::Value> sent;
    // The listener is kept in a variable because the same one has to be passed again to remove it.
    rt::Listener hear([&](rt::Event& e) { sent.push_back(static_cast<MyEvent&>(e).data); });
    MyEventDispatcher::I()->addEventListener(MyEvent::PREV_UI, hear);
    host.click(1850, 90);  // back_btn
    host.click(1850, 350); // backSpace_btn
    MyEventDispatcher::I()->removeEventListener(MyEvent::PREV_UI, hear);
    // This must stop the test on a wrong count, since the next lines index both elements.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[0].isUndefined());
    EXPECT_TRUE(sent[1].isUndefined());
}

TEST_F(UISubLevelTest, DestoryDetachesTheBackButtons) {
    int sent = 0;
    rt::Listener hear([&](rt::Event&) { ++sent; });
    MyEventDispatcher::I()->addEventListener(MyEvent::PREV_UI, hear);
    auto button = screen->back_btn;
    screen->destory();
    // The click goes straight to the button, so a count of zero means the handler is gone and not
    // that the pointer missed.
    button->dispatchEvent(rt::MouseEvent(rt::MouseEvent::CLICK));
    MyEventDispatcher::I()->removeEventListener(MyEvent::PREV_UI, hear);
    EXPECT_EQ(sent, 0);
    EXPECT_TRUE(screen->destoryed());
}

} // namespace
