// The engine's shipped files: the widget configuration names decodable pictures, the owned list
// is the first widgets, the atlas holds every name the board asks for, and the committed files are
// what the generator writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "assetgen/EngineAssets.h"
#include "codec/Image.h"
#include "codec/Xml.h"
#include "display/MovieClip.h"
#include "gpu/AssetManager.h"
#include "media/SoundFormat.h"
#include "ui/SkinLibrary.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary mode so that no platform rewrites line ends, since the callers compare bytes. A
// file that cannot be opened gives an empty string and no error, so a missing file shows up later
// as a mismatch or a failed decode.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The environment variable wins only when it is set and not empty; otherwise the path the
// generator library reports is used. The short-circuit on env matters, because getenv returns null
// for an unset name.
fs::path committed() {
    const char* env = std::getenv("VINDREL_SOURCE_DIR");
    return env && *env ? fs::path(env) / "assets" : assetgen::committedAssetsFolder();
}

TEST(EngineAssets, CommittedFilesMatchAFreshGeneration) {
    std::set<std::string> fresh, stored;
    std::map<std::string, std::string> bytes;
    // The comma joins two statements into one loop body: the paths go into the set for the file
    // list check, the contents into the map for the byte check.
    for (auto& f : assetgen::engineFiles()) fresh.insert(f.path), bytes[f.path] = f.bytes;
    // These two files are missing from the stored set, which is filled only from the engine
    // folders, so they must leave the fresh set or the two would never be equal. They stay in the
    // map, so their contents are still compared below.
    fresh.erase("widget_config.xml"), fresh.erase("unsock.dat");
    // Each stored path is made relative to the assets folder and given forward slashes, the form
    // the generated paths use, such as musics/ok.mp3.
    for (const std::string& sub : assetgen::engineFolders())
        for (const auto& e : fs::recursive_directory_iterator(committed() / sub))
            if (e.is_regular_file()) stored.insert(fs::relative(e.path(), committed()).generic_string());
    // Comparing whole sets catches both a file that was not committed and a leftover that is no
    // longer generated. The assertion stops here, so that a missing file is reported once as a
    // list difference.
    ASSERT_EQ(fresh, stored) << "regenerate with vindrel-assetgen assets --engine";
    // The comparison sits inside EXPECT_TRUE because EXPECT_EQ would print both binary contents
    // when it fails.
    for (const auto& [path, content] : bytes)
        EXPECT_TRUE(readAll(committed() / path) == content) << path << " differs from a fresh generation";
}

TEST(EngineAssets, EveryWidgetPictureDecodesAndTheOwnedListIsTheFirstOnes) {
    auto doc = rt::codec::parseXml(readAll(committed() / "widget_config.xml"));
    ASSERT_TRUE(doc) << doc.error();
    EXPECT_EQ(doc.value().root().attribute("update"), "0");
    // Maps a group name to its picture names in document order. The checks by index, by last
    // element and between whole lists below all depend on that order.
    std::map<std::string, std::vector<std::string>> names;
    for (const auto& group : doc.value().root().children("resource"))
        for (const auto& img : group.children("img")) {
            names[group.attribute("name")].push_back(img.attribute("name"));
            const std::string bytes = readAll(committed() / img.attribute("src"));
            // The src attribute is relative to the assets folder. A wrong path reads as empty
            // bytes, so this one check covers both a missing picture and a damaged one.
            EXPECT_TRUE(rt::codec::decodePng(rt::codec::asBytes(bytes))) << img.attribute("src");
            if (group.attribute("name") == "color") {
                EXPECT_EQ(img.attribute("appid"), "301");
                EXPECT_EQ(img.attribute("value").size(), 7u);
            }
            // Only the presence of the pen attributes is required; their values are not looked at.
            if (group.attribute("name") == "pen") {
                for (const char* a : {"space", "rotate", "a25", "a50", "a75", "a100"})
                    EXPECT_TRUE(img.hasAttribute(a)) << img.attribute("name") << " " << a;
            }
        }
    EXPECT_EQ(names["color"].size(), 30u);
    // Index 17 is the eighteenth colour and the last one in the owned list checked below; C101 at
    // index 18 is the first colour outside it.
    EXPECT_EQ(names["color"][17], "C018");
    EXPECT_EQ(names["color"][18], "C101");
    // Comparing vectors demands the same names in the same order, so a reordered button group
    // fails as well as an incomplete one.
    EXPECT_EQ(names["pen"], names["penbutton"]);
    EXPECT_EQ(names["thickness"].size(), 23u);
    EXPECT_EQ(names["thickness"].back(), "B008b");
    for (const char* g : {"stamp", "scrape", "sticker"}) EXPECT_EQ(names[g], names[std::string(g) + "button"]) << g;
    EXPECT_EQ(names["stamp"].size(), 12u);
    EXPECT_EQ(names["scrape"].size(), 6u);
    EXPECT_EQ(names["sticker"].size(), 12u);
    // The list must match to the byte, with no spaces and no line end: 18 colours followed by
    // three names each for B, Z, G and S, 30 in all.
    EXPECT_EQ(readAll(committed() / "unsock.dat"),
              "C001,C002,C003,C004,C005,C006,C007,C008,C009,C010,C011,C012,C013,C014,C015,C016,C017,C018,"
              "B001,B002,B003,Z001,Z002,Z003,G001,G002,G003,S001,S002,S003");
}

TEST(EngineAssets, TheAtlasHasEveryNameTheBoardAsksFor) {
    rt::gpu::AssetManager manager;
    std::string error;
    // The folder must load before anything is created from the manager, so a failure ends the test
    // here and shows the loader's own message.
    ASSERT_TRUE(manager.loadFolder((committed() / "QuilletBoardUI").string(), "QuilletBoardUI", &error)) << error;
    const char* images[] = {"imgBoardBG",    "imgzhiyin",     "imgClear",       "imgBoardScrollH", "imgBoardScrollV",
                            "imgBoardXLine", "imgAlphaBG",    "imgA25",         "imgA50",          "imgA75",
                            "imgA100",       "imgColorBG",    "imgColorGou",    "imgCBtnGouMai",   "imgThickBG",
                            "imgThick1",     "imgThick2",     "imgThick3",      "imgPencilBG",     "imgPencilGou",
                            "imgBBtnGouMai", "imgYinZhangBG", "imgWenLiBG",     "imgbtnYinZhang",  "imgBtnWenLi",
                            "imgYWBtnGouMai", "imgTieZhiBG",  "imgTBtnGouMai"};
    for (const char* name : images) EXPECT_TRUE(manager.createImage(name)) << name;
    for (const char* name : {"btnViewLeft", "btnViewRight"}) EXPECT_TRUE(manager.createButton(name)) << name;
    // The toolbar is kept in a variable because the colour group and the down button are looked up
    // in this same instance further down.
    auto bar = manager.createSprite("sprBoardToolBar");
    ASSERT_TRUE(bar);
    for (const char* name : {"btnToolBack", "btnToolView", "btnToolColor", "btnToolPencil", "btnToolYinZhang",
                             "btnToolTieZhi", "btnToolCha", "btnToolHisBack", "btnToolHisAntiBack", "btnToolStore",
                             "btnToolFinish", "btnToolUp", "btnToolDown"})
        EXPECT_TRUE(bar->getChildByName(name)) << name;
    // The colour button is a group around a swatch of the same name, which alone takes the tint.
    auto colour = std::dynamic_pointer_cast<rt::gpu::DisplayObjectContainer>(bar->getChildByName("btnToolColor"));
    // The cast gives null both when the child is absent and when it is not a container, so this
    // assertion covers the two cases before the pointer is used.
    ASSERT_TRUE(colour);
    EXPECT_TRUE(std::dynamic_pointer_cast<rt::gpu::Image>(colour->getChildByName("btnToolColor")));
    // The transparency buttons are 56 px: the bar puts its tick at their middle, (28, 28).
    for (const char* name : {"imgA25", "imgA50", "imgA75", "imgA100"}) {
        auto img = manager.createImage(name);
        ASSERT_TRUE(img) << name;
        EXPECT_EQ(img->width(), 56) << name;
        EXPECT_EQ(img->height(), 56) << name;
    }
    // Slid up by 126, the down button is still on the screen.
    auto down = bar->getChildByName("btnToolDown");
    ASSERT_TRUE(down);
    // The sum is the button's bottom edge after the slide. An edge at 126 would end at 0 and fail;
    // one at 127 leaves a single pixel and passes.
    EXPECT_GT(down->y() + down->height() - 126, 0);
    auto tt = manager.createSprite("sprTTButton");
    ASSERT_TRUE(tt);
    EXPECT_TRUE(tt->getChildByName("btnClose"));
    EXPECT_TRUE(tt->getChildByName("brnEdit"));
}

TEST(EngineAssets, TheEngineSkinHasTheBusyClip) {
    auto lib = rt::ui::SkinLibrary::load((committed() / "engine" / "engine.skin.json").string());
    ASSERT_TRUE(lib.ok()) << lib.error();
    // A symbol of another type also gives null here, so the next assertion checks that the clip
    // exists and that it is a movie clip.
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(lib.library->create("mc_buffer"));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->totalFrames(), 12);
}

} // namespace

namespace {

TEST(EngineAssets, TheEngineSoundsAreShortMonoMp3) {
    // The length range is half open: minMs itself is accepted, maxMs is not. A click of exactly 30
    // ms passes and one of exactly 100 ms fails.
    struct Want {
        const char* path;
        double minMs, maxMs;
    };
    for (const Want w : {Want{"musics/click2.mp3", 30, 100}, Want{"musics/click3.mp3", 30, 100}, Want{"musics/ok.mp3", 350, 480}}) {
        const std::string bytes = readAll(committed() / w.path);
        auto info = rt::media::probeSound(rt::codec::asBytes(bytes));
        // The checks below read info.value(), so a sound that cannot be probed has to stop the
        // test first.
        ASSERT_TRUE(info) << w.path;
        EXPECT_EQ(info.value().format, rt::media::SoundFormat::Mp3) << w.path;
        EXPECT_EQ(info.value().channels, 1) << w.path;
        EXPECT_EQ(info.value().sampleRate, 44100) << w.path;
        EXPECT_GE(info.value().lengthMs, w.minMs) << w.path;
        EXPECT_LT(info.value().lengthMs, w.maxMs) << w.path;
    }
}

} // namespace
