// Start-up of the app, headless and warm: from making the app (settings, folders, the document
// class, its layers, the shell's library, the bridge, the language file and the three skin
// libraries) to the first frame drawn with the theme home on show. The server address leads
// nowhere, so the account check fails at once and costs nothing.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/App.h"
#include "com/manager/ScreenManager.h"
#include "fs/File.h"
#include "host/HeadlessHost.h"

namespace {

void startToFirstScreen(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "vindrel-startup-bench";
    app::Settings settings;
    settings.headless = true;
    settings.dataDir = dir.string();
    settings.server = "http://127.0.0.1:9/";
    long frames = 0;
    for (auto _ : state) {
        rt::host::HeadlessHost headless;
        {
            app::App app(settings, headless.host(), false);
            long n = 0;
            while (!com::manager::ScreenManager::I()->curUI() && n < 600) {
                headless.runFrames(1);
                ++n;
            }
            headless.host().renderFrame();
            if (!com::manager::ScreenManager::I()->curUI()) state.SkipWithError("no first screen");
            frames = n;
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames);
    rt::File::resetDirectories();
    std::filesystem::remove_all(dir);
}

} // namespace

BENCHMARK(startToFirstScreen)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);
