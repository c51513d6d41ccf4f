// The comment dialog's first show from a 45-comment answer (decode, 30 entries, layout); one
// dragging frame of its list rendered headless; the older box's 20 rows of 3 replies each, built
// and laid out.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchAssets.h"
#include "com/display/ui/box/comment/BoxComment.h"
#include "com/display/ui/dialog/PinglunDialog.h"
#include "core/Json.h"
#include "display/Stage.h"
#include "render/Surface.h"
#include "runtime/Runtime.h"
#include "tavrin/framework/manager/Tavrin_Load.h"
#include "ui/Skins.h"

namespace {

using com::display::ui::dialog::PinglunDialog;
using tavrin::framework::manager::Tavrin_Load;


void loadSkins() {
    // The skins go into a store shared by the whole program, so each benchmark loads them for
    // itself and clears them at its end.
    for (const char* lib : {"test/pinglun", "test/biaoqing", "test/comp", "shell/shell"})
        rt::ui::Skins::load(bench::assetsRoot() + "/" + lib + ".skin.json");
}

// As the service answers: every third an emoji, every fourth with two replies. Avatars from a
// port where nothing listens.
std::string answer(int n, int replies = -1) {
    const std::string root = "http://127.0.0.1:9/";
    std::string data;
    for (int i = 0; i < n; ++i) {
        // With replies left at -1, the entries 2, 5, 8 and so on are emoji; a given count makes
        // them all text. Of 45 comments, 15 are emoji.
        const bool emoji = replies < 0 && i % 3 == 2;
        // AddTime falls by 600 seconds from one entry to the next, so the newest comment comes
        // first.
        data += std::string(i ? "," : "") + R"({"Id":)" + std::to_string(400 + i) + R"(,"NickName":"用户)" +
                std::to_string(i) + R"(","AddTime":)" + std::to_string(1428451200 - i * 600) + R"(,"Avatar":")" + root +
                "TarnibCommunity/head/" + std::to_string(1000 + i) + R"(_1.png","Type":)" + (emoji ? "2" : "1") +
                R"(,"Content":")" + (emoji ? "http://127.0.0.1:8077/app_Selvane/comment/emoji/12.png" : "春天来了，小燕子飞回来了") +
                "\"";
        // By default the entries 1, 5, 9 and so on get two replies, 11 of the 45; entry 5 is an
        // emoji with replies. Otherwise every entry gets the given number, and 0 leaves the Reply
        // key out.
        const int count = replies < 0 ? (i % 4 == 1 ? 2 : 0) : replies;
        if (count) {
            data += R"(,"Reply":[)";
            for (int r = 0; r < count; ++r)
                data += std::string(r ? "," : "") + R"({"NickName":"小画家","Avatar":")" + root +
                        R"(TarnibCommunity/head/1001_1.png","Type":1,"Content":"谢谢你的鼓励！"})";
            data += "]";
        }
        data += "}";
    }
    return R"({"ok":1,"message":"","total_num":)" + std::to_string(n) + R"(,"data":[)" + data + "]}";
}

void BM_DialogFirstShow(benchmark::State& state) {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    loadSkins();
    const rt::Value text(answer(45));
    for (auto _ : state) {
        // The dialog is built on the clock, since its construction is part of a first show.
        auto dialog = std::make_shared<PinglunDialog>(1254);
        dialog->onList(text);
        benchmark::DoNotOptimize(dialog->scrollController()->contentRect());
        state.PauseTiming();
        // The answer holds 45 comments but the first show is expected to build 30; another number
        // would make the times incomparable, so it is reported as an error.
        if (dialog->entries().size() != 30) state.SkipWithError("not 30 entries");
        dialog->close("close");
        Tavrin_Load::I().tryToCloseLoad();
        state.ResumeTiming();
    }
    rt::ui::Skins::clear();
}
BENCHMARK(BM_DialogFirstShow)->Unit(benchmark::kMillisecond);

void BM_DialogDragFrameRendered(benchmark::State& state) {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    loadSkins();
    auto stage = std::make_shared<rt::Stage>(2048, 1536);
    auto target = rt::render::Surface::create(2048, 1536);
    auto dialog = std::make_shared<PinglunDialog>(1254);
    stage->addChild(dialog);
    dialog->onList(rt::Value(answer(45)));
    // The first full paint happens here, so the timed frames only repaint what the drag changes.
    stage->renderDirty(target);
    double finger = 880, step = -6;
    stage->injectTouch(1, rt::TouchPhase::Down, 1000, finger);
    for (auto _ : state) {
        finger += step;
        // The finger travels between 334 and 904. At 334 the step turns to +6, and the next
        // position, 340, is no longer below the limit, so the direction doesn't flip twice at an
        // edge.
        if (finger < 340 || finger > 900) step = -step;
        // The virtual clock moves only when told to, so each move comes exactly one frame after
        // the last.
        runtime.advance(runtime.frameIntervalMs());
        stage->injectTouch(1, rt::TouchPhase::Move, 1000, finger);
        benchmark::DoNotOptimize(stage->renderDirty(target));
    }
    stage->injectTouch(1, rt::TouchPhase::Up, 1000, finger);
    dialog->close("close");
    Tavrin_Load::I().tryToCloseLoad();
    rt::ui::Skins::clear();
}
BENCHMARK(BM_DialogDragFrameRendered)->Unit(benchmark::kMillisecond);

void BM_BoxRowsBuiltAndLaidOut(benchmark::State& state) {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    loadSkins();
    auto box = rt::ui::build<com::display::ui::box::comment::BoxComment>();
    // Parsed once, outside the loop: 20 text comments with three replies each, 60 replies in all.
    const auto data = rt::json::parse(answer(20, 3)).value["data"].asArray();
    for (auto _ : state) {
        box->messageResult(data);
        runtime.runFrame();  // the readiness check lays the rows out
        // The same box takes the data again in each iteration, so the count also shows whether
        // rows of the previous one were left in the list.
        if (box->checking() || box->messageList.size() != 20) state.SkipWithError("not laid out");
    }
    box->destory();
    rt::ui::Skins::clear();
}
BENCHMARK(BM_BoxRowsBuiltAndLaidOut)->Unit(benchmark::kMillisecond);

} // namespace
