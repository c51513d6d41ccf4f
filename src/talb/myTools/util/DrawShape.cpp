/*
 * Fills one shape per call in a sprite's graphics. Nothing is cleared first, so repeated calls
 * pile up.
 */
#include "talb/myTools/util/DrawShape.h"

namespace talb::myTools::util {

void DrawShape::drawRectangle(rt::Sprite& target, double x, double y, double width, double height, double alpha,
                              std::uint32_t color) {
    rt::Graphics& g = target.graphics();
    g.beginFill(color, alpha);
    g.drawRect(x, y, width, height);
    g.endFill();
}

void DrawShape::drawCircle(rt::Sprite& target, double x, double y, double radius, double alpha, std::uint32_t color) {
    rt::Graphics& g = target.graphics();
    g.beginFill(color, alpha);
    // Here x and y are the centre; in drawRectangle they are the top-left corner.
    g.drawCircle(x, y, radius);
    g.endFill();
}

} // namespace talb::myTools::util
