// The drawing board's toolbar and pop-up bars over the shipped resources and atlas: resetView of
// each bar (every opening), a touch on an item to the board call (recording fakes, the recording
// sound backend), one frame of the toolbar slide on the headless GPU stage beside a full frame,
// and one drag step of the sticker grid with its redraw.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "BenchAssets.h"
#include "engine/asset/BoardAssetLoader.h"
#include "engine/asset/LoadToolResItem.h"
#include "engine/media/EffectSoundPlayer.h"
#include "engine/view/board/ColorBarSprite.h"
#include "engine/view/board/DrawBoard.h"
#include "engine/view/board/GuaYingBarSprite.h"
#include "engine/view/board/IBoardPanel.h"
#include "engine/view/board/PencilBarSprite.h"
#include "engine/view/board/SToolBarComponent.h"
#include "engine/view/board/TieTuBarSprite.h"
#include "engine/view/data/GouWuTemplete.h"
#include "fs/File.h"
#include "gpu/Image.h"
#include "gpu/Stage.h"
#include "gpu/Touch.h"
#include "media/Sound.h"
#include "media/SoundBackend.h"
#include "render/DirtyRegion.h"
#include "render/Surface.h"
#include "runtime/Runtime.h"
#include "tween/Tween.h"

namespace {

using namespace engine::view::board;
using engine::asset::BoardAssetLoader;
using engine::asset::LoadToolResItem;

using bench::assetsRoot;

// Loads the shipped widget resources and atlas once, and owns every shipped widget and "C999"
// (an owned list written to a folder of the benchmark's own).
struct Shipped {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "vindrel_bench_bars";
    Shipped() {
        rt::File::setApplicationDirectory(assetsRoot());
        LoadToolResItem loader;
        bool done = false;
        loader.assetsComplete = [&] { done = true; };
        loader.startLoad();
        runtime.runUntil([&] { return done; }, 600000);
        BoardAssetLoader::assetManager = std::make_shared<rt::gpu::AssetManager>();
        BoardAssetLoader::assetManager->loadFolder(assetsRoot() + "/QuilletBoardUI", BoardAssetLoader::ATLAS);
        // Four times the shipped stickers, so that the sticker grid overflows its view and drags.
        auto& stickers = LoadToolResItem::toolObject["sticker"];
        const auto shipped = stickers;
        for (int copy = 1; copy < 4; ++copy)
            for (const auto& e : shipped) {
                auto more = e;
                const std::string code = e.get("name"), name = code + "x" + std::to_string(copy);
                more.attributes["name"] = name;
                stickers.push_back(more);
                LoadToolResItem::toolDataObject[name] = LoadToolResItem::toolDataObject[code];
                LoadToolResItem::toolButtonDataObject[name] = LoadToolResItem::toolButtonDataObject[code];
            }
        std::string owned = "C999";
        for (const auto& [group, entries] : LoadToolResItem::toolObject)
            for (const auto& e : entries) owned += "," + e.get("name");
        std::filesystem::create_directories(folder / "musics");
        std::ofstream(folder / "unsock.dat") << owned;
        std::filesystem::copy_file(std::filesystem::path(assetsRoot()) / "musics" / "click3.mp3", folder / "musics" / "click3.mp3",
                                   std::filesystem::copy_options::overwrite_existing);
        rt::File::setApplicationDirectory(folder.string());
        engine::view::data::GouWuTemplete::resetForTests();
    }
    static Shipped& get() {
        static Shipped s;
        return s;
    }
};

std::shared_ptr<ItemBarSprite> makeBar(int which) {
    switch (which) {
    case 0: return std::make_shared<ColorBarSprite>();
    case 1: return std::make_shared<PencilBarSprite>();
    case 2: return std::make_shared<GuaYingBarSprite>();
    default: return std::make_shared<TieTuBarSprite>();
    }
}
const char* BAR_NAMES[] = {"colour", "brush", "stamp", "sticker"};

void BM_ResetView(benchmark::State& state) {
    Shipped::get();
    auto stage = std::make_shared<rt::gpu::Stage>(2048, 1536);
    auto bar = makeBar(int(state.range(0)));
    stage->addChild(bar);
    bar->resetView();
    for (auto _ : state) bar->resetView();
    state.SetLabel(BAR_NAMES[state.range(0)]);
    bar->release();
}
BENCHMARK(BM_ResetView)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

struct NullPanel : IBoardPanel {
    int calls = 0;
    void tintColorButton(std::uint32_t) override { ++calls; }
};
struct NullBoard : DrawBoard {
    int calls = 0;
    void setColor(std::uint32_t) override { ++calls; }
};

// A touch that begins and ends on a colour: log lines, the tap test, the click, the panel and the
// board call.
void BM_TapToBoardCall(benchmark::State& state) {
    Shipped::get();
    auto rec = rt::SoundMixer::record();
    auto stage = std::make_shared<rt::gpu::Stage>(2048, 1536);
    auto panel = std::make_shared<NullPanel>();
    auto board = std::make_shared<NullBoard>();
    auto bar = std::make_shared<ColorBarSprite>();
    bar->drawpanel = panel;
    bar->drawboard = board;
    bar->setX(115);
    bar->setY(100);
    stage->addChild(bar);
    auto item = bar->colorGrid()->getChildAt(1);
    const auto b = item->getBounds(nullptr);
    const double x = b.x + b.w / 2, y = b.y + b.h / 2;
    for (auto _ : state) {
        stage->touch(0, rt::gpu::TouchPhase::Began, x, y);
        stage->touch(0, rt::gpu::TouchPhase::Ended, x, y);
        if (rec->entries().size() > 4096) rec->clear();
    }
    benchmark::DoNotOptimize(board->calls);
    bar->release();
    engine::media::EffectSoundPlayer::resetForTests();
    rt::SoundMixer::shutdown();
}
BENCHMARK(BM_TapToBoardCall)->Unit(benchmark::kMicrosecond);

// The board's background under the toolbar, as the draw panel shows them.
struct ToolbarScene {
    std::shared_ptr<rt::gpu::Stage> stage = std::make_shared<rt::gpu::Stage>(2048, 1536, 0xFFFFFF);
    std::shared_ptr<SToolBarComponent> bar = std::make_shared<SToolBarComponent>();
    rt::render::Surface screen = rt::render::Surface::create(2048, 1536);
    ToolbarScene() {
        if (auto bg = BoardAssetLoader::assetManager->createImage("imgBoardBG")) stage->addChild(bg);
        stage->addChild(bar);
        stage->render(screen);
    }
    ~ToolbarScene() { bar->release(); }
    void frame() {
        rt::render::DirtyRegion region(screen.rect());
        stage->collectDirty(region);
        stage->render(screen, region);
    }
};

// One display frame of the slide: the tween's step at 60 frames a second and the redraw.
void BM_ToolbarSlideFrame(benchmark::State& state) {
    auto& shipped = Shipped::get();
    ToolbarScene scene;
    for (auto _ : state) {
        state.PauseTiming();
        if (!scene.bar->hiding) {
            if (scene.bar->toolbar->y() < 0)
                scene.bar->showBar();
            else
                scene.bar->hideBar();
        }
        state.ResumeTiming();
        shipped.runtime.advance(1000.0 / 60);
        scene.frame();
        benchmark::DoNotOptimize(scene.screen.getPremultiplied(1, 1));
    }
}
BENCHMARK(BM_ToolbarSlideFrame)->Unit(benchmark::kMicrosecond);

void BM_ToolbarFullFrame(benchmark::State& state) {
    Shipped::get();
    ToolbarScene scene;
    for (auto _ : state) {
        scene.stage->render(scene.screen);
        benchmark::DoNotOptimize(scene.screen.getPremultiplied(1, 1));
    }
}
BENCHMARK(BM_ToolbarFullFrame)->Unit(benchmark::kMicrosecond);

// A finger dragging the sticker grid (48 stickers, ten rows) up and down by 12 px a step, each
// step redrawn.
void BM_StickerGridDragStep(benchmark::State& state) {
    Shipped::get();
    auto stage = std::make_shared<rt::gpu::Stage>(2048, 1536, 0xFFFFFF);
    auto screen = rt::render::Surface::create(2048, 1536);
    auto bar = std::make_shared<TieTuBarSprite>();
    bar->setX(435);
    bar->setY(120);
    stage->addChild(bar);
    bar->resetView();
    stage->render(screen);
    const double x = 435 + 400, y0 = 120 + 400;
    double y = y0, step = -12;
    stage->touch(0, rt::gpu::TouchPhase::Began, x, y);
    for (auto _ : state) {
        if (y < y0 - 240 || y > y0) step = -step;
        y += step;
        stage->touch(0, rt::gpu::TouchPhase::Moved, x, y);
        rt::render::DirtyRegion region(screen.rect());
        stage->collectDirty(region);
        stage->render(screen, region);
        benchmark::DoNotOptimize(screen.getPremultiplied(1, 1));
    }
    stage->touch(0, rt::gpu::TouchPhase::Ended, x, y);
    bar->release();
}
BENCHMARK(BM_StickerGridDragStep)->Unit(benchmark::kMicrosecond);

} // namespace
