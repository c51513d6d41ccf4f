/*
 * Keeps a size and a colour and draws them as one solid rectangle: collectSelf queues an item
 * unless its bounds are empty, and drawItem fills it from the quad's current fields. Setters
 * report a content change only for a real difference.
 */
#include "gpu/Quad.h"

namespace rt::gpu {

RT_DEFINE_CLASS(Quad, "rt.gpu::Quad", DisplayObject)

Quad::Quad(double width, double height, uint32_t color) : w_(width), h_(height), color_(color & 0xFFFFFF) {}
Quad::~Quad() = default;

void Quad::setColor(uint32_t rgb) {
    // Masked before the comparison, so a colour differing only in its top byte changes nothing.
    rgb &= 0xFFFFFF;
    if (rgb == color_) return;
    color_ = rgb;
    contentChanged();
}

void Quad::setQuadSize(double w, double h) {
    if (w == w_ && h == h_) return;
    w_ = w;
    h_ = h;
    contentChanged();
}

void Quad::collectSelf(DrawList& list, const RenderState& own) const {
    DrawItem item = makeItem(own);
    if (!item.bounds.empty()) list.items.push_back(item);
}

void Quad::drawItem(const raster::Target& target, const DrawItem& item, const render::IRect& clip) const {
    raster::SolidDraw d;
    d.width = w_;
    d.height = h_;
    d.matrix = item.state.matrix;
    d.color = color_;
    d.alpha = item.state.alpha;
    d.mode = item.state.blend;
    d.clip = clip;
    raster::drawSolid(target, d);
}

} // namespace rt::gpu
