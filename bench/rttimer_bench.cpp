// One tick of the millisecond timer service over 100 running tasks, one millisecond of clock
// apart: with periods that never come round, and with every task firing at every tick.
// "allocs/tick" counts heap allocations made by the tick itself.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "engine/timer/RTTimerManager.h"
#include "runtime/Runtime.h"
#include "time/Clock.h"

namespace {

using engine::timer::RTTimerManager;

constexpr int TASKS = 100;

void runTicks(benchmark::State& state, double period) {
    rt::Runtime runtime(rt::Runtime::ClockMode::Virtual, 60);
    auto& clock = static_cast<rt::VirtualClock&>(runtime.clock());
    auto& manager = RTTimerManager::instance();
    long fired = 0;
    for (int i = 0; i < TASKS; ++i) {
        rt::Function listener([&fired](const rt::Args&) {
            ++fired;
            return rt::Value();
        });
        manager.registerTimer(period, 0, listener)->start();
    }
    clock.advance(1);
    manager.ontimerHandle(); // the first tick passes no time
    long before = bench::allocations.load();
    long ticks = 0;
    for (auto _ : state) {
        clock.advance(1);
        manager.ontimerHandle();
        ++ticks;
    }
    state.counters["allocs/tick"] = double(bench::allocations.load() - before) / double(ticks ? ticks : 1);
    state.counters["firings/tick"] = double(fired) / double(ticks ? ticks : 1);
    manager.removeTasks();
}

void BM_TickNoneDue(benchmark::State& state) { runTicks(state, 1e12); }
void BM_TickAllFiring(benchmark::State& state) { runTicks(state, 1); }

BENCHMARK(BM_TickNoneDue)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickAllFiring)->Unit(benchmark::kMicrosecond);

} // namespace
