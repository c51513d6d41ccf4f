/*
 * Constructing the fixture boots the whole facade and runs frames until its first event, so a test
 * begins with an initialised player, an empty event list and an empty trace log. A test then puts
 * a record archive on the scripted server, hands its address to the facade and waits with one of
 * the until-helpers, which run the host's runtime until a condition holds or time runs out. The
 * list of events is the signal they share: the facade's listeners append to it and the completion
 * wait watches it. Tearing down also resets state kept outside the fixture, so the next one starts
 * afresh.
 */
#pragma once
// The facade started on a headless host of a given screen size with the shipped assets, a shell
// screen fitted as the shell fits its game layer (scale min(w/2048, h/1536) capped at 1, centred
// across), a scripted server for record archives, and the trace lines and events it gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/Log.h"
#include "display/Shape.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "engine/TVQQuilletViewMain.h"
#include "engine/asset/BoardAssetLoader.h"
#include "engine/asset/LoadToolResItem.h"
#include "engine/common/EngineGlobals.h"
#include "engine/common/MainWindow.h"
#include "engine/common/SMainWindow.h"
#include "engine/display/ToastTip.h"
#include "engine/filesystem/ZipTextStore.h"
#include "engine/player/RecordPlayer.h"
#include "engine/view/player/PlayBoardView.h"
#include "engine/view/player/ReplayCanvas.h"
#include "host/HeadlessHost.h"
#include "host/StageLayer.h"
#include "net/Net.h"
#include "support/ScriptedServer.h"
#include "support/TempFolders.h"
#include "ui/Skins.h"

namespace replaytest {

using engine::TVQQuilletViewMain;
using engine::view::player::PlayBoardView;

// Painted over the full 2048 x 1536 screen, so a pixel read back in this colour shows the hosting
// screen itself and not something drawn above it.
inline constexpr std::uint32_t HOST_COLOUR = 0x3366AA;

struct ReplayFixture {
    vindrel::test::TempFolders folders;
    rt::host::HeadlessHost host;
    // Must stay declared before layer, whose constructor takes it: members are initialised in
    // order of declaration.
    std::shared_ptr<rt::Stage> stage;
    rt::host::StageLayer layer;
    // The shell's game layer and the screen in it that hosts the replay.
    std::shared_ptr<rt::Sprite> game = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> screen = std::make_shared<rt::Sprite>();
    std::shared_ptr<TVQQuilletViewMain> facade = std::make_shared<TVQQuilletViewMain>();
    vindrel::test::ScriptedServer server;
    // Captures from before the constructor body runs, so it also picks up start-up lines until
    // that body clears it.
    rt::log::Capture log;
    std::vector<std::string> events;
    double shellScale = 1;

    ReplayFixture(int w = 2048, int h = 1536)
        : host(w, h, 50), stage(std::make_shared<rt::Stage>(w, h)), layer(stage) {
        if (const char* assets = std::getenv("VINDREL_ASSETS")) rt::File::setApplicationDirectory(assets);
        host.host().addLayer(&layer);
        // A 2048 x 768 host gives min(1, 0.5, 1) = 0.5 and x = (2048 - 1024) / 2 = 512; a 4096 x
        // 3072 host stays at 1 with x = 1024.
        shellScale = std::min({w / 2048.0, h / 1536.0, 1.0});
        game->setScaleX(shellScale);
        game->setScaleY(shellScale);
        game->setX((w - 2048 * shellScale) / 2);
        screen->graphics().beginFill(HOST_COLOUR);
        screen->graphics().drawRect(0, 0, 2048, 1536);
        screen->graphics().endFill();
        game->addChild(screen);
        stage->addChild(game);
        for (const char* type : {TVQQuilletViewMain::INITCOMPLETE, TVQQuilletViewMain::PLAYCOMPLETE})
            facade->addEventListener(type, [this](rt::Event& e) { events.push_back(e.type()); });
        facade->initapp(stage);
        // Stops at the first event or after 400 frames; comparing the whole list afterwards fails
        // both when nothing came and when something else came too.
        for (int i = 0; i < 400 && events.empty(); ++i) host.runFrames(1);
        EXPECT_EQ(events, std::vector<std::string>{"INITCOMPLETE"});
        events.clear();
        log.clear();
    }
    ~ReplayFixture() {
        // The facade is stopped and released while the stage, layer and host still exist, and the
        // layer is taken off the host before the members are destroyed, since the host was given
        // its bare address.
        facade->stop();
        facade.reset();
        host.host().removeLayer(&layer);
        rt::net::setStallTimeoutMs(30000);
        engine::asset::LoadToolResItem::resetForTests();
        engine::asset::BoardAssetLoader::resetForTests();
        engine::common::EngineGlobals::resetForTests();
        rt::ui::Skins::remove("engine");
    }

    // Serves `text` as a record archive and gives its address.
    std::string serve(const std::string& text, const std::string& name = "/app_Oskendar/record/1.zrk") {
        auto archive = engine::filesystem::ZipTextStore::saveZipText(text, std::nullopt, "1.zrk").value();
        // Built from the byte range and not from a C string, so zero bytes inside the archive are
        // kept.
        server.on(name, vindrel::test::Answer{.body = std::string(archive.begin(), archive.end()),
                                              .contentType = "application/octet-stream"});
        return server.url(name);
    }
    bool runUntil(const std::function<bool()>& pred, double ms = 20000) {
        return host.runtime().runUntil(pred, ms);
    }
    // Either event type satisfies this. Clear events before waiting for a second completion, or
    // the condition already holds.
    bool untilComplete() {
        return runUntil([&] { return !events.empty(); });
    }
    // Null while the main window has no child "ppc" or that child is of another type, which is why
    // untilPlaying() looks it up again at every check.
    std::shared_ptr<PlayBoardView> view() const {
        return std::dynamic_pointer_cast<PlayBoardView>(engine::common::MainWindow::instance()->getChildByName("ppc"));
    }
    bool untilPlaying() {
        return runUntil([&] {
            auto v = view();
            return v && v->recordPlayer() && v->recordPlayer()->playing();
        });
    }
    std::vector<std::string> traces() const {
        std::vector<std::string> out;
        // rfind with position 0 is a starts-with test, so a line that has the prefix further in is
        // kept.
        for (const auto& l : log.lines(rt::LogLevel::Trace))
            if (l.rfind("解析：", 0) != 0) out.push_back(l);
        return out;
    }
    // Takes host pixels, after the shell's scaling: on a 2048 x 768 host the game point (100, 100)
    // is read at (562, 50).
    std::uint32_t screenPixel(int x, int y) { return host.host().frame().getPixel32(x, y); }
};

} // namespace replaytest
