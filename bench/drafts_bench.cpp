// The drafts tab on the real clock. "decode ms": one 2048 x 1536 draft JPEG decoded and fitted to
// the card (458 x 342) by the runtime's decoder, from the call to its hand-over (under 20).
// "shown ms": 12 drafts from the start of the read to the last card (under 300), with "max frame
// ms" the longest frame of main-thread work meanwhile (under 4) and "main ms per card" the frames'
// work divided by the cards (under 1). Work is the main thread's own CPU time in its frames, so a
// loaded machine that takes the core away does not count as work; "max frame wall ms" is the
// longest frame by the clock, for comparison. "layout ms": the 2 000-character terms laid out in the
// login box's body field (under 15).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "DraftPicture.h"
#include "codec/Image.h"
#include "com/display/ui/pcenter/Drafts.h"
#include "com/vo/GameVO.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "fs/File.h"
#include "runtime/DecodeImage.h"
#include "runtime/Runtime.h"
#include "ui/Framework.h"
#include "ui/Log.h"

namespace {

using Clock = std::chrono::steady_clock;
using com::display::ui::pcenter::Drafts;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// CPU time of the calling thread.
double threadCpuMs() {
    timespec ts{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

using benchdraft::draftJpeg;

struct Folders {
    std::string root;
    explicit Folders(int drafts) {
        root = (std::filesystem::temp_directory_path() / ("vindrel-drafts-bench-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(root + "/storage/tempImage/quillettemp");
        std::filesystem::create_directories(root + "/documents/tempImage/quillettemp");
        std::string index = "{";
        const auto jpeg = draftJpeg(7);
        for (int i = 0; i < drafts; ++i) {
            const std::string name = "2015101218" + std::to_string(3000 + i);
            index += std::string(i ? "," : "") + "\"" + name + "\":{\"savename\":\"" + name + "\",\"themeID\":\"21\",\"parentID\":\"" +
                     std::to_string(1000 + i) + "\"}";
            std::ofstream(root + "/documents/tempImage/quillettemp/zp_" + name + ".jpg", std::ios::binary)
                .write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
        }
        std::ofstream(root + "/storage/tempImage/quillettemp/config_draft.txt") << index << "}";
        rt::File::setApplicationStorageDirectory(root + "/storage");
        rt::File::setDocumentsDirectory(root + "/documents");
    }
    ~Folders() {
        rt::File::resetDirectories();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

void BM_DecodeAndFitOneDraft(benchmark::State& state) {
    rt::Runtime runtime(rt::Runtime::ClockMode::Real, 1000);
    const auto jpeg = draftJpeg(3);
    auto owner = std::make_shared<int>(0);
    double total = 0;
    for (auto _ : state) {
        bool done = false, fitted = false;
        auto start = Clock::now();
        rt::decodeImageAsync(jpeg, {int(Drafts::CARD_W), int(Drafts::CARD_H)}, owner, [&](rt::DecodedImage image) {
            done = true;
            fitted = image.ok() && image.value().width() == int(Drafts::CARD_W);
        });
        while (!done) runtime.runFrame();
        total += msSince(start);
        if (!fitted) state.SkipWithError("not decoded at the card's size");
    }
    state.counters["decode ms"] = total / double(state.iterations());
}
BENCHMARK(BM_DecodeAndFitOneDraft)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_TwelveDraftsShown(benchmark::State& state) {
    Folders folders(12);
    rt::Runtime runtime(rt::Runtime::ClockMode::Real, 60);
    rt::ui::Framework::log()->debug("bench start");
    auto layer = std::make_shared<rt::Sprite>();
    double shown = 0, maxFrame = 0, maxWall = 0, work = 0;
    for (auto _ : state) {
        auto panel = std::make_shared<Drafts>(layer);
        Clock::time_point start{};
        double frameWork = 0;
        for (int n = 0; n < 2000 && panel->dir_arr.size() < 12; ++n) {
            auto frameStart = Clock::now();
            const double cpuStart = threadCpuMs();
            const bool before = panel->waiting();
            runtime.runFrame();
            const double ms = threadCpuMs() - cpuStart;
            const double wall = msSince(frameStart);
            if (before && !panel->waiting()) start = frameStart;
            if (!panel->waiting()) {
                maxFrame = std::max(maxFrame, ms);
                maxWall = std::max(maxWall, wall);
                frameWork += ms;
            }
            runtime.waitForNextFrame();
        }
        shown += msSince(start);
        work += frameWork / 12;
        if (panel->dir_arr.size() < 12) state.SkipWithError("the cards did not come");
        panel->clean();
    }
    com::vo::GameVO::de_obj();
    state.counters["shown ms"] = shown / double(state.iterations());
    state.counters["max frame ms"] = maxFrame;
    state.counters["max frame wall ms"] = maxWall;
    state.counters["main ms per card"] = work / double(state.iterations());
}
BENCHMARK(BM_TwelveDraftsShown)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TermsLayout(benchmark::State& state) {
    std::string words;
    while (words.size() < 2000 * 3) words += "用户在使用本应用时应当遵守相关法律法规，尊重他人的作品与权利。";
    rt::TextFormat format;
    format.size = 32;
    double total = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        auto body = std::make_shared<rt::TextField>();
        body->setDefaultTextFormat(format);
        body->setMultiline(true);
        body->setWordWrap(true);
        body->appendText(words);
        body->setWidth(822);
        body->setHeight(body->textHeight());
        benchmark::DoNotOptimize(body->height());
        total += msSince(start);
    }
    state.counters["layout ms"] = total / double(state.iterations());
}
BENCHMARK(BM_TermsLayout)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
