// The classic display list's renderer on a full-size stage: a full redraw, a redraw after one small
// change, BitmapData.draw of the whole tree, and a plain cairo fill of the same area to compare with.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <memory>
#include <string>

#include "display/BitmapData.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "display/TextFormat.h"
#include "runtime/Runtime.h"

namespace {

constexpr int W = 2048, H = 1536;

// The runtime is the first member, so it exists before the stage and the sprites are made and
// outlives them.
struct Scene {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(W, H);
    std::shared_ptr<rt::Sprite> root = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> mover;
    rt::render::Surface target = rt::render::Surface::create(W, H);

    Scene() {
        stage->addChild(root);
        // 200 sprites on a 20 x 10 grid: rounded boxes with an outline, some turned, some translucent.
        for (int i = 0; i < 200; ++i) {
            auto s = std::make_shared<rt::Sprite>();
            s->graphics().lineStyle(2, 0x202020);
            // Each sprite gets its own colour. The largest, for i = 199, is 0xF90115, so the sum
            // stays within 24 bits.
            s->graphics().beginFill(0x3070C0u + uint32_t(i) * 0x010203u, 1);
            s->graphics().drawRoundRect(0, 0, 64, 64, 12);
            s->graphics().endFill();
            // The column is i % 20 and the row i / 20: sprite 42 sits at 220, 220 and the last one
            // at 1920, 920.
            s->setX(20 + (i % 20) * 100);
            s->setY(20 + (i / 20) * 100);
            // The two conditions are independent: multiples of 35 are both turned and translucent.
            if (i % 7 == 0) s->setRotation(15);
            if (i % 5 == 0) s->setAlpha(0.8);
            root->addChild(s);
            // 42 is a multiple of 7 but not of 5, so the mover is opaque and turned by 15 degrees.
            // Its bounding box is therefore about 78 pixels on a side rather than 64.
            if (i == 42) mover = s;
        }
        // 50 text fields of mixed Chinese and Latin text.
        rt::TextFormat format("微软雅黑", 22, 0x111111);
        for (int i = 0; i < 50; ++i) {
            auto t = std::make_shared<rt::TextField>();
            t->setDefaultTextFormat(format);
            t->setWordWrap(true);
            t->setWidth(360);
            t->setHeight(60);
            t->setText("第" + std::to_string(i) + "幅画 drawing relay 接龙");
            t->setX(20 + (i % 5) * 400);
            // The rows are 45 apart and the fields 60 high, so neighbouring rows overlap by 15.
            // The last row ends at 1515, still on the stage.
            t->setY(1050 + (i / 5) * 45);
            root->addChild(t);
        }
        stage->renderDirty(target); // lays out the text once
    }
};

void BM_FullRedraw(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.stage->render(scene.target);
        benchmark::DoNotOptimize(scene.target.data());
    }
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

void BM_RedrawAfterOne64x64Change(benchmark::State& state) {
    Scene scene;
    int step = 0;
    for (auto _ : state) {
        // Odd steps add 3 and even steps take it away, so the sprite swings between 220 and 223
        // and never drifts, however many iterations run. Each iteration thus has a real change to
        // repaint, of the same size.
        scene.mover->setX(scene.mover->x() + (++step % 2 ? 3 : -3));
        rt::render::DirtyRegion painted = scene.stage->renderDirty(scene.target);
        benchmark::DoNotOptimize(painted.area());
    }
}
BENCHMARK(BM_RedrawAfterOne64x64Change)->Unit(benchmark::kMicrosecond);

void BM_BitmapDataDrawOfTheTree(benchmark::State& state) {
    Scene scene;
    auto bitmap = std::make_shared<rt::BitmapData>(W, H, true, 0xFFFFFFFF);
    for (auto _ : state) {
        // The bitmap is not cleared between iterations: from the second on, the tree is drawn over
        // the previous picture. The sprite tree is drawn directly, without the stage.
        bitmap->draw(*scene.root);
        benchmark::DoNotOptimize(bitmap->surface().data());
    }
}
BENCHMARK(BM_BitmapDataDrawOfTheTree)->Unit(benchmark::kMillisecond);

void BM_PlainCairoFill(benchmark::State& state) {
    rt::render::Surface target = rt::render::Surface::create(W, H);
    for (auto _ : state) {
        rt::render::CairoPtr cr = target.context();
        cairo_set_source_rgb(cr.get(), 1, 1, 1);
        cairo_paint(cr.get());
        // The context is released before the flush, so no drawing is pending when the pixels are
        // read. Creating and releasing it is part of the measured time.
        cr.reset();
        target.flush();
        benchmark::DoNotOptimize(target.data());
    }
}
BENCHMARK(BM_PlainCairoFill)->Unit(benchmark::kMillisecond);

} // namespace
