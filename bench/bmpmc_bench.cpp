// Bitmap animation: one player tick over 200 clips on the stage (each tick switches pixels and
// reads one pixel per clip), and rendering a 30-frame vector clip into a bitmap clip.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "display/MovieClip.h"
#include "display/Shape.h"
#include "display/Stage.h"
#include "olbrek/framework/animotion/BmpMC.h"
#include "olbrek/framework/animotion/BmpPlayer.h"
#include "runtime/Runtime.h"

namespace {

using olbrek::framework::animotion::BmpMC;
using olbrek::framework::animotion::BmpPlayer;

// A 30-frame vector clip: a wedge turning around a ring, about 120 x 120.
std::shared_ptr<rt::MovieClip> spinner() {
    std::vector<rt::MovieClip::Frame> frames(30);
    for (int i = 0; i < 30; ++i) {
        auto s = std::make_shared<rt::Shape>();
        auto& g = s->graphics();
        g.lineStyle(4, 0x404040);
        g.beginFill(0xE0E0E0, 0.6);
        g.drawCircle(60, 60, 56);
        g.endFill();
        // Each frame turns the wedge by 12 degrees, so the 30 frames make one full turn without
        // repeating the first: frame 15 points left, frame 29 starts at 348 degrees.
        const double a = i * (2 * M_PI / 30);
        // Drops the ring's outline so that the wedge is a plain fill; it spans 0.6 radians, about
        // 34 degrees.
        g.lineStyle();
        g.beginFill(0x2080F0);
        g.moveTo(60, 60);
        g.lineTo(60 + 56 * std::cos(a), 60 + 56 * std::sin(a));
        g.lineTo(60 + 56 * std::cos(a + 0.6), 60 + 56 * std::sin(a + 0.6));
        g.endFill();
        frames[std::size_t(i)].children.push_back(s);
    }
    return std::make_shared<rt::MovieClip>(frames);
}

void BM_PlayerTick200Clips(benchmark::State& state) {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    auto stage = std::make_shared<rt::Stage>(2048, 1536);
    auto& player = BmpPlayer::Instance();
    // The template is built once, outside the timed loop, and the 200 clips are borrowed from it.
    auto tpl = player.buildFromMC(spinner(), false);
    std::vector<std::shared_ptr<BmpMC>> clips;
    for (int i = 0; i < 200; ++i) {
        auto c = player.borrowMC(tpl);
        // Twenty columns by ten rows: clip 199 lands at 1920, 1280, where its ring still fits on
        // the stage. Columns are 100 px apart and the ring is wider than that, so neighbours in a
        // row overlap.
        c->setX(20 + (i % 20) * 100);
        c->setY(20 + (i / 20) * 140);
        stage->addChild(c);
        clips.push_back(c);
    }
    stage->injectMouseMove(1000, 700);
    for (auto _ : state) player.tick();
    state.SetItemsProcessed(state.iterations() * 200);
    for (const auto& c : clips) stage->removeChild(c);
}
BENCHMARK(BM_PlayerTick200Clips);

void BM_BuildFromVectorClip30Frames(benchmark::State& state) {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    auto mc = spinner();
    auto& player = BmpPlayer::Instance();
    for (auto _ : state) {
        auto c = player.buildFromMC(mc, false);
        benchmark::DoNotOptimize(c.get());
        // Runs inside the timed loop, so each measured pass is build plus dispose; the vector clip
        // itself is drawn up once before it.
        c->dispose(true);
    }
}
BENCHMARK(BM_BuildFromVectorClip30Frames)->Unit(benchmark::kMillisecond);

} // namespace
