// The bridge to the drawing engine, against a scripted engine: what it drops before the engine is
// ready, the calls it makes once it is, and what each engine report does to the shell.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "com/LocalFile.h"
#include "com/display/ui/pcenter/PersonalCenter.h"
#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "com/event/vo/ShowUIEventVO.h"
#include "com/manager/DrawManager_w.h"
#include "com/manager/EffectManager.h"
#include "com/manager/GameSoundManager.h"
#include "com/manager/aniManager/AniManager.h"
#include "com/util/GlobalConstants.h"
#include "com/vo/AppVO.h"
#include "com/vo/GameVO.h"
#include "com/vo/UserVO.h"
#include "core/Log.h"
#include "device/CommonExtension.h"
#include "engine/common/SMainWindow.h"
#include "engine/view/board/IBoardPanel.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "media/SoundBackend.h"
#include "olbrek/framework/animotion/BmpPlayer.h"
#include "runtime/Runtime.h"
#include "support/ScriptedQuilletView.h"
#include "support/ShellSkins.h"
#include "support/TempFolders.h"
#include "ui/Framework.h"
#include "ui/Log.h"
#include "ui/ResourceCache.h"

using com::manager::DrawManager_w;
using com::vo::AppVO;
using com::vo::UserVO;
using engine::TVQQuilletViewMain;
using vindrel::test::ScriptedQuilletView;
using Calls = std::vector<std::string>;

namespace {

// Serves as a cache key: tests put a bitmap under it, or check that it was dropped.
constexpr const char* SKIN_URL = "http://127.0.0.1:9/skin.png";

// Puts the bridge between a scripted engine, which records each facade call as text, and the
// shell's real singletons. Tests call the bridge or fire an engine report, then compare the
// recorded calls, the bus events and the visibility of the root.
struct DrawManager_wTest : ::testing::Test {
    // Declared first, so it is built before the stage, the sprites and the sound backend and
    // destroyed after them.
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    vindrel::test::TempFolders folders;
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(2048, 1536);
    std::shared_ptr<rt::Sprite> root = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> effects = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::RecordingSoundBackend> sounds = rt::SoundMixer::record();
    std::shared_ptr<ScriptedQuilletView> engine = std::make_shared<ScriptedQuilletView>();
    rt::log::Capture log;
    // Bus events of the bridge, in order, with the root's visibility when they came.
    std::vector<std::pair<std::string, bool>> bus;
    std::shared_ptr<com::event::vo::ShowUIEventVO> nextUi;
    // Whether the root was visible when the gold effect reached the effect layer.
    std::vector<bool> goldWithRootVisible;
    // Visibility is noted on arrival, because one report can both send an event and show the root,
    // and the order of the two matters. nextUi reflects just the latest MyEvent and is null when
    // that carried no ShowUIEventVO.
    rt::Listener onBus{this, [this](rt::Event& e) {
                           bus.emplace_back(e.type(), root->visible());
                           if (auto* my = dynamic_cast<com::event::MyEvent*>(&e))
                               nextUi = my->data.as<com::event::vo::ShowUIEventVO>();
                       }};

    DrawManager_wTest() {
        shelltest::installShellSkins();
        stage->addChild(root);
        root->addChild(effects);
        AppVO::STAGE = stage;
        AppVO::ROOT = root;
        com::manager::EffectManager::I()->container = effects;
        com::manager::EffectManager::I()->blackLayer = std::make_shared<rt::Sprite>();
        // Runs in the middle of the report that adds the effect, so it catches the visibility at
        // that moment, which a check after the report could no longer see.
        effects->addEventListener(rt::Event::ADDED, [this](rt::Event&) { goldWithRootVisible.push_back(root->visible()); });
        for (const char* type : {DrawManager_w::DAWR_SUCCESUP_LOAD, DrawManager_w::DAWR_PLAYCOMPLETE,
                                 com::event::MyEvent::NEXT_UI})
            com::event::MyEventDispatcher::I()->addEventListener(type, onBus);
        // Has to be set before a test calls bridge(), so that the bridge gets the scripted engine
        // instead of a real one.
        DrawManager_w::setFacadeFactory([this] { return engine; });
    }
    // The singletons and static fields touched here outlive a test, so each is reset by hand. The
    // bus listener goes first, so that nothing sent during the teardown reaches this fixture.
    ~DrawManager_wTest() override {
        for (const char* type : {DrawManager_w::DAWR_SUCCESUP_LOAD, DrawManager_w::DAWR_PLAYCOMPLETE,
                                 com::event::MyEvent::NEXT_UI})
            com::event::MyEventDispatcher::I()->removeEventListener(type, onBus);
        DrawManager_w::destory();
        DrawManager_w::setFacadeFactory({});
        rt::ui::Framework::cache().clear();
        olbrek::framework::animotion::BmpPlayer::Instance().clearAllPools();
        com::manager::aniManager::AniManager::destory();
        com::manager::GameSoundManager::destory();
        com::manager::EffectManager::I()->container = nullptr;
        com::manager::EffectManager::I()->blackLayer = nullptr;
        com::vo::GameVO::de_obj();
        UserVO::deVO();
        AppVO::STAGE = nullptr;
        AppVO::ROOT = nullptr;
        rt::SoundMixer::shutdown();
        shelltest::removeShellSkins();
    }

    // The bridge as start-up leaves it.
    DrawManager_w& bridge() {
        // After init() the engine has been told to start but has not reported back, so ready() is
        // still false.
        auto& b = *DrawManager_w::I();
        b.init();
        return b;
    }
    // Fires the report that makes the bridge ready, then forgets the start-up calls, so a test
    // sees only the calls it causes itself.
    DrawManager_w& readyBridge() {
        auto& b = bridge();
        engine->fire(TVQQuilletViewMain::INITCOMPLETE);
        engine->calls.clear();
        return b;
    }
    void writeIndex(const std::string& text) {
        // The storage folder is temporary, so the index's own folder may have to be created first.
        // Binary mode keeps the UTF-8 bytes as given, and the unnamed stream closes at the end of
        // its statement, so the file is complete before the bridge reads it.
        auto path = folders.storage + "/" + com::LocalFile::DRAFTS_INDEX;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
};

TEST_F(DrawManager_wTest, BeforeTheEngineIsReadyTheBoardStaysShutAndReplaysAreForwarded) {
    auto& b = bridge();
    EXPECT_EQ(engine->initStage, stage);
    EXPECT_EQ(engine->calls, (Calls{"initapp(210," + com::util::GlobalConstants::STORE_ID + ",2.4.0)"}));
    engine->calls.clear();
    // Each of these four calls would open the board. Before the engine is ready each is dropped
    // with one warning, hence the 4 lines, and the root must stay visible, since no board would
    // come up to replace it.
    b.startDrawBoard("21", "1254");
    b.setViewImage(0x336699, "21", "1254", "s", {"a"});
    b.setDrawDraft("21", "1254");
    b.setCustomDraw();
    EXPECT_TRUE(root->visible());
    EXPECT_TRUE(engine->calls.empty());
    EXPECT_EQ(log.lines(rt::LogLevel::Warn).size(), 4u);
    auto host = std::make_shared<rt::Sprite>();
    // Replays play inside a host of the shell, so they need neither the ready state nor a hidden
    // root, and they reach the engine in the order of the calls.
    b.startPlayBoard(10, 20, 300, 400, "http://127.0.0.1/r.zrk", host);
    b.pausePlayBorad();
    b.resumPlayBoard();
    b.stop();
    EXPECT_EQ(engine->calls, (Calls{"startPlayBoard(10,20,300,400,http://127.0.0.1/r.zrk,host)", "pausePlayBoard()",
                                    "resumPlayBoard()", "stop()"}));
    EXPECT_EQ(engine->playHost, host);
    EXPECT_TRUE(root->visible());
    EXPECT_FALSE(b.ready());
}

TEST_F(DrawManager_wTest, OnceReadyEachWayOfOpeningTheBoardHidesTheShellAndCallsInOrder) {
    auto& b = readyBridge();
    EXPECT_TRUE(b.ready());
    // startDrawBoard comes first in each list, and the other calls then fill the board it opened.
    // The colour 0x336699 is passed without alpha and must arrive as the opaque 0xFF336699.
    struct Case {
        const char* label;
        std::function<void()> open;
        Calls calls;
    } cases[] = {
        {"setViewImage", [&] { b.setViewImage(0x336699, "21", "1254", "s", {"a", "b"}); },
         {"startDrawBoard(21,1254)", "setSampleImage(s)", "setViewImage(a,b)", "setDrawColor(0xFF336699)"}},
        {"startDrawBoard with the default theme", [&] { b.startDrawBoard(); }, {"startDrawBoard(,)"}},
        {"startDrawBoard", [&] { b.startDrawBoard("7", "8"); }, {"startDrawBoard(7,8)"}},
        {"setDrawDraft", [&] { b.setDrawDraft("21", "1254"); }, {"startDrawBoard(21,1254)", "setDrawDraft()"}},
        {"setCustomDraw, no background cached", [&] { b.setCustomDraw(); }, {"startDrawBoard(,)", "setCustomDraw()"}},
        {"setCustomDraw, background cached",
         [&] {
             // Leaves the address and the bitmap behind, so this case must stay after the one that
             // expects no cached background.
             UserVO::I()->CustomSkinImg = SKIN_URL;
             rt::ui::Framework::cache().put(SKIN_URL, std::make_shared<rt::BitmapData>(40, 30));
             b.setCustomDraw();
         },
         {"startDrawBoard(,)", "setCustomDraw()", "setDraw(40x30)"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The case before hid the root. Showing it again makes the check below prove that this
        // case hid it too.
        root->setVisible(true);
        engine->calls.clear();
        c.open();
        EXPECT_EQ(engine->calls, c.calls);
        EXPECT_FALSE(root->visible());
    }
    // A second INITCOMPLETE changes nothing: the handler went with the first.
    EXPECT_FALSE(engine->hasEventListener(TVQQuilletViewMain::INITCOMPLETE));
}

TEST_F(DrawManager_wTest, EachEngineReportStopsTheEngineAndBringsTheShellBack) {
    // One row per engine report. reward is what the scripted engine answers when asked for the
    // gold, and recounts tells whether the drafts index is read again. PLAYCOMPLETE differs from
    // the rest: it is only passed on to the bus, with no stop() and no change to the root.
    struct Case {
        const char* event;
        double reward;
        bool recounts;
        Calls calls;                      // facade calls the report makes
        std::vector<std::string> sent;    // bus events
        bool rootShown;
    } cases[] = {
        {"UPLOADSUCCESS", 0, true, {"getDrawSuccessGlodNumber()", "stop()"}, {"DAWR_SUCCESUP_LOAD"}, true},
        {"UPLOADSUCCESS", 7, true, {"getDrawSuccessGlodNumber()", "stop()"}, {"DAWR_SUCCESUP_LOAD"}, true},
        {"SAVECOMPLETE", 0, true, {"stop()"}, {}, true},
        {"DRAWBACK", 0, false, {"stop()"}, {}, true},
        {"REQUESTLOGIN", 0, false, {"stop()"}, {com::event::MyEvent::NEXT_UI}, true},
        {"PLAYCOMPLETE", 0, false, {}, {"DAWR_PLAYCOMPLETE"}, false},
    };
    auto& b = readyBridge();
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " reward " + std::to_string(int(c.reward)));
        // Three entries against a count of 1: a report that recounts gives 3, and one that doesn't
        // leaves 1. The third entry has a drawing_id and is counted like the others.
        writeIndex(R"({"a":{"savename":"a"},"b":{"savename":"b"},"c":{"savename":"c","drawing_id":"9"}})");
        UserVO::I()->draft_num = 1;
        UserVO::I()->CustomSkinImg = SKIN_URL;
        // Stored anew in each pass, because an upload drops the cached picture. Without this the
        // reports after an upload would find nothing to keep.
        rt::ui::Framework::cache().put(SKIN_URL, std::make_shared<rt::BitmapData>(4, 4));
        rt::ui::Framework::log()->clear();
        engine->reward = c.reward;
        // Opens the board so that the root is hidden before the report. The records are cleared
        // only after this call, because it adds a startDrawBoard entry of its own.
        b.startDrawBoard("21", "1254");
        ASSERT_FALSE(root->visible());
        engine->calls.clear();
        bus.clear();
        goldWithRootVisible.clear();
        nextUi = nullptr;

        engine->fire(c.event);
        EXPECT_EQ(engine->calls, c.calls);
        EXPECT_EQ(root->visible(), c.rootShown);
        EXPECT_EQ(UserVO::I()->draft_num, c.recounts ? 3 : 1);
        std::vector<std::string> sent;
        for (auto& [type, visible] : bus) sent.push_back(type);
        EXPECT_EQ(sent, c.sent);
        const bool upload = std::string(c.event) == "UPLOADSUCCESS";
        // Only an upload removes the custom background from the cache; after the other reports it
        // must still be there.
        EXPECT_EQ(rt::ui::Framework::cache().has(SKIN_URL), !upload);
        if (upload) {
            // The amount is stored even when it is 0, whereas the effect is started only for a
            // reward such as 7.
            EXPECT_EQ(UserVO::I()->gold_reward, c.reward);
            // The gold effect, when there is one, starts while the shell is still hidden.
            EXPECT_EQ(goldWithRootVisible, c.reward ? std::vector<bool>{false} : std::vector<bool>{});
            EXPECT_TRUE(rt::ui::Framework::log()->contains("UPLOADSUCCESS"));
        }
        if (std::string(c.event) == "DRAWBACK") {
            EXPECT_TRUE(rt::ui::Framework::log()->contains("返回主题"));
        }
        if (std::string(c.event) == "SAVECOMPLETE") {
            EXPECT_TRUE(rt::ui::Framework::log()->contains("保存草稿成功"));
        }
        if (std::string(c.event) == "REQUESTLOGIN") {
            ASSERT_TRUE(nextUi);
            EXPECT_EQ(nextUi->uiClass, com::display::ui::pcenter::PersonalCenter::staticClass());
            EXPECT_TRUE(nextUi->data.isUndefined());
            EXPECT_EQ(nextUi->showType, 1);
            EXPECT_TRUE(bus[0].second) << "the shell is back before the centre opens";
        }
        // Clears a gold effect off the layer, so that the next pass starts with an empty one.
        effects->removeChildren();
    }
}

TEST_F(DrawManager_wTest, ABrokenOrMissingIndexKeepsTheCountAndTheShellStillComesBack) {
    auto& b = readyBridge();
    // An empty file, broken JSON, an array, a bare string and, as the null entry, no file at all.
    // The element type is spelled out because a plain braced list can't mix string literals with
    // nullptr.
    for (const char* index : std::vector<const char*>{"", "{not json", "[1,2,3]", "\"text\"", nullptr}) {
        SCOPED_TRACE(index ? index : "missing");
        if (index) writeIndex(index);
        else std::filesystem::remove(folders.storage + "/" + com::LocalFile::DRAFTS_INDEX);
        for (const char* report : {"SAVECOMPLETE", "UPLOADSUCCESS"}) {
            // Five is a number none of these inputs could yield: the array has 3 elements and the
            // empty file none. A count that was wrongly taken would therefore show.
            UserVO::I()->draft_num = 5;
            b.startDrawBoard("1", "2");
            engine->fire(report);
            EXPECT_EQ(UserVO::I()->draft_num, 5);
            EXPECT_TRUE(root->visible());
        }
    }
    // The index is read as UTF-8 and only its top-level members count.
    writeIndex(R"({"草稿一":{"savename":"草稿一","list":[1,2,3]},"草稿二":{}})");
    // Called directly, without an engine report. The first draft holds a nested list of 3, so
    // counting anything below the top level would give more than 2.
    DrawManager_w::updateDraftsNum();
    EXPECT_EQ(UserVO::I()->draft_num, 2);
}

} // namespace

namespace {

TEST_F(DrawManager_wTest, WithTheRealEngineTheShellComesBackWhenTheBoardIsLeft) {
    // The engine loads its widgets and atlas from the shipped assets.
    if (const char* assets = std::getenv("VINDREL_ASSETS")) rt::File::setApplicationDirectory(assets);
    // Replaces the scripted engine the fixture installed. An empty factory makes the bridge build
    // its real one, so this has to come before bridge().
    DrawManager_w::setFacadeFactory({});
    auto& b = bridge();
    ASSERT_EQ(std::dynamic_pointer_cast<ScriptedQuilletView>(b.tvqmain), nullptr);
    EXPECT_EQ(b.tvqmain->appleid(), com::util::GlobalConstants::STORE_ID);
    EXPECT_FALSE(b.ready()) << "ready only on a later frame";
    // Readiness comes from the engine's own INITCOMPLETE on a later frame, so frames are run until
    // it arrives or the limit is reached.
    ASSERT_TRUE(runtime.runUntil([&] { return b.ready(); }, 3000));
    b.startDrawBoard("21", "1254");
    EXPECT_FALSE(root->visible());
    // Runs a frame with the board open, to show that the shell is not brought back before the
    // board is left.
    runtime.runFrame();
    EXPECT_FALSE(root->visible()) << "the board is open";
    auto panel = std::dynamic_pointer_cast<engine::view::board::IBoardPanel>(
        engine::common::SMainWindow::instance()->getChildByName("spc"));
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->backfun);
    // A copy is called because leaving takes the panel off the window. The function being run then
    // stays alive even if the panel's own backfun is cleared on the way.
    auto leave = panel->backfun;
    leave(); // the panel's Back exit
    EXPECT_TRUE(root->visible());
    EXPECT_FALSE(engine::common::SMainWindow::instance()->getChildByName("spc"));
    // Keep-awake is a setting of the device and is not reset by the fixture, so it is switched off
    // here.
    rt::CommonExtension().setKeepAwake(false);
}

} // namespace
