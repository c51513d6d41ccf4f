#pragma once
// A stage on a virtual clock, with pointer helpers and pixel probes.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "display/BitmapData.h"
#include "display/DisplayObject.h"
#include "display/Stage.h"
#include "runtime/Runtime.h"

namespace jorvtest {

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
};

// A pixel of an object drawn on its own (its transform ignored), straight ARGB; 0 where empty.
inline std::uint32_t pixelOf(const rt::DisplayObject& object, int x, int y, int w = 512, int h = 512) {
    rt::BitmapData shot(w, h, true, 0);
    shot.draw(object);
    return shot.getPixel32(x, y);
}

} // namespace jorvtest
