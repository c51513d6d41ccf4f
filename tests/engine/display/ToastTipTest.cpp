// Toasts in turn on TopWindow, on the virtual clock.
#include <gtest/gtest.h>

#include "display/BitmapData.h"
#include "engine/common/TopWindow.h"
#include "engine/display/ToastTip.h"
#include "runtime/Runtime.h"
#include "tween/Tween.h"

using engine::common::TopWindow;
using engine::display::ToastTip;

namespace {

// Drives ToastTip's queue on a virtual clock and compares what is on screen at chosen times.
// ToastTip is used through static calls, so the fixture initializes it on TopWindow, then resets
// both and kills the remaining tweens so that nothing runs on into the next test. The last test
// works without the fixture, to cover calls made before initialize().
struct ToastTipTest : ::testing::Test {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 50};
    double now = 0;

    ToastTipTest() { ToastTip::initialize(TopWindow::instance()); }
    ~ToastTipTest() override {
        ToastTip::resetForTests();
        TopWindow::resetForTests();
        rt::tween::Tween::killAll();
    }
    // The text on screen at a time in ms since the test began, or "" when none shows.
    std::string at(double ms) {
        // advance() takes a step while callers give absolute times: at(2900) after at(100)
        // advances by 2800. Times within a test must therefore not go down.
        runtime.advance(ms - now);
        now = ms;
        return ToastTip::layer()->visible() ? ToastTip::textField()->text() : "";
    }
};

TEST_F(ToastTipTest, TextsShowInTurnEachForItsTime) {
    ToastTip::showTip("一");
    // A duration of -1 lasts as long as the default, about 3 s. The changes fall near 3000 and
    // 6000 ms, and the third text, given 1 s, is gone by 7100.
    ToastTip::showTip("二", -1);
    ToastTip::showTip("三", 1);
    EXPECT_EQ(at(100), "一");
    EXPECT_EQ(at(2900), "一");
    EXPECT_EQ(at(3100), "二");
    EXPECT_EQ(at(5900), "二");
    EXPECT_EQ(at(6100), "三");
    EXPECT_EQ(at(7100), "");
    EXPECT_FALSE(ToastTip::isTweening());
}

TEST_F(ToastTipTest, TheTextOnScreenIsNotQueuedAgainButAWaitingOneIs) {
    ToastTip::showTip("a");
    ToastTip::showTip("a");
    EXPECT_EQ(ToastTip::queued(), 0u);
    ToastTip::showTip("b");
    ToastTip::showTip("b");
    // Both waiting copies of "b" get their own 3 s, so "b" is still there at 6100 and the screen
    // is empty at 9100.
    EXPECT_EQ(ToastTip::queued(), 2u);
    EXPECT_EQ(at(3100), "b");
    EXPECT_EQ(at(6100), "b");
    EXPECT_EQ(at(9100), "");
}

TEST_F(ToastTipTest, TheBoxFitsTheTextInTheMiddleOfTheDesign) {
    ToastTip::showTip("网络超时");
    auto layer = ToastTip::layer();
    auto box = ToastTip::bgSprite();
    auto text = ToastTip::textField();
    const double tw = text->textWidth(), th = text->textHeight();
    ASSERT_GT(tw, 0);
    auto bounds = box->graphics().bounds(false);
    EXPECT_NEAR(bounds.w, tw + 20, 0.01);
    EXPECT_NEAR(bounds.h, 2 * th, 0.01);
    EXPECT_NEAR(box->x() + bounds.w / 2, 1024, 0.01);
    // The box is 2 * th high and starts at -th / 2, which leaves half a text height above and
    // below a text placed at y 0.
    EXPECT_NEAR(box->y(), -th / 2, 0.01);
    EXPECT_DOUBLE_EQ(layer->y(), 768);
    EXPECT_FALSE(layer->mouseEnabled());
    EXPECT_FALSE(layer->mouseChildren());
    EXPECT_EQ(layer->parentPtr(), TopWindow::instance().get());
    EXPECT_EQ(text->textColor(), 0xFFFFFFu);
}

TEST_F(ToastTipTest, ALightToastTurnsTheVisibleBoxWhiteButNotItsText) {
    ToastTip::showTip("dark");
    ToastTip::showTip("light", 3, false);
    EXPECT_EQ(at(100), "dark");
    // The box on screen is white (at alpha 0.5) at once.
    rt::BitmapData picture(40, 40, true, 0);
    picture.draw(*ToastTip::bgSprite());
    EXPECT_EQ(picture.getPixel32(20, 20) & 0xFFFFFF, 0xFFFFFFu);
    // The top 8 bits are the alpha: half of 255 is about 128, give or take rounding.
    EXPECT_NEAR(double(picture.getPixel32(20, 20) >> 24), 128, 2);
    EXPECT_EQ(ToastTip::textField()->textColor(), 0xFFFFFFu) << "the visible text keeps its colour";
    EXPECT_EQ(at(3100), "light");
    EXPECT_EQ(ToastTip::textField()->textColor(), 0x000000u);
}

TEST(ToastTipBeforeInitialize, ShowsNothingAndDoesNotCrash) {
    // An earlier test in the same process may have initialized ToastTip, so the state before
    // initialize() is restored first.
    ToastTip::resetForTests();
    ToastTip::showTip("x");
    EXPECT_FALSE(ToastTip::layer());
    EXPECT_EQ(ToastTip::queued(), 0u);
}

} // namespace
