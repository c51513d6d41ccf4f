// The centres' panels: a grid answer of 40 records laid out, a people page of 42 from the picture
// cache, a message list of 60 in 6 sections, one dragging frame over 80 cards, and 40 thumbnails
// arriving at once.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchAssets.h"
#include "com/display/ui/pcenter/Fans.h"
#include "com/display/ui/pcenter/Favourite.h"
#include "com/display/ui/pcenter/InformationPanel.h"
#include "com/vo/GameVO.h"
#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "runtime/Runtime.h"
#include "ui/Skins.h"

using namespace com::display::ui::pcenter;

namespace {

// Thumbnails at addresses nothing answers: the cards stay without pictures.
std::string gridAnswer(int n, const std::string& thumb = "") {
    // An n of 0 gives an empty data array, which grid() uses as its first answer. Ids start at
    // 1000 whatever the thumb, so two calls with the same n describe the same records. A thumb
    // that isn't empty gets the index appended: record 3 points to thumb + "3".
    std::string out = R"({"ok":1,"message":"","data":[)";
    for (int i = 0; i < n; ++i)
        out += (i ? "," : "") + std::string(R"({"Id":)") + std::to_string(1000 + i) + R"(,"ThumbImage":")" +
               (thumb.empty() ? "" : thumb + std::to_string(i)) + R"(","PraiseTotal":3,"Avatar":""})";
    return out + "]}";
}

// The panel returned has already taken one answer without records, so the block a benchmark hands
// over next is not its first. The callers end each panel with clean().
std::shared_ptr<Favourite> grid(const std::shared_ptr<rt::Sprite>& layer) {
    auto g = std::make_shared<Favourite>(layer);
    g->onAnswer(gridAnswer(0)); // the page request itself is left unanswered
    return g;
}

void BM_GridBlockOf40(benchmark::State& state) {
    // Declared before the layer and the panels, so it is destroyed after them.
    rt::Runtime runtime;
    bench::loadComponentSkins();
    auto layer = std::make_shared<rt::Sprite>();
    const std::string answer = gridAnswer(40);
    for (auto _ : state) {
        state.PauseTiming();
        // A new panel for each iteration, so the answer never meets cards from the one before.
        // Building and cleaning it are off the clock; only taking the answer is timed.
        auto g = grid(layer);
        state.ResumeTiming();
        g->onAnswer(answer);
        benchmark::DoNotOptimize(g->cardCount());
        state.PauseTiming();
        g->clean();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GridBlockOf40)->Unit(benchmark::kMillisecond);

void BM_PeoplePageFromCache(benchmark::State& state) {
    rt::Runtime runtime;
    auto layer = std::make_shared<rt::Sprite>();
    rt::Array people;
    auto head = std::make_shared<rt::BitmapData>(200, 200, true, 0xFF88AACC);
    for (int i = 0; i < 42; ++i) {
        const std::string avatar = "http://127.0.0.1:1/head/" + std::to_string(i) + ".png";
        people.push(rt::Record{{"Id", rt::Value(2000 + i)}, {"Avatar", rt::Value(avatar)}, {"Nickname", rt::Value("画友" + std::to_string(i))}});
        // The key is the avatar's address with the Id directly behind it: person 5 is stored under
        // an address ending in 5.png2005. All 42 bitmaps share the pixels of one head.
        com::vo::GameVO::I()->saveImageDictionary(avatar + std::to_string(2000 + i), std::make_shared<rt::Bitmap>(head));
    }
    for (auto _ : state) {
        auto list = std::make_shared<Fans>(layer);
        // init gets a copy, so entries it might add or remove don't carry over to the next
        // iteration. Unlike the grid's panel, the list is also constructed on the clock.
        list->init(rt::Value(people.copy()));
        benchmark::DoNotOptimize(list->layers.size());
        state.PauseTiming();
        list->clean();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PeoplePageFromCache)->Unit(benchmark::kMillisecond);

void BM_MessageListOf60(benchmark::State& state) {
    rt::Runtime runtime;
    bench::loadComponentSkins();
    // data is an object here, not an array: one key for each section, each holding an array of ten
    // messages, 6 x 10 = 60.
    std::string answer = R"({"data":{)";
    for (int s = 0; s < 6; ++s) {
        answer += (s ? "," : "") + std::string("\"2015-6-") + std::to_string(s + 1) + "\":[";
        for (int m = 0; m < 10; ++m)
            answer += (m ? "," : "") + std::string(R"({"Message":"你的作品被小伙伴们喜欢了，快去看看吧 )") + std::to_string(m) + "\"}";
        answer += "]";
    }
    answer += "}}";
    auto layer = std::make_shared<rt::Sprite>();
    auto tab = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(rt::ui::Skins::create("centre_tab_1_7"));
    for (auto _ : state) {
        state.PauseTiming();
        // The overview is made anew for each panel, while the one tab is shared by all iterations.
        // The cast gives null if the skin isn't a container.
        auto overview = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(rt::ui::Skins::create("ui_information"));
        layer->addChild(overview);
        auto panel = std::make_shared<InformationPanel>(overview, tab);
        state.ResumeTiming();
        panel->completeHandler(answer);
        benchmark::DoNotOptimize(panel->list.get());
        state.PauseTiming();
        panel->clean();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MessageListOf60)->Unit(benchmark::kMillisecond);

void BM_DragFrameOver80Cards(benchmark::State& state) {
    rt::Runtime runtime;
    bench::loadComponentSkins();
    auto layer = std::make_shared<rt::Sprite>();
    auto g = grid(layer);
    g->onAnswer(gridAnswer(40));
    // The second block repeats the Ids 1000 to 1039, so reaching 80 cards depends on the grid
    // adding it to the first.
    g->onAnswer(gridAnswer(40));
    auto container = g->cs->draggableContainer();
    double y = 0;
    for (auto _ : state) {
        // y runs 0, 17, 34 up to 3009, the first value above 3000, and then starts again at 0. Two
        // frames in a row never ask for the same position, so each one has a move to handle.
        y = y > 3000 ? 0 : y + 17;
        container->jumpTo(y);
        runtime.runFrame();
    }
    g->clean();
}
BENCHMARK(BM_DragFrameOver80Cards)->Unit(benchmark::kMicrosecond);

void BM_FortyThumbnailsAtOnce(benchmark::State& state) {
    rt::Runtime runtime;
    bench::loadComponentSkins();
    auto layer = std::make_shared<rt::Sprite>();
    const std::string base = "http://127.0.0.1:1/thumb/";
    auto pixels = std::make_shared<rt::BitmapData>(300, 225, true, 0xFFEEDDCC);
    // These keys are the bare addresses without an Id, and they must equal what gridAnswer(40,
    // base) writes as ThumbImage.
    for (int i = 0; i < 40; ++i) com::vo::GameVO::I()->saveImageDictionary(base + std::to_string(i), std::make_shared<rt::Bitmap>(pixels));
    const rt::Value answer = rt::Value::fromJsonText(gridAnswer(40, base));
    for (auto _ : state) {
        state.PauseTiming();
        auto g = grid(layer);
        g->onAnswer(gridAnswer(40)); // cards without pictures
        state.ResumeTiming();
        // The records have the same Ids and order as the cards already laid out and differ only in
        // their addresses, so the layout stays out of the measured time.
        g->loadImage(answer["data"].asArray(), g->dir_arr);
        benchmark::DoNotOptimize(g->dir_arr.back()->ImageLayer->numChildren());
        state.PauseTiming();
        g->clean();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FortyThumbnailsAtOnce)->Unit(benchmark::kMillisecond);

} // namespace
