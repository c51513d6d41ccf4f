#pragma once
// A stage on a virtual clock, with pointer helpers and pixel probes.
#include <cstdint>

#include "display/BitmapData.h"
#include "display/DisplayObject.h"
#include "support/TouchStageFixture.h"

namespace jorvtest {

struct StageFixture : vindrel::test::TouchStageFixture {};

// A pixel of an object drawn on its own (its transform ignored), straight ARGB; 0 where empty.
inline std::uint32_t pixelOf(const rt::DisplayObject& object, int x, int y, int w = 512, int h = 512) {
    rt::BitmapData shot(w, h, true, 0);
    shot.draw(object);
    return shot.getPixel32(x, y);
}

} // namespace jorvtest
