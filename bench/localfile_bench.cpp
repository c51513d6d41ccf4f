// Three 2048 x 1536 JPEG draft pictures read with LocalFile::readImage on the real clock: the
// longest frame while they are read and decoded ("max frame ms", to stay under 20), the frames it
// takes and the time until all three are in. For scale, "in-frame decode ms" is what decoding one
// of them inside a frame costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "DraftPicture.h"
#include "codec/Image.h"
#include "com/LocalFile.h"
#include "com/event/MyEventDispatcher.h"
#include "com/vo/GameVO.h"
#include "fs/File.h"
#include "runtime/Runtime.h"
#include "ui/Framework.h"
#include "ui/Log.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

using benchdraft::draftJpeg;

struct Drafts {
    std::string root;
    rt::codec::Bytes sample;
    Drafts() {
        root = (std::filesystem::temp_directory_path() / ("vindrel-bench-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(root + "/tempImage/quillettemp");
        for (int i = 0; i < 3; ++i) {
            auto jpeg = draftJpeg(unsigned(i + 1));
            if (i == 0) sample = jpeg;
            std::ofstream(root + "/tempImage/quillettemp/zp_" + std::to_string(i) + ".jpg", std::ios::binary)
                .write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
        }
        rt::File::setDocumentsDirectory(root);
    }
    ~Drafts() {
        rt::File::resetDirectories();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

void BM_ReadThreeDraftPictures(benchmark::State& state) {
    Drafts drafts;
    rt::Runtime runtime(rt::Runtime::ClockMode::Real, 60);
    int arrived = 0;
    rt::Listener onPic([&](rt::Event&) { ++arrived; });
    auto bus = com::event::MyEventDispatcher::I();
    bus->addEventListener(com::LocalFile::READ_PIC_COMPLETE, onPic);
    // Warm: the running app has its framework log and shared state long before drafts are read.
    rt::ui::Framework::log()->debug("bench start");
    com::vo::GameVO::I();
    double maxFrame = 0, frames = 0, total = 0;
    for (auto _ : state) {
        arrived = 0;
        com::vo::GameVO::I()->drafPicArr.clear();
        auto start = Clock::now();
        // The calls count as part of the first frame.
        auto frameStart = start;
        for (int i = 0; i < 3; ++i)
            com::LocalFile("tempImage/quillettemp/zp_" + std::to_string(i) + ".jpg", true)
                .readImage(rt::Record{{"savename", i}});
        for (int n = 0; arrived < 3 && n < 600; ++n) {
            runtime.runFrame();
            maxFrame = std::max(maxFrame, msSince(frameStart));
            ++frames;
            runtime.waitForNextFrame();
            frameStart = Clock::now();
        }
        total += msSince(start);
        if (arrived < 3) state.SkipWithError("the pictures did not arrive");
    }
    bus->removeEventListener(com::LocalFile::READ_PIC_COMPLETE, onPic);
    com::vo::GameVO::de_obj();
    state.counters["max frame ms"] = maxFrame;
    state.counters["frames"] = frames / double(state.iterations());
    state.counters["all in ms"] = total / double(state.iterations());

    auto t = Clock::now();
    auto pixels = rt::codec::decodeImage(drafts.sample);
    state.counters["in-frame decode ms"] = msSince(t);
    if (!pixels.ok()) state.SkipWithError("sample did not decode");
}
BENCHMARK(BM_ReadThreeDraftPictures)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
