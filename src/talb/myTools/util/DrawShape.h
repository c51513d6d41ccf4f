#pragma once
// Solid rectangles and discs added on top of what a sprite's drawing already shows.
#include <cstdint>

#include "display/Sprite.h"

namespace talb::myTools::util {

class DrawShape {
public:
    DrawShape() = delete;

    static void drawRectangle(rt::Sprite& target, double x, double y, double width, double height, double alpha = 1,
                              std::uint32_t color = 0);
    static void drawCircle(rt::Sprite& target, double x = 0, double y = 0, double radius = 100, double alpha = 1,
                           std::uint32_t color = 0);
};

} // namespace talb::myTools::util
