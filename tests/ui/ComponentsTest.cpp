/*
 * Drives the ui components and the services behind Framework on a 2048 x 1536 stage. Touches,
 * mouse moves and typed text are injected into the stage, and timers, tips and loads make progress
 * when a test advances or runs the runtime, which lets the tests check what has happened by a
 * given moment. The services are reached through static accessors and can carry state from one
 * test to the next. For that reason tests clear a service, or note its present count, before they
 * rely on what it holds.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "UiTestUtil.h"
#include "core/Log.h"
#include "display/Stage.h"
#include "runtime/Runtime.h"
#include "support/ScriptedServer.h"
#include "ui/Button.h"
#include "ui/Dialog.h"
#include "ui/Framework.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Log.h"
#include "ui/ResourceCache.h"
#include "ui/ResourceLoader.h"
#include "ui/TimerManager.h"
#include "ui/TipManager.h"

using namespace rt;
using namespace rt::ui;

namespace {

class ComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Skins::clear();
        ASSERT_TRUE(uitest::loadLib());
        // Every test has a new stage, and the dialog layer has to be attached to this one.
        Framework::init(stage);
    }
    void TearDown() override {
        // Dialogs and tips are closed here, while the fixture's stage and runtime still exist.
        Framework::dialog()->closeAll();
        Framework::tip()->closeToolTip();
        Skins::clear();
    }
    // One touch point goes down and up at the same spot with no frame run in between, so what a
    // click causes must happen within these calls.
    void click(double x, double y) {
        stage->injectTouch(0, TouchPhase::Down, x, y);
        stage->injectTouch(0, TouchPhase::Up, x, y);
    }
    Runtime runtime;
    // Declared after runtime, so it is constructed later and released earlier.
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(2048, 1536);
};

TEST_F(ComponentsTest, ImagesShowPicturesByResourceNameAndStretchToASetSize) {
    auto image = std::make_shared<Image>("png.lib.red");
    EXPECT_EQ(image->bitmapData(), Skins::resource("png.lib.red"));
    EXPECT_EQ(image->width(), 4);
    EXPECT_EQ(image->height(), 4);
    // The picture is 4 x 4, so this stretches it 10 times across and twice down. The bounds are
    // taken in the image's own coordinates, to show that the stretch is visible there as well.
    image->setSize(40, 8);
    EXPECT_EQ(image->width(), 40);
    EXPECT_DOUBLE_EQ(image->getBounds(image.get()).width, 40);
    EXPECT_DOUBLE_EQ(image->getBounds(image.get()).height, 8);

    // The log is shared, so an older line with this name could satisfy the check below.
    Framework::log()->clear();
    auto none = std::make_shared<Image>("png.lib.nothing");
    EXPECT_EQ(none->bitmapData(), nullptr);
    EXPECT_EQ(none->width(), 0);
    EXPECT_EQ(none->height(), 0);
    EXPECT_TRUE(Framework::log()->contains("png.lib.nothing"));
}

TEST_F(ComponentsTest, ADialogShowsOnItsLayerAndClosesWithItsReason) {
    EXPECT_EQ(Framework::dialog()->stage(), stage);
    auto dialog = std::make_shared<Dialog>();
    dialog->addChild(std::make_shared<Image>("png.lib.red"))->setName("bg");
    auto close = std::make_shared<Button>("png.lib.red");
    close->setStateNum(1);
    // No click handler is set on the button: the dialog itself reacts to the click, and the reason
    // it reports equals this name.
    close->setName("close");
    close->setSize(100, 100);
    dialog->addChild(close);
    std::vector<std::string> reasons;
    dialog->setCloseHandler([&](const std::string& reason) { reasons.push_back(reason); });

    dialog->show();
    EXPECT_EQ(dialog->parentPtr(), Framework::dialog().get());
    EXPECT_TRUE(dialog->isOpen());
    // In the middle of the stage.
    EXPECT_EQ(dialog->x(), (2048 - 100) / 2);
    // The dialog has no size of its own set; its 100 x 100 button is the largest child and decides
    // it. That puts the dialog at (974, 718).
    EXPECT_EQ(dialog->y(), (1536 - 100) / 2);

    click(dialog->x() + 50, dialog->y() + 50);
    EXPECT_EQ(reasons, std::vector<std::string>{"close"});
    EXPECT_FALSE(dialog->isOpen());

    // A modal dialog lies over a cover that takes the touches beside it.
    dialog->popup();
    auto cover = Framework::dialog()->cover();
    EXPECT_TRUE(cover->visible());
    // The cover lies directly under the dialog; anything between the two could still be touched
    // beside the dialog.
    EXPECT_EQ(Framework::dialog()->getChildIndex(cover) + 1, Framework::dialog()->getChildIndex(dialog));
    // (10, 10) is well outside the centred dialog, so without the cover this touch would reach
    // what lies below.
    EXPECT_EQ(stage->hitTarget(10, 10), cover);
    // A reason chosen by the caller reaches the handler unchanged.
    dialog->close("cleanEmojiDialog");
    EXPECT_EQ(reasons, (std::vector<std::string>{"close", "cleanEmojiDialog"}));
    EXPECT_FALSE(cover->visible());

    // Closing a dialog its owner put somewhere else.
    auto holder = std::make_shared<Sprite>();
    holder->addChild(dialog);
    // The dialog has left the dialog layer, so close has to remove it from the parent it has now,
    // and it still calls the handler, for the third time.
    dialog->close(Dialog::CLOSE);
    EXPECT_EQ(holder->numChildren(), 0);
    EXPECT_EQ(reasons.size(), 3u);
}

TEST_F(ComponentsTest, ButtonsFollowThePointerAndCallTheirHandler) {
    auto button = std::make_shared<Button>("png.lib.red", "好");
    button->setStateNum(2); // the 4-pixel-high picture: two bands of 2
    // The height is the larger of one band and the label, so text taller than 2 pixels sets it.
    EXPECT_EQ(button->height(), std::max(2.0, button->labelField()->height()));
    stage->addChild(button);
    int clicks = 0;
    button->setClickHandler([&] { ++clicks; });
    stage->injectTouch(0, TouchPhase::Down, 1, 1);
    EXPECT_EQ(button->state(), Button::DOWN);
    stage->injectTouch(0, TouchPhase::Up, 1, 1);
    EXPECT_NE(button->state(), Button::DOWN);
    EXPECT_EQ(clicks, 1);
    // As a toggle, the button stays DOWN after the release while it is selected, unlike after the
    // plain click above.
    button->setToggle(true);
    click(1, 1);
    EXPECT_TRUE(button->selected());
    EXPECT_EQ(button->state(), Button::DOWN);
    EXPECT_EQ(stage->hitTarget(1, 1), button); // never its picture or label
}

TEST_F(ComponentsTest, LabelsFitTheirTextUnlessSizedAndInputsTakeTyping) {
    auto label = std::make_shared<Label>("评 论");
    label->setFontSize(40);
    double w = label->width();
    EXPECT_GT(w, 40);
    label->setText("评 论 评 论");
    EXPECT_GT(label->width(), w);
    // From here the width no longer follows the text. The inner field gets the same 300, which
    // gives the centring a box to work in.
    label->setWidth(300);
    label->setAlign("center");
    EXPECT_EQ(label->width(), 300);
    EXPECT_EQ(label->textField()->boxWidth(), 300);
    stage->addChild(label);
    EXPECT_EQ(stage->hitTarget(150, 10), label->textField());
    // Switching the label off must take its inner text field out of hit testing too, so the point
    // falls through to the stage.
    label->setMouseEnabled(false);
    EXPECT_EQ(stage->hitTarget(150, 10), stage);
    stage->removeChild(label);

    auto input = std::make_shared<TextInput>();
    input->setMaxChars(3);
    input->setSize(400, 60);
    stage->addChild(input);
    // injectText names no target, so the input has to hold the focus before text is typed.
    input->focus();
    stage->injectText("abcd");
    EXPECT_EQ(input->text(), "abc");
}

TEST_F(ComponentsTest, TimersRunOnTheFrameClock) {
    auto& timer = Framework::timer();
    // Timers left in the shared service would add calls and spoil the count at the end.
    timer.clearAll();
    runtime.setFrameRate(50); // 20 ms frames
    std::vector<std::string> log;
    timer.doOnce(500, [&] { log.push_back("once@" + std::to_string(getTimer())); });
    timer.doLoop(200, [&] { log.push_back("loop@" + std::to_string(getTimer())); });
    timer.doFrameOnce(3, [&] { log.push_back("frames@" + std::to_string(runtime.frameCount())); });
    runtime.advance(490);
    // The third frame comes at 60 ms, ahead of the first loop turn at 200. The 500 ms timer is not
    // yet due at 490.
    EXPECT_EQ(log, (std::vector<std::string>{"frames@3", "loop@200", "loop@400"}));
    // Frames now fall at 510, 530, ...: what falls due comes on the first frame after; a loop keeps
    // its own period (due at 800, not 810).
    runtime.advance(330);
    // The clock now stands at 820. The turn due at 600 ran at 610, the first frame after it.
    EXPECT_EQ(log, (std::vector<std::string>{"frames@3", "loop@200", "loop@400", "once@510", "loop@610", "loop@810"}));

    // The same key replaces; an owner that is gone ends its timers silently.
    timer.clearAll();
    int a = 0, b = 0, c = 0;
    int key = 0;
    timer.doOnce(100, [&] { ++a; }, TimerKey(&key, "w"));
    // Same address and same name as the line before, so this timer takes the place of the first
    // and a stays 0.
    timer.doOnce(100, [&] { ++b; }, TimerKey(&key, "w"));
    {
        auto owner = std::make_shared<Sprite>();
        // The key is made from the object, which dies at the closing brace. If the loop lived on,
        // it would run about ten times in the 200 ms below.
        timer.doLoop(20, [&] { ++c; }, TimerKey(owner.get()));
    }
    runtime.advance(200);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(timer.count(), 0u);
}

TEST_F(ComponentsTest, ToolTipsAppearAfterTheirDelayAndGoWithThePointer) {
    auto tip = Framework::tip();
    tip->setDelay(300);
    auto c = std::make_shared<Image>("png.lib.red");
    c->setSize(100, 100);
    c->setToolTip("返回");
    c->setX(500);
    stage->addChild(c);
    stage->injectMouseMove(550, 50);
    // 200 ms is short of the 300 ms delay; the next 150 bring the total to 350.
    runtime.advance(200);
    EXPECT_FALSE(tip->showing());
    runtime.advance(150);
    ASSERT_TRUE(tip->showing());
    EXPECT_EQ(tip->text(), "返回");
    EXPECT_GT(tip->label()->x(), 550); // beside the pointer
    // The image covers x from 500 to 600, so 50 is off it. The tip must go within this call, as no
    // frame runs before the check.
    stage->injectMouseMove(50, 50);
    EXPECT_FALSE(tip->showing());
    // Longer than the delay, so a tip still waiting would have appeared by now.
    runtime.advance(500);
    EXPECT_FALSE(tip->showing());
}

TEST_F(ComponentsTest, TheResourceLoaderReportsProgressAndGoesOnPastFailures) {
    // SetUp has already loaded lib; emptying the registry makes the later Skins::get prove that
    // the loader put it back.
    Skins::clear();
    std::vector<double> progress;
    int done = 0;
    auto& loader = Framework::loader();
    // The loader keeps its errors between loads, so the test counts from here.
    std::size_t errorsBefore = loader.errors().size();
    loader.loadAssets({uitest::fixture("lib.skin.json"), uitest::fixture("pics/blue.png"), uitest::fixture("none.skin.json")},
                      [&] { ++done; }, [&](double f) { progress.push_back(f); });
    EXPECT_EQ(done, 0); // nothing from inside the call
    runtime.advance(100);
    EXPECT_EQ(done, 1);
    // One report for each of the three files, the missing one included; otherwise the fraction
    // would never reach 1.
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_DOUBLE_EQ(progress.back(), 1);
    EXPECT_TRUE(Skins::get("lib"));
    EXPECT_TRUE(Framework::cache().get(uitest::fixture("pics/blue.png")));
    ASSERT_EQ(loader.errors().size(), errorsBefore + 1);
    EXPECT_NE(loader.errors().back().find("none.skin.json"), std::string::npos);
    ASSERT_EQ(loader.results().size(), 3u);
    // Results stand in the order of the request, so index 2 is the missing file.
    EXPECT_FALSE(loader.results()[2].ok());
}

TEST_F(ComponentsTest, PicturesByAddressAreLoadedOnceAndCached) {
    std::ifstream in(uitest::fixture("pics/blue.png"), std::ios::binary);
    std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    vindrel::test::ScriptedServer server;
    server.on("/a.png", {200, png, "image/png"});
    server.on("/bad.png", {200, "not a picture", "image/png"});
    std::string url = server.url("/a.png");

    auto& cache = Framework::cache();
    // An entry left under this address would be answered without asking the server.
    cache.remove(url);
    std::shared_ptr<BitmapData> first, second;
    cache.load(url, [&](const std::shared_ptr<BitmapData>& p) { first = p; });
    // The first load is still under way, so this one and the image below have to join it; the
    // request count of 1 depends on that.
    cache.load(url, [&](const std::shared_ptr<BitmapData>& p) { second = p; });
    auto image = std::make_shared<Image>(url);
    int completes = 0;
    // Attaching the listener after construction is early enough, because the picture arrives while
    // the runtime runs.
    image->addEventListener(Event::COMPLETE, Listener([&](Event&) { ++completes; }));
    ASSERT_TRUE(runtime.runUntil([&] { return first && second && completes; }, 5000));
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->width(), 2);
    EXPECT_EQ(image->bitmapData(), first);
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(cache.get(url), first);

    // From the cache: later, not from inside load.
    std::shared_ptr<BitmapData> third;
    cache.load(url, [&](const std::shared_ptr<BitmapData>& p) { third = p; });
    EXPECT_EQ(third, nullptr);
    runtime.runFrame();
    EXPECT_EQ(third, first);
    EXPECT_EQ(server.requestCount(), 1u);

    // A broken picture: the error, nothing cached.
    std::string error;
    // Status and content type are both in order here, so the error has to come from decoding the
    // body.
    cache.load(server.url("/bad.png"), {}, [&](const std::string& e) { error = e; });
    ASSERT_TRUE(runtime.runUntil([&] { return !error.empty(); }, 5000));
    EXPECT_FALSE(cache.has(server.url("/bad.png")));
}

} // namespace
