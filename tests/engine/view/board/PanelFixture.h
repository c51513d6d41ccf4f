#pragma once
// What the draw panel tests share: the engine's two windows on their stages, the shipped board
// atlas, a few owned widgets, the scripted native alert, toasts and sounds, a scripted server that
// answers the guest check and the pictures, and a panel of theme 21 and parent 125 named "spc" in
// SMainWindow, with its four exits counted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../../../jorvTools/TzGuard.h"
#include "../../loader/LoaderFixture.h"
#include "DraftHelpers.h"
#include "device/NativeAlert.h"
#include "display/Stage.h"
#include "engine/asset/BoardAssetLoader.h"
#include "engine/asset/LoadToolResItem.h"
#include "engine/common/EngineGlobals.h"
#include "engine/common/MainWindow.h"
#include "engine/common/SMainWindow.h"
#include "engine/common/TopWindow.h"
#include "engine/display/ToastTip.h"
#include "engine/media/EffectSoundPlayer.h"
#include "engine/net/NetMonitor.h"
#include "engine/view/board/DrawBoard.h"
#include "engine/view/board/DrawPanel.h"
#include "engine/view/data/GouWuTemplete.h"
#include "gpu/Stage.h"
#include "gpu/Texture.h"
#include "media/SoundBackend.h"
#include "support/ShellSkins.h"
#include "time/Clock.h"
#include "time/Date.h"

namespace paneltest {

using engine::view::board::DrawBoard;
using engine::view::board::DrawPanel;
using rt::gpu::TouchPhase;
using vindrel::test::Answer;
using namespace drafttest;

inline std::string shippedAssets() {
    const char* a = std::getenv("VINDREL_ASSETS");
    return a && *a ? a : "assets";
}

struct PanelFixture : enginetest::LoaderTest {
    static constexpr const char* PHP = "/app_Oskendar/handscroll.php";

    jorvtest::TzGuard tz{"UTC"};
    rt::AlertLayer alerts{runtime};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(2048, 1536);
    std::shared_ptr<rt::gpu::Stage> gpuStage = std::make_shared<rt::gpu::Stage>(2048, 1536);
    std::shared_ptr<rt::RecordingSoundBackend> sound;
    std::shared_ptr<DrawPanel> panel;
    int backs = 0, saves = 0, uploads = 0, logins = 0;

    void SetUp() override {
        LoaderTest::SetUp();
        engine::common::EngineGlobals::resetForTests();
        engine::common::EngineGlobals::serverRoot = server.url("/");
        rt::NativeAlert::install(&alerts);
        for (const char* s : {"click2.mp3", "click3.mp3", "ok.mp3"})
            enginetest::writeFile(folders.application + "/musics/" + s, shelltest::silentWav(50));
        sound = rt::SoundMixer::record();
        engine::asset::BoardAssetLoader::assetManager = std::make_shared<rt::gpu::AssetManager>();
        std::string error;
        ASSERT_TRUE(engine::asset::BoardAssetLoader::assetManager->loadFolder(
            shippedAssets() + "/QuilletBoardUI", engine::asset::BoardAssetLoader::ATLAS, &error))
            << error;
        engine::asset::LoadToolResItem::resetForTests();
        engine::view::data::GouWuTemplete::resetForTests();
        stage->addChild(engine::common::MainWindow::instance());
        stage->addChild(engine::common::TopWindow::instance());
        gpuStage->addChild(engine::common::SMainWindow::instance());
        engine::display::ToastTip::initialize(engine::common::TopWindow::instance());
        server.on("/probe", Answer{.body = "ok"});
        server.onAct(PHP, "guest_check", Answer{.body = R"({"ok":1})"});
        server.on("/app_Oskendar/property.php", Answer{.body = R"({"ok":0})"});
    }
    void TearDown() override {
        if (panel) panel->release();
        panel.reset();
        engine::net::NetMonitor::release();
        stage->removeChildren();
        gpuStage->removeChildren();
        engine::display::ToastTip::resetForTests();
        engine::common::TopWindow::resetForTests();
        engine::common::MainWindow::resetForTests();
        engine::common::SMainWindow::resetForTests();
        engine::view::data::GouWuTemplete::resetForTests();
        engine::asset::LoadToolResItem::resetForTests();
        engine::asset::BoardAssetLoader::resetForTests();
        engine::media::EffectSoundPlayer::resetForTests();
        rt::SoundMixer::shutdown();
        rt::NativeAlert::install(nullptr);
        engine::common::EngineGlobals::resetForTests();
        LoaderTest::TearDown();
    }

    // The panel as the facade opens it: ids and exits first, then added to SMainWindow.
    void open(const std::string& theme = "21", const std::string& parent = "125") {
        panel = std::make_shared<DrawPanel>();
        panel->themeID = theme;
        panel->parentID = parent;
        panel->backfun = [this] { ++backs; };
        panel->saveFun = [this] { ++saves; };
        panel->uploadFun = [this] { ++uploads; };
        panel->loginFun = [this] { ++logins; };
        engine::common::SMainWindow::switchTo(panel);
    }
    void setWall(int year, int month, int day, int h, int m, int s) { setWallClock(year, month, day, h, m, s); }
    void stroke(double y = 400) { strokeOn(*gpuStage, *panel->drawboard, y); }
    void tap(double x, double y) {
        gpuStage->touch(0, TouchPhase::Began, x, y);
        gpuStage->touch(0, TouchPhase::Ended, x, y);
    }
    void tapOn(const rt::gpu::DisplayObjectPtr& d) {
        ASSERT_TRUE(d);
        auto b = d->getBounds(nullptr);
        tap(b.x + b.w / 2, b.y + b.h / 2);
    }
    std::vector<std::string> alertTexts() const { return alertLines(alerts); }
    std::string draftPath(const std::string& name) const { return draftFile(folders, name); }
    std::string indexPath() const { return indexFile(folders); }
    static void writeText(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
};

} // namespace paneltest
