// The document class's start: drafts count, bridge, loading animation, the per-frame list, the
// first screen after the three libraries, the language file with its fallback, and a skin library
// that cannot be loaded.
#include "VindrelFixture.h"

#include "com/display/ui/theme/UIThemeHome.h"
#include "olbrek/framework/animotion/BmpMC.h"
#include "com/util/GlobalConstants.h"
#include "time/Timer.h"
#include "ui/Log.h"

namespace {

using com::event::MyEvent;
using com::util::LangUtil;
using com::vo::UserVO;
using vindreltest::VindrelFixture;

// Relative to the storage folder; written with writeStorage before start(), since the drafts are
// counted during it.
constexpr const char* DRAFTS = "tempImage/quillettemp/config_draft.txt";

struct VindrelStart : VindrelFixture {
    // Runs until the first screen was asked for (or a few seconds have gone).
    void untilStarted() {
        // Gives up quietly after 300 frames, so callers assert what they need afterwards.
        for (int i = 0; i < 300 && !root->started(); ++i) frames(1);
    }
    // Looks at a single text that the shipped Chinese file sets to something other than the
    // built-in value.
    bool languageLoaded() const { return LangUtil::I()->TIPS_NOT_CONNECT == "网络连接失败！"; }
};

TEST_F(VindrelStart, StartsTheBridgeTheLoadingAnimationAndTheFirstScreen) {
    // Each top-level key counts as a draft, even "b" with its empty object, which makes three.
    writeStorage(DRAFTS, R"({"a": {"themeID": "1"}, "b": {}, "c": {"savename": "c"}})");
    start();
    // Checked before any frame has run: the count is ready when start() returns.
    EXPECT_EQ(UserVO::I()->draft_num, 3);
    ASSERT_FALSE(engine->calls.empty());
    // Being at the front matters: the engine must get initapp before any other call.
    EXPECT_EQ(engine->calls.front(), "initapp(210," + com::util::GlobalConstants::STORE_ID + ",2.4.0)");
    EXPECT_EQ(engine->initStage, stage);
    EXPECT_TRUE(engine->hasEventListener("INITCOMPLETE"));
    EXPECT_TRUE(engine->hasEventListener("UPLOADSUCCESS"));
    const auto& pool = com::vo::GameVO::I()->assesPool;
    ASSERT_EQ(pool.size(), 1u);
    ASSERT_TRUE(pool.count("jiazaizhong"));
    // The loading clip is in the pool with its frames but stands still until something plays it.
    EXPECT_FALSE(pool.at("jiazaizhong")->isPlay());
    EXPECT_GT(pool.at("jiazaizhong")->totalFrames(), 1);
    EXPECT_TRUE(com::gameBase::Process::I()->running());
    // The shell's own clips were there before anything asked for them.
    EXPECT_TRUE(com::vo::GameVO::I()->loadingClip());
    EXPECT_TRUE(com::vo::GameVO::I()->getwhilee());
    // Nothing is asked for until the libraries are in.
    EXPECT_EQ(count(MyEvent::SHOW_MUST_UI), 0);

    untilStarted();
    ASSERT_EQ(count(MyEvent::SHOW_MUST_UI), 1);
    // Nothing else came over the bus before the request for the first screen.
    const auto& first = bus.front();
    ASSERT_TRUE(first.ui);
    EXPECT_EQ(first.ui->uiClass, com::display::ui::theme::UIThemeHome::staticClass());
    EXPECT_TRUE(first.ui->data.isUndefined());
    EXPECT_EQ(first.ui->showType, 0);
    for (const char* lib : {"biaoqing", "pinglun", "comp", "shell"}) EXPECT_TRUE(rt::ui::Skins::get(lib)) << lib;
    // The event only asks for the screen; two frames later it has become the current one.
    frames(2);
    EXPECT_TRUE(std::dynamic_pointer_cast<com::display::ui::theme::UIThemeHome>(
        com::manager::ScreenManager::I()->curUI()));
}

// A drafts index that is missing (null), empty or not a JSON object leaves the count as it was.
struct VindrelDrafts : VindrelStart, ::testing::WithParamInterface<const char*> {};

TEST_P(VindrelDrafts, ABadIndexLeavesTheCountAndStartUpGoesOn) {
    // A null parameter writes no file at all, which is the missing index; "" writes an empty one.
    if (GetParam()) writeStorage(DRAFTS, GetParam());
    // A value no bad index could yield by being counted: "[1, 2]" would give 2 and an empty file
    // 0.
    UserVO::I()->draft_num = 5;
    start();
    EXPECT_EQ(UserVO::I()->draft_num, 5);
    untilStarted();
    EXPECT_EQ(count(MyEvent::SHOW_MUST_UI), 1);
}

// The last two are valid JSON, but an array or a bare string is not an index of drafts.
INSTANTIATE_TEST_SUITE_P(Indexes, VindrelDrafts, ::testing::Values(nullptr, "", "not json {", "[1, 2]", "\"text\""));

TEST_F(VindrelStart, TheFirstScreenWaitsForTheSkinsNotForALateLanguageFile) {
    // Takes the place of the fixture's reader, so the path is noted here again.
    Vindrel::setLanguageReader([this](const std::string& path, auto done) {
        languageReads.push_back(path);
        // The delay runs on the host's clock, so advance() below brings it to its end without real
        // waiting. path and done are copied because the timer fires after this call has returned.
        rt::setTimeout([path, done] { Vindrel::readLanguageFile(path, done); }, 3000);
    });
    start();
    untilStarted();
    ASSERT_EQ(count(MyEvent::SHOW_MUST_UI), 1);
    EXPECT_FALSE(languageLoaded());
    advance(3200);
    EXPECT_TRUE(languageLoaded());
    // The late file fills in the texts but must not ask for the first screen a second time.
    EXPECT_EQ(count(MyEvent::SHOW_MUST_UI), 1);
}

TEST_F(VindrelStart, TheDeviceLanguageFileFillsTheTable) {
    start();
    untilStarted();
    // "zh-CN" is cut to "zh" for the file name, and with that file found there is just one read.
    EXPECT_EQ(languageReads, std::vector<std::string>{"com.tavrin/lang/zh.xml"});
    EXPECT_EQ(root->language(), "zh");
    EXPECT_FALSE(root->fallbackTried());
    EXPECT_TRUE(languageLoaded());
    EXPECT_EQ(LangUtil::I()->TIPS_IMAGE_SPEECH_CONNECT_ERROR, "图片加载失败.");
    // Texts the file leaves out keep their built-in values.
    EXPECT_EQ(LangUtil::I()->TIPS_LOAD_GAME_FAIL, builtIn.TIPS_LOAD_GAME_FAIL);
}

TEST_F(VindrelStart, AMissingLanguageFallsBackOnceThenKeepsTheBuiltInTexts) {
    // Only the first entry picks the file. The zh.xml read that follows comes from the fallback
    // setting, as the next test shows with "fr" alone in the list.
    rt::Capabilities::setLanguages({"fr-FR", "zh-CN"});
    start();
    untilStarted();
    frames(5);
    EXPECT_EQ(languageReads, (std::vector<std::string>{"com.tavrin/lang/fr.xml", "com.tavrin/lang/zh.xml"}));
    EXPECT_EQ(root->language(), "zh");
    EXPECT_TRUE(root->fallbackTried());
    EXPECT_TRUE(languageLoaded());
}

TEST_F(VindrelStart, WithoutEitherFileNoThirdAttemptIsMade) {
    rt::Capabilities::setLanguages({"fr"});
    removeApp("com.tavrin/lang/zh.xml");
    start();
    untilStarted();
    // Time for a third read to show up in the list if the fallback were tried again for itself.
    frames(10);
    EXPECT_EQ(languageReads, (std::vector<std::string>{"com.tavrin/lang/fr.xml", "com.tavrin/lang/zh.xml"}));
    EXPECT_EQ(LangUtil::I()->TIPS_NOT_CONNECT, builtIn.TIPS_NOT_CONNECT);
    EXPECT_EQ(count(MyEvent::SHOW_MUST_UI), 1);
}

TEST_F(VindrelStart, TheFallbackLanguageIsASetting) {
    // Set before start(), which is when it counts; the fixture's destructor restores the default.
    Vindrel::setFallbackLanguage("en");
    rt::Capabilities::setLanguages({"fr"});
    writeApp("com.tavrin/lang/en.xml", R"(<lang><address><TIPS_NOT_CONNECT>offline</TIPS_NOT_CONNECT></address></lang>)");
    start();
    untilStarted();
    frames(5);
    EXPECT_EQ(languageReads.back(), "com.tavrin/lang/en.xml");
    EXPECT_EQ(LangUtil::I()->TIPS_NOT_CONNECT, "offline");
}

TEST_F(VindrelStart, AnInvalidLanguageFileKeepsTheBuiltInTextsAndStartUpGoesOn) {
    // The inner element is never closed, so the file exists but is not well-formed XML.
    writeApp("com.tavrin/lang/zh.xml", "<lang><address><TIPS_NOT_CONNECT>坏了</address>");
    start();
    untilStarted();
    frames(5);
    // A single read: a file that is found but cannot be parsed does not trigger the fallback,
    // which is for missing files only.
    EXPECT_EQ(languageReads.size(), 1u);
    EXPECT_EQ(LangUtil::I()->TIPS_NOT_CONNECT, builtIn.TIPS_NOT_CONNECT);
    EXPECT_EQ(count(MyEvent::SHOW_MUST_UI), 1);
}

TEST_F(VindrelStart, ASkinLibraryThatCannotLoadIsNamedAndTheAppQuitsAfterTheAlert) {
    removeApp("test/pinglun.skin.json");
    start();
    // The library is missed only once the loader gets to it, so frames run until an alert appears,
    // 300 at most.
    for (int i = 0; i < 300 && !alerts->current(); ++i) frames(1);
    ASSERT_NE(alerts->current(), nullptr);
    EXPECT_EQ(alerts->current()->message, LangUtil::I()->TIPS_LOAD_GAME_FAIL);
    EXPECT_EQ(alerts->current()->buttons, std::vector<std::string>{"确定"});
    // The alert shows a general text; the name of the file goes to the log.
    EXPECT_TRUE(rt::ui::Framework::log()->contains("pinglun.skin.json"));
    EXPECT_EQ(count(MyEvent::SHOW_MUST_UI), 0);
    // The app waits for the user: no exit code until the button is tapped.
    EXPECT_FALSE(exitCode);
    ASSERT_TRUE(alerts->tap(0));
    frames(1);
    // exitCode is optional, so this fails both without an exit and with a different code.
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(count(MyEvent::SHOW_MUST_UI), 0);
}

TEST_F(VindrelStart, AMissingShellLibraryIsReportedTheSameWay) {
    removeApp("shell/shell.skin.json");
    start();
    // One frame is enough here, where the test before had to wait for the loader.
    frames(1);
    ASSERT_NE(alerts->current(), nullptr);
    EXPECT_EQ(alerts->current()->message, LangUtil::I()->TIPS_LOAD_GAME_FAIL);
    EXPECT_TRUE(rt::ui::Framework::log()->contains("shell/shell.skin.json"));
    ASSERT_TRUE(alerts->tap(0));
    frames(1);
    EXPECT_EQ(exitCode, 1);
}

} // namespace
