#pragma once
// The screen fit: the 2048 x 1536 design picture scaled to the screen (never enlarged), centred
// horizontally, top-aligned; the results go to AppVO (mask width, x offset) and GameVO (the
// screen's unswapped size).
#include <memory>

#include "display/DisplayObject.h"

namespace com::manager {

class TestGame {
public:
    // Made on first use.
    static std::shared_ptr<TestGame> I();

    // Scales and places the layer from the runtime's screen resolution; the longer side is the width.
    void fitToScreen(const std::shared_ptr<rt::DisplayObject>& layer);
};

} // namespace com::manager
