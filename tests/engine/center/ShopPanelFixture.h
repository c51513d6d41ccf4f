/*
 * Sets up the shop panel on a stage and gives tests the means to drive it by touch and to read its
 * state. A derived fixture first prepares a server and passes its root to start(), then calls
 * open() and waits with built() and pictureIn() before it taps. Taps go through the stage, so hit
 * testing and listeners take part. The globals, the sound mixer and several singletons are shared
 * by the process; start() sets them up and TearDown() resets them.
 */
#pragma once
// The gold exchange panel on a 2048 × 1536 stage over MainWindow, with the engine's skin, a
// recorded sound backend, a recorded board and the toast layer; taps by the stage's touch input.
// The server behind it is the test's business.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../loader/LoaderFixture.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "engine/center/ShopArt.h"
#include "engine/center/ShopItemCell.h"
#include "engine/center/WidgetShopComponent.h"
#include "engine/common/EngineGlobals.h"
#include "engine/common/MainWindow.h"
#include "engine/display/ToastTip.h"
#include "engine/media/EffectSoundPlayer.h"
#include "engine/view/board/DrawBoard.h"
#include "engine/view/data/GouWuTemplete.h"
#include "media/SoundBackend.h"
#include "support/ShellSkins.h"
#include "ui/Skins.h"

namespace shoptest {

using engine::center::ShopArt;
using engine::center::ShopItemCell;
using engine::center::WidgetShopComponent;
using engine::common::EngineGlobals;
using engine::common::MainWindow;
using engine::display::ToastTip;
using engine::view::data::GouWuTemplete;

inline const std::string PHP = "/app_Oskendar/property.php";

// Notes each lock value and still calls the base class, so the board behaves as usual while tests
// check the order, for example true on opening and false on closing.
struct RecordedBoard : engine::view::board::DrawBoard {
    std::vector<bool> calls;
    void setLocked(bool locked) override {
        calls.push_back(locked);
        DrawBoard::setLocked(locked);
    }
};

struct ShopPanelFixture : enginetest::LoaderTest {
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(2048, 1536);
    std::shared_ptr<rt::RecordingSoundBackend> sound;
    std::shared_ptr<WidgetShopComponent> panel = std::make_shared<WidgetShopComponent>();
    std::shared_ptr<RecordedBoard> board = std::make_shared<RecordedBoard>();

    // serverRoot: "http://host:port/".
    void start(const std::string& serverRoot) {
        // The reset must come first, since it would otherwise undo the server root set on the next
        // line.
        EngineGlobals::resetForTests();
        EngineGlobals::serverRoot = serverRoot;
        const char* assets = std::getenv("VINDREL_ASSETS");
        // The null check comes before the string is built, because std::string must not be made
        // from a null pointer.
        ASSERT_TRUE(assets && rt::ui::Skins::load(std::string(assets) + "/engine/engine.skin.json").ok());
        // The content is a silent WAV under an mp3 name; clicks() looks only at the name.
        enginetest::writeFile(folders.application + "/musics/click3.mp3", shelltest::silentWav(50));
        // sound is null until this line, so clicks() and sound->clear() need start() to have run.
        sound = rt::SoundMixer::record();
        stage->addChild(MainWindow::instance());
        ToastTip::initialize(stage);
    }
    void TearDown() override {
        // The panel is released while the stage, the main window and the shared data it was opened
        // with still exist; the base fixture is taken down last.
        panel->release();
        stage->removeChildren();
        MainWindow::resetForTests();
        ToastTip::resetForTests();
        GouWuTemplete::resetForTests();
        engine::media::EffectSoundPlayer::resetForTests();
        rt::SoundMixer::shutdown();
        rt::ui::Skins::remove("engine");
        EngineGlobals::resetForTests();
        LoaderTest::TearDown();
    }

    void open(const std::string& sign = "") {
        panel->openIn(MainWindow::instance(), board, sign);
        runtime.advance(500);
    }
    bool built() {
        // The list stays without sections until a price list has been answered, so this also waits
        // for the network.
        return runUntil([&] { return !panel->list()->sections().empty(); });
    }
    bool pictureIn(const std::string& code) {
        return runUntil([&] {
            // The cell is looked up anew on each pass, because it may not exist yet and an
            // exchange rebuilds the list.
            auto c = panel->cell(code);
            return c && c->visible();
        });
    }
    void tapAt(double x, double y, double drag = 0) {
        stage->injectTouch(0, rt::TouchPhase::Down, x, y);
        // With a drag of 10 the finger goes from y to y + 10 and back, so it lifts where it went
        // down. Only the movement in between tells a drag from a tap.
        if (drag) {
            stage->injectTouch(0, rt::TouchPhase::Move, x, y + drag);
            stage->injectTouch(0, rt::TouchPhase::Move, x, y);
        }
        stage->injectTouch(0, rt::TouchPhase::Up, x, y);
    }
    void tap(const std::shared_ptr<rt::DisplayObject>& d, double drag = 0) {
        ASSERT_TRUE(d);
        auto b = d->getBounds(stage.get());
        tapAt(b.x + b.width / 2, b.y + b.height / 2, drag);
    }
    void tapCell(const std::string& code, double drag = 0) {
        auto c = panel->cell(code);
        ASSERT_TRUE(c);
        ASSERT_TRUE(c->thumb());
        // Aims just inside the thumb's upper left corner and not at the middle of the cell, since
        // a tap on the price label ticks nothing.
        auto b = c->thumb()->getBounds(stage.get());
        tapAt(b.x + 10, b.y + 10, drag);
    }
    std::shared_ptr<rt::DisplayObject> button(const std::string& sign) {
        // The button is found as a sibling of the section's total label, so the section must have
        // been built.
        auto body = panel->totalLabel(sign)->parent();
        return body->getChildByName("btnDuiHuan");
    }
    std::string total(const std::string& sign) { return ShopArt::text(panel->totalLabel(sign))->text(); }
    // The text of the toast on screen; "" when none shows (an empty toast shows as "").
    static std::string toast() { return ToastTip::textField() ? ToastTip::textField()->text() : ""; }
    // Frames until a toast with this text shows.
    bool toasted(const std::string& text) {
        // toast() also gives "" when nothing shows. Without the isTweening() check, waiting for an
        // empty toast would succeed at once.
        return runUntil([&] { return ToastTip::isTweening() && toast() == text; });
    }
    std::size_t clicks() const {
        std::size_t n = 0;
        // The comparison adds 1 for a play of the click file and 0 for another sound.
        for (auto& p : sound->plays()) n += p.file.find("click3.mp3") != std::string::npos;
        return n;
    }
    std::vector<std::string> signs() {
        std::vector<std::string> out;
        for (auto& s : panel->list()->sections()) out.push_back(s->itemSign);
        return out;
    }
};

} // namespace shoptest
