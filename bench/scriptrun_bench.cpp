// A script of 10 000 lines, taps and one-frame waits in turn, on the platform demo scene; beside
// it taps that reach nothing and the same 5000 frames with no lines at all, so what a line itself
// costs, and what the app's answers to the taps cost, show as the gaps.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "Script.h"
#include "ScriptRunner.h"
#include "app/App.h"
#include "app/Driver.h"
#include "fs/File.h"
#include "host/HeadlessHost.h"

namespace {

enum class Taps { OnCards, ByName, OnNothing };

std::string script(Taps taps) {
    std::string s;
    for (int i = 0; i < 5000; ++i) {
        switch (taps) {
        case Taps::OnCards: s += "tap " + std::to_string(110 + 140 * (i % 5)) + " 340\n"; break;
        case Taps::ByName: s += "tap-name card" + std::to_string(1 + i % 5) + "\n"; break;
        case Taps::OnNothing: s += "tap 1900 1400\n"; break;
        }
        s += "wait 16\n";
    }
    return s;
}

struct Run {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "vindrel-scriptrun-bench";
    app::Settings settings;
    Run() {
        settings.headless = true;
        settings.dataDir = dir.string();
        // The taps are aimed at the demo scene's cards.
        settings.demo = true;
    }
    ~Run() {
        rt::File::resetDirectories();
        std::filesystem::remove_all(dir);
    }
};

void runScript(benchmark::State& state, Taps taps) {
    auto parsed = scriptrun::Script::parse(script(taps));
    for (auto _ : state) {
        Run run;
        rt::host::HeadlessHost headless;
        app::App app(run.settings, headless.host(), false);
        app::Driver driver(app);
        std::ostringstream out, err;
        scriptrun::ScriptRunner runner(driver, out, err, "bench");
        if (runner.run(parsed) != 0) state.SkipWithError(err.str().c_str());
        state.counters["frames"] = static_cast<double>(driver.frame());
    }
}

void BM_Script10000TapsAndWaits(benchmark::State& state) { runScript(state, Taps::OnCards); }
void BM_Script10000TapNamesAndWaits(benchmark::State& state) { runScript(state, Taps::ByName); }
// Taps that reach nothing: the app does no work for them, so this is the lines' own cost.
void BM_Script10000EmptyTapsAndWaits(benchmark::State& state) { runScript(state, Taps::OnNothing); }

void BM_SameFramesWithoutLines(benchmark::State& state) {
    for (auto _ : state) {
        Run run;
        rt::host::HeadlessHost headless;
        app::App app(run.settings, headless.host(), false);
        for (int i = 0; i < 5000; ++i) headless.runtime().advance(16);
        state.counters["frames"] = static_cast<double>(headless.runtime().frameCount());
    }
}

BENCHMARK(BM_Script10000TapsAndWaits)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Script10000TapNamesAndWaits)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Script10000EmptyTapsAndWaits)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SameFramesWithoutLines)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
