#pragma once
// A sprite holding one filled rectangle, or a ruler of numbered stripes. With the default opacity
// of 0 the rectangle is invisible yet still catches touches (scroll viewports use it so).
#include <cstdint>

#include "display/Sprite.h"

namespace jorvTools {

class RectangleSprite : public rt::Sprite {
    RT_CLASS(RectangleSprite)
public:
    // Placed at (rsX, rsY). segmentHeight 0 or less: one rectangle of colour at opacity _alpha.
    // Above 0: rsHeight / segmentHeight opaque stripes (count and stripe height cut toward zero),
    // odd ones in twice the colour, each labelled with its index in white.
    RectangleSprite(std::uint32_t color, int rsX, int rsY, int rsWidth, int rsHeight, double _alpha = 0,
                    int segmentHeight = -1);
    ~RectangleSprite() override;

private:
    double fillAlpha_;
};

} // namespace jorvTools
