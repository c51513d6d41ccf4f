// The handscroll strip: 20 chain cards built and filled from cached thumbnails; one frame of the
// fly preview outside rendering; the slot picture composed once and handed to its card; and 20
// thumbnails arriving in one frame (their decoding runs off the frame, so this is the cards' own
// work: the bitmap, its stretch and the cache store). Below the strip: 40 candidates laid out from
// cached thumbnails. On the app's stage with the engine started: a drag frame over 80 candidates
// outside rendering, the viewer of five big cards being built, and the viewer's frames while its
// five 2048 x 1536 pictures download and decode.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchAssets.h"
#include "codec/Image.h"
#include "com/display/ui/cards/UICard.h"
#include "com/display/ui/theme/UIHandscrollView.h"
#include "com/manager/DrawManager_w.h"
#include "com/util/ContentScroll.h"
#include "com/util/GlobalConstants.h"
#include "com/util/PSContentScroll.h"
#include "com/vo/AppVO.h"
#include "com/vo/GameVO.h"
#include "com/vo/PageStackVO.h"
#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/Stage.h"
#include "host/HeadlessHost.h"
#include "host/StageLayer.h"
#include "runtime/Runtime.h"
#include "support/ScriptedServer.h"
#include "tween/Tween.h"
#include "ui/Skins.h"

namespace {

using com::display::ui::cards::UICard;
using Clock = std::chrono::steady_clock;

// Twenty drawing records whose thumbnails are in the shared cache.
const std::vector<rt::Value>& cachedRecords() {
    // Built on the first call and kept for the life of the process, so references to it, such as
    // the one in Strip, stay valid in every benchmark.
    static const std::vector<rt::Value> records = [] {
        std::vector<rt::Value> out;
        for (int i = 0; i < 20; ++i)
            out.emplace_back(rt::Record{
                {"Id", 1201 + i}, {"ParentId", 1200 + i}, {"ThumbImage", "http://h/t/" + std::to_string(i) + ".png"}});
        return out;
    }();
    return records;
}

// Stores a picture under the key UICard itself computes from each record, so that cards built from
// these records can find it. All twenty Bitmaps share one BitmapData, which keeps the set-up
// cheap.
void cacheThumbnails() {
    auto thumb = std::make_shared<rt::BitmapData>(300, 225, false, 0xFF3366CC);
    for (const auto& r : cachedRecords())
        com::vo::GameVO::I()->saveImageDictionary(UICard::cacheKey(r), std::make_shared<rt::Bitmap>(thumb));
}

// The light fixture: a stage and a virtual clock, with no host and therefore no rendering. Skins
// and thumbnails are loaded in the constructor, before any card is built.
struct Strip {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(2048, 1536);
    const std::vector<rt::Value>& records = cachedRecords();

    Strip() {
        bench::loadComponentSkins();
        cacheThumbnails();
    }
};

void BM_TwentyChainCardsFromTheCache(benchmark::State& state) {
    Strip s;
    // SkipWithError does not leave the function. The code around the loop still runs, but the loop
    // body is not entered.
    if (!rt::ui::Skins::hasSymbol("ui_Npercard")) state.SkipWithError("the components skin did not load");
    for (auto _ : state) {
        auto scroll = std::make_shared<com::util::PSContentScroll>(2048, 480);
        s.stage->addChild(scroll);
        std::vector<std::shared_ptr<UICard>> cards;
        for (int i = 0; i < 20; ++i) {
            auto card = rt::ui::build<UICard>(rt::ui::Skin("ui_Npercard"));
            // Cards sit 554 units apart, one more than their width of 553, so the twentieth starts
            // at 19 x 554 = 10,526, far outside the 2048-wide view.
            card->setX(i * 554.0);
            scroll->draggableContainer()->addChild(card);
            card->initImageVars(s.records[std::size_t(i)], rt::Point{553, 415.1});
            card->initSizeImage();
            cards.push_back(card);
        }
        scroll->draggableContainer()->refreshView(false);
        // Teardown is left out of the time, but it has to happen on each pass: otherwise old cards
        // would pile up on the stage and later passes would measure a fuller one.
        state.PauseTiming();
        for (auto& c : cards) c->de_fun();
        scroll->destory();
        s.stage->removeChildren();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TwentyChainCardsFromTheCache)->Unit(benchmark::kMillisecond);

void BM_FlyFrameWithoutRendering(benchmark::State& state) {
    Strip s;
    auto picture = std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(300, 300, true, 0xFF00FF00));
    s.stage->addChild(picture);
    rt::tween::TweenPtr tween;
    for (auto _ : state) {
        // True on the first pass and whenever a flight has ended. At 60 frames a second a 0.2 s
        // tween lasts about 12 frames, so the picture is put back and sent off again, untimed,
        // about that often.
        if (!tween || !tween->isActive()) {
            state.PauseTiming();
            picture->setX(900);
            picture->setY(900);
            picture->setScaleX(1);
            picture->setScaleY(1);
            tween = rt::tween::Tween::to(picture, 0.2, {{"x", 554}, {"y", 140}, {"scaleX", 1.84}, {"scaleY", 1.4}},
                                         {.ease = rt::tween::Regular::easeOut});
            state.ResumeTiming();
        }
        // Moves the virtual clock on by exactly one frame, so each pass measures a single tween
        // step without waiting for real time.
        s.runtime.advance(s.runtime.frameIntervalMs());
    }
}
BENCHMARK(BM_FlyFrameWithoutRendering)->Unit(benchmark::kMicrosecond);

void BM_SlotPictureComposedOnce(benchmark::State& state) {
    Strip s;
    auto card = rt::ui::build<UICard>(rt::ui::Skin("ui_Npercard"));
    s.stage->addChild(card);
    auto snapshot = std::make_shared<rt::BitmapData>(554, 420, true, 0xFF00FF00);
    auto thumb = std::make_shared<rt::BitmapData>(300, 225, true, 0xFFFF0000);
    for (auto _ : state) {
        // Starts transparent, then takes the snapshot and the thumbnail over it. The thumbnail is
        // drawn without a matrix, so it covers only the top left 300 x 225 of the 554 x 420
        // picture.
        auto composed = std::make_shared<rt::BitmapData>(snapshot->width(), snapshot->height(), true, 0);
        composed->draw(*snapshot, std::nullopt, std::nullopt, "", std::nullopt, true);
        composed->draw(*thumb, std::nullopt, std::nullopt, "", std::nullopt, true);
        // One card is reused for all passes, so the time holds the composing and the hand-over but
        // not the building of a card.
        card->addCardBit(std::make_shared<rt::Bitmap>(composed, rt::PixelSnapping::AUTO, true));
    }
    card->de_fun();
}
BENCHMARK(BM_SlotPictureComposedOnce)->Unit(benchmark::kMillisecond);

void BM_TwentyThumbnailsArriveInOneFrame(benchmark::State& state) {
    Strip s;
    // These stand for pictures already decoded. They are made once before the loop and reused, so
    // making their pixels is never timed.
    std::vector<std::shared_ptr<rt::Bitmap>> arrived;
    for (int i = 0; i < 20; ++i)
        arrived.push_back(std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(300, 225, false, 0xFF336699)));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::shared_ptr<UICard>> cards;
        for (int i = 0; i < 20; ++i) {
            auto card = rt::ui::build<UICard>(rt::ui::Skin("ui_Npercard"));
            s.stage->addChild(card);
            card->initImageVars(s.records[std::size_t(i)], rt::Point{553, 415.1});
            cards.push_back(card);
        }
        state.ResumeTiming();
        // What a card does with a thumbnail that has arrived: its bitmap, stretched, and the store.
        for (int i = 0; i < 20; ++i) {
            // The view is a second Bitmap over the same pixels. Stretching it to 553 x 415.1
            // leaves the arrived Bitmap at its own size, and that unstretched one is what goes
            // into the cache.
            auto view = std::make_shared<rt::Bitmap>(arrived[std::size_t(i)]->bitmapData(), rt::PixelSnapping::AUTO, true);
            view->setWidth(553);
            view->setHeight(415.1);
            cards[std::size_t(i)]->ImageLayer->addChild(view);
            com::vo::GameVO::I()->saveImageDictionary(UICard::cacheKey(s.records[std::size_t(i)]), arrived[std::size_t(i)]);
        }
        // Run with the timer on, so anything the twenty arrivals put off until the next frame is
        // counted along with them.
        s.runtime.runFrame();
        state.PauseTiming();
        for (auto& c : cards) c->de_fun();
        s.stage->removeChildren();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TwentyThumbnailsArriveInOneFrame)->Unit(benchmark::kMillisecond);

// A page of the grid as the screen lays it out: 40 candidates, four a row, thumbnails cached.
std::vector<std::shared_ptr<UICard>> layOutCandidates(const std::shared_ptr<rt::Sprite>& page, int n) {
    // Fills the page row by row: c % 4 is the column and c / 4 the row. Card 6, for example, lands
    // in column 2 of row 1, at x = 35.6 + 2 x (width + 46) and y = height + 60.6. The caller owns
    // the returned cards and must call de_fun on them.
    std::vector<std::shared_ptr<UICard>> cards;
    for (int c = 0; c < n; ++c) {
        auto card = rt::ui::build<UICard>(rt::ui::Skin(UICard::GRID_SKIN));
        card->setX(35.6 + (c % 4) * (card->width() + 46));
        card->setY((c / 4) * (card->height() + 60.6));
        page->addChild(card);
        // Only twenty records exist, so they repeat: 40 candidates use each one twice and 80 use
        // each one four times.
        const rt::Value record = cachedRecords()[std::size_t(c % 20)];
        card->isCanCloneBit = true;
        card->initImageVars(record);
        card->initImage();
        card->initTaoxin(record);
        cards.push_back(card);
    }
    return cards;
}

void BM_FortyCandidatesFromTheCache(benchmark::State& state) {
    Strip s;
    for (auto _ : state) {
        auto grid = std::make_shared<com::util::ContentScroll>(2048, 766);
        grid->createTxt();
        grid->initMain();
        s.stage->addChild(grid);
        auto page = std::make_shared<rt::Sprite>();
        grid->draggableContainer()->addChild(page);
        // The page is already on the stage when the cards are made, so the time includes adding
        // each card to a live display tree.
        auto cards = layOutCandidates(page, 40);
        grid->draggableContainer()->refreshView(false);
        grid->updataText("加载中...");
        // Everything from here to the resume is clean-up for the next pass, which builds its own
        // grid, page and cards.
        state.PauseTiming();
        for (auto& c : cards) c->de_fun();
        grid->destory();
        s.stage->removeChildren();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FortyCandidatesFromTheCache)->Unit(benchmark::kMillisecond);

// The app's stage on the headless host's frame loop, with the shell's root and the drawing engine
// started on it (the big cards stop its replay as they go). The real clock lets pictures decode
// off the frame as in the app; the virtual one runs frames back to back.
struct RealStage {
    // Declared first so that it is destroyed last, after the layer that was registered with it.
    // The layer in turn is built from the stage, so the stage has to stay above it.
    rt::host::HeadlessHost host;
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(2048, 1536);
    rt::host::StageLayer layer{stage};
    std::shared_ptr<rt::Sprite> root = std::make_shared<rt::Sprite>();
    bool engineReady = false;

    explicit RealStage(rt::Runtime::ClockMode clock) : host(2048, 1536, 60, clock) {
        host.host().addLayer(&layer);
        stage->addChild(root);
        // The stage and root are published before the drawing engine is started below, so they are
        // already in place when its init runs.
        com::vo::AppVO::STAGE = stage;
        com::vo::AppVO::ROOT = root;
        bench::loadComponentSkins();
        cacheThumbnails();
        auto bridge = com::manager::DrawManager_w::I();
        bridge->init();
        // Runs frames until the bridge reports ready or the limit is reached. The constructor does
        // not fail on a timeout; the result is kept in engineReady, which each benchmark checks
        // before its loop.
        engineReady = host.runtime().runUntil([&] { return bridge->ready(); }, 20000);
        host.runFrames(2);
    }
    // Stops the drawing engine while the stage and root are still set, and only then drops the
    // global references, which would otherwise keep both alive after the fixture. The layer is
    // unregistered before the members are destroyed.
    ~RealStage() {
        com::manager::DrawManager_w::destory();
        com::vo::AppVO::ROOT.reset();
        com::vo::AppVO::STAGE.reset();
        stage->removeChildren();
        host.host().removeLayer(&layer);
    }

    // One frame's work: all of it, and the part before its rendering (ms).
    struct Frame {
        double whole = 0, outsideRendering = 0;
    };
    // Runs one frame and splits its time at the start of rendering. A hook in the tween step
    // queues a callback that notes the moment, and the clock is read again when the frame has
    // returned.
    Frame frame() {
        auto& runtime = host.runtime();
        Clock::time_point beforeRender{};
        // Runs after the tween step has returned, just before the render step.
        const auto hook = runtime.addHook(rt::Runtime::Step::Tweens, [&] {
            runtime.callLater([&] { beforeRender = Clock::now(); });
        });
        const auto t0 = Clock::now();
        runtime.runFrame();
        const auto t1 = Clock::now();
        // Removed after every frame because its callback refers to the local beforeRender, which
        // is gone once this method returns.
        runtime.removeHook(hook);
        // A default time point means the callback did not run in this frame; the whole frame is
        // then counted as outside rendering.
        if (beforeRender == Clock::time_point{}) beforeRender = t1;
        // If the callback ran 3 ms after the start and the frame ended at 8 ms, this gives whole =
        // 8 and outsideRendering = 3.
        return {ms(t1 - t0), ms(beforeRender - t0)};
    }
    static double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
};

void BM_DragFrameOverEightyCandidates(benchmark::State& state) {
    RealStage s(rt::Runtime::ClockMode::Virtual);
    if (!s.engineReady) state.SkipWithError("the engine did not start");
    auto grid = std::make_shared<com::util::ContentScroll>(2048, 766);
    grid->setY(780);
    grid->initMain();
    s.root->addChild(grid);
    auto page = std::make_shared<rt::Sprite>();
    grid->draggableContainer()->addChild(page);
    auto cards = layOutCandidates(page, 80);
    grid->draggableContainer()->refreshView(false);
    auto content = grid->draggableContainer()->content();
    s.host.runFrames(2);
    double y = 0, whole = 0, outside = 0, longest = 0;
    for (auto _ : state) {
        // One frame of a finger moving the list by 12 units; rendering left out of the time.
        y = y < -4000 ? 0 : y - 12;
        // The offset falls by 12 a frame to -4008, the first value below -4000, and then jumps
        // back to 0. One sweep is 335 frames, so 2000 iterations make nearly six.
        content->setY(y);
        const auto f = s.frame();
        // Manual time is given in seconds, hence the division of milliseconds by 1000. Only this
        // value feeds the reported time; the whole frame appears in a counter.
        state.SetIterationTime(f.outsideRendering / 1000);
        whole += f.whole;
        outside += f.outsideRendering;
        longest = std::max(longest, f.outsideRendering);
    }
    state.counters["whole_frame_ms"] = whole / double(state.iterations());
    state.counters["outside_rendering_ms"] = outside / double(state.iterations());
    state.counters["longest_outside_rendering_ms"] = longest;
    for (auto& c : cards) c->de_fun();
    grid->destory();
}
BENCHMARK(BM_DragFrameOverEightyCandidates)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

// Five records of a handscroll whose pictures, counters and likes the given server answers.
rt::Array viewerRecords(const std::string& root) {
    // The paths are appended to root as they are, so root must end in a slash. The picture names
    // 0.jpg to 4.jpg have to match the routes that the loading benchmark sets on its server.
    rt::Array keys;
    for (int i = 0; i < 5; ++i)
        keys.push(rt::Record{{"Id", 1201 + i},
                             {"NickName", "作者"},
                             {"Avatar", 0},
                             {"PraiseTotal", 3},
                             {"Praise_state", 0},
                             {"Record", root + "record/" + std::to_string(i) + ".zrk"},
                             {"Image", root + "pic/img/" + std::to_string(i) + ".jpg"}});
    return keys;
}

// Wraps the records in the form setData is given. total_qishu is fixed at 5 and so agrees with
// viewerRecords, not with the length of whatever array is passed in.
rt::Value viewerPayload(const rt::Array& keys) {
    return rt::Record{{"isC", false}, {"total_qishu", 5}, {"ID", 2}, {"keyArr", keys}, {"title", "春天的故事"}};
}

void BM_ViewerOfFiveBuilt(benchmark::State& state) {
    RealStage s(rt::Runtime::ClockMode::Virtual);
    if (!s.engineReady) state.SkipWithError("the engine did not start");
    // Nothing listens there: the counters' requests fail, off the measured build.
    com::util::GlobalConstants::setServerRoot("http://127.0.0.1:9/");
    const rt::Array keys = viewerRecords("http://127.0.0.1:9/");
    auto viewer = rt::ui::build<com::display::ui::theme::UIHandscrollView>();
    s.root->addChild(viewer);
    for (auto _ : state) {
        // One viewer serves all passes, so the time covers filling it and building its cards, not
        // building the viewer itself.
        viewer->setData(viewerPayload(keys));
        viewer->initFun();
        state.PauseTiming();
        viewer->tearDown();
        // This array belongs to a shared object and not to the viewer, so it is emptied here to
        // keep one pass from adding to the next.
        com::vo::PageStackVO::I()->drawDataArray.clear();
        s.host.runFrames(1);
        state.ResumeTiming();
    }
    viewer->destory();
    // The server root is global, so the default is restored for the benchmarks that follow.
    com::util::GlobalConstants::setServerRoot(com::util::GlobalConstants::DEFAULT_SERVER_ROOT);
}
BENCHMARK(BM_ViewerOfFiveBuilt)->Unit(benchmark::kMillisecond);

// A drawing-like 2048 x 1536 JPEG: paper, bands of colour and noise, so it decodes as a real one.
std::string drawingJpeg(int seed) {
    rt::codec::Pixels px(2048, 1536, 0xFFFFF7E8);
    // The xorshift generator below would stay at zero if it started there; this base keeps it away
    // from zero for the small seeds used here. Equal seeds give equal pictures.
    std::uint32_t r = 2463534242u + std::uint32_t(seed);
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x) {
            r ^= r << 13, r ^= r >> 17, r ^= r << 5;
            // Gives steps from 0 to 180. At x = 200, y = 100 and seed 1 the sum is 3 + 2 + 1 = 6,
            // so band is 180.
            const std::uint32_t band = std::uint32_t((x / 64 + y / 48 + seed) % 7) * 30;
            // Red is band plus noise of at most 31, so it peaks at 211 and cannot spill into
            // alpha. Green runs from 200 down to 110, and blue is pure noise from the top byte.
            px.at(x, y) = 0xFF000000u | ((band + (r & 0x1F)) << 16) | ((200 - band / 2) << 8) | (r >> 24);
        }
    const auto bytes = rt::codec::encodeJpeg(px, 85);
    // A failed encoding gives an empty string and no other sign of the error.
    return bytes.ok() ? std::string(bytes.value().begin(), bytes.value().end()) : std::string();
}

void BM_ViewerOfFiveWhilePicturesLoad(benchmark::State& state) {
    // Pictures are downloaded and decoded beside the frames, so this needs the real clock; with it
    // the number of frames per pass depends on the machine.
    RealStage s(rt::Runtime::ClockMode::Real);
    if (!s.engineReady) state.SkipWithError("the engine did not start");
    vindrel::test::ScriptedServer server;
    // All five pictures are encoded here, before the loop, so the cost of making them stays out of
    // the figures.
    for (int i = 0; i < 5; ++i)
        server.on("/pic/img/" + std::to_string(i) + ".jpg",
                  vindrel::test::Answer{.body = drawingJpeg(i), .contentType = "image/jpeg"});
    server.on("/app_Oskendar/comment.php",
              vindrel::test::Answer{.body = R"({"ok":1,"total_num":3})", .contentType = "application/json"});
    com::util::GlobalConstants::setServerRoot(server.url("/"));
    const rt::Array keys = viewerRecords(server.url("/"));
    auto viewer = rt::ui::build<com::display::ui::theme::UIHandscrollView>();
    s.root->addChild(viewer);
    double longest = 0, longestOutside = 0, frames = 0;
    int arrived = 0;
    for (auto _ : state) {
        state.PauseTiming();
        viewer->setData(viewerPayload(keys));
        viewer->initFun();
        const auto start = Clock::now();
        auto in = [&] {
            // Counts the cards that no longer show a _bar: either there is none, or it has been
            // taken off its parent. That stands in for "picture arrived", so a card that never had
            // a bar counts too.
            int n = 0;
            for (auto& c : viewer->arr1) n += !(c->_bar && c->_bar->parent());
            return n;
        };
        // Every frame from the build until the fifth picture is in (or 10 s have passed).
        while (in() < 5 && Clock::now() - start < std::chrono::seconds(10)) {
            // The timer has been paused since the top of the pass and runs only around the frame
            // itself, so building the viewer and waiting for the next frame are both left out.
            s.host.runtime().waitForNextFrame();
            state.ResumeTiming();
            const auto f = s.frame();
            state.PauseTiming();
            longest = std::max(longest, f.whole);
            longestOutside = std::max(longestOutside, f.outsideRendering);
            ++frames;
        }
        arrived = in();
        viewer->tearDown();
        com::vo::PageStackVO::I()->drawDataArray.clear();
        s.host.runFrames(2);
        // Each pass opens with PauseTiming, so the timer must be running again when the body ends.
        state.ResumeTiming();
    }
    if (arrived < 5) state.SkipWithError("not every picture arrived");
    // Averaged over the passes, while the two longest times below are the worst single frames of
    // the entire run.
    state.counters["frames"] = frames / double(state.iterations());
    state.counters["longest_frame_ms"] = longest;
    state.counters["longest_outside_rendering_ms"] = longestOutside;
    viewer->destory();
    com::util::GlobalConstants::setServerRoot(com::util::GlobalConstants::DEFAULT_SERVER_ROOT);
}
BENCHMARK(BM_ViewerOfFiveWhilePicturesLoad)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
