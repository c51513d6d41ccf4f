// The replay of a busy recording drawn on the board (200 records, some 10 000 points: 64 x 64
// tips at spacing 4, eraser strokes, stamps, scrapes and stickers): the steady frame of a full-screen replay through
// the hole on a 2048 x 1536 host at 50 fps (mean, p99 and max runFrame, the first frame after
// play left out), the whole replay skipped through with no host, and setData.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <numeric>
#include <vector>

#include "SeedRecorder.h"
#include "core/Json.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "engine/TVQQuilletViewMain.h"
#include "engine/asset/BoardAssetLoader.h"
#include "engine/asset/LoadToolResItem.h"
#include "engine/common/EngineGlobals.h"
#include "engine/common/MainWindow.h"
#include "engine/filesystem/ZipTextStore.h"
#include "engine/player/RecordPlayer.h"
#include "engine/view/player/PlayBoardView.h"
#include "engine/view/player/ReplayCanvas.h"
#include "fs/File.h"
#include "host/HeadlessHost.h"
#include "host/StageLayer.h"
#include "runtime/Runtime.h"
#include "support/ScriptedServer.h"
#include "ui/Skins.h"

namespace {

using Clock = std::chrono::steady_clock;

// A non-empty environment variable wins over the path built in; an empty one counts as unset.
std::string assets() {
    const char* env = std::getenv("VINDREL_ASSETS");
    if (env && *env) return env;
    return VINDREL_BENCH_ASSETS;
}

// The busy recording, drawn on the board by the seed recorder: 200 strokes of some 50 samples
// (64 x 64 tips at spacing 4, erasers, stamps, scrapes, baked stickers).
std::string busyRecording(int* points = nullptr) {
    // The recording is made once per process, on the first call, and every benchmark gets a copy
    // of the same text. Callers ask for it before their loops, so making it isn't timed.
    static const std::string text = [] {
        seedrec::SeedRecorder recorder(assets());
        seedrec::Script script;
        script.drawingId = 9001;
        script.strokes = 200;
        script.minPoints = 55;
        script.spacing = 4;
        script.scrape = true;
        const auto made = recorder.record(script);
        return engine::filesystem::ZipTextStore::decodeArchive(rt::codec::Bytes(made.archive.begin(), made.archive.end()));
    }();
    // Counting parses the whole text again, so it's done only on request. drawingData is a flat
    // list with two numbers to a point, hence half its size.
    if (points) {
        *points = 0;
        for (const auto& e : rt::json::parse(text).value.asArray())
            if (e.isRecord()) *points += int(e["drawingData"].asArray().size() / 2);
    }
    return text;
}

// Engine state is process-wide and would outlive a benchmark. Clearing it, the "engine" skin
// included, makes the next user load everything afresh.
void resetEngine() {
    engine::asset::LoadToolResItem::resetForTests();
    engine::asset::BoardAssetLoader::resetForTests();
    engine::common::EngineGlobals::resetForTests();
    rt::ui::Skins::remove("engine");
}

void BM_ReplaySteadyFrame(benchmark::State& state) {
    rt::File::setApplicationDirectory(assets());
    const std::string text = busyRecording();
    // The facade takes a URL, so the text is packed into an archive again and served by the
    // scripted server.
    const auto archive = engine::filesystem::ZipTextStore::saveZipText(text, std::nullopt, "busy.zrk").value();
    vindrel::test::ScriptedServer server;
    server.on("/busy.zrk", vindrel::test::Answer{.body = std::string(archive.begin(), archive.end()),
                                                 .contentType = "application/octet-stream"});
    // One wall time per frame, gathered over the whole benchmark; the counters at the end are
    // worked out from it.
    std::vector<double> ms;
    for (auto _ : state) {
        // Set-up is kept out of the benchmark's own time: engine reset, host, stage, loading and
        // the first frame all come before the clock resumes.
        state.PauseTiming();
        resetEngine();
        rt::host::HeadlessHost host(2048, 1536, 50);
        auto stage = std::make_shared<rt::Stage>(2048, 1536);
        rt::host::StageLayer layer(stage);
        // The host is given the address of a local, so the layer is taken off again before it goes
        // out of scope.
        host.host().addLayer(&layer);
        auto screen = std::make_shared<rt::Sprite>();
        screen->graphics().beginFill(0x3366AA);
        screen->graphics().drawRect(0, 0, 2048, 1536);
        screen->graphics().endFill();
        stage->addChild(screen);
        {
            auto facade = std::make_shared<engine::TVQQuilletViewMain>();
            bool ready = false, done = false;
            facade->addEventListener(engine::TVQQuilletViewMain::INITCOMPLETE, [&](rt::Event&) { ready = true; });
            facade->addEventListener(engine::TVQQuilletViewMain::PLAYCOMPLETE, [&](rt::Event&) { done = true; });
            facade->initapp(stage);
            host.runtime().runUntil([&] { return ready; }, 20000);
            facade->startPlayBoard(0, 0, 2048, 1536, server.url("/busy.zrk"), screen);
            // The view named "ppc" and its player may not exist yet while this is polled, so every
            // step is checked and a missing one counts as not playing.
            auto playing = [&] {
                auto v = std::dynamic_pointer_cast<engine::view::player::PlayBoardView>(
                    engine::common::MainWindow::instance()->getChildByName("ppc"));
                return v && v->recordPlayer() && v->recordPlayer()->playing();
            };
            host.runtime().runUntil(playing, 20000);
            host.runFrames(1); // the first frame after play
            state.ResumeTiming();
            // The cap ends the loop if PLAYCOMPLETE doesn't come: 12000 frames at 50 fps are 240
            // seconds of replay.
            while (!done && ms.size() < 12000) {
                // Each frame is timed on its own, because the benchmark's total can give neither a
                // percentile nor a maximum.
                const auto t0 = Clock::now();
                host.runFrames(1);
                ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            }
            state.PauseTiming();
            // Stopped while ready and done, which the listeners hold by reference, still exist.
            facade->stop();
        }
        host.host().removeLayer(&layer);
        state.ResumeTiming();
    }
    // Sorting puts the percentile at a fixed index and the maximum last.
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) return;
    state.counters["frames"] = double(ms.size());
    state.counters["mean_ms"] = std::accumulate(ms.begin(), ms.end(), 0.0) / double(ms.size());
    // With 3000 frames the index is 2970, so 29 samples lie above it. The division rounds down,
    // and a single sample gives index 0.
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["max_ms"] = ms.back();
    resetEngine();
}
// One replay already yields a sample for every frame, so it isn't repeated.
BENCHMARK(BM_ReplaySteadyFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// What a replay needs without a host: a runtime on a virtual clock, a stage and a canvas. The
// runtime is declared first, so it's built before the other two and destroyed after them.
struct Bare {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(2048, 1536);
    std::shared_ptr<engine::view::player::ReplayCanvas> canvas = std::make_shared<engine::view::player::ReplayCanvas>();
    Bare() {
        // 50 fps makes a frame 20 ms, the step BM_ReplaySkipToTheEnd reckons with.
        runtime.setFrameRate(50);
        engine::common::EngineGlobals::stage = stage;
        rt::File::setApplicationDirectory(assets());
        // The widget pictures the recording names, loaded as the engine loads them.
        engine::asset::LoadToolResItem tools;
        bool loaded = false;
        // startLoad() may finish later, so the callback is set first and the runtime is then run
        // until it raises the flag.
        tools.assetsComplete = [&] { loaded = true; };
        tools.startLoad();
        runtime.runUntil([&] { return loaded; }, 20000);
    }
    // The canvas is released while the engine's shared state is still there, and only then is that
    // state reset.
    ~Bare() {
        canvas->release();
        resetEngine();
    }
};

void BM_ReplaySkipToTheEnd(benchmark::State& state) {
    int points = 0;
    const std::string text = busyRecording(&points);
    int records = 0;
    for (const auto& e : rt::json::parse(text).value.asArray()) records += e.isRecord();
    Bare bare;
    // Each iteration times a new player through its whole life, setData included, on the one
    // canvas that bare owns.
    for (auto _ : state) {
        auto player = std::make_shared<engine::player::RecordPlayer>();
        player->setBoard(bare.canvas);
        player->setData(text);
        bool done = false;
        player->complete = [&] { done = true; };
        player->play();
        // Virtual time for one 20 ms frame per point and per record: 10 000 points and 200 records
        // give 204 000 ms, passed in a single call. If complete hasn't fired by then, the run is
        // reported as an error, not as a fast time.
        bare.runtime.advance((points + records) * 20.0);
        if (!done) state.SkipWithError("not at the end");
        player->release();
    }
    state.counters["points"] = points;
    state.counters["records"] = records;
}
BENCHMARK(BM_ReplaySkipToTheEnd)->Unit(benchmark::kMillisecond)->MinTime(2);

// Making and destroying the player is part of the measured time. Reading hasRecords() keeps the
// result in use.
void BM_ReplaySetData(benchmark::State& state) {
    const std::string text = busyRecording();
    for (auto _ : state) {
        engine::player::RecordPlayer player;
        player.setData(text);
        benchmark::DoNotOptimize(player.hasRecords());
    }
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_ReplaySetData)->Unit(benchmark::kMillisecond);

} // namespace
