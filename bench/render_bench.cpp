// Costs of the software renderer at stage size (2048x1536).
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <string>
#include <vector>

#include "render/Blend.h"
#include "render/DirtyRegion.h"
#include "render/Filters.h"
#include "render/Painter.h"
#include "render/Surface.h"
#include "text/TextLayout.h"

using namespace rt::render;
using rt::text::TextFormat;
using rt::text::TextLayout;

namespace {

constexpr int W = 2048, H = 1536;

struct Scene {
    std::vector<RectF> rects;
    std::vector<uint32_t> colours;
    std::vector<TextLayout> texts;
    std::vector<RectF> textBoxes;

    // Positions step by a fixed amount and wrap, so every run paints the same scene. The modulus
    // leaves room for the item: x reaches at most 1927, and 1927 + 110 = 2037 still lies inside
    // 2048. The colours stay within 24 bits, the last one being 0xE98923.
    Scene() {
        for (int i = 0; i < 200; ++i) {
            rects.push_back({double((i * 97) % (W - 120)), double((i * 61) % (H - 80)), 110, 70});
            colours.push_back(0x203040u + uint32_t(i) * 0x010305u);
        }
        for (int i = 0; i < 50; ++i) {
            TextLayout t;
            TextFormat f;
            f.size = 16;
            f.color = 0x333333;
            t.setDefaultFormat(f);
            t.setWidth(200);
            t.setWordWrap(true);
            t.setText("第" + std::to_string(i) + "幅画：小朋友们在公园里画画 drawing relay");
            t.textWidth(); // laid out once, as a text field would be
            texts.push_back(t);
            // The box repeats the wrap width of 200. It gives the text its drawing origin and is
            // what paint() tests against the dirty region.
            textBoxes.push_back({double((i * 173) % (W - 220)), double((i * 89) % (H - 60)), 200, 50});
        }
    }

    // A null region draws everything; otherwise an item whose box misses the region is skipped
    // before any drawing call. Texts come after all rectangles and so lie on top.
    void paint(Painter& p, const DirtyRegion* dirty) const {
        for (size_t i = 0; i < rects.size(); ++i) {
            if (dirty && !dirty->intersects(rects[i])) continue;
            p.fillRoundRect(rects[i], 16, 16, colours[i], 0.9);
        }
        for (size_t i = 0; i < texts.size(); ++i) {
            if (dirty && !dirty->intersects(textBoxes[i])) continue;
            texts[i].draw(p.cairo(), textBoxes[i].x, textBoxes[i].y, p.alpha());
        }
    }
};

// Built on the first call and shared by both redraw benchmarks, which fetch it before their loops
// so that text layout isn't timed.
const Scene& scene() {
    static Scene s;
    return s;
}

void BM_CairoFill(benchmark::State& state) {
    Surface s = Surface::create(W, H);
    CairoPtr cr = s.context();
    for (auto _ : state) {
        cairo_set_source_rgb(cr.get(), 0.2, 0.4, 0.6);
        cairo_paint(cr.get());
        // Cairo may hold drawing back; the flush completes it before the pixels are reached
        // through data().
        cairo_surface_flush(s.cairoSurface());
        benchmark::DoNotOptimize(s.data());
    }
    // An item is a pixel, 3,145,728 per iteration, so the rate reads as pixels per second.
    state.SetItemsProcessed(state.iterations() * W * H);
}
BENCHMARK(BM_CairoFill)->Unit(benchmark::kMillisecond);

void BM_FullRedraw_200RoundRects_50Texts(benchmark::State& state) {
    Surface s = Surface::create(W, H);
    const Scene& sc = scene();
    for (auto _ : state) {
        Painter p(s);
        p.fillRect({0, 0, double(W), double(H)}, 0xFFFFFF, 1);
        sc.paint(p, nullptr);
    }
}
BENCHMARK(BM_FullRedraw_200RoundRects_50Texts)->Unit(benchmark::kMillisecond);

void BM_DirtyRedraw_64x64(benchmark::State& state) {
    Surface s = Surface::create(W, H);
    const Scene& sc = scene();
    DirtyRegion dirty({0, 0, W, H});
    // 4096 pixels, 1/768 of the surface.
    dirty.add(IRect{1000, 700, 64, 64});
    for (auto _ : state) {
        Painter p(s);
        // The clip must be set before the white fill, which covers the whole surface and is cut to
        // the dirty area only by this. Each iteration has a new Painter, so it's set each time.
        dirty.clip(p.cairo());
        p.fillRect({0, 0, double(W), double(H)}, 0xFFFFFF, 1);
        sc.paint(p, &dirty);
    }
}
BENCHMARK(BM_DirtyRedraw_64x64)->Unit(benchmark::kMicrosecond);

void BM_CompositeFullSurface(benchmark::State& state) {
    const BlendMode mode = BlendMode(state.range(0));
    Surface dst = Surface::create(W, H), src = Surface::create(W, H);
    // Neither surface is refilled in the loop, so each pass blends onto the result of the one
    // before.
    dst.fillRect(dst.rect(), 0xFF336699);
    src.fillRect(src.rect(), 0x80FF8000);
    CompositeOptions o;
    o.alpha = 0.8;
    for (auto _ : state) composite(dst, src, mode, o);
    state.SetLabel(blendModeName(mode));
    state.SetItemsProcessed(state.iterations() * W * H);
}
BENCHMARK(BM_CompositeFullSurface)
    ->Arg(int(BlendMode::Normal))
    ->Arg(int(BlendMode::GpuMultiply))
    ->Unit(benchmark::kMillisecond);

void BM_Blur_512(benchmark::State& state) {
    Surface s = Surface::create(512, 512);
    // The square leaves 128 pixels free on each side for the blur to spread into.
    s.fillRect({128, 128, 256, 256}, 0xFF000000);
    for (auto _ : state) benchmark::DoNotOptimize(applyFilter(s, BlurFilter{8, 8, 2}).surface.data());
}
BENCHMARK(BM_Blur_512)->Unit(benchmark::kMillisecond);

} // namespace
