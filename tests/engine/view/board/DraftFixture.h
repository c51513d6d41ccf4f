/*
 * Builds a working board for each test and takes it down again, with the steps needed to drive it.
 * A test draws with stroke(), starts a board action, answers its prompts through alerts and runs
 * frames until untilIdle() returns. Results are then read from the panel's counters, the alert
 * texts and the draft files. Windows, toasts, sounds and globals are shared by the whole process,
 * so SetUp() and TearDown() must stay in step.
 */
#pragma once
// What the draft and upload tests share: a real board on a GPU stage with a panel of theme 21 and
// parent 125, the scripted native alert, the engine's windows and toasts, a scripted server that
// the network monitor and the uploads reach, the recording sound backend and a pinned clock.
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
#include "engine/common/EngineGlobals.h"
#include "engine/common/MainWindow.h"
#include "engine/common/TopWindow.h"
#include "engine/display/ToastTip.h"
#include "engine/media/EffectSoundPlayer.h"
#include "engine/net/NetMonitor.h"
#include "engine/view/board/DrawBoard.h"
#include "engine/view/board/IBoardPanel.h"
#include "gpu/Stage.h"
#include "gpu/Texture.h"
#include "media/SoundBackend.h"
#include "support/ShellSkins.h"
#include "time/Clock.h"
#include "time/Date.h"

namespace drafttest {

using engine::view::board::DrawBoard;
using rt::gpu::TouchPhase;

// Counts what the board asks of its panel and does nothing else, so a test can tell which exit was
// taken and how often.
struct DraftPanel : engine::view::board::IBoardPanel {
    int goBacks = 0, deletes = 0, saves = 0, uploads = 0, logins = 0;
    DraftPanel() {
        themeID = "21";
        parentID = "125";
        // The three callbacks capture this, so a copied panel would count into the original. The
        // fixture shares one by pointer.
        saveFun = [this] { ++saves; };
        uploadFun = [this] { ++uploads; };
        loginFun = [this] { ++logins; };
    }
    void goBack() override { ++goBacks; }
    void deleteDraft() override { ++deletes; }
};

struct DraftFixture : enginetest::LoaderTest {
    static constexpr const char* PHP = "/app_Oskendar/handscroll.php";

    jorvtest::TzGuard tz{"UTC"};
    rt::AlertLayer alerts{runtime};
    // The windows live on this stage, while the board and its touches belong to gpuStage.
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(2048, 1536);
    std::shared_ptr<rt::gpu::Stage> gpuStage = std::make_shared<rt::gpu::Stage>(2048, 1536);
    std::shared_ptr<DraftPanel> panel = std::make_shared<DraftPanel>();
    std::shared_ptr<DrawBoard> board;
    std::shared_ptr<rt::RecordingSoundBackend> sound;

    void SetUp() override {
        LoaderTest::SetUp();
        // A static member, so it would otherwise carry over from the previous test.
        engine::view::board::IBoardPanel::drawjinbiNum = 0;
        // The reset comes before the address is set, so that it cannot undo it.
        engine::common::EngineGlobals::resetForTests();
        engine::common::EngineGlobals::serverRoot = server.url("/");
        rt::NativeAlert::install(&alerts);
        stage->addChild(engine::common::MainWindow::instance());
        stage->addChild(engine::common::TopWindow::instance());
        engine::display::ToastTip::initialize(engine::common::TopWindow::instance());
        enginetest::writeFile(folders.application + "/musics/ok.mp3", shelltest::silentWav(50));
        sound = rt::SoundMixer::record();
        server.on("/probe", vindrel::test::Answer{.body = "ok"});
        // The month counts from 0, so this is 11 January 2015, 10:00, and a first draft is saved
        // as 20150111100000.
        setWall(2015, 0, 11, 10, 0, 0);
        board = std::make_shared<DrawBoard>(2048, 1536, 6);
        board->drawpanel = panel;
        gpuStage->addChild(board);
    }
    void TearDown() override {
        // The board goes before the windows, because its busy overlay may still hang in TopWindow.
        if (board) board->release();
        board.reset();
        engine::net::NetMonitor::release();
        stage->removeChildren();
        engine::display::ToastTip::resetForTests();
        engine::common::TopWindow::resetForTests();
        engine::common::MainWindow::resetForTests();
        engine::media::EffectSoundPlayer::resetForTests();
        rt::SoundMixer::shutdown();
        // The alert layer is a member and dies with the fixture, so the global pointer to it is
        // cleared first.
        rt::NativeAlert::install(nullptr);
        engine::common::EngineGlobals::resetForTests();
        LoaderTest::TearDown();
    }

    void setWall(int year, int month, int day, int h, int m, int s) { setWallClock(year, month, day, h, m, s); }
    // The network monitor, probed against the scripted server.
    void network() {
        // SetUp() does not start the monitor. A test that skips this call runs without a network.
        engine::net::NetMonitor::initialize({}, server.url("/probe"));
        engine::net::NetMonitor::instance()->start();
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(runUntil([] { return engine::net::NetMonitor::instance()->available(); }));
    }
    void stroke(double y = 400) { strokeOn(*gpuStage, *board, y); }
    std::vector<std::string> alertTexts() const { return alertLines(alerts); }
    // Runs frames until the board's work has ended (the alert that ends it is then up).
    bool untilIdle(double ms = 20000) {
        // Returns at once if the work has not begun yet, so wait for busy() to become true first.
        // A false result means that the time ran out.
        return runUntil([&] { return !board->busy(); }, ms);
    }
    // Pictures and archives lie under the documents folder, the index under the storage folder.
    std::string draftPath(const std::string& name) const { return draftFile(folders, name); }
    std::string indexPath() const { return indexFile(folders); }
};

} // namespace drafttest
