// The browsing screens: the home's strip built from a 3-theme answer; a soliciting page of 40
// records laid out with its thumbnails in the cache, and its first frame with rendering; a frame
// of dragging the strip and the grid outside rendering, with the allocations it makes; and three
// posters and 40 thumbnails arriving in one frame (their decoding runs off the frame: this is the
// handing over and the placing of each picture, the frame's own work).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "codec/Image.h"
#include "com/display/ui/base/G_MovieClip.h"
#include "com/display/ui/collect/CollectTheme.h"
#include "com/display/ui/theme/ThemePoster.h"
#include "com/display/ui/theme/UIThemeHome.h"
#include "com/util/GlobalConstants.h"
#include "com/vo/GameVO.h"
#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/Stage.h"
#include "fs/File.h"
#include "net/Loader.h"
#include "render/Surface.h"
#include "runtime/Runtime.h"
#include "tavrin/framework/manager/Tavrin_Load.h"
#include "ui/Skins.h"

namespace {

using com::display::ui::collect::CollectTheme;
using com::display::ui::theme::UIThemeHome;

constexpr int W = 2048, H = 1536;
// Nothing listens there: the posters' and the list's own requests fail without a wait.
const std::string kNowhere = "http://127.0.0.1:1/";

struct Scene {
    // The real clock hands decoded pictures over as they finish; the virtual one waits for them.
    explicit Scene(rt::Runtime::ClockMode mode = rt::Runtime::ClockMode::Virtual) : runtime(mode, 60) {
        static bool loaded =
            rt::ui::Skins::load(rt::File::applicationDirectory()->resolvePath("test/comp.skin.json")->nativePath()).ok();
        (void)loaded;
    }
    rt::Runtime runtime;
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(W, H);
    rt::render::Surface target = rt::render::Surface::create(W, H);

    ~Scene() { tavrin::framework::manager::Tavrin_Load::I().tryToCloseLoad(); }
};

std::string themes() {
    std::string out = R"({"ok":1,"data":[)";
    for (int i = 0; i < 3; ++i)
        out += std::string(i ? "," : "") + R"({"Id":)" + std::to_string(21 + i) +
               R"(,"Title":"春天的故事","Description":"画出你心中的春天，一笔接一笔。","MaxLength":6,)"
               R"("DueTime":1441036800,"ThemeImage":")" + kNowhere + R"(p.jpg","ThemeColor":"#F7C8A0"})";
    return out + "]}";
}

std::string page(int n) {
    std::string out = R"({"ok":1,"message":"","data":[)";
    for (int i = 0; i < n; ++i) {
        const std::string id = std::to_string(1255 + i);
        out += std::string(i ? "," : "") + R"({"Id":)" + id + R"(,"ThumbImage":")" + kNowhere + "t/" + id +
               R"(.png","Avatar":0,"PraiseTotal":7,"TagImage":""})";
    }
    return out + "]}";
}

void cacheThumbnails(int n) {
    auto pixels = std::make_shared<rt::BitmapData>(300, 225, false, 0xFF3366CC);
    for (int i = 0; i < n; ++i)
        com::vo::GameVO::I()->saveImageDictionary(kNowhere + "t/" + std::to_string(1255 + i) + ".png",
                                                  std::make_shared<rt::Bitmap>(pixels));
}

void BM_HomeStripFromThreeThemes(benchmark::State& state) {
    Scene s;
    auto home = rt::ui::build<UIThemeHome>();
    s.stage->addChild(home);
    const rt::Value answer(themes());
    for (auto _ : state) {
        home->themesAnswer(answer);
        state.PauseTiming();
        if (home->posters().size() != 3) state.SkipWithError("no strip");
        home->de_fun();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HomeStripFromThreeThemes)->Unit(benchmark::kMillisecond);

struct Grid : Scene {
    std::shared_ptr<CollectTheme> screen = rt::ui::build<CollectTheme>();
    const rt::Value answer;

    explicit Grid(int records = 40) : answer(page(records)) {
        com::util::GlobalConstants::setServerRoot(kNowhere);
        cacheThumbnails(40);
        stage->addChild(screen);
    }
    void fresh() {
        screen->initFun();
        stage->renderDirty(target);
    }
};

void BM_SolicitingPageOfFortyLaidOut(benchmark::State& state) {
    Grid g;
    for (auto _ : state) {
        state.PauseTiming();
        g.fresh();
        state.ResumeTiming();
        g.screen->pageAnswer(g.answer);
    }
    state.counters["cards"] = double(g.screen->cardCount());
}
BENCHMARK(BM_SolicitingPageOfFortyLaidOut)->Unit(benchmark::kMillisecond);

void BM_SolicitingPageFirstFrameWithRendering(benchmark::State& state) {
    Grid g;
    for (auto _ : state) {
        state.PauseTiming();
        g.fresh();
        state.ResumeTiming();
        g.screen->pageAnswer(g.answer);
        g.runtime.runFrame();
        benchmark::DoNotOptimize(g.stage->renderDirty(g.target));
    }
}
BENCHMARK(BM_SolicitingPageFirstFrameWithRendering)->Unit(benchmark::kMillisecond);

// A finger moving back and forth across the middle of the screen, one step a frame.
void dragFrames(benchmark::State& state, Scene& s, bool horizontal) {
    double finger = 1000, step = -7;
    auto inject = [&](rt::TouchPhase phase) {
        if (horizontal) s.stage->injectTouch(1, phase, finger, 800);
        else s.stage->injectTouch(1, phase, 1024, finger);
    };
    auto move = [&] {
        finger += step;
        if (finger < 300 || finger > 1300) step = -step;
        s.runtime.advance(s.runtime.frameIntervalMs());
        inject(rt::TouchPhase::Move);
    };
    inject(rt::TouchPhase::Down);
    for (int i = 0; i < 3; ++i) move();
    s.stage->renderDirty(s.target);
    long allocations = 0, frames = 0;
    for (auto _ : state) {
        const long before = bench::allocations.load();
        move();
        benchmark::DoNotOptimize(s.stage->dirtyRegion());
        s.stage->clearDirtyRegion();
        allocations += bench::allocations.load() - before;
        ++frames;
    }
    state.counters["allocations/frame"] = frames ? double(allocations) / double(frames) : 0;
}

void BM_StripDragFrameWithoutRendering(benchmark::State& state) {
    Scene s;
    auto home = rt::ui::build<UIThemeHome>();
    s.stage->addChild(home);
    home->themesAnswer(rt::Value(themes()));
    dragFrames(state, s, true);
    state.counters["x"] = home->strip()->x();
}
BENCHMARK(BM_StripDragFrameWithoutRendering)->Unit(benchmark::kMicrosecond);

// With 4 and with 40 cards: what grows with the cards is the runtime's hit test under the finger.
void BM_GridDragFrameWithoutRendering(benchmark::State& state) {
    Grid g(int(state.range(0)));
    g.fresh();
    g.screen->pageAnswer(g.answer);
    dragFrames(state, g, false);
}
BENCHMARK(BM_GridDragFrameWithoutRendering)->Arg(4)->Arg(40)->Unit(benchmark::kMicrosecond);

std::vector<std::uint8_t> encoded(bool jpeg, int w, int h) {
    rt::codec::Pixels p(w, h, 0xFF3A7BD5);
    for (int y = 0; y < h; y += 7)
        for (int x = 0; x < w; ++x) p.argb[std::size_t(y) * std::size_t(w) + std::size_t(x)] = 0xFFF7C8A0;
    return jpeg ? rt::codec::encodeJpeg(p).value() : rt::codec::encodePng(p).value();
}

// The slowest frame while three 1228 x 921 poster pictures and forty 300 x 225 thumbnails, all
// posted together, are handed over and placed as the poster and the grid card place them.
void BM_ThreePostersAndFortyThumbnailsArriving(benchmark::State& state) {
    Scene s(rt::Runtime::ClockMode::Real);
    const auto poster = encoded(true, 1228, 921);
    const auto thumb = encoded(true, 300, 225);
    auto layer = std::make_shared<rt::Sprite>();
    s.stage->addChild(layer);
    for (auto _ : state) {
        std::vector<std::shared_ptr<rt::Loader>> loaders;
        int left = 0;
        for (int i = 0; i < 43; ++i) {
            auto loader = std::make_shared<rt::Loader>();
            const bool big = i < 3;
            loader->contentLoaderInfo()->addEventListener(rt::Event::COMPLETE, [&, loader, big, i](rt::Event&) {
                auto shown = std::make_shared<rt::Bitmap>(loader->bitmap()->bitmapData(), "auto", true);
                if (big) {
                    shown->setX(1);
                    shown->setY(260);
                    shown->setWidth(1228);
                    shown->setHeight(921);
                } else {
                    com::vo::GameVO::I()->saveImageDictionary("t" + std::to_string(i), loader->bitmap());
                }
                layer->addChild(shown);
                --left;
            });
            loader->loadBytes(big ? poster : thumb);
            loaders.push_back(loader);
            ++left;
        }
        double slowest = 0;
        while (left > 0) {
            const auto t0 = std::chrono::steady_clock::now();
            s.runtime.runFrame();
            slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
        state.SetIterationTime(slowest);
        state.PauseTiming();
        layer->removeChildren();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ThreePostersAndFortyThumbnailsArriving)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
