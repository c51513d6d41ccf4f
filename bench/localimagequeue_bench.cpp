// A batch of 200 PNG files of 64 x 64 through LocalImageQueue on the real clock at 60 frames a
// second, as the widget pictures load at start-up: frames per item, the longest frame's work, and
// the batch's total time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "codec/Image.h"
#include "engine/loader/LocalImageQueue.h"
#include "fs/File.h"
#include "runtime/Runtime.h"

namespace {

// The benchmark writes its pictures to a temporary folder, hands them all to one queue and then
// drives the runtime by hand until the queue's all-complete callback sets the flag that ends the
// loop. The item callback and the loop share the frame counter, and the per-item figures are
// differences of that counter. The folder is deleted only after the loop.
constexpr int FILES = 200;

std::filesystem::path makeFiles() {
    auto dir = std::filesystem::temp_directory_path() / ("vindrel-queue-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (int i = 0; i < FILES; ++i) {
        rt::codec::Pixels p(64, 64);
        // The product wraps at 32 bits and the shift leaves 24 bits of colour under an opaque
        // alpha. With x = 0, y = 0, i = 1 the pixel is 0xFF9E3779. Adding i makes the files differ
        // from one another.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) p.at(x, y) = 0xFF000000u | static_cast<std::uint32_t>((x * 7 + y * 13 + i) * 2654435761u >> 8);
        auto png = rt::codec::encodePng(p).value();
        std::ofstream(dir / (std::to_string(i) + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
    return dir;
}

void BM_LocalImageQueue200(benchmark::State& state) {
    auto dir = makeFiles();
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        rt::Runtime runtime(rt::Runtime::ClockMode::Real, 60);
        engine::loader::LocalImageQueue queue;
        int items = 0, good = 0;
        bool done = false;
        long frames = 0, lastItemFrame = 0, mostFrames = 0, firstFrames = 0;
        queue.onItemComplete([&](const std::string&, const std::string&, std::shared_ptr<rt::BitmapData> data, int code) {
            ++items;
            if (code == 1 && data) ++good;
            // The first item also waits for the network pump to join the frame (it does at first use).
            if (items == 1) {
                firstFrames = frames;
            } else {
                // Items reported in frames 5 and 7 give a gap of 2, and two items in the same
                // frame give 0.
                mostFrames = std::max(mostFrames, frames - lastItemFrame);
            }
            lastItemFrame = frames;
        });
        queue.onAllComplete([&](const std::string&) { done = true; });
        for (int i = 0; i < FILES; ++i)
            queue.loader("pic:" + std::to_string(i), rt::File::at((dir / (std::to_string(i) + ".png")).string()));
        double worstMs = 0;
        // The clock starts after the files are queued, so "batch ms" leaves out the loader calls
        // but includes the waits between frames.
        auto begin = Clock::now();
        while (!done && frames < 100000) {
            runtime.waitForNextFrame();
            auto t0 = Clock::now();
            // Counted before the frame runs, so a callback fired inside the first frame sees 1,
            // not 0.
            ++frames;
            runtime.runFrame();
            worstMs = std::max(worstMs, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        double totalMs = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
        state.counters["frames/item"] = double(frames) / FILES;
        state.counters["first item frames"] = double(firstFrames);
        state.counters["most frames/item"] = double(mostFrames);
        state.counters["worst frame ms"] = worstMs;
        state.counters["batch ms"] = totalMs;
        state.counters["decoded"] = good;
        // This counts reports, not successes: an item that came without a usable picture shows
        // only as a lower "decoded" figure.
        if (items != FILES) state.SkipWithError("not every item was reported");
    }
    std::filesystem::remove_all(dir);
}

BENCHMARK(BM_LocalImageQueue200)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
