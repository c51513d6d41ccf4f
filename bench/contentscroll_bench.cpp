// One frame of dragging a list of 200 rows (a text and a 100 x 100 picture each) in a ContentScroll:
// the finger's move, the frame's own work and the gathering of what changed; and the same frame
// with its rendering, to compare. Only the container's transform changes while dragging.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "com/util/ContentScroll.h"
#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "display/TextFormat.h"
#include "render/Surface.h"
#include "runtime/Runtime.h"

namespace {

constexpr int W = 2048, H = 1536;

struct List {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(W, H);
    std::shared_ptr<com::util::ContentScroll> scroll = std::make_shared<com::util::ContentScroll>(W, H);
    rt::render::Surface target = rt::render::Surface::create(W, H);
    double finger = 1400;
    double step = -7;

    List() {
        scroll->initMain(0, 0);
        auto picture = std::make_shared<rt::BitmapData>(100, 100, false, 0xFF3070C0);
        rt::TextFormat format("微软雅黑", 28, 0x333333);
        auto rows = scroll->draggableContainer();
        for (int i = 0; i < 200; ++i) {
            auto row = std::make_shared<rt::Sprite>();
            row->setY(i * 120);
            auto pic = std::make_shared<rt::Bitmap>(picture);
            pic->setX(40);
            row->addChild(pic);
            auto text = std::make_shared<rt::TextField>();
            text->setDefaultTextFormat(format);
            text->setWidth(1200);
            text->setHeight(50);
            text->setText("第" + std::to_string(i + 1) + "幅画 · 小画家的接龙作品");
            text->setX(180);
            text->setY(30);
            row->addChild(text);
            rows->addChild(row);
        }
        rows->refreshView(false);
        stage->addChild(scroll);
        stage->renderDirty(target);
        // The finger goes down and starts the drag.
        stage->injectTouch(1, rt::TouchPhase::Down, 1000, finger);
        move();
        move();
        stage->renderDirty(target);
    }
    void move() {
        finger += step;
        if (finger < 200 || finger > 1400) step = -step;
        runtime.advance(runtime.frameIntervalMs());
        stage->injectTouch(1, rt::TouchPhase::Move, 1000, finger);
    }
};

void BM_DragFrameWithoutRendering(benchmark::State& state) {
    List list;
    for (auto _ : state) {
        list.move();
        benchmark::DoNotOptimize(list.stage->dirtyRegion());
        list.stage->clearDirtyRegion();
    }
    state.counters["scrollY"] = list.scroll->draggableContainer()->scrollY();
}
BENCHMARK(BM_DragFrameWithoutRendering)->Unit(benchmark::kMicrosecond);

void BM_DragFrameWithRendering(benchmark::State& state) {
    List list;
    for (auto _ : state) {
        list.move();
        benchmark::DoNotOptimize(list.stage->renderDirty(list.target));
    }
}
BENCHMARK(BM_DragFrameWithRendering)->Unit(benchmark::kMicrosecond);

} // namespace
