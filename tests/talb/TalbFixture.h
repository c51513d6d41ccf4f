#pragma once
// A stage on a virtual clock, with pointer helpers and a pixel probe.
#include <cstdint>

#include "display/BitmapData.h"
#include "display/Sprite.h"
#include "support/TouchStageFixture.h"

namespace talbtest {

struct StageFixture : vindrel::test::TouchStageFixture {
    // The colour of a pixel of the stage's content (straight ARGB; transparent where nothing is drawn).
    std::uint32_t stagePixel(int x, int y) {
        rt::BitmapData shot(stage->stageWidth(), stage->stageHeight(), true, 0);
        shot.draw(*stage);
        return shot.getPixel32(x, y);
    }
};

} // namespace talbtest
