/*
 * Draws a BitmapData as a display object and stays registered as its viewer for as long as it
 * holds it. The data reports pixel changes through bitmapChanged, which invalidates the content
 * when the size changed and just the display otherwise. Bounds, hit test and painting read the
 * surface afresh on each call, so null or disposed data counts as empty instead of throwing.
 */
#include "display/Bitmap.h"

#include <cmath>

#include "display/BitmapData.h"
#include "render/Painter.h"

namespace rt {

RT_DEFINE_CLASS(Bitmap, "flash.display::Bitmap", DisplayObject)

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, const std::string& pixelSnapping, bool smoothing)
    : pixelSnapping_(pixelSnapping), smoothing_(smoothing) {
    setBitmapData(data);
}

Bitmap::~Bitmap() {
    if (bitmapData_) bitmapData_->removeViewer(this);
}

void Bitmap::setBitmapData(const std::shared_ptr<BitmapData>& data) {
    if (data == bitmapData_) return;
    // The viewer list holds raw pointers, so leave the old data before the assignment, which may
    // release its last owner.
    if (bitmapData_) bitmapData_->removeViewer(this);
    bitmapData_ = data;
    if (bitmapData_) bitmapData_->addViewer(this);
    invalidateContent();
}

void Bitmap::setSmoothing(bool v) {
    if (v == smoothing_) return;
    smoothing_ = v;
    invalidateDisplay();
}

void Bitmap::setPixelSnapping(const std::string& v) {
    if (v == pixelSnapping_) return;
    pixelSnapping_ = v;
    invalidateDisplay();
}

void Bitmap::bitmapChanged(bool sizeChanged) {
    if (sizeChanged) invalidateContent();
    else invalidateDisplay();
}

render::RectF Bitmap::contentBounds(bool) const {
    if (!bitmapData_ || bitmapData_->disposed()) return {};
    return {0, 0, double(bitmapData_->surface().width()), double(bitmapData_->surface().height())};
}

bool Bitmap::hitTestContent(double x, double y, bool) const {
    render::RectF r = contentBounds(true);
    // The right and bottom edges lie outside: a 10 pixel wide bitmap is hit at x 9.9 but not at
    // 10.
    return !r.empty() && x >= 0 && y >= 0 && x < r.w && y < r.h;
}

void Bitmap::paintContent(render::Painter& painter, const PaintContext& context) const {
    if (!bitmapData_ || bitmapData_->disposed()) return;
    const render::Surface& s = bitmapData_->surface();
    if (context.maskPass) {
        painter.fillRect({0, 0, double(s.width()), double(s.height())}, 0, 1);
        return;
    }
    render::DrawOptions o;
    o.smoothing = smoothing_ || context.forceSmoothing;
    render::Affine m = painter.matrix();
    // Exact comparison: a flip (-1) counts as unscaled; a rotation or a scale of 1.001 does not,
    // so AUTO leaves it unsnapped.
    bool unscaled = std::abs(m.a) == 1 && m.b == 0 && m.c == 0 && std::abs(m.d) == 1;
    bool snap = pixelSnapping_ == PixelSnapping::ALWAYS || (pixelSnapping_ == PixelSnapping::AUTO && unscaled);
    if (snap && (m.tx != std::round(m.tx) || m.ty != std::round(m.ty))) {
        // Just the translation is rounded: tx 10.4 paints at 10. save and restore keep the rounded
        // matrix from reaching later drawing.
        painter.save();
        m.tx = std::round(m.tx), m.ty = std::round(m.ty);
        painter.setMatrix(m);
        painter.drawSurface(s, {}, o);
        painter.restore();
        return;
    }
    painter.drawSurface(s, {}, o);
}

} // namespace rt
