// The drawing board's hot path on the GPU-style layer: stamping tinted 64x64 brush tips into a
// 2048x1536 render texture, normal and erase, against a plain cairo/pixman composite of the same
// pixels; plus stage frames. Each stamping iteration draws 1000 tips; "us_per_stamp" is the
// figure to read.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cmath>
#include <memory>
#include <vector>

#include "gpu/Image.h"
#include "gpu/RenderTexture.h"
#include "gpu/Shape.h"
#include "gpu/Stage.h"
#include "render/DirtyRegion.h"
#include "render/Surface.h"

using namespace rt::gpu;
using rt::render::Surface;

namespace {

constexpr int W = 2048, H = 1536, TIP = 64, STAMPS = 1000;

// A soft round tip: opaque in the middle, fading to nothing at the rim.
Surface softTip() {
    Surface s = Surface::create(TIP, TIP);
    for (int y = 0; y < TIP; ++y)
        for (int x = 0; x < TIP; ++x) {
            double dx = x + 0.5 - TIP / 2.0, dy = y + 0.5 - TIP / 2.0;
            double r = std::sqrt(dx * dx + dy * dy) / (TIP / 2.0);
            double a = r >= 1 ? 0 : r < 0.5 ? 1 : 1 - (r - 0.5) / 0.5;
            s.setPixel32(x, y, uint32_t(std::lround(a * 255)) << 24);
        }
    return s;
}

struct Stamp {
    double x, y, rotation, scale;
};

// Scattered over the whole canvas (every stamp misses the caches), or along a brush stroke:
// a wavy line across the canvas with 12 pixels between tips, as the brush places them.
std::vector<Stamp> stamps(bool fractional, bool turned, bool stroke = false) {
    std::vector<Stamp> out;
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / double(1 << 24);
    };
    double sx = 100, sy = 700, angle = 0;
    for (int i = 0; i < STAMPS; ++i) {
        double x, y;
        if (stroke) {
            angle += 0.05;
            sx += 12 * std::cos(0.6 * std::sin(angle)), sy += 12 * std::sin(0.6 * std::sin(angle));
            if (sx > W - TIP - 1) sx = 100;
            x = sx, y = sy;
            if (!fractional) x = std::floor(x), y = std::floor(y);
        } else {
            x = std::floor(next() * (W - TIP)), y = std::floor(next() * (H - TIP));
            if (fractional) x += next(), y += next();
        }
        out.push_back({x, y, turned ? next() * 6.283 - 3.1415 : 0, turned ? 0.5 + next() : 1});
    }
    return out;
}

struct Board {
    RenderTexturePtr canvas = RenderTexture::create(W, H);
    TexturePtr tip = Texture::fromSurface(softTip());
    std::shared_ptr<Image> image = std::make_shared<Image>(tip);
    Board() {
        canvas->clear(0xFFFFFF, 1);
        image->setColor(0x3366CC);
        image->setAlpha(0.8);
    }
};

void report(benchmark::State& state) {
    state.SetItemsProcessed(int64_t(state.iterations()) * STAMPS);
    state.counters["us_per_stamp"] =
        benchmark::Counter(double(state.iterations()) * STAMPS, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
}

// Arguments: placement 0 = whole pixels, 1 = fractional positions (bilinear), 2 = turned and
// scaled; then 0 = scattered, 1 = along a stroke.
void stampInto(benchmark::State& state, const char* mode) {
    Board board;
    board.image->setBlendMode(mode);
    const int kind = int(state.range(0));
    const auto list = stamps(kind >= 1, kind == 2, state.range(1) == 1);
    board.image->setPivotX(TIP / 2.0);
    board.image->setPivotY(TIP / 2.0);
    for (auto _ : state) {
        for (const Stamp& s : list) {
            board.image->setX(s.x + TIP / 2.0);
            board.image->setY(s.y + TIP / 2.0);
            board.image->setRotation(s.rotation);
            board.image->setScale(s.scale);
            board.canvas->draw(*board.image);
        }
        benchmark::DoNotOptimize(board.canvas->getPremultiplied(10, 10));
    }
    report(state);
}

void BM_StampTinted(benchmark::State& state) { stampInto(state, BlendMode::NORMAL); }
void BM_StampErase(benchmark::State& state) { stampInto(state, BlendMode::ERASE); }
BENCHMARK(BM_StampTinted)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StampErase)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

// The board's way: the tips of a move sample as children of the live layer, baked at once.
void BM_StampLayerBake(benchmark::State& state) {
    Board board;
    auto layer = std::make_shared<Shape>();
    for (const Stamp& s : stamps(true, false, true)) {
        auto img = std::make_shared<Image>(board.tip);
        img->setX(s.x);
        img->setY(s.y);
        img->setColor(0x3366CC);
        img->setAlpha(0.8);
        layer->addChild(img);
    }
    for (auto _ : state) {
        board.canvas->draw(*layer);
        benchmark::DoNotOptimize(board.canvas->getPremultiplied(10, 10));
    }
    report(state);
}
BENCHMARK(BM_StampLayerBake)->Unit(benchmark::kMicrosecond);

// Reference: cairo's image backend compositing the same (untinted) tip with OVER, which is a
// pixman_image_composite32 per stamp. Arguments: 1 adds a paint alpha (a solid mask in pixman);
// then scattered or along a stroke, as above.
void BM_PixmanComposite(benchmark::State& state) {
    Surface canvas = Surface::create(W, H);
    canvas.fillRect(canvas.rect(), 0xFFFFFFFF);
    Surface tip = softTip();
    const auto list = stamps(false, false, state.range(1) == 1);
    rt::render::CairoPtr cr = canvas.context();
    const bool withAlpha = state.range(0) == 1;
    for (auto _ : state) {
        for (const Stamp& s : list) {
            cairo_set_source_surface(cr.get(), tip.cairoSurface(), s.x, s.y);
            if (withAlpha)
                cairo_paint_with_alpha(cr.get(), 0.8);
            else
                cairo_paint(cr.get());
        }
        cairo_surface_flush(canvas.cairoSurface());
        benchmark::DoNotOptimize(canvas.getPremultiplied(10, 10));
    }
    report(state);
}
BENCHMARK(BM_PixmanComposite)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

// Stage frames at board size: background image, canvas image, a live layer.
struct StageScene {
    StagePtr stage = std::make_shared<Stage>(W, H, 0xFFFFFF);
    RenderTexturePtr canvas = RenderTexture::create(W, H);
    TexturePtr tip = Texture::fromSurface(softTip());
    Surface screen = Surface::create(W, H);
    StageScene() {
        stage->addChild(std::make_shared<Image>(Texture::fromColor(W, H, 0xFFFFFFFF)));
        canvas->clear(0x804020, 0.5);
        stage->addChild(std::make_shared<Image>(canvas));
        stage->addChild(std::make_shared<Shape>());
    }
};

void BM_StageFullFrame(benchmark::State& state) {
    StageScene scene;
    for (auto _ : state) {
        scene.stage->render(scene.screen);
        benchmark::DoNotOptimize(scene.screen.getPremultiplied(1, 1));
    }
}
BENCHMARK(BM_StageFullFrame)->Unit(benchmark::kMillisecond);

// One stamp into the canvas per frame, then an incremental frame.
void BM_StageFrameAfterOneStamp(benchmark::State& state) {
    StageScene scene;
    auto img = std::make_shared<Image>(scene.tip);
    scene.stage->render(scene.screen);
    const auto list = stamps(true, false, true);
    size_t i = 0;
    for (auto _ : state) {
        img->setX(list[i % list.size()].x);
        img->setY(list[i % list.size()].y);
        ++i;
        scene.canvas->draw(*img);
        rt::render::DirtyRegion region(scene.screen.rect());
        scene.stage->collectDirty(region);
        scene.stage->render(scene.screen, region);
        benchmark::DoNotOptimize(scene.screen.getPremultiplied(1, 1));
    }
}
BENCHMARK(BM_StageFrameAfterOneStamp)->Unit(benchmark::kMicrosecond);

} // namespace
