#pragma once
// A stage on a virtual clock, with pointer helpers and a pixel probe.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "display/BitmapData.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "runtime/Runtime.h"

namespace talbtest {

struct StageFixture : ::testing::Test {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(800, 600);

    void press(double x, double y) { stage->injectTouch(1, rt::TouchPhase::Down, x, y); }
    void move(double x, double y) { stage->injectTouch(1, rt::TouchPhase::Move, x, y); }
    void release(double x, double y) { stage->injectTouch(1, rt::TouchPhase::Up, x, y); }
    void tap(double x, double y) {
        press(x, y);
        release(x, y);
    }

    // The colour of a pixel of the stage's content (straight ARGB; transparent where nothing is drawn).
    std::uint32_t stagePixel(int x, int y) {
        rt::BitmapData shot(stage->stageWidth(), stage->stageHeight(), true, 0);
        shot.draw(*stage);
        return shot.getPixel32(x, y);
    }
};

} // namespace talbtest
