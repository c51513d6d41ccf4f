// The emoji panel built and laid out with its 27 pictures; a 27-entry package checked in memory (all
// of it, and the part left in the frame);
// the 23 shipped pictures loaded into GameVO.emojiArry (the whole load, and the longest frame).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BenchAssets.h"
#include "codec/Image.h"
#include "codec/Zip.h"
#include "com/display/ui/box/comment/BiaoqingManager.h"
#include "com/display/ui/box/comment/BiaoqingPackage.h"
#include "com/display/ui/dialog/EmojiDialog.h"
#include "com/vo/GameVO.h"
#include "fs/File.h"
#include "net/URLLoader.h"
#include "runtime/Runtime.h"
#include "ui/Skins.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;


void BM_EmojiPanelBuilt(benchmark::State& state) {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    for (const char* lib : {"pinglun", "biaoqing"}) rt::ui::Skins::load(bench::assetsRoot() + "/test/" + lib + ".skin.json");
    for (auto _ : state) {
        auto panel = std::make_shared<com::display::ui::dialog::EmojiDialog>(1);
        benchmark::DoNotOptimize(panel->pictures().size());
        panel->close("cleanEmojiDialog");
    }
    rt::ui::Skins::clear();
}
BENCHMARK(BM_EmojiPanelBuilt)->Unit(benchmark::kMillisecond);

rt::codec::Bytes package27() {
    rt::codec::ZipWriter w;
    for (int i = 1; i <= 27; ++i) {
        std::string file = bench::assetsRoot() + "/test/biaoqing/" + std::to_string(i) + ".png";
        std::ifstream in(file, std::ios::binary);
        rt::codec::Bytes bytes((std::istreambuf_iterator<char>(in)), {});
        w.add(std::to_string(i) + ".png", bytes);
    }
    return w.finish();
}

// The whole check, pictures decoded too.
void BM_PackageChecked(benchmark::State& state) {
    const rt::codec::Bytes zip = package27();
    for (auto _ : state) {
        auto checked = com::display::ui::box::comment::BiaoqingPackage::check(zip);
        if (!checked.ok || checked.entries.size() != 27) state.SkipWithError(checked.reason.c_str());
    }
}
BENCHMARK(BM_PackageChecked)->Unit(benchmark::kMillisecond);

// What the manager does in the frame the package arrives: the check without the decoding, which
// runs on the picture workers.
void BM_PackageScanned(benchmark::State& state) {
    const rt::codec::Bytes zip = package27();
    for (auto _ : state) {
        auto checked = com::display::ui::box::comment::BiaoqingPackage::scan(zip);
        if (!checked.ok || checked.entries.size() != 27) state.SkipWithError(checked.reason.c_str());
    }
}
BENCHMARK(BM_PackageScanned)->Unit(benchmark::kMillisecond);

// The local load alone (the check answers at once from a refused port, which fails and loads).
void BM_ShippedPicturesLoaded(benchmark::State& state) {
    rt::Runtime runtime{rt::Runtime::ClockMode::Real, 60};
    fs::path root = fs::temp_directory_path() / "vindrel-emoji-bench";
    fs::remove_all(root);
    fs::create_directories(root / "com.tavrin");
    fs::copy(bench::assetsRoot() + "/com.tavrin/emoji", root / "com.tavrin/emoji", fs::copy_options::recursive);
    rt::File::setApplicationDirectory(root.string());
    auto manager = std::make_shared<com::display::ui::box::comment::BiaoqingManager>();
    int done = 0;
    manager->addEventListener("服务器的表情加载完成", [&](rt::Event&) { ++done; });
    double longest = 0;
    for (auto _ : state) {
        com::vo::GameVO::I()->emojiArry = rt::Array();
        int target = done + 1;
        auto start = Clock::now();
        manager->loadID("http://127.0.0.1:9/x?");
        while (done < target) {
            auto f0 = Clock::now();
            runtime.runFrame();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - f0).count());
            if (Clock::now() - start > std::chrono::seconds(10)) break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["longest frame ms"] = longest;
    state.counters["pictures"] = double(com::vo::GameVO::I()->emojiArry.size());
    rt::File::resetDirectories();
    fs::remove_all(root);
}
BENCHMARK(BM_ShippedPicturesLoaded)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
