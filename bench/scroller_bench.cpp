// One frame of a glide of the kinetic scroll controller over a 1064 x 2000 list, its bar redrawn:
// the frame's own work on the virtual clock. Allocations per frame are counted once warm, over all
// frames and over those that stay within the content.
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "display/Stage.h"
#include "jorvTools/RectangleSprite.h"
#include "runtime/Runtime.h"
#include "scroller/ScrollController.h"

namespace {

struct Glide {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 50};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(2048, 1536);
    std::shared_ptr<jorvTools::RectangleSprite> container =
        std::make_shared<jorvTools::RectangleSprite>(0x440000, 494, 302, 1064, 620, 0);
    std::shared_ptr<rt::Sprite> content = std::make_shared<rt::Sprite>();
    std::shared_ptr<scroller::ScrollController> sc = std::make_shared<scroller::ScrollController>();
    double direction = -1;

    Glide() {
        stage->addChild(container);
        container->addChild(content);
        content->graphics().beginFill(0x808080);
        content->graphics().drawRect(0, 0, 1064, 2000);
        content->graphics().endFill();
        sc->horizontalScrollingEnabled = false;
        sc->addScrollControll(content, container, rt::Rectangle(0, 0, 1064, 620), rt::Rectangle(0, 0, 1064, 2000));
        fling();
    }
    // A stroke of 60 a frame for five frames, then the finger lifts: a long glide follows.
    void fling() {
        double y = direction < 0 ? 880 : 340;
        stage->injectTouch(1, rt::TouchPhase::Down, 1000, y);
        runtime.advance(20);
        for (int i = 0; i < 5; ++i) {
            y += direction * 60;
            stage->injectTouch(1, rt::TouchPhase::Move, 1000, y);
            runtime.advance(20);
        }
        stage->injectTouch(1, rt::TouchPhase::Up, 1000, y);
        direction = -direction;
    }
};

void BM_GlideFrame(benchmark::State& state) {
    Glide g;
    long allocations = 0, frames = 0, insideAllocations = 0, insideFrames = 0;
    for (auto _ : state) {
        if (!g.sc->listeningFrames() || g.sc->speed().y == 0) {
            state.PauseTiming();
            g.fling();
            state.ResumeTiming();
        }
        // Beyond an edge the bar shortens, so its shape is redrawn; within the content it is not.
        const double y = g.content->scrollRect()->y;
        const bool inside = y >= 0 && y <= 2000 - 620;
        long before = bench::allocations.load();
        g.runtime.advance(20);
        const long made = bench::allocations.load() - before;
        allocations += made;
        ++frames;
        if (inside && g.content->scrollRect()->y >= 0 && g.content->scrollRect()->y <= 2000 - 620) {
            insideAllocations += made;
            ++insideFrames;
        }
    }
    state.counters["allocs/frame"] = double(allocations) / double(frames ? frames : 1);
    state.counters["allocs/frame within"] = double(insideAllocations) / double(insideFrames ? insideFrames : 1);
}
BENCHMARK(BM_GlideFrame);

} // namespace
