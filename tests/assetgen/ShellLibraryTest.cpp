// The shell's library with its sounds and the screens' skins: they load in the runtime, hold the
// symbols the shell and the screen registry name, and the committed shell folder is what the
// generator writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "assetgen/ShellLibrary.h"
#include "assetgen/Skins.h"
#include "display/MovieClip.h"
#include "display/TextField.h"
#include "media/Sound.h"
#include "ui/SkinLibrary.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path committedShell() {
    const char* env = std::getenv("VINDREL_SOURCE_DIR");
    return env && *env ? fs::path(env) / "assets" / "shell" : assetgen::committedShellFolder();
}

struct ShellLibrary : ::testing::Test {
    static void SetUpTestSuite() {
        dir_ = new fs::path(fs::temp_directory_path() / ("assetgen-libs-" + std::to_string(::getpid())));
        fs::remove_all(*dir_);
        result_ = assetgen::generateShellLibrary(*dir_ / "shell");
        if (result_.ok) result_ = assetgen::generateSkins(*dir_ / "test");
    }
    static void TearDownTestSuite() {
        fs::remove_all(*dir_);
        delete dir_;
    }
    void SetUp() override { ASSERT_TRUE(result_.ok) << result_.error; }

    static rt::ui::SkinLoadResult load(const std::string& path) { return rt::ui::SkinLibrary::load((*dir_ / path).string()); }

    static inline fs::path* dir_ = nullptr;
    static inline assetgen::RunResult result_;
};

TEST_F(ShellLibrary, ShellLibraryHoldsTheClipsAndSoundsTheShellNames) {
    auto r = load("shell/shell.skin.json");
    ASSERT_TRUE(r.ok()) << r.error();
    for (const char* clip : {"jiazaizhong", "loadingSmall", "while_effect", "gold_mcc"})
        EXPECT_EQ(r.library->symbolType(clip), "clip") << clip;
    auto gold = std::dynamic_pointer_cast<rt::MovieClip>(r.library->create("gold_mcc"));
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->totalFrames(), 30);
    auto mc = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(gold->getChildByName("mc"));
    ASSERT_TRUE(mc);
    EXPECT_TRUE(std::dynamic_pointer_cast<rt::TextField>(mc->getChildByName("txt")));
    const auto names = r.library->soundNames();
    const std::set<std::string> sounds(names.begin(), names.end());
    for (const char* s : {"click", "click1", "click2", "click3", "click4", "ok", "money", "good", "fly", "show_box"}) {
        ASSERT_TRUE(sounds.count(s)) << s;
        auto sound = rt::Sound::fromFile(r.library->soundPath(s));
        ASSERT_TRUE(sound);
        EXPECT_TRUE(sound->error().empty()) << s << ": " << sound->error();
        EXPECT_GT(sound->length(), 20) << s;
    }
}

TEST_F(ShellLibrary, ScreenLibrariesBindEveryRegisteredSkin) {
    std::set<std::string> symbols;
    for (const char* name : {"comp", "pinglun", "biaoqing"}) {
        auto r = load(std::string("test/") + name + ".skin.json");
        ASSERT_TRUE(r.ok()) << r.error();
        for (const auto& s : r.library->symbolNames()) symbols.insert(s);
    }
    for (const char* s : {"ui_theme", "ui_collectTheme", "ui_gallery", "ui_currTheme", "ui_currTheme_sub", "ui_comment",
                          "ui_personal_center", "ui_otherpersonal_center", "ui_Login", "ui_Huabanface", "ui_secai",
                          "ui_jinbi", "ui_huabi", "ui_jiazhangzhongxin", "ShareUI", "box_alert", "box_choice_alert"})
        EXPECT_TRUE(symbols.count(s)) << s;

    auto comp = load("test/comp.skin.json");
    ASSERT_TRUE(comp.ok());
    auto theme = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(comp.library->create("ui_theme"));
    ASSERT_TRUE(theme);
    EXPECT_TRUE(std::dynamic_pointer_cast<rt::MovieClip>(theme->getChildByName("about")));
    auto centre = std::dynamic_pointer_cast<rt::MovieClip>(comp.library->create("ui_jiazhangzhongxin"));
    ASSERT_TRUE(centre);
    for (const char* part : {"tuijian", "fankui", "aboutInfo", "fanhui"}) {
        auto tab = std::dynamic_pointer_cast<rt::MovieClip>(centre->getChildByName(part));
        ASSERT_TRUE(tab) << part;
        EXPECT_EQ(tab->totalFrames(), 2) << part;
        if (std::string(part) != "fanhui") {
            EXPECT_DOUBLE_EQ(tab->y(), 55.15) << part;
        }
    }
}

TEST_F(ShellLibrary, CommittedFilesMatchAFreshGeneration) {
    std::set<std::string> fresh, stored;
    for (const auto& e : fs::recursive_directory_iterator(*dir_ / "shell"))
        if (e.is_regular_file()) fresh.insert(fs::relative(e.path(), *dir_ / "shell").generic_string());
    ASSERT_TRUE(fs::is_directory(committedShell())) << committedShell();
    for (const auto& e : fs::recursive_directory_iterator(committedShell()))
        if (e.is_regular_file()) stored.insert(fs::relative(e.path(), committedShell()).generic_string());
    ASSERT_EQ(fresh, stored) << "regenerate with vindrel-assetgen --shell assets/shell";
    for (const std::string& name : fresh)
        EXPECT_TRUE(readAll(*dir_ / "shell" / name) == readAll(committedShell() / name))
            << name << " differs from a fresh generation: regenerate, do not edit by hand";
}

TEST_F(ShellLibrary, ARunRemovesFilesItNoLongerWrites) {
    const fs::path stale = *dir_ / "shell" / "sounds" / "retired.wav";
    std::ofstream(stale) << "old";
    ASSERT_TRUE(assetgen::generateShellLibrary(*dir_ / "shell").ok);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(*dir_ / "shell" / "shell.skin.json"));
}

} // namespace
