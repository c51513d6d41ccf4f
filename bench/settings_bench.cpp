// The avatar tools and the settings panel: one two-finger step of the crop tool, the capture of a
// turned and scaled 3000 x 2000 picture under the window overlay, and the panel's first showing
// over the shipped ui_set skin.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "BenchAssets.h"
#include "com/display/ui/pcenter/SetSystem.h"
#include "com/display/ui/pcenter/SetSystemUtil/CutPhotoComponent.h"
#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "runtime/Runtime.h"
#include "ui/Skins.h"

using com::display::ui::pcenter::SetSystem;
using com::display::ui::pcenter::SetSystemUtil::CutPhotoComponent;

namespace {

std::shared_ptr<rt::Bitmap> bigPicture() {
    auto data = std::make_shared<rt::BitmapData>(3000, 2000, true, 0xFF3366CC);
    data->fillRect({0, 0, 1500, 1000}, 0xFFCC3333);
    return std::make_shared<rt::Bitmap>(data);
}

// Finger 2 circles finger 1, so every step turns and scales the panel.
void BM_CropTwoFingerStep(benchmark::State& state) {
    rt::Runtime runtime;
    bench::loadComponentSkins();
    CutPhotoComponent tool;
    tool.addCutMap(bigPicture());
    tool.touchBegin(1, {1024, 768});
    tool.touchBegin(2, {1224, 768});
    int i = 0;
    long before = bench::allocations.load();
    for (auto _ : state) {
        const double r = 200 + (i % 7) * 10, a = (i % 360) * 0.0174533;
        tool.touchMove(2, {1024 + r * std::cos(a) + (i & 1) * 20, 768 + r * std::sin(a)});
        ++i;
    }
    state.counters["allocs/step"] = double(bench::allocations.load() - before) / double(state.iterations());
    benchmark::DoNotOptimize(tool.cutoutPanel->rotation());
}
BENCHMARK(BM_CropTwoFingerStep);

void BM_CropCapture(benchmark::State& state) {
    rt::Runtime runtime;
    bench::loadComponentSkins();
    auto tool = std::make_shared<CutPhotoComponent>();
    tool->addCutMap(bigPicture());
    tool->cutoutPanel->setRotation(33);
    tool->cutoutPanel->setScaleX(0.37);
    tool->cutoutPanel->setScaleY(0.37);
    for (auto _ : state) benchmark::DoNotOptimize(tool->capture());
}
BENCHMARK(BM_CropCapture)->Unit(benchmark::kMillisecond);

void BM_SettingsFirstShowing(benchmark::State& state) {
    rt::Runtime runtime;
    bench::loadComponentSkins();
    auto bg = std::make_shared<rt::Sprite>();
    for (auto _ : state) {
        auto clip = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(rt::ui::Skins::create("ui_set"));
        auto panel = std::make_shared<SetSystem>(clip, bg);
        panel->clean();
    }
}
BENCHMARK(BM_SettingsFirstShowing)->Unit(benchmark::kMicrosecond);

} // namespace
