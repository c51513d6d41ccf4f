#pragma once
// A rectangle of one colour (the layer's alpha comes from DisplayObject::alpha).
#include <cstdint>

#include "gpu/DisplayObject.h"

namespace rt::gpu {

class Quad : public DisplayObject {
    RT_CLASS(Quad)
public:
    Quad() : Quad(32, 32) {}
    Quad(double width, double height, uint32_t color = 0xFFFFFF);
    ~Quad() override;

    // RGB; for an Image it tints the texture (white leaves it unchanged).
    uint32_t color() const { return color_; }
    void setColor(uint32_t rgb);

    // The quad's own size, before scaling.
    double quadWidth() const { return w_; }
    double quadHeight() const { return h_; }

    void collectSelf(DrawList& list, const RenderState& own) const override;
    void drawItem(const raster::Target& target, const DrawItem& item, const render::IRect& clip) const override;

protected:
    render::RectF localBounds() const override { return {0, 0, w_, h_}; }
    void setQuadSize(double w, double h);

private:
    double w_, h_;
    uint32_t color_;
};

using QuadPtr = std::shared_ptr<Quad>;

} // namespace rt::gpu
