// A board's recording of 200 strokes with 10 000 points in all (brush strokes with their colours,
// stamps and stickers): RecordManager.save (JSON, Base64, deflate) before an upload and into the
// drafts folder, and readZipTextFile of the draft. Targets: under 10 ms each. Also the tools' gc()
// call, made once per bake (target: under 100 ns).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/asset/LangAssetFactory.h"
#include "engine/filesystem/ZipTextStore.h"
#include "engine/player/BrushRecord.h"
#include "engine/player/RecordManager.h"
#include "engine/player/StampRecord.h"
#include "engine/player/StickerRecord.h"
#include "fs/File.h"

namespace {

using namespace engine::player;

// One synthetic recording, built by fill, feeds the save and read benchmarks, so their times refer
// to the same content. Those that touch the drafts folder first create a Documents object, which
// points the documents directory at a temporary folder for as long as it lives. It has to exist
// before the first save or path lookup. The gc benchmark stands apart and uses none of this.
struct Documents {
    std::string root = (std::filesystem::temp_directory_path() / ("vindrel-bench-" + std::to_string(::getpid()))).string();
    Documents() {
        std::filesystem::create_directories(root);
        rt::File::setDocumentsDirectory(root);
    }
    ~Documents() {
        // The directory setting is undone before the folder is deleted, so it never points at a
        // missing path. The error code overload keeps a failed deletion from throwing out of the
        // destructor.
        rt::File::resetDirectories();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

// 200 entries, 10 000 points: 150 brush strokes of 60 points (rounded, one colour per point),
// 40 stamps of 25 copies (unrounded centres, three parameters each), 10 stickers.
void fill(RecordManager& manager) {
    // Brushes give 150 x 60 = 9 000 points and stamps 40 x 25 = 1 000. Each sticker adds a single
    // position.
    for (int s = 0; s < 150; ++s) {
        auto brush = std::make_shared<BrushRecord>();
        brush->color = 0x3366CCu + static_cast<unsigned>(s);
        brush->alpha = 0.8;
        brush->midu = 6;
        brush->bitmapname = "B001";
        for (int p = 0; p < 60; ++p) {
            brush->drawingData.push_back(200 + s * 9 + p * 14);
            // Rounding keeps the numbers short in the saved text: p = 1 gives 719 instead of
            // 719.177.... The stamps below keep their fractions, such as 307.375, so both kinds of
            // number are covered.
            brush->drawingData.push_back(std::round(700 + 40 * std::sin(p * 0.5)));
            brush->paramData.push_back(brush->color);
        }
        manager.addData(brush);
    }
    for (int s = 0; s < 40; ++s) {
        auto stamp = std::make_shared<StampRecord>();
        stamp->bitmapCacheRenderMode = "auto";
        stamp->bitmapname = "Z001";
        for (int p = 0; p < 25; ++p) {
            stamp->drawingData.push_back(300.25 + s * 11.5 + p * 7.125);
            stamp->drawingData.push_back(500.5 + p * 3.3);
            stamp->paramData.push_back(std::sin(p) * 3.14159);
            stamp->paramData.push_back(0.5 + p / 25.0);
            stamp->paramData.push_back(0.4 + p / 50.0);
        }
        manager.addData(stamp);
    }
    for (int s = 0; s < 10; ++s) {
        auto sticker = std::make_shared<StickerRecord>();
        sticker->bitmapname = "S001";
        sticker->drawingData = {1024.0 + s, 768.0};
        sticker->paramData = {0.3, 1.25, 1};
        manager.addData(sticker);
    }
}

void BM_SaveForUpload(benchmark::State& state) {
    RecordManager manager;
    fill(manager);
    for (auto _ : state) {
        auto saved = manager.save(std::nullopt, "bench");
        benchmark::DoNotOptimize(saved);
    }
    // Read after the timed loop, so both sizes describe the last save and cost no measured time.
    state.counters["archive bytes"] = static_cast<double>(manager.getRecordFile()->size());
    state.counters["text bytes"] = static_cast<double>(manager.recordingText().size());
}
BENCHMARK(BM_SaveForUpload)->Unit(benchmark::kMillisecond);

void BM_SaveDraft(benchmark::State& state) {
    Documents documents;
    RecordManager manager;
    fill(manager);
    for (auto _ : state) {
        auto saved = manager.save(std::string(RecordManager::DRAFTS_FOLDER), "bench");
        benchmark::DoNotOptimize(saved);
    }
}
BENCHMARK(BM_SaveDraft)->Unit(benchmark::kMillisecond);

void BM_ReadDraft(benchmark::State& state) {
    Documents documents;
    RecordManager manager;
    fill(manager);
    // This one untimed save creates the file that the loop reads.
    manager.save(std::string(RecordManager::DRAFTS_FOLDER), "bench");
    // The path must match the drafts folder and the name "bench" given to save above; change them
    // together.
    auto file = rt::File::documentsDirectory()->resolvePath("tempImage/quillettemp/bench.zrk");
    for (auto _ : state) {
        std::string text = engine::filesystem::ZipTextStore::readZipTextFile(file);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_ReadDraft)->Unit(benchmark::kMillisecond);

void BM_Gc(benchmark::State& state) {
    auto& factory = engine::asset::LangAssetFactory::instance();
    for (auto _ : state) {
        factory.gc();
        // Makes the compiler treat memory as read and written here, so stores made by gc() cannot
        // be dropped or merged across passes.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Gc);

} // namespace
