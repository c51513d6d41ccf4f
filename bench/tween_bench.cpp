// 1000 tweens advancing for one frame, on custom properties and on objects of both layers.
// "allocs/frame" counts heap allocations made by the tween pass itself.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "display/Sprite.h"
#include "gpu/Quad.h"
#include "runtime/Runtime.h"
#include "tween/Tween.h"

namespace {

using namespace rt::tween;

constexpr int COUNT = 1000;
constexpr double LONG = 1e7; // seconds: the tweens never end during a run

struct Gauge {
    double level = 0;
};

void advanceClock(rt::Runtime& runtime, double ms) { static_cast<rt::VirtualClock&>(runtime.clock()).advance(ms); }

// Runs the tween pass once per iteration, one millisecond of clock apart.
template <class Make>
void runTicks(benchmark::State& state, Make make) {
    rt::Runtime runtime(rt::Runtime::ClockMode::Virtual, 60);
    auto keep = make();
    advanceClock(runtime, 1);
    tick(); // start them: start values are read once
    long before = bench::allocations.load();
    long frames = 0;
    for (auto _ : state) {
        advanceClock(runtime, 1);
        tick();
        ++frames;
    }
    state.counters["allocs/frame"] = double(bench::allocations.load() - before) / double(frames ? frames : 1);
    state.counters["per tween ns"] =
        benchmark::Counter(double(frames) * COUNT, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Tween::killAll();
}

void BM_TickCustomProperty(benchmark::State& state) {
    static bool registered = false;
    if (!registered) {
        Tween::registerProperty<Gauge>(
            "level", [](const Gauge& g) { return g.level; }, [](Gauge& g, double v) { g.level = v; });
        registered = true;
    }
    runTicks(state, [] {
        std::vector<std::shared_ptr<Gauge>> v;
        for (int i = 0; i < COUNT; ++i) {
            v.push_back(std::make_shared<Gauge>());
            Tween::to(v.back(), LONG, {{"level", 100}});
        }
        return v;
    });
}
BENCHMARK(BM_TickCustomProperty)->Unit(benchmark::kMicrosecond);

void BM_TickClassicXAlpha(benchmark::State& state) {
    runTicks(state, [] {
        std::vector<std::shared_ptr<rt::Sprite>> v;
        for (int i = 0; i < COUNT; ++i) {
            v.push_back(std::make_shared<rt::Sprite>());
            Tween::to(v.back(), LONG, {{"x", 1000}, {"alpha", 0}}, {.ease = Circ::easeOut});
        }
        return v;
    });
}
BENCHMARK(BM_TickClassicXAlpha)->Unit(benchmark::kMicrosecond);

void BM_TickGpuXAlpha(benchmark::State& state) {
    runTicks(state, [] {
        std::vector<std::shared_ptr<rt::gpu::Quad>> v;
        for (int i = 0; i < COUNT; ++i) {
            v.push_back(std::make_shared<rt::gpu::Quad>(10, 10));
            Tween::to(v.back(), LONG, {{"x", 1000}, {"alpha", 0}}, {.ease = Strong::easeOut});
        }
        return v;
    });
}
BENCHMARK(BM_TickGpuXAlpha)->Unit(benchmark::kMicrosecond);

// A whole frame of the runtime (every step, no stage to render), with 1000 tweens.
void BM_RuntimeFrameClassic(benchmark::State& state) {
    rt::Runtime runtime(rt::Runtime::ClockMode::Virtual, 60);
    std::vector<std::shared_ptr<rt::Sprite>> v;
    for (int i = 0; i < COUNT; ++i) {
        v.push_back(std::make_shared<rt::Sprite>());
        Tween::to(v.back(), LONG, {{"x", 1000}, {"alpha", 0}});
    }
    runtime.advance(runtime.frameIntervalMs());
    for (auto _ : state) runtime.advance(runtime.frameIntervalMs());
    Tween::killAll();
}
BENCHMARK(BM_RuntimeFrameClassic)->Unit(benchmark::kMicrosecond);

} // namespace
