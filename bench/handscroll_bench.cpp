// The handscroll strip: 20 chain cards built and filled from cached thumbnails; one frame of the
// fly preview outside rendering; the slot picture composed once and handed to its card; and 20
// thumbnails arriving in one frame (their decoding runs off the frame, so this is the cards' own
// work: the bitmap, its stretch and the cache store). Below the strip: 40 candidates laid out from
// cached thumbnails, a drag frame over 80 of them, and the viewer of five big cards being built.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "com/display/ui/cards/UICard.h"
#include "com/display/ui/theme/UIHandscrollView.h"
#include "com/util/ContentScroll.h"
#include "com/util/GlobalConstants.h"
#include "com/vo/PageStackVO.h"
#include "com/util/PSContentScroll.h"
#include "com/vo/GameVO.h"
#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/Stage.h"
#include "fs/File.h"
#include "runtime/Runtime.h"
#include "tween/Tween.h"
#include "ui/Skins.h"

namespace {

using com::display::ui::cards::UICard;

struct Strip {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(2048, 1536);
    std::vector<rt::Value> records;

    Strip() {
        static bool loaded = rt::ui::Skins::load(
                                 rt::File::applicationDirectory()->resolvePath("test/comp.skin.json")->nativePath())
                                 .ok();
        (void)loaded;
        auto thumb = std::make_shared<rt::BitmapData>(300, 225, false, 0xFF3366CC);
        for (int i = 0; i < 20; ++i) {
            rt::Record r{{"Id", 1201 + i}, {"ParentId", 1200 + i}, {"ThumbImage", "http://h/t/" + std::to_string(i) + ".png"}};
            records.emplace_back(r);
            com::vo::GameVO::I()->saveImageDictionary(UICard::cacheKey(r), std::make_shared<rt::Bitmap>(thumb));
        }
    }
};

void BM_TwentyChainCardsFromTheCache(benchmark::State& state) {
    Strip s;
    if (!rt::ui::Skins::hasSymbol("ui_Npercard")) state.SkipWithError("the components skin did not load");
    for (auto _ : state) {
        auto scroll = std::make_shared<com::util::PSContentScroll>(2048, 480);
        s.stage->addChild(scroll);
        std::vector<std::shared_ptr<UICard>> cards;
        for (int i = 0; i < 20; ++i) {
            auto card = rt::ui::build<UICard>(rt::ui::Skin("ui_Npercard"));
            card->setX(i * 554.0);
            scroll->draggableContainer()->addChild(card);
            card->initImageVars(s.records[std::size_t(i)], rt::Point{553, 415.1});
            card->initSizeImage();
            cards.push_back(card);
        }
        scroll->draggableContainer()->refreshView(false);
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
        auto composed = std::make_shared<rt::BitmapData>(snapshot->width(), snapshot->height(), true, 0);
        composed->draw(*snapshot, std::nullopt, std::nullopt, "", std::nullopt, true);
        composed->draw(*thumb, std::nullopt, std::nullopt, "", std::nullopt, true);
        card->addCardBit(std::make_shared<rt::Bitmap>(composed, rt::PixelSnapping::AUTO, true));
    }
    card->de_fun();
}
BENCHMARK(BM_SlotPictureComposedOnce)->Unit(benchmark::kMillisecond);

void BM_TwentyThumbnailsArriveInOneFrame(benchmark::State& state) {
    Strip s;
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
            auto view = std::make_shared<rt::Bitmap>(arrived[std::size_t(i)]->bitmapData(), rt::PixelSnapping::AUTO, true);
            view->setWidth(553);
            view->setHeight(415.1);
            cards[std::size_t(i)]->ImageLayer->addChild(view);
            com::vo::GameVO::I()->saveImageDictionary(UICard::cacheKey(s.records[std::size_t(i)]), arrived[std::size_t(i)]);
        }
        s.runtime.runFrame();
        state.PauseTiming();
        for (auto& c : cards) c->de_fun();
        s.stage->removeChildren();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TwentyThumbnailsArriveInOneFrame)->Unit(benchmark::kMillisecond);

// A page of the grid as the screen lays it out: 40 candidates, four a row, thumbnails cached.
std::vector<std::shared_ptr<UICard>> layOutCandidates(Strip& s, const std::shared_ptr<rt::Sprite>& page, int n) {
    std::vector<std::shared_ptr<UICard>> cards;
    for (int c = 0; c < n; ++c) {
        auto card = rt::ui::build<UICard>(rt::ui::Skin(UICard::GRID_SKIN));
        card->setX(35.6 + (c % 4) * (card->width() + 46));
        card->setY((c / 4) * (card->height() + 60.6));
        page->addChild(card);
        const rt::Value record = s.records[std::size_t(c % 20)];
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
        auto cards = layOutCandidates(s, page, 40);
        grid->draggableContainer()->refreshView(false);
        grid->updataText("加载中...");
        state.PauseTiming();
        for (auto& c : cards) c->de_fun();
        grid->destory();
        s.stage->removeChildren();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FortyCandidatesFromTheCache)->Unit(benchmark::kMillisecond);

void BM_DragFrameOverEightyCandidates(benchmark::State& state) {
    Strip s;
    auto grid = std::make_shared<com::util::ContentScroll>(2048, 766);
    grid->initMain();
    s.stage->addChild(grid);
    auto page = std::make_shared<rt::Sprite>();
    grid->draggableContainer()->addChild(page);
    auto cards = layOutCandidates(s, page, 80);
    grid->draggableContainer()->refreshView(false);
    auto content = grid->draggableContainer()->content();
    double y = 0;
    for (auto _ : state) {
        // One frame of a finger moving the list by 12 units.
        y = y < -4000 ? 0 : y - 12;
        content->setY(y);
        s.runtime.runFrame();
    }
    for (auto& c : cards) c->de_fun();
    grid->destory();
}
BENCHMARK(BM_DragFrameOverEightyCandidates)->Unit(benchmark::kMicrosecond);

void BM_ViewerOfFiveBuilt(benchmark::State& state) {
    Strip s;
    // Nothing listens there: the counters' requests fail at once, off the measured frame.
    com::util::GlobalConstants::setServerRoot("http://127.0.0.1:9/");
    rt::Array keys;
    for (int i = 0; i < 5; ++i)
        keys.push(rt::Record{{"Id", 1201 + i}, {"NickName", "作者"}, {"Avatar", 0}, {"PraiseTotal", 3}, {"Praise_state", 0},
                             {"Record", "http://127.0.0.1:9/r.rec"}, {"Image", "http://127.0.0.1:9/i.jpg"}});
    auto viewer = rt::ui::build<com::display::ui::theme::UIHandscrollView>();
    s.stage->addChild(viewer);
    for (auto _ : state) {
        viewer->setData(rt::Record{{"isC", false}, {"total_qishu", 5}, {"ID", 2}, {"keyArr", keys}, {"title", "春天的故事"}});
        viewer->initFun();
        state.PauseTiming();
        viewer->tearDown();
        com::vo::PageStackVO::I()->drawDataArray.clear();
        state.ResumeTiming();
    }
    viewer->destory();
    com::util::GlobalConstants::setServerRoot(com::util::GlobalConstants::DEFAULT_SERVER_ROOT);
}
BENCHMARK(BM_ViewerOfFiveBuilt)->Unit(benchmark::kMillisecond);

} // namespace
