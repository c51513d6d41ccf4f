// The drawing engine's frame: start-up with the shipped widgets and atlas on the real clock (work
// and frames to INITCOMPLETE, the slowest frame), a widget texture made and cached, a full-board
// render texture copied against a plain memcpy, a full GPU frame through the letterbox viewport
// (beside the same frame through the general sampling kernel) against a cairo full-surface OVER,
// a 64x64 change redrawn alone, and a frame of a fading toast.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <vector>

#include "BenchAssets.h"
#include "engine/TVQQuilletViewMain.h"
#include "engine/asset/BoardAssetLoader.h"
#include "engine/asset/LoadToolResItem.h"
#include "engine/common/EngineGlobals.h"
#include "engine/common/SRenderTexture.h"
#include "engine/common/TopWindow.h"
#include "engine/display/ToastTip.h"
#include "fs/File.h"
#include "gpu/Image.h"
#include "gpu/Quad.h"
#include "gpu/Raster.h"
#include "gpu/Stage.h"
#include "host/HeadlessHost.h"
#include "host/StageLayer.h"
#include "render/DirtyRegion.h"
#include "render/Surface.h"
#include "ui/Skins.h"

namespace {

using Clock = std::chrono::steady_clock;


// Empties the state that outlives any one engine object. Without this a second start-up in the
// same process would find items, globals and the "engine" skin left by the first, and would not
// measure a full load.
void resetEngine() {
    engine::asset::LoadToolResItem::resetForTests();
    engine::asset::BoardAssetLoader::resetForTests();
    engine::common::EngineGlobals::resetForTests();
    rt::ui::Skins::remove("engine");
}

// Times a cold start: each iteration resets the engine, builds a new host, stage and facade, then
// runs frames until the INITCOMPLETE listener sets ready. Timing is paused for the set-up, the
// waits between frames and the teardown, so what remains is construction, initapp and the frames'
// own work.
void BM_EngineStartUp(benchmark::State& state) {
    const auto storage = std::filesystem::temp_directory_path() / "vindrel-engine-bench";
    rt::File::setApplicationDirectory(bench::assetsRoot());
    rt::File::setApplicationStorageDirectory(storage.string());
    double frames = 0, slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetEngine();
        // The program's clock: a virtual one would make a frame wait for the pictures being decoded.
        rt::host::HeadlessHost host(1920, 1200, 50, rt::Runtime::ClockMode::Real);
        auto stage = std::make_shared<rt::Stage>(1920, 1200);
        rt::host::StageLayer layer(stage);
        host.host().addLayer(&layer);
        bool ready = false;
        state.ResumeTiming();
        {
            auto facade = std::make_shared<engine::TVQQuilletViewMain>();
            facade->addEventListener(engine::TVQQuilletViewMain::INITCOMPLETE, [&](rt::Event&) { ready = true; });
            facade->initapp(stage, "210", "1000000210", "2.4.0");
            int n = 0;
            // Cleared for each iteration, as frames is overwritten below, so both counters
            // describe the last start-up and not the worst or the mean of the five.
            slowest = 0;
            for (; !ready && n < 500; ++n) {
                // Only the frame's own work is timed, not the wait for the next frame.
                state.PauseTiming();
                // Called while timing is paused, because on the real clock this wait would
                // otherwise outweigh the work being measured.
                host.runtime().waitForNextFrame();
                state.ResumeTiming();
                auto t0 = Clock::now();
                host.runtime().runFrame();
                slowest = std::max(slowest, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            }
            // The number of frames run before ready was seen. It reaches 500 only when the event
            // never came within the limit, and that is reported as an error.
            frames = n;
            if (!ready) state.SkipWithError("no INITCOMPLETE");
            // Pausing before the closing brace keeps the release of this facade reference, and the
            // removal of the layer after it, out of the time.
            state.PauseTiming();
        }
        // The host was given the address of a local that is destroyed before the host is, so the
        // layer has to be taken off first.
        host.host().removeLayer(&layer);
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["slowest_frame_ms"] = slowest;
    // Later benchmarks run in the same process, so the engine state and the directories are put
    // back before the temporary storage folder is deleted.
    resetEngine();
    rt::File::resetDirectories();
    std::filesystem::remove_all(storage);
}
BENCHMARK(BM_EngineStartUp)->Unit(benchmark::kMillisecond)->Iterations(5);

// A white picture whose alpha rises along the diagonal: pixel (10, 20) gets alpha 30, which is
// 0x1EFFFFFF. The largest sum is 127 + 127 = 254, so the mask never wraps the ramp.
std::shared_ptr<rt::BitmapData> widgetPicture() {
    auto bd = std::make_shared<rt::BitmapData>(128, 128, true, 0);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) bd->setPixel32(x, y, uint32_t((x + y) & 0xFF) << 24 | 0xFFFFFF);
    return bd;
}

void BM_GetToolTexture_First(benchmark::State& state) {
    using engine::asset::LoadToolResItem;
    auto picture = widgetPicture();
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass must miss, so the reset throws away what the previous pass stored and the same
        // picture is put back. The picture is made once, outside the loop, and costs the
        // measurement nothing.
        LoadToolResItem::resetForTests();
        LoadToolResItem::toolDataObject["B001"].bitmap = picture;
        state.ResumeTiming();
        benchmark::DoNotOptimize(LoadToolResItem::getToolTexture("B001"));
    }
    LoadToolResItem::resetForTests();
}
BENCHMARK(BM_GetToolTexture_First)->Unit(benchmark::kMicrosecond);

void BM_GetToolTexture_Cached(benchmark::State& state) {
    using engine::asset::LoadToolResItem;
    LoadToolResItem::resetForTests();
    LoadToolResItem::toolDataObject["B001"].bitmap = widgetPicture();
    // This first call does the work of making the texture, leaving only repeated lookups inside
    // the loop.
    LoadToolResItem::getToolTexture("B001");
    for (auto _ : state) benchmark::DoNotOptimize(LoadToolResItem::getToolTexture("B001"));
    LoadToolResItem::resetForTests();
}
BENCHMARK(BM_GetToolTexture_Cached)->Unit(benchmark::kNanosecond);

void BM_SRenderTextureClone_2048x1536(benchmark::State& state) {
    engine::common::SRenderTexture board(2048, 1536);
    board.clear(0x336699, 0.7);
    for (auto _ : state) benchmark::DoNotOptimize(board.clone());
    // Counts 2048 x 1536 x 4 = 12,582,912 bytes for each clone, the same 12 MiB as the memcpy
    // benchmark, so the two throughput figures can be compared directly.
    state.SetBytesProcessed(state.iterations() * 2048 * 1536 * 4);
}
BENCHMARK(BM_SRenderTextureClone_2048x1536)->Unit(benchmark::kMillisecond);

void BM_Memcpy_12MiB(benchmark::State& state) {
    std::vector<char> a(2048 * 1536 * 4, 1);
    for (auto _ : state) {
        // Allocated inside the loop, so the time covers the allocation and the vector's zero fill
        // as well as the copy.
        std::vector<char> b(a.size());
        std::memcpy(b.data(), a.data(), a.size());
        benchmark::DoNotOptimize(b.data());
    }
    state.SetBytesProcessed(state.iterations() * 2048 * 1536 * 4);
}
BENCHMARK(BM_Memcpy_12MiB)->Unit(benchmark::kMillisecond);

// The board's look on the GPU layer: a full-design background and a canvas-sized picture over it.
struct ViewPortScene {
    std::shared_ptr<rt::gpu::Stage> stage = std::make_shared<rt::gpu::Stage>(2048, 1536);
    rt::render::Surface screen = rt::render::Surface::create(1920, 1200);
    std::shared_ptr<rt::gpu::Quad> spot = std::make_shared<rt::gpu::Quad>(64, 64, 0xFF0000);
    ViewPortScene() {
        // Fits the 2048 x 1536 design into 1920 x 1200: the scale is 1200 / 1536 = 0.78125, the
        // width becomes 1600, and the remaining 320 pixels are split into 160 on each side.
        stage->setViewPort(160, 0, 1600, 1200);
        rt::render::Surface bg = rt::render::Surface::create(2048, 1536);
        bg.fillRect(bg.rect(), 0xFFFFFDF6);
        stage->addChild(std::make_shared<rt::gpu::Image>(rt::gpu::Texture::fromSurface(bg)));
        rt::render::Surface canvas = rt::render::Surface::create(2048, 1536);
        // Half-transparent on purpose to the blending: with an opaque fill nothing of the
        // background would show through, and the frame would not need to mix the two layers.
        canvas.fillRect({0, 0, 2048, 1536}, 0x80336699);
        stage->addChild(std::make_shared<rt::gpu::Image>(rt::gpu::Texture::fromSurface(canvas)));
        spot->setX(1000), spot->setY(700);
        // Added last, so it lies on top. The full-frame benchmarks draw it too; only the
        // small-change benchmark recolours it.
        stage->addChild(spot);
    }
};

void BM_GpuFullFrame_ViewPort(benchmark::State& state) {
    ViewPortScene s;
    for (auto _ : state) s.stage->render(s.screen);
}
BENCHMARK(BM_GpuFullFrame_ViewPort)->Unit(benchmark::kMillisecond);

// The same frame with every scaled row through the general sampling kernel, for comparison.
void BM_GpuFullFrame_ViewPort_GeneralSampling(benchmark::State& state) {
    ViewPortScene s;
    rt::gpu::raster::useGeneralSampling(true);
    for (auto _ : state) s.stage->render(s.screen);
    // The switch is not tied to this scene but set for the whole rasteriser, so leaving it on
    // would slow every benchmark that runs afterwards.
    rt::gpu::raster::useGeneralSampling(false);
}
BENCHMARK(BM_GpuFullFrame_ViewPort_GeneralSampling)->Unit(benchmark::kMillisecond);

void BM_CairoOver_1920x1200(benchmark::State& state) {
    rt::render::Surface dst = rt::render::Surface::create(1920, 1200), src = rt::render::Surface::create(1920, 1200);
    src.fillRect(src.rect(), 0x80336699);
    for (auto _ : state) {
        auto cr = dst.context();
        cairo_set_source_surface(cr.get(), src.cairoSurface(), 0, 0);
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);
        cairo_paint(cr.get());
        // Makes cairo finish any pending drawing inside the timed pass, so that no work is left
        // for later.
        cairo_surface_flush(dst.cairoSurface());
    }
}
BENCHMARK(BM_CairoOver_1920x1200)->Unit(benchmark::kMillisecond);

void BM_GpuChange64_ViewPort(benchmark::State& state) {
    ViewPortScene s;
    rt::render::DirtyRegion region(s.screen.rect());
    // The first collection and render happen before the loop, so the whole new scene is not
    // counted as a change in the first timed frame.
    s.stage->collectDirty(region);
    s.stage->render(s.screen, region);
    uint32_t colour = 0;
    for (auto _ : state) {
        // A different colour on each pass gives every frame a real change to redraw; the mask
        // keeps the counter within 24 bits.
        s.spot->setColor(colour++ & 0xFFFFFF);
        rt::render::DirtyRegion r(s.screen.rect());
        s.stage->collectDirty(r);
        s.stage->render(s.screen, r);
    }
    // Taken from the last frame. Under the 0.78125 scale the spot spans x 941.25 to 991.25 and y
    // 546.875 to 596.875, so it touches 51 x 51 screen pixels.
    state.counters["pixels"] = double(s.stage->lastRenderedPixels());
}
BENCHMARK(BM_GpuChange64_ViewPort)->Unit(benchmark::kMicrosecond);

void BM_ToastFadeFrame(benchmark::State& state) {
    rt::host::HeadlessHost host(1920, 1200, 50);
    auto stage = std::make_shared<rt::Stage>(1920, 1200);
    rt::host::StageLayer layer(stage);
    host.host().addLayer(&layer);
    auto top = engine::common::TopWindow::instance();
    top->setScaleX(0.78125), top->setScaleY(0.78125), top->setX(160);
    stage->addChild(top);
    engine::display::ToastTip::initialize(top);
    host.runFrames(2);
    for (auto _ : state) {
        state.PauseTiming();
        // Starts another tip only when the previous animation has ended, and does so with timing
        // paused, so showing the tip is not counted as part of a frame.
        if (!engine::display::ToastTip::isTweening()) engine::display::ToastTip::showTip("网络超时", 1000);
        state.ResumeTiming();
        host.runFrames(1);
    }
    // The window and the toast are shared state, not locals, so both are reset here, and the layer
    // is taken off the host before it goes out of scope.
    engine::display::ToastTip::resetForTests();
    stage->removeChildren();
    engine::common::TopWindow::resetForTests();
    host.host().removeLayer(&layer);
}
BENCHMARK(BM_ToastFadeFrame)->Unit(benchmark::kMicrosecond);

} // namespace
