/*
 * Registers the shape class and paints by handing its drawing the painter and the mask-pass flag.
 */
#include "display/Shape.h"

namespace rt {

RT_DEFINE_CLASS(Shape, "flash.display::Shape", DisplayObject)

Shape::Shape() : graphics_(this) {}
Shape::~Shape() = default;

void Shape::paintContent(render::Painter& painter, const PaintContext& context) const {
    graphics_.paint(painter, context.maskPass);
}

} // namespace rt
