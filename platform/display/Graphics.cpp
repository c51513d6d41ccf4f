/*
 * Records drawing calls as a list of items, each a path with its fill or stroke style and its
 * extent, and replays that list for painting, bounds and hit tests. One fill and one stroke can be
 * in progress at a time; finished items move to done_, while strokes drawn during a fill wait in
 * fillStrokes_ so that they end up above it. The reading methods all go through items(), which
 * adds the unfinished work to done_ and caches the result. A method that alters what would be
 * painted therefore has to call changed(), which drops the cache and notifies the owner.
 */
#include "display/Graphics.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "display/BitmapData.h"
#include "display/DisplayObject.h"

namespace rt {

namespace {

// The flag, not the size, tells whether the extent has started, since a single point is a valid
// extent of size zero.
void addPt(render::RectF& r, double x, double y, bool& has) {
    if (!has) {
        r = {x, y, 0, 0};
        has = true;
        return;
    }
    double l = std::min(r.x, x), t = std::min(r.y, y);
    double rr = std::max(r.right(), x), b = std::max(r.bottom(), y);
    r = {l, t, rr - l, b - t};
}

// Union that keeps zero-width extents (a vertical line has bounds too).
render::RectF uniteKeep(const render::RectF& a, bool aHas, const render::RectF& b) {
    if (!aHas) return b;
    double l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    return {l, t, std::max(a.right(), b.right()) - l, std::max(a.bottom(), b.bottom()) - t};
}

// The quadratic's extreme along one axis, if it lies inside the segment.
bool quadExtreme(double p0, double p1, double p2, double& t) {
    // Solves for the point where the derivative is zero. For 0, 10, 0 den is -20 and t = -10 / -20
    // = 0.5. A zero den means the axis changes at a steady rate and has no turning point.
    double den = p0 - 2 * p1 + p2;
    if (den == 0) return false;
    t = (p0 - p1) / den;
    return t > 0 && t < 1;
}

cairo_t* scratchContext() {
    // Created once and reused for stroke hit tests. One pixel is enough, because cairo_in_stroke
    // ignores the surface's size.
    static cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    static cairo_t* cr = cairo_create(s);
    return cr;
}

} // namespace

void Graphics::changed() {
    viewValid_ = false;
    // The owner may be null, in which case only the cached view is dropped.
    if (owner_) owner_->invalidateContent();
}

void Graphics::clear() {
    done_.clear();
    fill_.reset();
    fillStrokes_.clear();
    stroke_.reset();
    // Clearing also turns the line style off, so lines drawn afterwards have no stroke until
    // lineStyle is called again.
    stroking_ = false;
    penX_ = penY_ = 0;
    fillHasPoints_ = false;
    changed();
}

void Graphics::flushStroke() {
    if (stroke_ && !stroke_->path.empty()) {
        // While a fill is open the stroke has to wait, because the fill is not in done_ yet and
        // would otherwise be painted over it.
        if (fill_) fillStrokes_.push_back(std::move(*stroke_));
        else done_.push_back(std::move(*stroke_));
    }
    stroke_.reset();
}

void Graphics::closeFill() {
    if (!fill_) return;
    // Has to run while fill_ is still set, so that the stroke in progress joins fillStrokes_ and
    // lands after the fill.
    flushStroke();
    if (!fill_->path.empty()) {
        fill_->path.close();
        done_.push_back(std::move(*fill_));
    }
    for (auto& s : fillStrokes_) done_.push_back(std::move(s));
    fillStrokes_.clear();
    fill_.reset();
    fillHasPoints_ = false;
}

void Graphics::startFill(Item fill) {
    // Finishes the previous fill and its strokes first, so one fill at most is open. With no fill
    // open this does nothing and stroke_ stays in progress.
    closeFill();
    fill_ = std::move(fill);
    fillHasPoints_ = false;
    // A stroke in progress goes on after the new fill, like the runtime draws it.
    changed();
}

void Graphics::beginFill(uint32_t color, double alpha) {
    Item it;
    it.kind = Item::SolidFill;
    it.color = color & 0xFFFFFF;
    // std::clamp would pass NaN through, so it is caught first and taken as opaque.
    it.alpha = std::isnan(alpha) ? 1 : std::clamp(alpha, 0.0, 1.0);
    startFill(std::move(it));
}

void Graphics::beginBitmapFill(const std::shared_ptr<BitmapData>& bitmap, const std::optional<Matrix>& matrix,
                               bool repeat, bool smooth) {
    // Without a bitmap there is nothing to fill with, so the open fill ends and later shapes get
    // no fill.
    if (!bitmap) {
        endFill();
        return;
    }
    Item it;
    it.kind = Item::BitmapFillKind;
    it.bitmapData = bitmap;
    it.bitmap.matrix = matrix ? matrix->toAffine() : render::Affine();
    it.bitmap.repeat = repeat;
    it.bitmap.smooth = smooth;
    startFill(std::move(it));
}

void Graphics::beginGradientFill(const std::string& type, const std::vector<uint32_t>& colors,
                                 const std::vector<double>& alphas, const std::vector<double>& ratios,
                                 const std::optional<Matrix>& matrix, const std::string& spreadMethod,
                                 const std::string&, double focalPointRatio) {
    auto g = std::make_shared<Gradient>();
    g->radial = type == GradientType::RADIAL;
    // Lists of different lengths are cut to the shortest, so that paintGradient can index all
    // three together: 3 colours, 3 alphas and 2 ratios give 2 stops.
    size_t n = std::min({colors.size(), alphas.size(), ratios.size()});
    g->colors.assign(colors.begin(), colors.begin() + long(n));
    g->alphas.assign(alphas.begin(), alphas.begin() + long(n));
    g->ratios.assign(ratios.begin(), ratios.begin() + long(n));
    if (matrix) g->matrix = *matrix; // otherwise the gradient square itself, centred on the origin
    // Any spread other than reflect or repeat falls back to 0, which paintGradient treats as
    // padding with the end colours.
    g->spread = spreadMethod == SpreadMethod::REFLECT ? 1 : spreadMethod == SpreadMethod::REPEAT ? 2 : 0;
    g->focal = std::clamp(focalPointRatio, -1.0, 1.0);
    Item it;
    it.kind = Item::GradientFill;
    it.gradient = std::move(g);
    startFill(std::move(it));
}

void Graphics::endFill() {
    closeFill();
    changed();
}

void Graphics::lineStyle(double thickness, uint32_t color, double alpha, bool, const std::string& scaleMode,
                         const std::string& caps, const std::string& joints, double miterLimit) {
    // Ends the current stroke so that what was drawn keeps its old style. The item only moves
    // between lists and its place in items() stays the same, so changed() is not needed.
    flushStroke();
    // NaN is the value for no line at all; a thickness of 0 still strokes.
    if (std::isnan(thickness)) {
        stroking_ = false;
        return;
    }
    stroking_ = true;
    render::StrokeStyle s;
    s.width = std::clamp(thickness, 0.0, 255.0);
    s.color = color & 0xFFFFFF;
    s.alpha = std::isnan(alpha) ? 1 : std::clamp(alpha, 0.0, 1.0);
    // An unknown cap name gives round, and so does an unknown joint name below.
    s.cap = caps == CapsStyle::NONE ? render::LineCap::None
            : caps == CapsStyle::SQUARE ? render::LineCap::Square
                                        : render::LineCap::Round;
    s.join = joints == JointStyle::MITER ? render::LineJoin::Miter
             : joints == JointStyle::BEVEL ? render::LineJoin::Bevel
                                           : render::LineJoin::Round;
    s.miterLimit = miterLimit;
    s.scaleStroke = scaleMode != LineScaleMode::NONE;
    strokeStyle_ = s;
}

void Graphics::ensureFillStart() {
    if (!fill_ || fillHasPoints_) return;
    // A fill starts where the pen is (a fresh fill, or after a moveTo).
    if (fill_->path.empty()) fill_->path.moveTo(penX_, penY_);
    fillHasPoints_ = true;
    // The pen's position enters the extent only when something is drawn from it, so a moveTo that
    // leads nowhere does not stretch the bounds.
    addPt(fill_->geometry, penX_, penY_, fill_->hasGeometry);
}

void Graphics::newStroke() {
    stroke_ = Item();
    stroke_->kind = Item::Stroke;
    stroke_->stroke = strokeStyle_;
}

void Graphics::ensureStrokeStart() {
    if (!stroking_) return;
    // The stroke item is created late, at the first line or curve, so a lineStyle with no drawing
    // after it leaves no item behind.
    if (!stroke_) {
        newStroke();
        stroke_->path.moveTo(penX_, penY_);
    }
    addPt(stroke_->geometry, penX_, penY_, stroke_->hasGeometry);
}

void Graphics::moveTo(double x, double y) {
    // Nothing visible changes yet, so the cached view stays valid.
    penX_ = x, penY_ = y;
    if (fill_) {
        fill_->path.moveTo(x, y);
        fillHasPoints_ = false;
    }
    if (stroking_ && stroke_) stroke_->path.moveTo(x, y);
}

void Graphics::lineTo(double x, double y) {
    // Both calls use the old pen position and so have to come before the pen moves at the end.
    // ensureStrokeStart also guarantees that stroke_ exists whenever stroking_ is true.
    ensureFillStart();
    ensureStrokeStart();
    if (fill_) {
        fill_->path.lineTo(x, y);
        addPt(fill_->geometry, x, y, fill_->hasGeometry);
    }
    if (stroking_) {
        stroke_->path.lineTo(x, y);
        addPt(stroke_->geometry, x, y, stroke_->hasGeometry);
    }
    penX_ = x, penY_ = y;
    changed();
}

void Graphics::curveTo(double cx, double cy, double x, double y) {
    ensureFillStart();
    ensureStrokeStart();
    // Exact extent of the quadratic: the end points and the extremes inside the segment.
    const double x0 = penX_, y0 = penY_;
    // The start point is already in the extent through the ensure calls or the previous segment.
    // From (0, 0) by control point (5, 10) to (10, 0), the y axis turns at t = 0.5, which adds (5,
    // 5); the bounds are then 5 high, not the 10 of the control point.
    auto addCurve = [&](Item& item) {
        addPt(item.geometry, x, y, item.hasGeometry);
        double t;
        for (int axis = 0; axis < 2; ++axis) {
            bool inside = axis == 0 ? quadExtreme(x0, cx, x, t) : quadExtreme(y0, cy, y, t);
            if (!inside) continue;
            double u = 1 - t;
            addPt(item.geometry, u * u * x0 + 2 * u * t * cx + t * t * x, u * u * y0 + 2 * u * t * cy + t * t * y,
                  item.hasGeometry);
        }
    };
    if (fill_) {
        fill_->path.curveTo(cx, cy, x, y);
        addCurve(*fill_);
    }
    if (stroking_) {
        stroke_->path.curveTo(cx, cy, x, y);
        addCurve(*stroke_);
    }
    penX_ = x, penY_ = y;
    changed();
}

void Graphics::cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    ensureFillStart();
    ensureStrokeStart();
    // A cubic stays within the hull of its four points, so the extent can be too large but not too
    // small.
    auto add = [&](Item& item) { // control points: a slight over-estimate
        addPt(item.geometry, c1x, c1y, item.hasGeometry);
        addPt(item.geometry, c2x, c2y, item.hasGeometry);
        addPt(item.geometry, x, y, item.hasGeometry);
    };
    if (fill_) {
        fill_->path.cubicTo(c1x, c1y, c2x, c2y, x, y);
        add(*fill_);
    }
    if (stroking_) {
        stroke_->path.cubicTo(c1x, c1y, c2x, c2y, x, y);
        add(*stroke_);
    }
    penX_ = x, penY_ = y;
    changed();
}

template <class AddPath>
void Graphics::closedShape(const render::RectF& box0, AddPath addPath) {
    render::RectF box = box0;
    // A negative size is turned round for the extent only: x = 10 with w = -4 becomes x = 6 with w
    // = 4. The path gets the caller's numbers through addPath.
    if (box.w < 0) box.x += box.w, box.w = -box.w;
    if (box.h < 0) box.y += box.h, box.h = -box.h;
    auto addBox = [&](Item& item) {
        addPt(item.geometry, box.x, box.y, item.hasGeometry);
        addPt(item.geometry, box.right(), box.bottom(), item.hasGeometry);
    };
    if (fill_) {
        addPath(fill_->path);
        addBox(*fill_);
        fillHasPoints_ = false; // the next line starts a new subpath at the pen
    }
    if (stroking_) {
        // Skips the moveTo that ensureStrokeStart would add, as the pen has no part in a closed
        // shape; the shape does not move the pen either.
        if (!stroke_) newStroke();
        addPath(stroke_->path);
        addBox(*stroke_);
    }
    // With neither a fill nor a line style nothing was recorded, so the view is still right.
    if (fill_ || stroking_) changed();
}

void Graphics::drawRect(double x, double y, double w, double h) {
    closedShape({x, y, w, h}, [&](render::Path& p) { p.rect(x, y, w, h); });
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    // NaN means that no separate height was given for the corners.
    if (std::isnan(eh)) eh = ew;
    closedShape({x, y, w, h}, [&](render::Path& p) { p.roundRect(x, y, w, h, ew, eh); });
}

void Graphics::drawCircle(double x, double y, double r) {
    // The box is derived from the centre and radius, whereas drawEllipse takes its box directly.
    closedShape({x - r, y - r, 2 * r, 2 * r}, [&](render::Path& p) { p.circle(x, y, r); });
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
    closedShape({x, y, w, h}, [&](render::Path& p) { p.ellipse(x, y, w, h); });
}

void Graphics::copyFrom(const Graphics& other) {
    // Copies the unfinished fill and stroke too, so drawing can continue here as it would there.
    // owner_ is not copied, and bitmaps and gradients are shared between the two.
    done_ = other.done_;
    fill_ = other.fill_;
    fillStrokes_ = other.fillStrokes_;
    stroke_ = other.stroke_;
    strokeStyle_ = other.strokeStyle_;
    stroking_ = other.stroking_;
    penX_ = other.penX_, penY_ = other.penY_;
    fillHasPoints_ = other.fillHasPoints_;
    changed();
}

const std::vector<Graphics::Item>& Graphics::items() const {
    if (viewValid_) return view_;
    view_ = done_;
    if (fill_ && !fill_->path.empty()) {
        // The path is closed on a copy, because the real fill may still be extended by later
        // lines.
        Item f = *fill_;
        f.path.close();
        view_.push_back(std::move(f));
    }
    // The same order closeFill would produce: the fill, its finished strokes, then the stroke in
    // progress.
    for (auto& s : fillStrokes_) view_.push_back(s);
    if (stroke_ && !stroke_->path.empty()) view_.push_back(*stroke_);
    viewValid_ = true;
    return view_;
}

bool Graphics::empty() const { return items().empty(); }

render::RectF Graphics::bounds(bool withStroke) const {
    render::RectF r;
    bool has = false;
    for (auto& it : items()) {
        if (!it.hasGeometry) continue;
        render::RectF g = it.geometry;
        if (it.kind == Item::Stroke && withStroke) {
            // A stroke counts as at least one unit wide, so a hairline has some extent. A line
            // from (0, 0) to (10, 0) with width 4 gives x from -2 to 12 and y from -2 to 2.
            double half = std::max(it.stroke.width, 1.0) / 2;
            g = {g.x - half, g.y - half, g.w + 2 * half, g.h + 2 * half};
        }
        // An ordinary union might drop a horizontal or vertical line for having no area.
        r = uniteKeep(r, has, g);
        has = true;
    }
    return has ? r : render::RectF{};
}

bool Graphics::hitTest(double x, double y, bool shapeFlag) const {
    // Without the shape flag the bounding box decides, strokes included.
    if (!shapeFlag) {
        render::RectF b = bounds(true);
        return !b.empty() && x >= b.x && x <= b.right() && y >= b.y && y <= b.bottom();
    }
    for (auto& it : items()) {
        if (it.kind == Item::Stroke) {
            double half = std::max(it.stroke.width, 1.0) / 2;
            const render::RectF& g = it.geometry;
            // The cheap box test comes first and spares replaying the path through cairo for
            // distant points.
            if (x < g.x - half || x > g.right() + half || y < g.y - half || y > g.bottom() + half) continue;
            cairo_t* cr = scratchContext();
            cairo_new_path(cr);
            it.path.replay(cr);
            cairo_set_line_width(cr, std::max(it.stroke.width, 1.0));
            cairo_set_line_cap(cr, it.stroke.cap == render::LineCap::None     ? CAIRO_LINE_CAP_BUTT
                                   : it.stroke.cap == render::LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                                              : CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            bool in = cairo_in_stroke(cr, x, y);
            // The context is shared, so the path is not left behind in it.
            cairo_new_path(cr);
            if (in) return true;
        } else {
            const render::RectF& g = it.geometry;
            if (x < g.x || x > g.right() || y < g.y || y > g.bottom()) continue;
            // Uses the same even-odd rule as painting, so holes are not hit. Alpha is not looked
            // at, so a fully transparent fill is hit as well.
            if (it.path.contains(x, y, render::FillRule::EvenOdd)) return true;
        }
    }
    return false;
}

namespace {

void paintGradient(render::Painter& painter, const Graphics::Item& it, double alpha) {
    const Graphics::Gradient& g = *it.gradient;
    if (g.colors.empty()) return;
    // A singular matrix would put the cairo context into an error state, and nothing would be
    // visible anyway.
    if (painter.matrix().determinant() == 0) return;
    cairo_t* cr = painter.cairo();
    // The pattern is built in the gradient square's own space, from -819.2 to 819.2. The focal
    // ratio shifts the inner circle along x: 0.5 puts it at 409.6.
    cairo_pattern_t* pat = g.radial ? cairo_pattern_create_radial(g.focal * 819.2, 0, 0, 0, 0, 819.2)
                                    : cairo_pattern_create_linear(-819.2, 0, 819.2, 0);
    for (size_t i = 0; i < g.colors.size(); ++i) {
        uint32_t c = g.colors[i];
        // Ratios run from 0 to 255 and cairo offsets from 0 to 1, so 51 becomes 0.2. The painter's
        // alpha is multiplied in because this code draws on cairo directly.
        cairo_pattern_add_color_stop_rgba(pat, std::clamp(g.ratios[i], 0.0, 255.0) / 255.0, ((c >> 16) & 0xFF) / 255.0,
                                          ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                                          std::clamp(g.alphas[i], 0.0, 1.0) * alpha);
    }
    render::Affine inv;
    if (!g.matrix.toAffine().inverted(inv)) {
        cairo_pattern_destroy(pat);
        return;
    }
    cairo_matrix_t pm;
    // A cairo pattern matrix maps user space to pattern space, which is the opposite direction to
    // the gradient's matrix, hence the inverse.
    inv.toCairo(pm);
    cairo_pattern_set_matrix(pat, &pm);
    cairo_pattern_set_extend(pat, g.spread == 1 ? CAIRO_EXTEND_REFLECT : g.spread == 2 ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
    cairo_save(cr);
    // The path is not part of what cairo_save stores, so leftovers are dropped before the replay.
    cairo_new_path(cr);
    it.path.replay(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_source(cr, pat);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(pat);
}

} // namespace

// In a mask pass just the covered area matters, so each kind of item is painted opaque and the
// fills use a plain colour instead of their bitmap or gradient.
void Graphics::paint(render::Painter& painter, bool maskPass) const {
    for (auto& it : items()) {
        switch (it.kind) {
        case Item::SolidFill:
            painter.fillPath(it.path, it.color, maskPass ? 1.0 : it.alpha, render::FillRule::EvenOdd);
            break;
        case Item::BitmapFillKind: {
            // A bitmap may have been disposed of after the fill was recorded; the item then paints
            // nothing, in a mask pass too.
            if (!it.bitmapData || it.bitmapData->disposed()) break;
            if (maskPass) {
                painter.fillPath(it.path, 0, 1.0, render::FillRule::EvenOdd);
                break;
            }
            render::BitmapFill f = it.bitmap;
            // The surface is fetched at paint time, into a copy, since the recorded item holds the
            // bitmap and not its surface.
            f.surface = it.bitmapData->surface();
            painter.fillPath(it.path, f, 1.0, render::FillRule::EvenOdd);
            break;
        }
        case Item::GradientFill:
            if (maskPass) painter.fillPath(it.path, 0, 1.0, render::FillRule::EvenOdd);
            else paintGradient(painter, it, painter.alpha());
            break;
        case Item::Stroke: {
            render::StrokeStyle s = it.stroke;
            if (maskPass) s.alpha = 1;
            painter.strokePath(it.path, s);
            break;
        }
        }
    }
}

} // namespace rt
