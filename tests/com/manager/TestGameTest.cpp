// The screen fit, for the screens the app meets.
#include <gtest/gtest.h>

#include "com/manager/TestGame.h"
#include "com/vo/AppVO.h"
#include "com/vo/GameVO.h"
#include "device/Capabilities.h"
#include "display/Sprite.h"

using com::manager::TestGame;
using com::vo::AppVO;
using com::vo::GameVO;

namespace {

// Puts back what fitToScreen writes to shared state: the mask width, the left offset and the
// reported size kept in GameVO. The faked resolution is reset as well.
struct TestGameTest : ::testing::Test {
    ~TestGameTest() override {
        rt::Capabilities::reset();
        AppVO::maskWidth = AppVO::STAGE_WIDTH;
        AppVO::initX = 0;
        GameVO::de_obj();
    }
};

TEST_F(TestGameTest, ScalesToFitNeverEnlargesAndCentresHorizontally) {
    struct Case {
        int w, h;
        double scale;
        int x, maskWidth;
    };
    // For 1280 x 800 the height limits: 800 / 1536 is about 0.5208, against 1280 / 2048 = 0.625.
    // The width becomes 1066.67, cut to 1066, and the offset (1280 - 1066.67) / 2 = 106.67, cut to
    // 106. For 2732 x 2048 the scale is held at 1, leaving (2732 - 2048) / 2 = 342 on each side.
    const Case cases[] = {
        {1536, 2048, 1, 0, 2048},           {2732, 2048, 1, 342, 2048},  {1920, 1200, 0.78125, 160, 1600},
        {1280, 800, 800.0 / 1536, 106, 1066}, {1024, 768, 0.5, 0, 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        rt::Capabilities::setScreenResolution(c.w, c.h);
        auto layer = std::make_shared<rt::Sprite>();
        layer->setY(0);
        TestGame::I()->fitToScreen(layer);
        EXPECT_DOUBLE_EQ(layer->scaleX(), c.scale);
        EXPECT_DOUBLE_EQ(layer->scaleY(), c.scale);
        EXPECT_EQ(layer->x(), c.x);
        // Spare height is not shared out: at 2732 x 2048 there are 512 left over, and y still
        // stays 0.
        EXPECT_EQ(layer->y(), 0);
        EXPECT_EQ(AppVO::maskWidth, c.maskWidth);
        EXPECT_EQ(AppVO::initX, c.x);
        // What the screen reported, before the swap.
        EXPECT_EQ(GameVO::I()->isBIpadX, c.w);
        EXPECT_EQ(GameVO::I()->isBIpadY, c.h);
    }
}

} // namespace
