// The drawing board on a 2048x1536 canvas with 6 history points and 3 stickers: one undo and
// one redo (canvas copy, swap and sticker rebuild), the push at a stroke's end, and brush samples
// through the board's touch tracker, apply and bake beside the same samples given to the brush
// directly. Read "ms_undo", "ms_redo", "ms_push" and the two "us_per_stamp"; the memory counters
// are "bytes_per_point", "bytes_sticker_element" and "texture_bytes_six_points".
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "BrushFixture.h"
#include "engine/asset/BoardAssetLoader.h"
#include "engine/asset/LoadToolResItem.h"
#include "engine/tools/BitmapBrushTool.h"
#include "engine/view/board/DrawBoard.h"
#include "gpu/Stage.h"

using engine::view::board::DrawBoard;
using rt::gpu::TouchPhase;

namespace {

constexpr int W = 2048, H = 1536, TIP = 64;

std::vector<rt::gpu::Point> line(int samples, double step) { return bench::wavyLine(samples, step, W); }

struct Scene {
    std::shared_ptr<rt::gpu::Stage> stage = std::make_shared<rt::gpu::Stage>(W, H);
    std::shared_ptr<DrawBoard> board;
    rt::gpu::TexturePtr tip = rt::gpu::Texture::fromSurface(bench::softTip(TIP));
    // Texture memory before the board (the atlas and the tip).
    std::size_t before = 0;

    explicit Scene(unsigned history) {
        auto& assets = engine::asset::BoardAssetLoader::assetManager;
        if (!assets) {
            assets = std::make_shared<rt::gpu::AssetManager>();
            assets->loadFolder(std::string(VINDREL_BENCH_ASSETS) + "/QuilletBoardUI");
        }
        before = rt::gpu::TextureMemory::used();
        board = std::make_shared<DrawBoard>(W, H, history);
        stage->addChild(board);
        brush();
    }
    ~Scene() { board->release(); }
    void brush() {
        board->useBrush(tip, "B001b", 4, 1);
        board->setColor(0x3366CC);
        board->setAlpha(0.8);
    }
    void stroke(const std::vector<rt::gpu::Point>& points, bool end = true) {
        stage->touch(1, TouchPhase::Began, points[0].x, points[0].y);
        for (std::size_t i = 1; i < points.size(); ++i) stage->touch(1, TouchPhase::Moved, points[i].x, points[i].y);
        if (end) stage->touch(1, TouchPhase::Ended, points.back().x, points.back().y);
    }
    // Three stickers and strokes until all six points are taken.
    void fill() {
        for (int i = 0; i < 3; ++i) {
            const std::string code = "BS00" + std::to_string(i);
            engine::asset::LoadToolResItem::toolDataObject[code] = {
                std::make_shared<rt::BitmapData>(200, 160, true, 0xFF3366CC), std::nullopt};
            board->addSticker(engine::asset::LoadToolResItem::getToolTexture(code), code);
            board->stickerManager()->objects().back()->setX(400 + 500 * i);
        }
        stage->touch(9, TouchPhase::Began, 10, 1500); // takes the first sticker's sheet away
        stage->touch(9, TouchPhase::Ended, 10, 1500);
        for (int i = 0; i < 3; ++i) stroke(line(30, 10));
    }
};

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_UndoRedo(benchmark::State& state) {
    Scene scene(6);
    scene.fill();
    auto& board = *scene.board;
    double undo = 0, redo = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        board.undo();
        undo += msSince(t0);
        t0 = std::chrono::steady_clock::now();
        board.redo();
        redo += msSince(t0);
    }
    const double n = double(state.iterations());
    state.counters["ms_undo"] = undo / n;
    state.counters["ms_redo"] = redo / n;
    state.counters["points"] = double(board.history().size());
    state.counters["bytes_per_point"] = double(board.history().back()->bytes());
    state.counters["texture_bytes_six_points"] = double(rt::gpu::TextureMemory::used() - scene.before);
    auto& stickers = *board.stickerManager();
    const std::string one = stickers.objectsToXml({stickers.objects().front()});
    state.counters["bytes_sticker_element"] = double(one.size() - stickers.objectsToXml({}).size());
}
BENCHMARK(BM_UndoRedo)->Unit(benchmark::kMillisecond);

// A push on a full history: the oldest point goes, the canvas and the stickers are copied.
void BM_Push(benchmark::State& state) {
    Scene scene(6);
    scene.fill();
    double push = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        scene.board->pushHistory();
        push += msSince(t0);
    }
    state.counters["ms_push"] = push / double(state.iterations());
}
BENCHMARK(BM_Push)->Unit(benchmark::kMillisecond);

// The stamps of the line, counted once through the brush alone.
double stampsOf(const std::vector<rt::gpu::Point>& points, const rt::gpu::TexturePtr& tip) {
    engine::tools::BitmapBrushTool brush{16, 0x3366CC, 0.8};
    brush.setBitmap(tip);
    brush.setSpacing(4);
    engine::common::SRenderTexture canvas(W, H);
    rt::gpu::Shape layer;
    engine::tools::TouchTrack track;
    double stamps = 0;
    for (const auto& p : points) {
        track.addPoint(p);
        brush.apply(layer, {track});
        stamps += layer.numChildren();
        brush.bake(canvas, layer);
    }
    return stamps;
}

void perStamp(benchmark::State& state, double stamps) {
    state.counters["us_per_stamp"] = benchmark::Counter(stamps * double(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                        benchmark::Counter::kIs1000);
}

// Samples as touches on the board (a board without history: the stroke's end stays cheap).
void BM_BoardBrushSamples(benchmark::State& state) {
    Scene scene(0);
    const auto points = line(100, 10);
    scene.stroke(points);
    for (auto _ : state) scene.stroke(points);
    perStamp(state, stampsOf(points, scene.tip));
}
BENCHMARK(BM_BoardBrushSamples)->Unit(benchmark::kMillisecond);

// The same samples given to the brush directly, as the tools benchmark does.
void BM_DirectBrushSamples(benchmark::State& state) {
    const auto points = line(100, 10);
    auto tip = rt::gpu::Texture::fromSurface(bench::softTip(TIP));
    engine::tools::BitmapBrushTool brush{16, 0x3366CC, 0.8};
    brush.setBitmap(tip);
    brush.setSpacing(4);
    engine::common::SRenderTexture canvas(W, H);
    rt::gpu::Shape layer;
    std::vector<std::vector<engine::tools::TouchTrack>> tracks;
    engine::tools::TouchTrack track;
    for (const auto& p : points) {
        track.addPoint(p);
        tracks.push_back({track});
    }
    for (auto _ : state) {
        for (const auto& t : tracks) {
            brush.apply(layer, t);
            brush.bake(canvas, layer);
        }
        brush.setRecord(nullptr);
    }
    perStamp(state, stampsOf(points, tip));
}
BENCHMARK(BM_DirectBrushSamples)->Unit(benchmark::kMillisecond);

} // namespace
