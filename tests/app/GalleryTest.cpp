/*
 * Runs the built program as a child process with --skin-gallery on a library file, an atlas folder
 * and broken input, and judges it from outside by its exit status, its error text and the pictures
 * it leaves. The fixture gives each test an empty scratch folder; gallery() does the run, files()
 * lists the outcome, and single pixels and sizes are read back from the PNGs.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "render/Png.h"

namespace fs = std::filesystem;

namespace {

// Two steps up from this source file is tests, so the fixtures are read from the source tree,
// which must be there when the test runs.
const fs::path uiFixtures = fs::path(__FILE__).parent_path().parent_path() / "ui" / "fixtures";

// rc is the raw result of std::system, on POSIX a wait status and not the exit code (exit 1 reads
// as 256), so compare it with 0 only.
struct Run {
    int rc;
    std::string err;
};

Run gallery(const std::string& library, const fs::path& out) {
    // Beside the output folder, not in it: files(out) must not list it, and a failed run must be
    // able to leave no folder at all.
    fs::path err = out.string() + ".stderr";
    std::string cmd = std::string(VINDREL_BINARY) + " --skin-gallery '" + library + "' '" + out.string() + "' > /dev/null 2> '" +
                      err.string() + "'";
    int rc = std::system(cmd.c_str());
    std::ifstream in(err);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(err);
    return {rc, text};
}

std::set<std::string> files(const fs::path& dir) {
    std::set<std::string> out;
    // Names only, not recursive, and sorted by the set, so the order of the directory doesn't
    // matter. A missing folder throws.
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart; the removal clears what
        // an earlier process of the same id left.
        root = fs::temp_directory_path() / ("vindrel-gallery-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(GalleryTest, WritesOnePicturePerSymbolCroppedToWhatItDraws) {
    auto out = root / "out";
    auto r = gallery((uiFixtures / "lib.skin.json").string(), out);
    ASSERT_EQ(r.rc, 0) << r.err;
    // One picture per symbol, the clip's further frames, the button's down state, and the index.
    EXPECT_EQ(files(out), (std::set<std::string>{"ui_box.png", "btn_back.png", "btn_back@2.png", "btn_back@3.png", "icon.png",
                                                  "dot.png", "btn_ok.png", "btn_ok@down.png", "index.html"}));
    std::string error;
    auto dot = rt::render::readPng((out / "dot.png").string(), &error);
    ASSERT_TRUE(dot.valid()) << error;
    EXPECT_EQ(dot.width(), 2);
    EXPECT_EQ(dot.height(), 3);
    // The last pixel of the 2 x 3 picture, so the crop holds the drawing to its far corner.
    EXPECT_EQ(dot.getPixel32(1, 2), 0xFF0000FFu);
    auto up = rt::render::readPng((out / "btn_ok.png").string(), &error);
    EXPECT_EQ(up.width(), 4);
    EXPECT_EQ(up.getPixel32(0, 0), 0xFFFF0000u);
    // The box: its 400 x 300 panel with a 2-pixel line, from (-1, -1).
    auto box = rt::render::readPng((out / "ui_box.png").string(), &error);
    EXPECT_EQ(box.width(), 402);
    EXPECT_EQ(box.height(), 302);

    std::ifstream in(out / "index.html");
    std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* f : {"ui_box.png", "btn_back@2.png", "dot.png", "btn_ok@down.png"})
        EXPECT_NE(html.find(std::string("src=\"") + f + "\""), std::string::npos) << f;
}

TEST_F(GalleryTest, WritesEveryImageOfAnAtlasFolder) {
    auto atlas = root / "atlas";
    fs::create_directories(atlas);
    fs::copy_file(uiFixtures / "pics" / "red.png", atlas / "sheet.png");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // program reads it.
    std::ofstream(atlas / "atlas.json") << R"({ "format": "atlas/1", "images": {
        "whole": { "file": "sheet.png" }, "corner": { "file": "sheet.png", "rect": [0, 0, 2, 1] } } })";
    auto out = root / "out";
    auto r = gallery(atlas.string(), out);
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(files(out), (std::set<std::string>{"whole.png", "corner.png", "index.html"}));
    auto corner = rt::render::readPng((out / "corner.png").string());
    EXPECT_EQ(corner.width(), 2);
    EXPECT_EQ(corner.height(), 1);
}

TEST_F(GalleryTest, ABrokenLibraryFailsWithItsProblemAndWritesNothing) {
    fs::copy_file(uiFixtures / "pics" / "red.png", root / "red.png");
    std::ofstream(root / "bad.skin.json") << R"({ "format": "skin-library/1", "images": { "red": "red.png" },
        "symbols": { "ok": { "type": "bitmap", "image": "red" }, "broken": { "type": "sprite", "children": [
          { "type": "shape", "draw": [ { "fill": "red", "rect": [0, 0, 1, 1] } ] } ] } } })";
    auto out = root / "out";
    auto r = gallery((root / "bad.skin.json").string(), out);
    // The valid symbol "ok" must come to nothing too: one broken symbol fails the whole library.
    EXPECT_NE(r.rc, 0);
    EXPECT_NE(r.err.find("bad.skin.json: symbol broken"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("bad colour \"red\""), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(out));

    EXPECT_NE(gallery((root / "none.skin.json").string(), out).rc, 0);
    EXPECT_NE(std::system((std::string(VINDREL_BINARY) + " --skin-gallery only-one > /dev/null 2>&1").c_str()), 0);
}

} // namespace
