// The PNG encoding that the page-background upload (Account::editBG) does on the app's thread,
// for a full 2048 x 1536 picture: a drawing (flat paper, strokes, soft shading) and, as the worst
// case, a photo-like picture of noise.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "com/display/ui/Account.h"
#include "display/BitmapData.h"
#include "display/Rectangle.h"

namespace {

constexpr int W = 2048, H = 1536;

std::shared_ptr<rt::BitmapData> drawing() {
    auto p = std::make_shared<rt::BitmapData>(W, H, false, 0xFFF8F4E8u);
    std::vector<std::uint32_t> px = p->getVector(p->rect());
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Diagonal bands step through shades 0 to 15. The darkest takes 0x0F from each channel
            // and the lowest paper channel is 0xE8, so no subtraction borrows from its neighbour
            // and alpha stays 0xFF. At x 100, y 92 the shade is 3, and F8F4E8 becomes F5F1E5.
            std::uint32_t shade = std::uint32_t((x + y) / 64) & 0x0F;
            px[std::size_t(y) * W + x] -= shade * 0x010101u;
        }
    p->setVector(p->rect(), px);
    // Strokes of several colours.
    for (int i = 0; i < 400; ++i) {
        // The moduli keep x below 1848 and y below 1496, so strokes of at most 180 x 10 stay
        // inside the picture; i = 5 gives a 170 x 6 bar at 137, 1055.
        int x = (i * 397) % (W - 200), y = (i * 211) % (H - 40);
        p->fillRect(rt::Rectangle(x, y, 120 + (i % 7) * 10, 6 + i % 5), 0xFF000000u | (std::uint32_t(i) * 0x2F4F6Fu));
    }
    return p;
}

std::shared_ptr<rt::BitmapData> noise() {
    auto p = std::make_shared<rt::BitmapData>(W, H, false, 0xFF000000u);
    std::vector<std::uint32_t> px(std::size_t(W) * H);
    std::uint32_t s = 0x12345678u;
    for (auto& v : px) {
        // Xorshift never reaches zero from a nonzero seed, and the fixed seed gives the same noise
        // in each run.
        s ^= s << 13, s ^= s >> 17, s ^= s << 5;
        v = 0xFF000000u | (s & 0xFFFFFFu);
    }
    p->setVector(p->rect(), px);
    return p;
}

// The caller builds the picture before this is entered, so the loop times the encoding alone.
void run(benchmark::State& state, const std::shared_ptr<rt::BitmapData>& picture) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto png = com::display::ui::Account::encodePicture(*picture);
        if (!png) state.SkipWithError("encoding failed");
        bytes = png ? png->size() : 0;
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["png_bytes"] = double(bytes);
    state.SetItemsProcessed(state.iterations() * W * H);
}

void BM_EditBgPngDrawing(benchmark::State& state) { run(state, drawing()); }
void BM_EditBgPngNoise(benchmark::State& state) { run(state, noise()); }

BENCHMARK(BM_EditBgPngDrawing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditBgPngNoise)->Unit(benchmark::kMillisecond);

} // namespace
