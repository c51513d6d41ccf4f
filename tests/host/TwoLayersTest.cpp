#include <gtest/gtest.h>

#include "display/MouseEvent.h"
#include "display/Sprite.h"
#include "gpu/Quad.h"
#include "gpu/Touch.h"
#include "host/GpuLayer.h"
#include "host/HeadlessHost.h"
#include "host/StageLayer.h"

namespace {

// The GPU-style layer lies under the classic list; both hear the same touch, and a classic object
// does not shield the GPU layer beneath it.
TEST(TwoLayers, BothHearEveryTouchAndTheClassicListIsDrawnOnTop) {
    rt::host::HeadlessHost h(200, 100);
    auto gpuStage = std::make_shared<rt::gpu::Stage>(200, 100, 0x000080);
    auto quad = std::make_shared<rt::gpu::Quad>(200, 100, 0x00FF00);
    gpuStage->addChild(quad);
    auto stage = std::make_shared<rt::Stage>(200, 100);
    auto cover = std::make_shared<rt::Sprite>();
    cover->graphics().beginFill(0xFF0000);
    cover->graphics().drawRect(0, 0, 100, 100);
    cover->graphics().endFill();
    stage->addChild(cover);

    rt::host::GpuLayer gpu(gpuStage);
    rt::host::StageLayer classic(stage);
    h.host().addLayer(&gpu);
    h.host().addLayer(&classic);

    std::vector<rt::gpu::TouchPhase> gpuPhases;
    quad->addEventListener(rt::gpu::TouchEvent::TOUCH, [&](rt::Event& e) {
        auto& te = static_cast<rt::gpu::TouchEvent&>(e);
        if (auto t = te.getTouch(quad.get())) gpuPhases.push_back(t->phase());
    });
    int clicks = 0;
    cover->addEventListener(rt::MouseEvent::CLICK, [&](rt::Event&) { ++clicks; });

    h.click(50, 50); // over the classic cover and the GPU quad
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(gpuPhases, (std::vector<rt::gpu::TouchPhase>{rt::gpu::TouchPhase::Began, rt::gpu::TouchPhase::Ended}));

    h.runFrames(1);
    EXPECT_EQ(h.host().frame().getPixel32(50, 50), 0xFFFF0000u);  // classic on top
    EXPECT_EQ(h.host().frame().getPixel32(150, 50), 0xFF00FF00u); // the GPU layer beneath
    h.host().removeLayer(&classic);
    h.host().removeLayer(&gpu);
}

} // namespace
