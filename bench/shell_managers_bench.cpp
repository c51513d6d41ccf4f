// The shell's managers: a screen change whose old screen holds 100 sprites and 20 text fields
// (the 2048 x 1536 snapshot included), and the frame that starts a gold reward (rendering the
// 30-frame gold clip into bitmaps).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>

#include "../tests/support/ShellSkins.h"
#include "com/display/ui/gallery/UIGallery.h"
#include "com/display/ui/theme/UIThemeHome.h"
#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "com/event/vo/ShowUIEventVO.h"
#include "com/manager/EffectManager.h"
#include "com/manager/LoadUIManager.h"
#include "com/manager/ScreenManager.h"
#include "com/manager/aniManager/AniManager.h"
#include "core/Log.h"
#include "display/Stage.h"
#include "olbrek/framework/animotion/BmpPlayer.h"
#include "runtime/Runtime.h"

namespace {

using com::event::MyEvent;
using com::event::vo::ShowUIEventVO;
using com::manager::LoadUIManager;
using com::manager::ScreenManager;

// 100 sprites of two shapes each and 20 text fields over the design stage.
std::string busyScreenJson() {
    std::string children;
    for (int i = 0; i < 100; ++i) {
        const int x = 20 + (i % 10) * 200, y = 20 + (i / 10) * 150;
        children += (i ? "," : "") + std::string(R"({ "type": "sprite", "x": )") + std::to_string(x) + R"(, "y": )" +
                    std::to_string(y) + R"(, "children": [
              { "type": "shape", "draw": [ { "fill": "#E0E8F0", "rect": [0, 0, 180, 130], "round": 12 } ] },
              { "type": "shape", "draw": [ { "fill": "#3060A0", "circle": [90, 65, 40] } ] } ] })";
    }
    for (int i = 0; i < 20; ++i)
        children += R"(, { "type": "text", "x": )" + std::to_string(40 + (i % 4) * 500) + R"(, "y": )" +
                    std::to_string(60 + (i / 4) * 300) + R"(, "width": 400, "height": 60, "size": 32,
              "color": "#202020", "text": "第)" + std::to_string(i + 1) + R"(期 主题作品 handscroll" })";
    return R"({ "format": "skin-library/1", "symbols": { "bench_screen": { "type": "sprite", "children": [)" + children +
           "] } } }";
}

struct Shell {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(2048, 1536);
    std::shared_ptr<rt::Sprite> windows = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> effects = std::make_shared<rt::Sprite>();
    int sink = rt::log::addSink([](const rt::LogRecord&) {});

    Shell() {
        rt::log::setStderrLevel(rt::LogLevel::Error);
        auto lib = rt::ui::SkinLibrary::parse(busyScreenJson(), "bench.skin.json", "bench");
        rt::ui::Skins::add(lib.library);
        shelltest::installShellSkins();
        stage->addChild(windows);
        stage->addChild(effects);
        ScreenManager::I()->content = windows;
        com::manager::EffectManager::I()->container = effects;
    }
    ~Shell() {
        stage->removeChildren();
        ScreenManager::destory();
        LoadUIManager::destory();
        com::manager::EffectManager::I()->container = nullptr;
        olbrek::framework::animotion::BmpPlayer::Instance().clearAllPools();
        rt::ui::Skins::remove("bench");
        shelltest::removeShellSkins();
        rt::log::removeSink(sink);
    }
    // Two screens on the busy skin, both made and the second one shown.
    std::pair<rt::ClassRef, rt::ClassRef> twoScreens() {
        const rt::ClassRef a = com::display::ui::theme::UIThemeHome::staticClass();
        const rt::ClassRef b = com::display::ui::gallery::UIGallery::staticClass();
        LoadUIManager::I()->bindUI(a, "bench_screen");
        LoadUIManager::I()->bindUI(b, "bench_screen");
        next(a, 0);
        next(b, 0);
        return {a, b};
    }
    static void next(rt::ClassRef cls, int showType) {
        MyEvent e(MyEvent::NEXT_UI, rt::Value(std::make_shared<ShowUIEventVO>(cls, rt::Value(), showType)));
        com::event::MyEventDispatcher::I()->dispatchEvent(e);
    }
};

// One change at once (show type 0): snapshot of the old screen, the new one shown, the old one pooled.
void BM_ScreenChangeWithSnapshot(benchmark::State& state) {
    Shell shell;
    const auto [a, b] = shell.twoScreens();
    bool toA = true;
    for (auto _ : state) {
        Shell::next(toA ? a : b, 0);
        toA = !toA;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScreenChangeWithSnapshot)->Unit(benchmark::kMillisecond);

// The frame a slide starts in: the request (snapshot included) and one frame of the runtime.
void BM_ScreenSlideFirstFrame(benchmark::State& state) {
    Shell shell;
    const auto [a, b] = shell.twoScreens();
    bool toA = true;
    for (auto _ : state) {
        Shell::next(toA ? a : b, 1);
        shell.runtime.advance(shell.runtime.frameIntervalMs());
        state.PauseTiming();
        shell.runtime.advance(700); // the slide ends, the old screen is pooled
        toA = !toA;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScreenSlideFirstFrame)->Unit(benchmark::kMillisecond);

// The frame that starts a gold reward: the 30-frame clip rendered and its first tick.
void BM_GoldRewardFirstFrame(benchmark::State& state) {
    Shell shell;
    auto gold = com::manager::aniManager::AniManager::I();
    for (auto _ : state) {
        gold->playGoldWithNum(25);
        shell.runtime.advance(shell.runtime.frameIntervalMs());
        state.PauseTiming();
        shell.runtime.advance(1000); // played out and thrown away
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
    com::manager::aniManager::AniManager::destory();
}
BENCHMARK(BM_GoldRewardFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace
