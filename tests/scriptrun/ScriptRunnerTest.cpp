// Scripts run on a small fixture scene: each command reaches what a user's action would reach, the
// echo reads as a log, checks hold and fail as they should.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

#include "Script.h"
#include "ScriptRunner.h"
#include "device/NativeAlert.h"
#include "display/KeyboardEvent.h"
#include "display/MouseEvent.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "display/TextFieldType.h"
#include "display/TouchEvent.h"
#include "host/Host.h"
#include "render/Png.h"
#include "support/AppHarness.h"

namespace {

using scriptrun::Script;
using scriptrun::ScriptRunner;
using vindrel::test::AppHarness;

// The rectangle is drawn from the sprite's own origin and the sprite is then moved, so x and y
// count from the parent. The name is what tap-name looks for and what the echo prints.
std::shared_ptr<rt::Sprite> box(const std::string& name, double x, double y, double w, double h, std::uint32_t colour) {
    auto s = std::make_shared<rt::Sprite>();
    s->setName(name);
    s->graphics().beginFill(colour);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    s->setX(x);
    s->setY(y);
    return s;
}

// A button in a panel, a status text, an input field, a draggable knob, a two-finger pad and a
// back-key hook; the stage is the design stage.
struct Fixture : app::Scene {
    // The listeners capture a bare `this`, so the fixture must stay at one address while the stage
    // can still send it events. The scene factory below builds it on the heap for the harness.
    explicit Fixture(const std::shared_ptr<rt::Stage>& s) : stage(s) {
        auto panel = box("panel", 100, 100, 600, 400, 0xEEEEEE);
        stage->addChild(panel);
        auto ok = box("okButton", 50, 50, 200, 80, 0x3366CC);
        panel->addChild(ok);
        ok->addEventListener(rt::MouseEvent::CLICK, [this](rt::Event&) { ++clicks; });
        // A hidden button of the same name lies on top: the visible one is the one tapped.
        auto hidden = box("okButton", 50, 50, 200, 80, 0xCC0000);
        hidden->setVisible(false);
        panel->addChild(hidden);

        status->setName("status");
        status->setText("准备好了");
        status->setX(100);
        status->setY(20);
        stage->addChild(status);

        field->setName("field");
        // Makes the field take typed text once a tap has given it the focus.
        field->setType(rt::TextFieldType::INPUT);
        field->setX(100);
        field->setY(600);
        field->setWidth(400);
        field->setHeight(40);
        stage->addChild(field);

        knob = box("knob", 1000, 100, 100, 100, 0x33AA33);
        stage->addChild(knob);
        // Press and release start and end the drag, so the knob's final place shows how far the
        // pointer really moved.
        knob->addEventListener(rt::MouseEvent::MOUSE_DOWN, [this](rt::Event&) { knob->startDrag(); });
        knob->addEventListener(rt::MouseEvent::MOUSE_UP, [this](rt::Event&) { knob->stopDrag(); });

        auto pad = box("pad", 1000, 700, 800, 700, 0xDDDDDD);
        stage->addChild(pad);
        // The cast holds because this listener is registered for touch events alone. Each finger
        // keeps its latest place under its id.
        auto track = [this](rt::Event& e) {
            auto& t = static_cast<rt::TouchEvent&>(e);
            points[t.touchPointID] = {t.stageX, t.stageY};
            if (e.type() == rt::TouchEvent::TOUCH_BEGIN) ++begins;
            // Copied at each finger's move, so within a step the pair can mix a new point with an
            // old one. It is right once both fingers have made their last move, which is when the
            // tests read it.
            if (e.type() == rt::TouchEvent::TOUCH_MOVE && points.size() == 2) lastPair = points;
        };
        for (const char* type : {rt::TouchEvent::TOUCH_BEGIN, rt::TouchEvent::TOUCH_MOVE})
            pad->addEventListener(type, track);

        // Two halves with a gap at the centre of their bounds.
        auto split = std::make_shared<rt::Sprite>();
        split->setName("split");
        // The halves cover 0 to 50 and 250 to 300, so the centre of the bounds, at 150, hits
        // neither.
        split->addChild(box("left", 0, 0, 50, 50, 0x999999));
        split->addChild(box("right", 250, 0, 50, 50, 0x999999));
        split->setX(100);
        split->setY(1300);
        // The listener sits on the parent; a press on either half reaches it by bubbling up.
        split->addEventListener(rt::MouseEvent::CLICK, [this](rt::Event&) { ++splitClicks; });
        stage->addChild(split);

        // Counting on release makes one pressed key count once.
        stage->addEventListener(rt::KeyboardEvent::KEY_UP, [this](rt::Event& e) {
            auto code = static_cast<rt::KeyboardEvent&>(e).keyCode;
            if (code == rt::host::KEY_BACK) ++backs;
            if (code == rt::host::KEY_MENU) ++menus;
        });
    }
    // The name that expect-screen compares with.
    std::string currentScreen() const override { return "Fixture"; }

    double distance() const {
        // The fingers have the ids 0 and 1. at() throws if no pair was recorded, so a gesture that
        // never arrived is not measured as zero.
        auto [a, b] = std::pair{lastPair.at(0), lastPair.at(1)};
        return std::hypot(b.x - a.x, b.y - a.y);
    }
    double angle() const {
        // Degrees of the line from finger 0 to finger 1. A pair 200 apart and turned by 30 differs
        // by about 173.2 in x and 100 in y, which gives 30 back.
        auto [a, b] = std::pair{lastPair.at(0), lastPair.at(1)};
        return std::atan2(b.y - a.y, b.x - a.x) * 180 / M_PI;
    }

    std::shared_ptr<rt::Stage> stage;
    std::shared_ptr<rt::TextField> status = std::make_shared<rt::TextField>();
    std::shared_ptr<rt::TextField> field = std::make_shared<rt::TextField>();
    std::shared_ptr<rt::Sprite> knob;
    std::map<int, rt::Point> points, lastPair;
    int clicks = 0, backs = 0, menus = 0, begins = 0, splitClicks = 0;
};

class ScriptRunnerTest : public ::testing::Test {
protected:
    // The harness takes the scene over as a unique_ptr; the test keeps a plain pointer to look at
    // its counters.
    ScriptRunnerTest()
        : harness({.server = false, .scene = [this](app::SceneContext& c) {
                       auto f = std::make_unique<Fixture>(c.stage);
                       fixture = f.get();
                       return f;
                   }}) {}

    // The two streams are emptied first, so each check sees the output of the latest run alone.
    // The scene and the harness live on, so clicks and frames add up over the runs of one test.
    int run(const std::string& text) {
        out.str("");
        err.str("");
        ScriptRunner runner(harness.driver(), out, err, "fixture.script");
        runner.setFrameCap(cap);
        return runner.run(Script::parse(text));
    }

    // Must stay declared before the harness. Members are initialised in this order, so a pointer
    // set by the scene factory during the harness's construction would otherwise be reset to null.
    Fixture* fixture = nullptr;
    AppHarness harness;
    std::ostringstream out, err;
    // Handed to each new runner. The tests that leave it at -1 run without being cut short.
    long cap = -1;
};

TEST_F(ScriptRunnerTest, TapNameReachesTheVisibleNamedButtonOnceAndEchoesItsPath) {
    ASSERT_EQ(run("tap-name okButton\n"), ScriptRunner::kHeld) << err.str();
    // Once, although two objects have the name: the hidden one on top neither takes the tap nor
    // blocks it.
    EXPECT_EQ(fixture->clicks, 1);
    EXPECT_EQ(out.str(), "1 [frame 0] tap-name okButton -> panel/okButton\n");
    // A tap by coordinates: the button spans (150, 150) to (350, 230).
    ASSERT_EQ(run("tap 200 200\ntap 900 900\n"), ScriptRunner::kHeld);
    // One click from the run before plus one from here; the tap at (900, 900) lands on the bare
    // stage and adds none.
    EXPECT_EQ(fixture->clicks, 2);
    EXPECT_NE(out.str().find("tap 200 200 -> panel/okButton\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("tap 900 900 -> stage\n"), std::string::npos) << out.str();

    // Where the centre of its bounds is a gap, the press goes to a part of it.
    ASSERT_EQ(run("tap-name split\n"), ScriptRunner::kHeld);
    EXPECT_EQ(fixture->splitClicks, 1);
    EXPECT_EQ(out.str(), "1 [frame 0] tap-name split -> split/left\n");

    EXPECT_EQ(run("tap-name okButton\ntap-name nothing\ntap-name okButton\n"), ScriptRunner::kFailed);
    // The failing second line ends the script, so only the first of its two taps on the button
    // counts: 2 + 1.
    EXPECT_EQ(fixture->clicks, 3);
    EXPECT_EQ(err.str(), "fixture.script:2: tap-name nothing: no visible, touchable object is named \"nothing\"\n");
}

TEST_F(ScriptRunnerTest, ExpectTextHoldsAndFailsWithWhatWasShown) {
    // A part of a shown text is enough: the status begins with these characters.
    EXPECT_EQ(run("expect-text 准备\nexpect-no-text 出错\nexpect-screen Fixture\n"), ScriptRunner::kHeld) << err.str();
    EXPECT_EQ(run("wait 100\nexpect-text 出错了\nwait 100\n"), ScriptRunner::kFailed);
    EXPECT_EQ(err.str(), "fixture.script:2: expect-text 出错了: not shown; shown: \"准备好了\"\n");
    // The run stopped at the failure.
    EXPECT_EQ(out.str().find("3 ["), std::string::npos) << out.str();
    // The partial match works against this check too, since the status ends with these characters.
    EXPECT_EQ(run("expect-no-text 好了\n"), ScriptRunner::kFailed);
    EXPECT_EQ(run("expect-screen UIThemeHome\n"), ScriptRunner::kFailed);
    EXPECT_EQ(err.str(), "fixture.script:1: expect-screen UIThemeHome: the current screen is \"Fixture\"\n");
    // A hidden text is not shown.
    fixture->status->setVisible(false);
    EXPECT_EQ(run("expect-no-text 准备好了\n"), ScriptRunner::kHeld);
}

TEST_F(ScriptRunnerTest, WaitAdvancesWholeFramesAndDragMovesTheKnobByTheDistanceAsked) {
    ASSERT_EQ(run("wait 1000\n"), ScriptRunner::kHeld);
    EXPECT_EQ(out.str(), "1 [frame 0] wait 1000 -> frame 60\n");
    ASSERT_EQ(run("drag 1050 150 1350 250 250\n"), ScriptRunner::kHeld) << err.str();
    // The press at (1050, 150) takes the knob at its middle, and the drag covers 300 across and
    // 100 down. From (1000, 100) that leads to (1300, 200), with the grip offset kept.
    EXPECT_NEAR(fixture->knob->x(), 1300, 1e-6);
    EXPECT_NEAR(fixture->knob->y(), 200, 1e-6);
    EXPECT_NE(out.str().find("-> knob"), std::string::npos) << out.str();
    EXPECT_EQ(harness.driver().frame(), 60u + 15u);  // 250 ms at 60 frames a second
}

TEST_F(ScriptRunnerTest, PinchAndTurnReachATwoFingerListenerWithTheirDistanceAndAngle) {
    // The finger distance goes from 100 to 300 in 200 ms around (1400, 1000), so the last pair
    // lies at 1250 and 1550 on one level line.
    ASSERT_EQ(run("pinch 1400 1000 100 300 200\n"), ScriptRunner::kHeld) << err.str();
    EXPECT_EQ(fixture->begins, 2);
    EXPECT_NEAR(fixture->distance(), 300, 1e-6);
    EXPECT_NEAR(fixture->angle(), 0, 1e-6);
    EXPECT_NEAR((fixture->lastPair[0].x + fixture->lastPair[1].x) / 2, 1400, 1e-6);

    // The arguments are the centre, 30 degrees and 200 ms. The command takes no finger distance;
    // the 200 checked below is the one the runner uses by itself.
    ASSERT_EQ(run("turn 1400 1000 30 200\n"), ScriptRunner::kHeld) << err.str();
    // Two fingers from the pinch and two from the turn, as the counter is not reset between runs.
    EXPECT_EQ(fixture->begins, 4);
    EXPECT_NEAR(fixture->angle(), 30, 1e-6);
    EXPECT_NEAR(fixture->distance(), 200, 1e-6);
}

TEST_F(ScriptRunnerTest, KeysTypedTextAndAlertAnswersReachTheirHooks) {
    ASSERT_EQ(run("key back\nkey menu\nkey back\n"), ScriptRunner::kHeld);
    EXPECT_EQ(fixture->backs, 2);
    EXPECT_EQ(fixture->menus, 1);

    // The tap comes first because typing goes to the field with the focus. expect-text then finds
    // the content of an input field like any other text.
    ASSERT_EQ(run("tap-name field\ntype 你好 world\nexpect-text 你好 world\n"), ScriptRunner::kHeld) << err.str();
    EXPECT_EQ(fixture->field->text(), "你好 world");

    EXPECT_EQ(run("alert 0\n"), ScriptRunner::kFailed);
    EXPECT_EQ(err.str(), "fixture.script:1: alert 0: no native alert is open\n");
    // A value that is no button's index, so an answer that never came cannot pass for one.
    int answer = -2;
    rt::NativeAlert::show("", "保存吗？", {"取消", "保存"}, [&](int i) { answer = i; });
    // With two buttons the indices are 0 and 1. The refused answer leaves the alert open, which
    // the next run relies on.
    EXPECT_EQ(run("alert 2\n"), ScriptRunner::kFailed);
    // The alert's message counts as shown text. The wait covers more than one frame of about 16.7
    // ms before the answer is checked.
    ASSERT_EQ(run("expect-text 保存吗？\nalert 1\nwait 20\n"), ScriptRunner::kHeld) << err.str();
    EXPECT_EQ(answer, 1);
    EXPECT_NE(out.str().find("alert 1 -> \"保存\""), std::string::npos) << out.str();
}

TEST_F(ScriptRunnerTest, DumpListsTheNamedObjectsAndShotWritesThePicture) {
    auto png = harness.folders().root + "/shot.png";
    ASSERT_EQ(run("dump\nshot " + png + "\n"), ScriptRunner::kHeld) << err.str();
    std::string dump = out.str();
    // Each level is indented by two spaces, positions count from the parent, and a hidden object
    // is listed with a mark. The line breaks around each text make it match a whole line, so the
    // visible button cannot be mistaken for the hidden one.
    for (const char* line : {"1 [frame 0] dump\nStage (0, 0)\n", "\n  Sprite panel (100, 100)\n",
                             "\n    Sprite okButton (50, 50)\n", "\n    Sprite okButton (50, 50) hidden\n",
                             "\n  TextField status (100, 20) \"准备好了\"\n", "\n  Sprite knob (1000, 100)\n"})
        EXPECT_NE(dump.find(line), std::string::npos) << line << "\nin\n" << dump;
    auto shot = rt::render::readPng(png);
    ASSERT_TRUE(shot.valid());
    // (200, 200) lies inside the button's area on the stage. The hidden red button above it must
    // leave no trace, and the colour comes out fully opaque.
    EXPECT_EQ(shot.getPixel32(200, 200), 0xFF3366CCu);  // the button
}

TEST_F(ScriptRunnerTest, TheFrameCapStopsTheRunAtItsFrame) {
    cap = 30;
    // The wait asks for 60 frames and is cut off at 30. The second tap is not made, and reaching
    // the cap still counts as held, not as failed.
    ASSERT_EQ(run("tap-name okButton\nwait 1000\ntap-name okButton\nwait 400\n"), ScriptRunner::kHeld);
    EXPECT_EQ(harness.driver().frame(), 30u);
    EXPECT_EQ(fixture->clicks, 1);
    EXPECT_EQ(err.str(), "fixture.script:3: the frame cap of 30 frames is reached; this line and the rest did not run\n");
}

TEST_F(ScriptRunnerTest, AMalformedScriptRunsNothing) {
    // The script is parsed as a whole before a command runs, so the bad second line also keeps the
    // good first one from being carried out.
    EXPECT_EQ(run("tap-name okButton\nwait -1\n"), ScriptRunner::kMalformed);
    EXPECT_EQ(fixture->clicks, 0);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "fixture.script:2: MS must not be negative\n");
}

} // namespace
