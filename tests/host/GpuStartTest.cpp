// Starting a GPU layer under a classic stage: right below that stage's layer, the root made on a
// later step, touches mapped through the viewport; and a stage that runs without any host.
#include <gtest/gtest.h>

#include "display/Sprite.h"
#include "gpu/Quad.h"
#include "gpu/Touch.h"
#include "host/GpuLayer.h"
#include "host/HeadlessHost.h"
#include "host/StageLayer.h"

namespace {

// Reports no change and paints nothing; only its place in the host's list matters.
struct Marker : rt::host::Layer {
    void collectDirty(rt::render::DirtyRegion&) override {}
    void render(rt::render::Surface&, const rt::render::DirtyRegion&) override {}
};

TEST(Host, AddLayerBelowPutsItUnderTheGivenLayer) {
    rt::host::HeadlessHost h(10, 10);
    Marker a, b, c, d;
    h.host().addLayer(&a);
    h.host().addLayer(&b);
    h.host().addLayerBelow(&c, &b);
    // With no layer given, the new one goes to the very bottom.
    h.host().addLayerBelow(&d, nullptr);
    EXPECT_EQ(h.host().layers(), (std::vector<rt::host::Layer*>{&d, &a, &c, &b}));
    // The host holds plain pointers and outlives these locals, which are destroyed first, so they
    // are taken out here.
    h.host().removeLayer(&a), h.host().removeLayer(&b), h.host().removeLayer(&c), h.host().removeLayer(&d);
}

TEST(GpuStart, TheLayerLiesUnderTheStageAndTheRootComesLater) {
    rt::host::HeadlessHost h(1920, 1200);
    auto classic = std::make_shared<rt::Stage>(1920, 1200);
    rt::host::StageLayer layer(classic);
    Marker top;
    h.host().addLayer(&layer);
    // A layer above the classic one shows that the new layer goes directly under the classic layer
    // and not just somewhere in the stack.
    h.host().addLayer(&top);

    int made = 0, created = 0;
    std::shared_ptr<rt::gpu::Quad> quad;
    // The second argument carries the function that makes the root and the viewport rectangle.
    auto stage = rt::host::startGpuLayer(classic, {[&] {
                                                       ++made;
                                                       quad = std::make_shared<rt::gpu::Quad>(2048, 1536, 0x00FF00);
                                                       return quad;
                                                   },
                                                   {160, 0, 1600, 1200}});
    // Listening after the start is early enough because the root is not made until a frame runs.
    stage->addEventListener(rt::gpu::GpuEvent::ROOT_CREATED, [&](rt::Event&) { ++created; });
    EXPECT_EQ(made, 0) << "never inside the call";
    ASSERT_EQ(h.host().layers().size(), 3u);
    EXPECT_EQ(h.host().layers()[1], &layer);
    EXPECT_EQ(h.host().layers()[2], &top);

    h.runFrames(1);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(stage->rootObject(), quad);
    // Column 100 is left of the viewport, which starts at 160, so the stage's own colour shows
    // there.
    EXPECT_EQ(h.host().frame().getPixel32(100, 100), 0xFF000000u);
    // This point is inside the viewport, where the root covers the whole design area.
    EXPECT_EQ(h.host().frame().getPixel32(1000, 600), 0xFF00FF00u);

    // A resize leaves the stage's design size alone.
    h.host().resize(1024, 768);
    EXPECT_EQ(stage->stageWidth(), 2048);

    // The touch at screen (960, 600) lands at the stage's centre.
    double gx = -1, gy = -1;
    quad->addEventListener(rt::gpu::TouchEvent::TOUCH, [&](rt::Event& e) {
        // Asking for the Began phase keeps the later release from writing the coordinates again.
        if (auto t = static_cast<rt::gpu::TouchEvent&>(e).getTouch(quad.get(), rt::gpu::TouchPhase::Began))
            gx = t->globalX(), gy = t->globalY();
    });
    h.touchDown(3, 960, 600);
    // (960 - 160) / 0.78125 = 1024 and 600 / 0.78125 = 768, so the viewport given at the start
    // still applies after the resize.
    EXPECT_DOUBLE_EQ(gx, 1024);
    EXPECT_DOUBLE_EQ(gy, 768);
    h.touchUp(3, 960, 600);

    rt::host::stopGpuLayer(stage);
    // Stopping takes the GPU layer out of the host and leaves the two layers the test added
    // itself, which it must remove before they go out of scope.
    EXPECT_EQ(h.host().layers().size(), 2u);
    h.host().removeLayer(&layer);
    h.host().removeLayer(&top);
}

TEST(GpuStart, WithoutAHostTheStageStillRunsOnTheRuntime) {
    // The runtime is not passed to startGpuLayer, yet its frames drive the stage.
    rt::Runtime runtime;
    auto classic = std::make_shared<rt::Stage>(800, 600);
    auto stage = rt::host::startGpuLayer(classic, {});
    // Even without a root maker the root appears only with the first frame.
    EXPECT_FALSE(stage->rootObject());
    // Adds up the seconds the juggler hands out, which shows whether runtime time reaches the
    // stage.
    struct Clock : rt::gpu::Animatable {
        double seconds = 0;
        void advanceTime(double s) override { seconds += s; }
    };
    auto clock = std::make_shared<Clock>();
    stage->juggler().add(clock);
    runtime.runFrame();
    ASSERT_TRUE(stage->rootObject()) << "an empty sprite when no root maker is given";
    runtime.advance(100);
    // 100 ms should arrive as about 0.1 s; the tolerance leaves room for time being handed out in
    // frame steps.
    EXPECT_NEAR(clock->seconds, 0.1, 0.02);
    rt::host::stopGpuLayer(stage);
}

} // namespace
