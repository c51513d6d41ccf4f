#pragma once
// Shape: vector drawing only; not interactive (a hit Shape makes its parent the target).
#include "display/DisplayObject.h"
#include "display/Graphics.h"

namespace rt {

class Shape : public DisplayObject {
    RT_CLASS(Shape)
public:
    Shape();
    ~Shape() override;
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    render::RectF contentBounds(bool withStroke = true) const override { return graphics_.bounds(withStroke); }
    bool hitTestContent(double x, double y, bool shapeFlag) const override { return graphics_.hitTest(x, y, shapeFlag); }
    void paintContent(render::Painter& painter, const PaintContext& context) const override;

private:
    Graphics graphics_;
};

} // namespace rt
