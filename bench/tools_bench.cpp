// The drawing tools from apply through bake into the 2048x1536 canvas, per stamp, beside a raw
// pixman OVER of the same 64x64 tip with a solid 0.8 mask at the same positions rounded to whole
// pixels. "us_per_stamp" is the figure to read; "allocs_per_stamp" counts operator new calls of
// the timed loop (the stroke's record growing included).
#include <benchmark/benchmark.h>

#include <pixman.h>

#include <cmath>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "BrushFixture.h"
#include "engine/common/SRenderTexture.h"
#include "engine/tools/BitmapBrushTool.h"
#include "engine/tools/EraserTool.h"
#include "engine/tools/ShapeStrokeKit.h"
#include "gpu/Image.h"
#include "gpu/Shape.h"

using namespace engine::tools;

namespace {

constexpr int W = 2048, H = 1536, TIP = 64;

// One finger's samples along the wavy line, as the board hands them on (the list of tracks after
// each sample, made up front).
std::vector<std::vector<TouchTrack>> stroke(int samples, double step) {
    std::vector<std::vector<TouchTrack>> out;
    TouchTrack t;
    for (const auto& p : bench::wavyLine(samples, step, W)) {
        t.addPoint(p);
        out.push_back({t});
    }
    return out;
}

struct Board {
    std::shared_ptr<engine::common::SRenderTexture> canvas = std::make_shared<engine::common::SRenderTexture>(W, H);
    std::shared_ptr<rt::gpu::Shape> layer = std::make_shared<rt::gpu::Shape>();
    Board() { canvas->clear(0xFFFFFF, 1); }
};

void report(benchmark::State& state, double stamps, long allocations) {
    state.counters["stamps_per_iteration"] = stamps / double(state.iterations());
    state.counters["us_per_stamp"] =
        benchmark::Counter(stamps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
    state.counters["allocs_per_stamp"] = stamps > 0 ? double(allocations) / stamps : 0;
}

// Runs whole strokes through the tool; the stamps are counted from the layer before each bake.
void runStrokes(benchmark::State& state, IDrawTool& tool, Board& board, const std::vector<std::vector<TouchTrack>>& tracks) {
    double stamps = 0;
    // Warm: tip copies cached, buffers and pools grown.
    for (const auto& t : tracks) {
        tool.apply(*board.layer, t);
        tool.bake(*board.canvas, *board.layer);
    }
    tool.setRecord(nullptr);
    const long before = bench::allocations.load();
    for (auto _ : state) {
        for (const auto& t : tracks) {
            tool.apply(*board.layer, t);
            stamps += board.layer->numChildren();
            tool.bake(*board.canvas, *board.layer);
        }
        tool.setRecord(nullptr);
    }
    report(state, stamps, bench::allocations.load() - before);
}

// Brush: 64 px tip tinted at alpha 0.8, spacing 4, samples 10 px apart.
void BM_BrushStroke(benchmark::State& state) {
    Board board;
    BitmapBrushTool brush{16, 0x3366CC, 0.8};
    brush.setBitmap(rt::gpu::Texture::fromSurface(bench::softTip(TIP)));
    brush.setSpacing(4);
    runStrokes(state, brush, board, stroke(100, 10));
}
BENCHMARK(BM_BrushStroke)->Unit(benchmark::kMillisecond);

// Eraser with a 64 px tip (the argument 64) or its own 20 px disc (20).
void BM_EraserStroke(benchmark::State& state) {
    Board board;
    EraserTool eraser{12, 0, 1};
    eraser.buildTip();
    if (state.range(0) == TIP) {
        auto shape = ShapeStrokeKit::roundShape(TIP, 0, "r");
        shape->setPivotX(-TIP / 2.0);
        shape->setPivotY(-TIP / 2.0);
        auto tip = std::make_shared<engine::common::SRenderTexture>(TIP, TIP);
        tip->draw(*shape);
        eraser.bitmap()->dispose();
        eraser.setBitmap(tip);
    }
    runStrokes(state, eraser, board, stroke(100, 10));
}
BENCHMARK(BM_EraserStroke)->Arg(64)->Arg(20)->Unit(benchmark::kMillisecond);

// The reference: the brush's stamp positions, rounded, composited by pixman OVER with a solid
// 0.8 mask.
void BM_PixmanReference(benchmark::State& state) {
    Board board;
    BitmapBrushTool brush{16, 0x3366CC, 0.8};
    brush.setBitmap(rt::gpu::Texture::fromSurface(bench::softTip(TIP)));
    brush.setSpacing(4);
    std::vector<std::pair<int, int>> at;
    for (const auto& t : stroke(100, 10)) {
        brush.apply(*board.layer, t);
        for (const auto& child : board.layer->children()) {
            const auto b = child->getBounds(board.layer.get());
            at.emplace_back(int(std::lround(b.x)), int(std::lround(b.y)));
        }
        brush.bake(*board.canvas, *board.layer);
    }
    rt::render::Surface canvas = rt::render::Surface::create(W, H);
    canvas.fillRect(canvas.rect(), 0xFFFFFFFF);
    rt::render::Surface tip = bench::softTip(TIP);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, W, H, canvas.row(0), canvas.stride());
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, TIP, TIP, tip.row(0), tip.stride());
    const pixman_color_t grey{0, 0, 0, uint16_t(0.8 * 0xFFFF)};
    pixman_image_t* mask = pixman_image_create_solid_fill(&grey);
    double stamps = 0;
    for (auto _ : state) {
        for (const auto& [x, y] : at)
            pixman_image_composite32(PIXMAN_OP_OVER, src, mask, dst, 0, 0, 0, 0, x, y, TIP, TIP);
        stamps += double(at.size());
        benchmark::DoNotOptimize(canvas.row(10)[10]);
    }
    pixman_image_unref(mask);
    pixman_image_unref(src);
    pixman_image_unref(dst);
    report(state, stamps, 0);
}
BENCHMARK(BM_PixmanReference)->Unit(benchmark::kMillisecond);

} // namespace
