/*
 * Feeds touches straight into the stage under one fixed touch id, so a press, its moves and its
 * release belong to the same finger.
 */
#pragma once
// An 800 x 600 stage on a virtual clock, with one-finger pointer helpers.
#include <gtest/gtest.h>

#include <memory>

#include "display/Stage.h"
#include "runtime/Runtime.h"

namespace vindrel::test {

struct TouchStageFixture : ::testing::Test {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(800, 600);

    void press(double x, double y) { stage->injectTouch(1, rt::TouchPhase::Down, x, y); }
    void move(double x, double y) { stage->injectTouch(1, rt::TouchPhase::Move, x, y); }
    void release(double x, double y) { stage->injectTouch(1, rt::TouchPhase::Up, x, y); }
    // No frame runs between down and up, so the virtual clock stands still during a tap.
    void tap(double x, double y) {
        press(x, y);
        release(x, y);
    }
};

} // namespace vindrel::test
