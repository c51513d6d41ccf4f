// A hole punched into a classic container shows the GPU layer beneath.
#include <gtest/gtest.h>

#include "display/BlendMode.h"
#include "engine/common/PunchHoleLayer.h"
#include "gpu/Quad.h"
#include "host/GpuLayer.h"
#include "host/HeadlessHost.h"
#include "host/StageLayer.h"

using engine::common::PunchHoleLayer;

namespace {

// Lays a blue classic stage over a red GPU stage of the same size and reads back pixels to see
// which of the two shows. The order of the addLayer() calls matters: the GPU layer goes in first,
// so the classic one covers it. The tests punch a hole into cover, add the hole to it as a child
// and compare points inside and outside.
struct PunchHoleLayerTest : ::testing::Test {
    rt::host::HeadlessHost h{400, 300};
    std::shared_ptr<rt::gpu::Stage> gpuStage = std::make_shared<rt::gpu::Stage>(400, 300);
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(400, 300);
    rt::host::GpuLayer gpu{gpuStage};
    rt::host::StageLayer classic{stage};
    std::shared_ptr<rt::Sprite> cover = std::make_shared<rt::Sprite>();

    PunchHoleLayerTest() {
        gpuStage->addChild(std::make_shared<rt::gpu::Quad>(400, 300, 0xFF0000));
        cover->graphics().beginFill(0x0000FF);
        cover->graphics().drawRect(0, 0, 400, 300);
        cover->graphics().endFill();
        stage->addChild(cover);
        h.host().addLayer(&gpu);
        h.host().addLayer(&classic);
    }
    ~PunchHoleLayerTest() override {
        // Both layers are members declared after the host, so they are destroyed before it; they
        // have to leave the host while they still exist.
        h.host().removeLayer(&classic);
        h.host().removeLayer(&gpu);
    }
    std::uint32_t at(int x, int y) {
        // A frame has to run first, or the pixel would come from the picture composed before the
        // latest change.
        h.runFrames(1);
        return h.host().frame().getPixel32(x, y);
    }
};

TEST_F(PunchHoleLayerTest, TheHoleShowsTheGpuLayerUntilUnpunched) {
    auto hole = std::make_shared<PunchHoleLayer>();
    hole->punch(cover, 100, 80);
    // With a size of 100 x 80 the hole spans x 150 to 250 and y 100 to 180, so (200, 140) lies
    // inside and (260, 140) just past its right edge.
    hole->setX(150), hole->setY(100);
    cover->addChild(hole);
    EXPECT_EQ(cover->blendMode(), rt::BlendMode::LAYER);
    EXPECT_EQ(at(200, 140), 0xFFFF0000u) << "red in the hole";
    EXPECT_EQ(at(100, 50), 0xFF0000FFu);
    EXPECT_EQ(at(260, 140), 0xFF0000FFu);
    hole->unpunch();
    EXPECT_EQ(at(200, 140), 0xFF0000FFu);
    EXPECT_EQ(cover->blendMode(), rt::BlendMode::NORMAL);
    EXPECT_FALSE(hole->holeBitmap());
}

TEST_F(PunchHoleLayerTest, ASecondPunchKeepsOneHoleAndFreesTheFirstTarget) {
    auto other = std::make_shared<rt::Sprite>();
    auto hole = std::make_shared<PunchHoleLayer>();
    hole->punch(other, 10, 10);
    // Kept here because the second punch replaces the hole's bitmap data, and the old one must
    // then be found disposed.
    auto first = hole->holeBitmap()->bitmapData();
    hole->punch(cover, 50, 50);
    EXPECT_EQ(hole->numChildren(), 1);
    EXPECT_TRUE(first->disposed());
    EXPECT_EQ(other->blendMode(), rt::BlendMode::NORMAL);
    EXPECT_EQ(hole->target(), cover);
    EXPECT_EQ(hole->holeBitmap()->bitmapData()->getPixel32(0, 0), 0xFF0000FFu);
    cover->addChild(hole);
    EXPECT_EQ(at(25, 25), 0xFFFF0000u);
    hole->release();
    EXPECT_EQ(at(25, 25), 0xFF0000FFu);
    EXPECT_EQ(hole->parentPtr(), cover.get()) << "the caller takes it out";
}

} // namespace
