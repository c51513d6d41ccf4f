// The parents' centre's pages: the recommended-apps page's first showing with 40 apps and 3
// banners already loaded (build and placement of every picture), one carousel frame while a
// finger drags the banners, the feedback lists built from 40 questions and 40 frequent ones, and
// the frame-thread work of the frames in which 3 banner JPEGs and 6 app PNGs arrive from a local
// server (decoding runs on the workers).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "BenchAssets.h"
#include "codec/Image.h"
#include "com/util/GlobalConstants.h"
#include "common/AllTemplete.h"
#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/Stage.h"
#include "engine/timer/RTTimerManager.h"
#include "fs/File.h"
#include "net/Net.h"
#include "runtime/DecodeImage.h"
#include "runtime/Runtime.h"
#include "support/ScriptedServer.h"
#include "templete/QueueItem.h"
#include "ui/Skins.h"
#include "view/fankui/FanKuiComponent.h"
#include "view/tuijian/TuiJianComponent.h"

namespace {

using Clock = std::chrono::steady_clock;

// Each benchmark sets up a runtime, the shared skin and reset data managers, then feeds those
// managers their answers so that the pages have data to show. In the virtual-clock benchmarks,
// answers and pictures are ready-made queue items passed straight to childComplete, so neither
// network nor decoding enters the time. The last benchmark still passes the JSON answers in by
// hand but lets the pictures travel through a local server on the real clock. The managers are
// shared by the whole process, which is why their queues are emptied between steps and their state
// is reset around each benchmark.
void loadSkin() {
    if (rt::ui::Skins::get("comp")) return;
    rt::ui::Skins::load(bench::assetsRoot() + "/test/comp.skin.json");
}

// Nothing listens there: what the pages ask of the network fails, after the measurement.
void offline() { com::util::GlobalConstants::setServerRoot("http://127.0.0.1:9/"); }

// Fresh data managers and timer tasks for one benchmark, and none left after it.
struct FreshModule {
    // Clearing on entry removes what earlier code left behind, and clearing on exit covers every
    // way out of the benchmark. Declare this after the Runtime, so that it is destroyed while the
    // runtime still exists, and before taking references to the managers.
    FreshModule() { clear(); }
    ~FreshModule() { clear(); }
    static void clear() {
        engine::timer::RTTimerManager::instance().removeTasks();
        common::AllTemplete::resetForTests();
    }
};

// Ids count from 1 while picture numbers count from 0, so the record with Id 1 points at picture
// 0. The extra text is pasted in just before the closing brace and must therefore begin with its
// own comma. With n = 0 the result is an empty array.
std::string list(int n, const std::string& field, const std::string& extra = {}) {
    std::string out = "[";
    for (int i = 0; i < n; ++i)
        out += (i ? "," : "") + std::string(R"({"Id":)") + std::to_string(i + 1) + R"(,")" + field +
               R"(":"http://127.0.0.1:9/p/)" + std::to_string(i) + R"(.png")" + extra + "}";
    return out + "]";
}

// Stands for a finished text download: the address is empty and the text is filled in directly.
std::shared_ptr<templete::QueueItem> textItem(const std::string& name, const std::string& text) {
    auto item = std::make_shared<templete::QueueItem>(name, templete::QueueType::TEXT, "", templete::QueueOptions{});
    item->text = text;
    return item;
}

// Stands for a finished picture download, already decoded: the content is a sprite named like the
// item, with a flat, opaque bitmap inside. The name has to be the one the manager uses for that
// picture, such as "bannerImage0" for the first banner.
std::shared_ptr<templete::QueueItem> imageItem(const std::string& name, int w, int h) {
    auto item = std::make_shared<templete::QueueItem>(name, templete::QueueType::IMAGE, "", templete::QueueOptions{});
    auto holder = std::make_shared<rt::Sprite>();
    holder->setName(name);
    holder->setMouseChildren(false);
    holder->addChild(std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(w, h, false, 0xFF336699)));
    item->content = holder;
    return item;
}

// A manager's answer as if it had come: marked as asked for, its download dropped, then read.
template <class M, class Ask>
void answered(M& manager, Ask ask, const std::string& text) {
    // The request has to come first and the clearing second: the other way round, the download
    // would stay in the queue and compete with the answer given by hand below.
    ask();
    manager.ql.clear();
    manager.childComplete(textItem(manager.dataName(), text));
}

void BM_RecommendedPageFirstShowing(benchmark::State& state) {
    rt::Runtime runtime(rt::Runtime::ClockMode::Virtual, 60);
    loadSkin();
    offline();
    FreshModule fresh;
    auto all = common::AllTemplete::instance();
    auto& banners = *all->marqueeDataMgr;
    auto& apps = *all->tuijianlistMgr;
    answered(banners, [&] { banners.requestmarqueeData(210, "scn"); },
             R"({"ok":1,"banners":)" + list(3, "BannerImage", R"(,"ShowTime":3000)") + "}");
    answered(apps, [&] { apps.requestrecommentData(210, 1, "scn"); },
             R"({"ok":1,"last_update":1,"data":)" + list(40, "AppImage") + "}");
    std::vector<std::shared_ptr<templete::QueueItem>> bannerItems, appItems;
    // The items are made once, outside the timed loop, so allocating and filling the bitmaps is
    // not measured. Every pass places the same sprites again.
    for (int i = 0; i < 3; ++i) bannerItems.push_back(imageItem("bannerImage" + std::to_string(i), 1211, 655));
    for (int i = 0; i < 40; ++i) appItems.push_back(imageItem("appImage" + std::to_string(i), 400, 300));
    auto stage = std::make_shared<rt::Stage>(2048, 1536);
    for (auto _ : state) {
        auto page = std::make_shared<view::tuijian::TuiJianComponent>();
        stage->addChild(page);
        // The page is already on the stage when the pictures are delivered, so placing them falls
        // within the timed part.
        for (auto& item : bannerItems) banners.childComplete(item);
        for (auto& item : appItems) apps.childComplete(item);
        benchmark::DoNotOptimize(page->recommentPanel->listcontains->numChildren());
        // Tearing down is not part of a first showing. Both queues are emptied here so that
        // nothing this page asked for is still pending when the next one is built.
        state.PauseTiming();
        banners.ql.clear();
        apps.ql.clear();
        page->release();
        stage->removeChild(page);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RecommendedPageFirstShowing)->Unit(benchmark::kMillisecond);

void BM_CarouselDragFrame(benchmark::State& state) {
    rt::Runtime runtime(rt::Runtime::ClockMode::Virtual, 60);
    loadSkin();
    offline();
    FreshModule fresh;
    auto& banners = *common::AllTemplete::instance()->marqueeDataMgr;
    answered(banners, [&] { banners.requestmarqueeData(210, "scn"); },
             R"({"ok":1,"banners":)" + list(3, "BannerImage", R"(,"ShowTime":3000)") + "}");
    auto stage = std::make_shared<rt::Stage>(2048, 1536);
    auto panel = std::make_shared<view::tuijian::MarqueeBannerPanel>();
    panel->setX(485);
    panel->setY(220);
    stage->addChild(panel);
    // Drops whatever the panel queued when it was made, since the banners are delivered by hand on
    // the next line.
    banners.ql.clear();
    for (int i = 0; i < 3; ++i) banners.childComplete(imageItem("bannerImage" + std::to_string(i), 1211, 655));
    runtime.advance(500);
    // In the panel's own coordinates this is (515, 280), inside the 1211 x 655 of a banner
    // picture. The same touch id, 0, runs through to the Up after the loop, so the whole benchmark
    // is one unbroken drag.
    stage->injectTouch(0, rt::TouchPhase::Down, 1000, 500);
    double x = 1000, step = -23;
    for (auto _ : state) {
        x += step;
        // The finger swings between 678 and 1322. Fourteen steps of 23 take it from 1000 to 678,
        // the step turns positive, and the next position, 701, is back inside the limits. That
        // matters because a position still outside would flip the step again and leave the finger
        // trembling at the edge.
        if (x < 700 || x > 1300) step = -step;
        stage->injectTouch(0, rt::TouchPhase::Move, x, 500);
        // Slightly more than the 16.67 ms of one frame at 60 frames a second.
        runtime.advance(16.7);
    }
    stage->injectTouch(0, rt::TouchPhase::Up, x, 500);
    panel->release();
}
BENCHMARK(BM_CarouselDragFrame)->Unit(benchmark::kMicrosecond);

void BM_FeedbackListsOf40(benchmark::State& state) {
    rt::Runtime runtime(rt::Runtime::ClockMode::Virtual, 60);
    loadSkin();
    offline();
    FreshModule fresh;
    auto& fb = *common::AllTemplete::instance()->famkuiDataMgr;
    std::string entries = "[";
    for (int i = 0; i < 40; ++i)
        entries += (i ? "," : "") + std::string(R"({"Question":"怎么把第)") + std::to_string(i) +
                   R"(幅画保存成草稿，之后再接着画？","QuestionTime":1425686400,"Reply":"点返回后选择保存草稿，下次在个人中心的草稿里打开。","ReplyTime":1425772800,"Replier":"客服小美"})";
    entries += "]";
    const std::string answer = R"({"ok":1,"questions":)" + entries + R"(,"faqs":)" + entries + "}";
    auto stage = std::make_shared<rt::Stage>(2048, 1536);
    auto page = std::make_shared<view::fankui::FanKuiComponent>();
    stage->addChild(page);
    // The page is on the stage by now, so this discards what it asked for, and the lists are
    // filled only by the answer delivered in the loop.
    fb.ql.clear();
    auto item = textItem(fb.DATA, answer);
    for (auto _ : state) {
        // The text is set anew each time, so a pass does not depend on what the last one left in
        // the item.
        item->text = answer;
        fb.childComplete(item);
        benchmark::DoNotOptimize(page->qaaContentA.size());
        state.PauseTiming();
        page->txt_Tijiao->setText("");
        // What an accepted question does before the lists come again.
        for (auto* lines : {&page->qaaContentA, &page->fqaContentA}) {
            // Each line must still have a parent here. Removing it changes the parent's children,
            // not the vector being walked, which is emptied only after the loop.
            for (auto& l : *lines) l->parent()->removeChild(l);
            lines->clear();
        }
        state.ResumeTiming();
    }
    page->release();
}
BENCHMARK(BM_FeedbackListsOf40)->Unit(benchmark::kMillisecond);

std::string encoded(int w, int h, bool jpeg) {
    rt::codec::Pixels p(w, h);
    // Bits that the shift leaves above the low 24 vanish under the opaque alpha, so only the
    // colour varies: pixel 0 is 0xFF000000 and pixel 1 is 0xFF9E3779.
    for (std::size_t i = 0; i < p.argb.size(); ++i) p.argb[i] = 0xFF000000u | std::uint32_t(i * 2654435761u >> 8);
    auto bytes = jpeg ? rt::codec::encodeJpeg(p, 85).value() : rt::codec::encodePng(p).value();
    return std::string(bytes.begin(), bytes.end());
}

// Real clock and sockets, one frame every 1/60 s, from the requests until the last picture is
// placed; the time is that of the longest frame in which pictures arrived (the decoding runs on the
// workers).
void BM_PicturesArriveFrames(benchmark::State& state) {
    rt::Runtime runtime(rt::Runtime::ClockMode::Real, 60);
    loadSkin();
    vindrel::test::ScriptedServer server;
    const std::string jpeg = encoded(1211, 655, true), png = encoded(400, 300, false);
    for (int i = 0; i < 3; ++i) server.on("/b/" + std::to_string(i) + ".jpg", {.body = jpeg, .contentType = "image/jpeg"});
    for (int i = 0; i < 6; ++i) server.on("/a/" + std::to_string(i) + ".png", {.body = png, .contentType = "image/png"});
    com::util::GlobalConstants::setServerRoot(server.url("/"));
    // Declared after the server, so the managers are reset before the server goes away.
    FreshModule fresh;
    auto all = common::AllTemplete::instance();
    auto& banners = *all->marqueeDataMgr;
    auto& apps = *all->tuijianlistMgr;
    auto records = [&](int n, const std::string& field, const std::string& folder, const std::string& ext) {
        std::string out = "[";
        for (int i = 0; i < n; ++i)
            out += (i ? "," : "") + std::string(R"({"Id":)") + std::to_string(i + 1) + R"(,")" + field + R"(":")" +
                   server.url("/" + folder + "/" + std::to_string(i) + ext) + R"(","ShowTime":3000})";
        return out + "]";
    };
    answered(banners, [&] { banners.requestmarqueeData(210, "scn"); },
             R"({"ok":1,"banners":)" + records(3, "BannerImage", "b", ".jpg") + "}");
    answered(apps, [&] { apps.requestrecommentData(210, 1, "scn"); },
             R"({"ok":1,"last_update":1,"data":)" + records(6, "AppImage", "a", ".png") + "}");
    auto stage = std::make_shared<rt::Stage>(2048, 1536);
    for (auto _ : state) {
        auto page = std::make_shared<view::tuijian::TuiJianComponent>();
        stage->addChild(page);
        double busy = 0, longest = 0, arriving = 0;
        int frames = 0;
        // Counts banners and app pictures together. Comparing the sum before and after a frame
        // shows whether that frame placed something.
        auto placed = [&] {
            return page->marqueePanel->autoPollingobj.size() + std::size_t(page->recommentPanel->listcontains->numChildren());
        };
        const auto limit = Clock::now() + std::chrono::seconds(10);
        // Runs while either queue still has an item loading, for ten seconds at most.
        while ((banners.ql.currentLoading() || apps.ql.currentLoading()) && Clock::now() < limit) {
            runtime.waitForNextFrame();
            const std::size_t before = placed();
            const auto t0 = Clock::now();
            runtime.runFrame();
            const double spent = std::chrono::duration<double>(Clock::now() - t0).count();
            busy += spent;
            longest = std::max(longest, spent);
            // If three frames take 2, 6 and 9 ms and only the second places a picture, the
            // reported time is 6, the longest frame 9 and the sum 17.
            if (placed() > before) arriving = std::max(arriving, spent);
            ++frames;
        }
        // The time reported is the longest frame in which pictures arrived and were placed; the
        // frames that only take in the bodies from the sockets are counted apart.
        state.SetIterationTime(arriving);
        state.counters["frames"] = frames;
        state.counters["longest_any_ms"] = longest * 1000;
        state.counters["all_frames_ms"] = busy * 1000;
        benchmark::DoNotOptimize(page->marqueePanel->autoPollingobj.size());
        page->release();
        stage->removeChild(page);
    }
    com::util::GlobalConstants::setServerRoot(com::util::GlobalConstants::DEFAULT_SERVER_ROOT);
}
// The count is fixed because a pass reports only one frame's time but lasts much longer: left to
// itself, the library would repeat passes until those small times added up to its minimum.
BENCHMARK(BM_PicturesArriveFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
