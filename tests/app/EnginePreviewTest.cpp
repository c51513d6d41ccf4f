// The program's engine preview: the engine alone, letterboxed on a 1920 x 1200 picture, with its
// GPU layer showing through a window punched into the grey cover and the ready toast on top.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "render/Png.h"

namespace fs = std::filesystem;

namespace {

struct Shot {
    rt::render::Surface pixels;
    std::string error;
};

Shot preview(const std::string& prefix, int frames, bool headless = true) {
    const fs::path dir = fs::temp_directory_path() / ("vindrel-preview-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path out = dir / ("shot-" + std::to_string(frames) + ".png");
    fs::remove(out);
    const std::string cmd = prefix + std::string(VINDREL_BINARY) + " --engine-preview --data-dir " + (dir / "data").string() +
                            (headless ? " --headless" : "") + " --width 1920 --height 1200 --frames " + std::to_string(frames) +
                            " --screenshot " + out.string() + " > /dev/null 2>&1";
    Shot shot;
    if (std::system(cmd.c_str()) != 0) {
        shot.error = "the program failed: " + cmd;
        return shot;
    }
    shot.pixels = rt::render::readPng(out.string(), &shot.error);
    return shot;
}

int near(std::uint32_t p, std::uint32_t rgb) {
    int d = 0;
    for (int s : {16, 8, 0}) d = std::max(d, std::abs(int((p >> s) & 0xFF) - int((rgb >> s) & 0xFF)));
    return d;
}

void checkLayers(const rt::render::Surface& s) {
    ASSERT_EQ(s.width(), 1920);
    EXPECT_LE(near(s.getPixel32(80, 600), 0x000000), 2) << "black left of the design";
    EXPECT_LE(near(s.getPixel32(1840, 600), 0x000000), 2) << "and right of it";
    EXPECT_LE(near(s.getPixel32(200, 40), 0x808080), 2) << "the grey cover";
    // Inside the hole, near its bottom right corner: the atlas's paper background on the GPU layer.
    EXPECT_LE(near(s.getPixel32(160 + 1900 * 25 / 32, 1400 * 25 / 32), 0xFFFDF6), 3) << "the atlas in the hole";
    // The first colour swatch of the first row (C001, #4a4a4a) at design (140..204, 140..204).
    EXPECT_LE(near(s.getPixel32(160 + 172 * 25 / 32, 172 * 25 / 32), 0x4A4A4A), 12) << "a widget picture";
}

TEST(EnginePreview, ShowsBothLayersAndTheReadyToast) {
    Shot withToast = preview("", 120);
    ASSERT_TRUE(withToast.pixels.valid()) << withToast.error;
    checkLayers(withToast.pixels);
    Shot later = preview("", 400);
    ASSERT_TRUE(later.pixels.valid()) << later.error;
    // The toast is gone 3 s after it came: mid-screen, the pictures differ.
    int changed = 0;
    for (int y = 560; y < 660; ++y)
        for (int x = 760; x < 1160; ++x) changed += withToast.pixels.getPixel32(x, y) != later.pixels.getPixel32(x, y);
    EXPECT_GT(changed, 2000) << "toast pixels mid-screen";
}

TEST(EnginePreview, LooksTheSameInAVirtualDisplay) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    Shot shot = preview("xvfb-run -a -s '-screen 0 1920x1200x24' ", 120, false);
    ASSERT_TRUE(shot.pixels.valid()) << shot.error;
    checkLayers(shot.pixels);
}

} // namespace
