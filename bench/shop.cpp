// The gold exchange: a click through EffectSoundPlayer on the recording backend, a parsed
// 60-item, 5-section price list built into the accordion, one picture event (thumb, a 12-cell
// re-layout, re-stack), and a pointer step of the list alone and with the headless redraw of
// its window.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/Json.h"
#include "display/Stage.h"
#include "engine/center/WidgetShopComponent.h"
#include "engine/common/EngineGlobals.h"
#include "engine/common/MainWindow.h"
#include "engine/media/EffectSoundPlayer.h"
#include "engine/view/data/GouWuTemplete.h"
#include "engine/view/data/ShopDataEvent.h"
#include "fs/File.h"
#include "media/Sound.h"
#include "media/SoundBackend.h"
#include "render/Surface.h"
#include "runtime/Runtime.h"
#include "ui/Skins.h"

namespace {

using engine::center::WidgetShopComponent;
using engine::view::data::GouWuTemplete;
using engine::view::data::ShopDataEvent;

// The section keys of the price list, in order. "Color" comes first, and priceList() can give that
// one its own item count.
const char* SIGNS[] = {"Color", "Brush", "Sticker", "Stamp", "Scrape"};

// colour items in the first section, perSection in each of the others.
std::string priceList(int perSection, int colour = -1) {
    rt::Record data;
    for (const char* sign : SIGNS) {
        rt::Array items;
        // A negative colour means no special count. priceList(12) gives 5 x 12 = 60 items;
        // priceList(3, 60) gives 60 in Color and 3 in each of the other four, 72 in all.
        const int n = colour >= 0 && std::string(sign) == "Color" ? colour : perSection;
        for (int i = 0; i < n; ++i)
            items.push(rt::Record{{"ItemCode", std::string(sign) + std::to_string(i)}, {"Price", 10 + i}, {"CartImage", ""}});
        data.set(sign, rt::Record{{"Title", sign}, {"data", items}});
    }
    return rt::json::stringify(rt::Record{{"ok", 1}, {"WidgetOwned", "Color1"}, {"GoldOwned", 120}, {"data", data}});
}

// The skin stays registered under "engine", so only the first Shop pays for loading it. The root
// comes from the environment variable if that is non-empty, else from the application directory.
void loadSkin() {
    if (rt::ui::Skins::get("engine")) return;
    const char* assets = std::getenv("VINDREL_ASSETS");
    const std::string root = assets && *assets ? assets : rt::File::applicationDirectory()->nativePath();
    rt::ui::Skins::load(root + "/engine/engine.skin.json");
}

void BM_ClickSound(benchmark::State& state) {
    rt::Runtime runtime(rt::Runtime::ClockMode::Virtual, 60);
    auto rec = rt::SoundMixer::record();
    const auto file = std::filesystem::temp_directory_path() / "vindrel_bench_click.wav";
    {
        // 50 ms of silence, 22.05 kHz mono.
        std::ofstream out(file, std::ios::binary);
        // 1102 frames at 22 050 a second are 50 ms; at two bytes a sample that makes 2204 bytes of
        // data.
        const unsigned frames = 1102, data = frames * 2;
        // Writes the lowest byte first, as WAV wants: 22050 is 0x5622 and goes out as 22 56 00 00.
        auto put = [&](unsigned v, int n) {
            for (int i = 0; i < n; ++i) out.put(char((v >> (8 * i)) & 0xFF));
        };
        // The RIFF size counts what follows it, 36 header bytes and the data, here 2240. The comma
        // operator works left to right, so the fields land in file order.
        out << "RIFF", put(36 + data, 4), out << "WAVEfmt ", put(16, 4), put(1, 2), put(1, 2), put(22050, 4);
        put(44100, 4), put(2, 2), put(16, 2), out << "data", put(data, 4);
        for (unsigned i = 0; i < data; ++i) out.put(0);
    }
    // The stream has closed with its block, so the file is complete before the player opens it.
    auto* player = engine::media::EffectSoundPlayer::instance();
    player->play(file.string()); // the file is in the page cache from here on
    for (auto _ : state) {
        player->play(file.string());
        // The recording backend keeps an entry per sound; clearing now and then stops the list
        // growing with the iteration count.
        if (rec->entries().size() > 4096) rec->clear();
    }
    engine::media::EffectSoundPlayer::resetForTests();
    rt::SoundMixer::shutdown();
    std::filesystem::remove(file);
}
BENCHMARK(BM_ClickSound)->Unit(benchmark::kMicrosecond);

// The main window and GouWuTemplete are process-wide; the panel, stage and runtime belong to this
// fixture. build() can be called again and again, each call replacing the panel.
struct Shop {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(2048, 1536);
    std::shared_ptr<WidgetShopComponent> panel;
    Shop() {
        loadSkin();
        engine::common::EngineGlobals::serverRoot = "http://127.0.0.1:9/";
        stage->addChild(engine::common::MainWindow::instance());
    }
    void build(const std::string& answer) {
        // The old panel is released before its successor exists, so from the second iteration on
        // BM_PriceListToAccordion times that as well.
        if (panel) panel->release();
        panel = std::make_shared<WidgetShopComponent>();
        engine::common::MainWindow::instance()->addChild(panel);
        // The answer goes in as text, with the panel already on the main window.
        GouWuTemplete::instance()->acceptPriceList(answer, 1);
    }
    ~Shop() {
        if (panel) panel->release();
        // The stage lets go of the main window before that is reset, and resetting both singletons
        // gives the next Shop fresh ones.
        stage->removeChildren();
        engine::common::MainWindow::resetForTests();
        GouWuTemplete::resetForTests();
    }
};

void BM_PriceListToAccordion(benchmark::State& state) {
    Shop shop;
    const std::string answer = priceList(12);
    for (auto _ : state) shop.build(answer);
    state.counters["sections"] = double(shop.panel->list()->sections().size());
}
BENCHMARK(BM_PriceListToAccordion)->Unit(benchmark::kMillisecond);

void BM_PictureEvent(benchmark::State& state) {
    Shop shop;
    shop.build(priceList(12));
    int i = 0;
    for (auto _ : state) {
        ShopDataEvent e(GouWuTemplete::EVTgouwuMapcomplete);
        e.code = 1;
        // Runs through Color0 to Color11, the twelve codes priceList(12) puts in the first
        // section, so every event names an existing item; from the thirteenth on, items get a
        // picture again.
        e.completetype = "Color" + std::to_string(i++ % 12);
        e.paramete = rt::Value(std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(100, 80)));
        GouWuTemplete::instance()->dispatchEvent(e);
    }
}
BENCHMARK(BM_PictureEvent)->Unit(benchmark::kMicrosecond);

void pointerSteps(benchmark::State& state, bool redraw) {
    Shop shop;
    // 60 colour cells in the unfolded first section fill the window.
    shop.build(priceList(3, 60));
    // Every colour cell gets its picture before timing starts, so the steps move a filled list.
    for (int i = 0; i < 60; ++i) {
        ShopDataEvent e(GouWuTemplete::EVTgouwuMapcomplete);
        e.code = 1;
        e.completetype = "Color" + std::to_string(i);
        e.paramete = rt::Value(std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(100, 80)));
        GouWuTemplete::instance()->dispatchEvent(e);
    }
    auto surface = rt::render::Surface::create(2048, 1536);
    // One full render first, so renderDirty() in the loop starts from a painted surface.
    shop.stage->render(surface);
    shop.stage->injectTouch(0, rt::TouchPhase::Down, 1000, 800);
    double y = 800, d = 3;
    for (auto _ : state) {
        // The finger stays down and moves 3 a step, turning after it passes a limit: up to 1103,
        // back down to 497, and so on. No step is without movement, however many iterations run.
        y += d;
        if (y > 1100 || y < 500) d = -d;
        shop.stage->injectTouch(0, rt::TouchPhase::Move, 1000, y);
        if (redraw) shop.stage->renderDirty(surface);
    }
    // Lifting the finger ends the gesture before the Shop is torn down.
    shop.stage->injectTouch(0, rt::TouchPhase::Up, 1000, y);
}
void BM_FoldListStep(benchmark::State& state) { pointerSteps(state, false); }
void BM_FoldListStepRedraw(benchmark::State& state) { pointerSteps(state, true); }
BENCHMARK(BM_FoldListStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FoldListStepRedraw)->Unit(benchmark::kMillisecond);

} // namespace
