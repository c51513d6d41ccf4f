#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "render/Png.h"

namespace {

std::string run(const std::string& args) {
    return std::string(VINDREL_BINARY) + " " + args + " > /dev/null 2>&1";
}

// The number of pixels in a rectangle that are much darker than the background.
int darkPixels(const rt::render::Surface& s, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            auto p = s.getPixel32(x, y);
            int lum = (((p >> 16) & 0xFF) * 3 + ((p >> 8) & 0xFF) * 6 + (p & 0xFF)) / 10;
            if (lum < 120) ++n;
        }
    return n;
}

TEST(Program, HeadlessRunWritesAScreenshotWithTheChineseTextDrawn) {
    auto out = std::filesystem::temp_directory_path() / "vindrel-program-shot.png";
    std::filesystem::remove(out);
    ASSERT_EQ(std::system(run("--demo --headless --frames 5 --screenshot " + out.string()).c_str()), 0);
    std::string error;
    auto shot = rt::render::readPng(out.string(), &error);
    ASSERT_TRUE(shot.valid()) << error;
    EXPECT_EQ(shot.width(), 2048);
    EXPECT_EQ(shot.height(), 1536);
    // The title "画卷接力 · 平台演示" stands at (40, 24), 40 px high: its strokes are dark on a light ground.
    int inTitle = darkPixels(shot, 40, 24, 380, 56);
    int belowTitle = darkPixels(shot, 1200, 1100, 380, 56);
    EXPECT_GT(inTitle, 800);
    EXPECT_EQ(belowTitle, 0);
    std::filesystem::remove(out);
}

TEST(Program, RefusesUnknownFlagsAndExplainsItself) {
    EXPECT_NE(std::system(run("--no-such-flag").c_str()), 0);
    EXPECT_EQ(std::system(run("--help").c_str()), 0);
    EXPECT_NE(std::system(run("--frames many").c_str()), 0);
}

} // namespace
