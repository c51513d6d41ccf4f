// A draft of the 2048x1536 board with 200 strokes. "save": from the step that runs 400 ms after the
// prompt (capture, JPEG, archive, picture and index writes) until both writes have reported.
// "open": the draw panel's loadDraft until the picture is on the canvas. Wall time per iteration.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/common/SMainWindow.h"
#include "engine/view/board/DrawBoard.h"
#include "engine/view/board/DrawPanel.h"
#include "engine/view/board/IBoardPanel.h"
#include "fs/File.h"
#include "gpu/Stage.h"
#include "gpu/Texture.h"
#include "runtime/Runtime.h"

using engine::view::board::DrawBoard;

namespace {

struct Folders {
    std::string root;
    Folders() {
        std::string pattern = (std::filesystem::temp_directory_path() / "draft-bench-XXXXXX").string();
        root = ::mkdtemp(pattern.data()) ? pattern : std::string();
        for (const char* d : {"/app", "/storage", "/documents"}) std::filesystem::create_directories(root + d);
        rt::File::setApplicationDirectory(root + "/app");
        rt::File::setApplicationStorageDirectory(root + "/storage");
        rt::File::setDocumentsDirectory(root + "/documents");
    }
    ~Folders() {
        rt::File::resetDirectories();
        std::filesystem::remove_all(root);
    }
};

struct Panel : engine::view::board::IBoardPanel {
    Panel() {
        themeID = "21";
        parentID = "125";
    }
};

// A board with 200 strokes of 9 samples each across the canvas.
struct DrawnBoard {
    Folders folders;
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    std::shared_ptr<rt::gpu::Stage> stage = std::make_shared<rt::gpu::Stage>(2048, 1536);
    std::shared_ptr<Panel> panel = std::make_shared<Panel>();
    std::shared_ptr<DrawBoard> board = std::make_shared<DrawBoard>(2048, 1536, 6);

    DrawnBoard() {
        board->drawpanel = panel;
        stage->addChild(board);
        board->useBrush(rt::gpu::Texture::fromColor(16, 16, 0xFFFFFFFF), "B001b", 4, 1);
        for (int s = 0; s < 200; ++s) {
            const double y = 50 + (s * 7) % 1400, x0 = 100 + (s * 13) % 900;
            stage->touch(1, rt::gpu::TouchPhase::Began, x0, y);
            for (int i = 1; i <= 8; ++i) stage->touch(1, rt::gpu::TouchPhase::Moved, x0 + 100 * i, y + 5 * i);
            stage->touch(1, rt::gpu::TouchPhase::Ended, x0 + 800, y + 40);
        }
    }
    ~DrawnBoard() { board->release(); }
    // Frames until the index write has reported: the panel then holds the index.
    void untilSaved() {
        while (!panel->draftcnt.isRecord()) runtime.advance(runtime.frameIntervalMs());
    }
};

void BM_DraftSave(benchmark::State& state) {
    DrawnBoard b;
    for (auto _ : state) {
        b.panel->draftcnt = rt::Value();
        b.board->saveDraft();
        b.untilSaved();
    }
    state.counters["records"] = double(b.board->rdmanager->playerDataV().size());
}
BENCHMARK(BM_DraftSave)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The panel's loadDraft of the draft above until its picture is the canvas.
void BM_DraftOpen(benchmark::State& state) {
    DrawnBoard b;
    b.board->saveDraft();
    b.untilSaved();
    const std::string name = b.board->saveName;
    auto window = engine::common::SMainWindow::instance();
    for (auto _ : state) {
        state.PauseTiming();
        auto panel = std::make_shared<engine::view::board::DrawPanel>();
        panel->themeID = "21";
        panel->parentID = "125";
        engine::common::SMainWindow::switchTo(panel);
        state.ResumeTiming();
        panel->loadDraft();
        while (panel->drawboard->locked()) b.runtime.advance(b.runtime.frameIntervalMs());
        state.PauseTiming();
        if (panel->drawboard->saveName != name) state.SkipWithError("the draft was not loaded");
        panel->release();
        state.ResumeTiming();
    }
    engine::common::SMainWindow::resetForTests();
}
BENCHMARK(BM_DraftOpen)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace
