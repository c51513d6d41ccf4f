// The canvas seen through the hole: on a screen where the shell and the engine fit the design
// alike, and on one larger than the design, where the shell stays at scale 1 and the engine
// grows: the canvas follows the hole, white inside it, the host's colour just outside.
#include <gtest/gtest.h>

#include "ReplayFixture.h"

using namespace replaytest;

namespace {

TEST(PlayBoardViewScreenTest, TheCanvasFillsTheHoleExactly) {
    struct Case {
        int w, h;
        double left, top, right, bottom; // the hole on the screen
    };
    for (const Case& c : {Case{1920, 1200, 238.125, 156.25, 1038.125, 756.25}, Case{2732, 2048, 442, 200, 1466, 968}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        ReplayFixture f(c.w, c.h);
        f.facade->startPlayBoard(100, 200, 1024, 768,
                                 f.serve(R"([{"tooltype":"zhang","bitmapname":"Z001","drawingData":[1500,1400,1500,1400,1500,1400],"paramData":[0,1,1,0,1,1,0,1,1]}])"),
                                 f.screen);
        ASSERT_TRUE(f.untilPlaying());
        f.facade->pausePlayBoard();
        f.host.runFrames(2);
        const std::uint32_t white = 0xFFFFFFFF, host = 0xFF000000 | HOST_COLOUR;
        const int l = int(c.left), t = int(c.top), r = int(c.right), b = int(c.bottom);
        for (auto [x, y] : {std::pair{l + 2, t + 2}, {r - 2, t + 2}, {l + 2, b - 2}, {r - 2, b - 2}})
            EXPECT_EQ(f.screenPixel(x, y), white) << x << "," << y << " inside";
        const int mx = (l + r) / 2, my = (t + b) / 2;
        for (auto [x, y] : {std::pair{l - 2, my}, {r + 2, my}, {mx, t - 2}, {mx, b + 2}})
            EXPECT_EQ(f.screenPixel(x, y), host) << x << "," << y << " outside";
    }
}

} // namespace
