#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assetgen/Generator.h"
#include "assetgen/Png.h"
#include "assetgen/Skins.h"
#include "display/DisplayObjectContainer.h"
#include "display/TextField.h"
#include "ui/SkinLibrary.h"

namespace fs = std::filesystem;
using assetgen::Image;

namespace {

std::vector<std::uint8_t> readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file under a folder, by path relative to it.
std::map<std::string, fs::path> listFiles(const fs::path& root) {
    std::map<std::string, fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) files[fs::relative(e.path(), root).generic_string()] = e.path();
    return files;
}

nlohmann::json readIndex(const fs::path& dir) {
    std::ifstream in(dir / assetgen::INDEX_FILE);
    return nlohmann::json::parse(in);
}

// The index's entries, held by value so a loop over them is safe.
nlohmann::json indexFiles(const fs::path& dir) { return readIndex(dir)["files"]; }

fs::path freshDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("assetgen-test-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    return dir;
}

Image load(const fs::path& file) {
    std::string error;
    auto img = assetgen::decodePng(file, &error);
    EXPECT_TRUE(img) << file << ": " << error;
    return img ? *img : Image();
}

int alpha(const Image& img, int x, int y) { return img.at(x, y)[3]; }

class Generated : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new fs::path(freshDir("a"));
        result_ = assetgen::generate(*dir_);
    }
    static void TearDownTestSuite() {
        fs::remove_all(*dir_);
        delete dir_;
    }
    void SetUp() override { ASSERT_TRUE(result_.ok) << result_.error; }
    static const fs::path& dir() { return *dir_; }

    static inline fs::path* dir_ = nullptr;
    static inline assetgen::RunResult result_;
};

TEST_F(Generated, SecondRunGivesTheSameBytes) {
    const fs::path other = freshDir("b");
    ASSERT_TRUE(assetgen::generate(other).ok);
    const auto first = listFiles(dir()), second = listFiles(other);
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [name, path] : first) {
        ASSERT_TRUE(second.count(name)) << name;
        EXPECT_EQ(readBytes(path), readBytes(second.at(name))) << name;
    }
    fs::remove_all(other);
}

TEST_F(Generated, IndexListsEveryPictureWithItsSize) {
    const nlohmann::json index = readIndex(dir());
    EXPECT_EQ(index["format"], "assetgen-index/1");
    std::set<std::string> listed;
    std::map<std::string, int> perGroup;
    for (const auto& entry : index["files"]) {
        const std::string path = entry["path"];
        const fs::path file = dir() / path;
        ASSERT_TRUE(fs::is_regular_file(file)) << path;
        EXPECT_EQ(entry["bytes"].get<std::uintmax_t>(), fs::file_size(file)) << path;
        const Image img = load(file);
        EXPECT_EQ(entry["width"].get<int>(), img.width) << path;
        EXPECT_EQ(entry["height"].get<int>(), img.height) << path;
        EXPECT_EQ(path.substr(0, path.find('/')), entry["group"].get<std::string>());
        listed.insert(path);
        ++perGroup[entry["group"]];
    }
    // Nothing on disk that the index leaves out.
    for (const auto& [name, _] : listFiles(dir()))
        if (name != assetgen::INDEX_FILE) {
            EXPECT_TRUE(listed.count(name)) << name;
        }
    for (const auto& g : assetgen::groups()) EXPECT_GT(perGroup[g.name], 0) << g.name;
    EXPECT_EQ(perGroup["emoji"], 27);
    EXPECT_EQ(perGroup["scrapes"], 6);
    EXPECT_EQ(perGroup["stickers"], 12);
    EXPECT_EQ(perGroup["stamps"], 24);
    EXPECT_EQ(result_.files, listed.size());
}

TEST_F(Generated, EmojiAreNumberedOneToTwentySeven) {
    std::set<int> numbers;
    for (const auto& entry : indexFiles(dir())) {
        if (entry["group"] != "emoji") continue;
        const int n = entry["number"];
        EXPECT_EQ(entry["path"], "emoji/" + std::to_string(n) + ".png");
        EXPECT_EQ(entry["width"], 96);
        EXPECT_FALSE(entry["mood"].get<std::string>().empty());
        numbers.insert(n);
    }
    ASSERT_EQ(numbers.size(), 27u);
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 27);
}

TEST_F(Generated, ButtonsComeInThreeFramesOfOneSize) {
    std::map<std::string, std::set<std::string>> frames;
    std::map<std::string, std::pair<int, int>> size;
    for (const auto& entry : indexFiles(dir())) {
        if (entry["group"] != "ui" || !entry.contains("button")) continue;
        const std::string key = entry["path"].get<std::string>().substr(0, entry["path"].get<std::string>().rfind('_'));
        frames[key].insert(entry["frame"].get<std::string>());
        const std::pair<int, int> wh{entry["width"], entry["height"]};
        if (size.count(key)) {
            EXPECT_EQ(size[key], wh) << key;
        }
        size[key] = wh;
    }
    EXPECT_GE(frames.size(), 20u);
    for (const auto& [key, set] : frames) EXPECT_EQ(set, (std::set<std::string>{"up", "down", "selected"})) << key;
    EXPECT_TRUE(frames.count("ui/btn_text_save_draft"));
}

TEST_F(Generated, SoftBrushTipsAreWhiteAndFadeFromTheCentreToNothing) {
    for (int size : {8, 16, 32, 64, 128}) {
        SCOPED_TRACE(size);
        const Image tip = load(dir() / "brushes" / ("soft_" + std::to_string(size) + ".png"));
        ASSERT_EQ(tip.width, size);
        ASSERT_EQ(tip.height, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const std::uint8_t* p = tip.at(x, y);
                if (p[3]) {
                    ASSERT_TRUE(p[0] == 255 && p[1] == 255 && p[2] == 255) << x << "," << y;
                }
            }
        for (int i = 0; i < size; ++i) {
            EXPECT_EQ(alpha(tip, i, 0), 0);
            EXPECT_EQ(alpha(tip, i, size - 1), 0);
            EXPECT_EQ(alpha(tip, 0, i), 0);
            EXPECT_EQ(alpha(tip, size - 1, i), 0);
        }
        // Never rising on the way out, along a row and a diagonal.
        const int c = size / 2;
        EXPECT_GT(alpha(tip, c, c), size >= 16 ? 200 : 100);
        for (int d = 1; c + d < size; ++d) {
            EXPECT_LE(alpha(tip, c + d, c), alpha(tip, c + d - 1, c));
            EXPECT_LE(alpha(tip, c - d, c - d), alpha(tip, c - d + 1, c - d + 1));
        }
    }
}

TEST_F(Generated, TexturedTipsAndStampMasksAreWhiteOnTransparent) {
    for (const auto& entry : indexFiles(dir())) {
        const bool tip = entry["group"] == "brushes";
        const bool mask = entry["group"] == "stamps" && entry["kind"] == "mask";
        if (!tip && !mask) continue;
        const std::string path = entry["path"];
        const Image img = load(dir() / path);
        int painted = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const std::uint8_t* p = img.at(x, y);
                if (!p[3]) continue;
                ++painted;
                ASSERT_TRUE(p[0] == 255 && p[1] == 255 && p[2] == 255) << path << " at " << x << "," << y;
            }
        EXPECT_GT(painted, img.width * img.height / 10) << path;
        EXPECT_EQ(alpha(img, 0, 0), 0) << path;
        if (mask) {
            EXPECT_EQ(img.width, 128) << path;
        }
    }
}

// Mean difference of two pixel lines, over the colour channels.
double lineDiff(const Image& img, int ax, int ay, int bx, int by, int dx, int dy, int n) {
    double sum = 0;
    for (int i = 0; i < n; ++i)
        for (int ch = 0; ch < 3; ++ch)
            sum += std::abs(int(img.at(ax + dx * i, ay + dy * i)[ch]) - int(img.at(bx + dx * i, by + dy * i)[ch]));
    return sum / (3.0 * n);
}

// The step across the wrap (last column to first, last row to first) against the steps
// beside it: a tile that repeats without a seam has no jump there.
bool seamless(const Image& img, std::string* why) {
    const int w = img.width, h = img.height;
    auto col = [&](int a, int b) { return lineDiff(img, a, 0, b, 0, 0, 1, h); };
    auto row = [&](int a, int b) { return lineDiff(img, 0, a, 0, b, 1, 0, w); };
    const double seamX = col(w - 1, 0), nearX = (col(w - 3, w - 2) + col(w - 2, w - 1) + col(0, 1) + col(1, 2)) / 4;
    const double seamY = row(h - 1, 0), nearY = (row(h - 3, h - 2) + row(h - 2, h - 1) + row(0, 1) + row(1, 2)) / 4;
    if (why) *why = "across " + std::to_string(seamX) + " vs " + std::to_string(nearX) + ", down " +
                    std::to_string(seamY) + " vs " + std::to_string(nearY);
    return seamX <= 2 * nearX + 2 && seamY <= 2 * nearY + 2;
}

TEST_F(Generated, ScrapeTexturesTileWithoutASeam) {
    int count = 0;
    for (const auto& entry : indexFiles(dir())) {
        if (entry["group"] != "scrapes" && entry["path"] != "board/paper_tile.png") continue;
        ++count;
        const std::string path = entry["path"];
        const Image img = load(dir() / path);
        ASSERT_EQ(img.width, 256);
        ASSERT_EQ(img.height, 256);
        for (int i = 0; i < 256 * 256; ++i) ASSERT_EQ(img.rgba[std::size_t(i) * 4 + 3], 255) << path;
        std::string why;
        EXPECT_TRUE(seamless(img, &why)) << path << ": " << why;
    }
    EXPECT_EQ(count, 7);

    // The check itself sees a seam: a ramp across the tile jumps back at the wrap.
    Image ramp(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            std::uint8_t* p = ramp.at(x, y);
            p[0] = p[1] = p[2] = std::uint8_t(x / 2 + 40);
            p[3] = 255;
        }
    EXPECT_FALSE(seamless(ramp, nullptr));
}

TEST_F(Generated, ChipsCarryTheirColours) {
    int chips = 0;
    for (const auto& entry : indexFiles(dir())) {
        if (!entry.contains("color")) continue;
        ++chips;
        const Image img = load(dir() / entry["path"].get<std::string>());
        const std::string hex = entry["color"];
        const int r = std::stoi(hex.substr(1, 2), nullptr, 16), g = std::stoi(hex.substr(3, 2), nullptr, 16),
                  b = std::stoi(hex.substr(5, 2), nullptr, 16);
        // Below the glint, the chip shows its colour.
        const std::uint8_t* p = img.at(img.width / 2 + 8, img.height / 2 + 10);
        EXPECT_NEAR(p[0], r, 2) << hex;
        EXPECT_NEAR(p[1], g, 2) << hex;
        EXPECT_NEAR(p[2], b, 2) << hex;
    }
    EXPECT_EQ(chips, 24);
}

TEST_F(Generated, CommittedAssetsMatchAFreshGeneration) {
    const char* env = std::getenv("VINDREL_SOURCE_DIR");
    const fs::path committed = env && *env ? fs::path(env) / "assets" / "generated" : assetgen::committedFolder();
    ASSERT_TRUE(fs::is_directory(committed)) << committed;
    const auto fresh = listFiles(dir()), stored = listFiles(committed);
    std::set<std::string> freshNames, storedNames;
    for (const auto& [n, _] : fresh) freshNames.insert(n);
    for (const auto& [n, _] : stored) storedNames.insert(n);
    ASSERT_EQ(freshNames, storedNames) << "regenerate with vindrel-assetgen assets/generated";
    for (const auto& [name, path] : fresh) {
        if (name == assetgen::INDEX_FILE) continue;
        if (readBytes(path) == readBytes(stored.at(name))) continue;
        // Another zlib may pack the same pixels differently; the pixels must still agree.
        const Image a = load(path), b = load(stored.at(name));
        ASSERT_EQ(a.width, b.width) << name;
        ASSERT_EQ(a.height, b.height) << name;
        int worst = 0;
        for (std::size_t i = 0; i < a.rgba.size(); ++i) worst = std::max(worst, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
        EXPECT_LE(worst, 2) << name << " differs from a fresh drawing: regenerate, do not edit by hand";
    }
    // The index agrees apart from file sizes.
    auto strip = [](nlohmann::json j) {
        for (auto& e : j["files"]) e.erase("bytes");
        return j;
    };
    EXPECT_EQ(strip(readIndex(dir())), strip(readIndex(committed)));
}

TEST(Assetgen, OneGroupKeepsTheOthersInTheIndexAndDropsStalePictures) {
    const fs::path dir = freshDir("only");
    fs::create_directories(dir / "brushes");
    std::ofstream(dir / "brushes" / "retired.png") << "old";
    std::ofstream(dir / "brushes" / "notes.txt") << "kept";
    std::ofstream(dir / assetgen::INDEX_FILE)
        << R"({"format":"assetgen-index/1","files":[{"path":"ui/x.png","group":"ui","width":1,"height":1,"bytes":9},)"
        << R"({"path":"brushes/retired.png","group":"brushes","width":1,"height":1,"bytes":3}]})";
    const auto result = assetgen::generate(dir, "brushes");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_FALSE(fs::exists(dir / "brushes" / "retired.png"));
    EXPECT_TRUE(fs::exists(dir / "brushes" / "notes.txt"));
    EXPECT_FALSE(fs::exists(dir / "ui"));
    std::vector<std::string> paths;
    for (const auto& e : indexFiles(dir)) paths.push_back(e["path"]);
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths.front(), "ui/x.png");
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "brushes/retired.png"), 0);
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "brushes/soft_64.png"), 1);
    fs::remove_all(dir);
}

TEST(Assetgen, BadRequestsFailWithoutWriting) {
    const fs::path dir = freshDir("bad");
    auto result = assetgen::generate(dir, "nonsense");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("nonsense"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir));

    std::ofstream(dir.string() + "-file") << "x";
    result = assetgen::generate(dir.string() + "-file", "emoji");
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    fs::remove(dir.string() + "-file");
}

// The PNG writer picks the smallest exact form; reading back gives the same pixels.
TEST(AssetgenPng, EveryFormRoundTrips) {
    struct Case {
        const char* name;
        int colorType; // PNG colour type in the header
        std::function<void(int, int, std::uint8_t*)> pixel;
    };
    const Case cases[] = {
        {"two colours", 3, [](int x, int, std::uint8_t* p) { p[0] = x % 2 ? 255 : 10; p[1] = 20; p[2] = 30; p[3] = 255; }},
        {"translucent palette", 3, [](int x, int y, std::uint8_t* p) { p[0] = 200; p[1] = 100; p[2] = 0; p[3] = std::uint8_t((x + y) % 3 * 100); }},
        {"grey with alpha", 4, [](int x, int y, std::uint8_t* p) { p[0] = p[1] = p[2] = std::uint8_t(x * 4); p[3] = std::uint8_t(y * 4 + 1); }},
        {"grey", 0, [](int x, int y, std::uint8_t* p) { p[0] = p[1] = p[2] = std::uint8_t(x * 4 + y); p[3] = 255; }},
        {"colour", 2, [](int x, int y, std::uint8_t* p) { p[0] = std::uint8_t(x * 4); p[1] = std::uint8_t(y * 4); p[2] = 7; p[3] = 255; }},
        {"colour with alpha", 6, [](int x, int y, std::uint8_t* p) { p[0] = std::uint8_t(x * 4); p[1] = std::uint8_t(y * 4); p[2] = 7; p[3] = std::uint8_t(x + y + 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image img(60, 50);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) c.pixel(x, y, img.at(x, y));
        const auto bytes = assetgen::encodePng(img);
        ASSERT_GT(bytes.size(), 33u);
        EXPECT_EQ(bytes[25], c.colorType);
        const auto back = assetgen::decodePng(bytes);
        ASSERT_TRUE(back);
        ASSERT_EQ(back->width, 60);
        ASSERT_EQ(back->height, 50);
        for (std::size_t i = 0; i < img.rgba.size(); i += 4) {
            if (img.rgba[i + 3] == 0) {
                EXPECT_EQ(back->rgba[i + 3], 0);
                continue;
            }
            ASSERT_EQ(std::vector<std::uint8_t>(img.rgba.begin() + long(i), img.rgba.begin() + long(i) + 4),
                      std::vector<std::uint8_t>(back->rgba.begin() + long(i), back->rgba.begin() + long(i) + 4))
                << "pixel " << i / 4;
        }
        EXPECT_EQ(assetgen::encodePng(img), bytes);
    }
}

TEST(AssetgenPng, MalformedFilesAreRefused) {
    std::string error;
    EXPECT_FALSE(assetgen::decodePng(std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 1, 2, 3}, &error));
    EXPECT_FALSE(error.empty());
    Image img(4, 4);
    auto bytes = assetgen::encodePng(img);
    bytes.resize(bytes.size() / 2);
    EXPECT_FALSE(assetgen::decodePng(bytes, &error));
    EXPECT_FALSE(assetgen::decodePng(fs::path("/nonexistent/x.png"), &error));
}

} // namespace

namespace {

// The skin libraries: written from code, committed, and loadable by the app.
TEST(AssetgenSkins, CommittedLibrariesMatchAFreshWriting) {
    const fs::path dir = freshDir("skins");
    const auto result = assetgen::generateSkins(dir);
    ASSERT_TRUE(result.ok) << result.error;
    const char* env = std::getenv("VINDREL_SOURCE_DIR");
    const fs::path committed = env && *env ? fs::path(env) / "assets" / "test" : assetgen::committedSkinFolder();
    std::vector<std::string> files;
    for (const auto& lib : assetgen::skinLibraries()) {
        files.push_back(lib.name + ".skin.json");
        for (const auto& [rel, _] : lib.files) files.push_back(rel);
    }
    EXPECT_EQ(result.files, files.size());
    for (const std::string& file : files) {
        ASSERT_TRUE(fs::is_regular_file(committed / file)) << file;
        EXPECT_EQ(readBytes(dir / file), readBytes(committed / file))
            << file << " differs from a fresh writing: vindrel-assetgen --skins assets/test";
    }
    fs::remove_all(dir);
}

// The shipped emoji folder: its list names 23 faces, and the files match a fresh writing.
TEST(AssetgenSkins, CommittedEmojiFolderMatchesAFreshWriting) {
    const fs::path dir = freshDir("emoji-folder");
    const auto result = assetgen::generateEmojiFolder(dir);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.files, 24u);
    const char* env = std::getenv("VINDREL_SOURCE_DIR");
    const fs::path committed = env && *env ? fs::path(env) / "assets" / "com.tavrin" / "emoji" : assetgen::committedEmojiFolder();
    for (const auto& [rel, bytes] : assetgen::emojiFolderFiles()) {
        EXPECT_EQ(readBytes(dir / rel), readBytes(committed / rel))
            << rel << " differs from a fresh writing: vindrel-assetgen --emoji assets/com.tavrin/emoji";
    }
    fs::remove_all(dir);
}

TEST(AssetgenSkins, EveryLibraryLoadsWithItsSymbols) {
    const fs::path dir = freshDir("skins-load");
    ASSERT_TRUE(assetgen::generateSkins(dir).ok);
    for (const auto& lib : assetgen::skinLibraries()) {
        const auto loaded = rt::ui::SkinLibrary::load((dir / (lib.name + ".skin.json")).string());
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        std::vector<std::string> expected;
        for (const auto& [key, _] : lib.symbols.items()) expected.push_back(key);
        EXPECT_EQ(loaded.library->symbolNames(), expected) << lib.name;
    }
    const auto comp = rt::ui::SkinLibrary::load((dir / "comp.skin.json").string());
    ASSERT_TRUE(comp.ok());
    auto period = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(comp.library->create("ui_nperBtn"));
    ASSERT_TRUE(period);
    for (const char* part : {"_txt", "newBtn", "popBtn", "_txt1", "_txt2", "quyu"})
        EXPECT_TRUE(period->getChildByName(part)) << part;
    auto note = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(comp.library->create("ffff"));
    ASSERT_TRUE(note);
    EXPECT_TRUE(std::dynamic_pointer_cast<rt::TextField>(note->getChildByName("_txt")));
    fs::remove_all(dir);
}

TEST(AssetgenSkins, ASymbolMadeTwiceIsRefused) {
    assetgen::SkinLibraryText lib;
    lib.name = "comp";
    lib.symbol("x", {{"type", "sprite"}});
    EXPECT_THROW(lib.symbol("x", {{"type", "sprite"}}), std::logic_error);
}

} // namespace
