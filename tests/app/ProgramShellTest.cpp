// The program `vindrel` starts the app: run headless against the local server, its last frame
// shows the theme home's skin with the seeded first theme, and the server has seen the start-up's
// account check and guest request.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "LocalServer.h"
#include "render/Png.h"
#include "support/TempFolders.h"

namespace fs = std::filesystem;

namespace {

bool near(std::uint32_t p, std::uint32_t rgb, double factor) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((p >> shift) & 0xFF) - int(((rgb >> shift) & 0xFF) * factor)) > 6) return false;
    return true;
}

// The share of pixels of a rectangle within a few steps of an RGB colour, as it is or under the
// 40 % cover of a native alert (the guest account's toast may be up by then).
double share(const rt::render::Surface& s, int x0, int y0, int w, int h, std::uint32_t rgb) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            auto p = s.getPixel32(x, y);
            n += near(p, rgb, 1) || near(p, rgb, 0.6);
        }
    return double(n) / (w * h);
}

TEST(ProgramShell, HeadlessRunShowsTheThemeHomeAndReachesTheServer) {
    vindrel::test::TempFolders folders;
    localserver::Options o;
    o.port = 0;
    o.dataDir = folders.root + "/server";
    o.fresh = true;
    o.logFile = folders.root + "/server/requests.log";
    fs::create_directories(o.dataDir);
    localserver::LocalServer server(o);
    server.start();
    const auto out = fs::path(folders.root) / "shot.png";
    const std::string cmd = std::string(VINDREL_BINARY) + " --headless --frames 100 --screenshot '" + out.string() +
                            "' --server " + server.root() + " --data-dir '" + folders.root + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    server.stop();

    std::string error;
    auto shot = rt::render::readPng(out.string(), &error);
    ASSERT_TRUE(shot.valid()) << error;
    ASSERT_EQ(shot.width(), 2048);
    // ui_theme: the yellow header band along the top, the cream ground at the left edge below it,
    // the green about button at the top right.
    EXPECT_GT(share(shot, 40, 120, 300, 40, 0xFFCD45), 0.95);
    EXPECT_GT(share(shot, 20, 400, 60, 600, 0xFFF6E6), 0.95);
    EXPECT_GT(share(shot, 1760, 50, 60, 40, 0x4EC3A3), 0.5);
    // The seeded theme 21 on the first poster: its panel colour above its title, its title below.
    EXPECT_GT(share(shot, 450, 240, 1100, 20, 0xF7C8A0), 0.9);

    std::ifstream in(o.logFile);
    const std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(log.find("\"check\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"guest_reg\""), std::string::npos) << log;
}

} // namespace
