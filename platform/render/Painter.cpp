/*
 * Records vector paths and paints them, bitmaps and nested layers through cairo. A path is a list
 * of ops plus a flat list of coordinates, replayed into a context to fill, stroke or hit-test it.
 * A layer that needs a group draws into a cleared scratch surface from a shared pool; popping it
 * applies mask, colour transform and filters, then composites the result onto the context below.
 * Opacity and singular matrices are tracked beside cairo, in a state saved and restored in step
 * with it. A mask is recorded between beginMask and endMask before the layer that uses it is
 * pushed.
 */
#include "render/Painter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "render/CairoClip.h"

namespace rt::render {

// ---- Path -----------------------------------------------------------------------------------

namespace {
constexpr double KAPPA = 0.5522847498307936; // cubic approximation of a quarter ellipse
}

// Starts a new subpath and remembers its first point, because close() moves the pen back there.
void Path::moveTo(double x, double y) {
    ops_.push_back(Move);
    pts_.insert(pts_.end(), {x, y});
    curX_ = startX_ = x;
    curY_ = startY_ = y;
    hasCurrent_ = true;
}

void Path::lineTo(double x, double y) {
    if (!hasCurrent_) moveTo(0, 0); // the runtime's pen starts at the origin
    ops_.push_back(Line);
    pts_.insert(pts_.end(), {x, y});
    curX_ = x, curY_ = y;
}

// Raises the quadratic curve to an exact cubic, since only cubics are stored. From (0,0) with
// control (3,3) to (6,0) the cubic controls become (2,2) and (4,2).
void Path::curveTo(double cx, double cy, double x, double y) {
    if (!hasCurrent_) moveTo(0, 0);
    // Both controls depend on the pen position, so the implicit moveTo above has to come first.
    const double c1x = curX_ + 2.0 / 3.0 * (cx - curX_), c1y = curY_ + 2.0 / 3.0 * (cy - curY_);
    const double c2x = x + 2.0 / 3.0 * (cx - x), c2y = y + 2.0 / 3.0 * (cy - y);
    cubicTo(c1x, c1y, c2x, c2y, x, y);
}

void Path::cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    if (!hasCurrent_) moveTo(0, 0);
    ops_.push_back(Cubic);
    pts_.insert(pts_.end(), {c1x, c1y, c2x, c2y, x, y});
    curX_ = x, curY_ = y;
}

// Adds an op but no coordinates. The pen returns to the subpath's start, so a following lineTo or
// curveTo continues from there.
void Path::close() {
    if (!hasCurrent_) return;
    ops_.push_back(Close);
    curX_ = startX_, curY_ = startY_;
}

void Path::rect(double x, double y, double w, double h) {
    moveTo(x, y);
    lineTo(x + w, y);
    lineTo(x + w, y + h);
    lineTo(x, y + h);
    close();
}

// ew and eh are full corner diameters, and a NaN eh means the same as ew. Radii are capped at half
// the side: with w = 10 and ew = 30, rx is 5 and the top edge shrinks to a point.
void Path::roundRect(double x, double y, double w, double h, double ew, double eh) {
    if (std::isnan(eh)) eh = ew;
    double rx = std::min(std::abs(ew) / 2, std::abs(w) / 2), ry = std::min(std::abs(eh) / 2, std::abs(h) / 2);
    // Written as a negated comparison so that a NaN radius also falls back to the plain rectangle.
    if (!(rx > 0) || !(ry > 0)) {
        rect(x, y, w, h);
        return;
    }
    const double kx = rx * KAPPA, ky = ry * KAPPA, r = x + w, b = y + h;
    moveTo(x + rx, y);
    lineTo(r - rx, y);
    cubicTo(r - rx + kx, y, r, y + ry - ky, r, y + ry);
    lineTo(r, b - ry);
    cubicTo(r, b - ry + ky, r - rx + kx, b, r - rx, b);
    lineTo(x + rx, b);
    cubicTo(x + rx - kx, b, x, b - ry + ky, x, b - ry);
    lineTo(x, y + ry);
    cubicTo(x, y + ry - ky, x + rx - kx, y, x + rx, y);
    close();
}

// Four cubic quarters starting and ending at the rightmost point; x, y, w and h describe the
// bounding box, not the centre.
void Path::ellipse(double x, double y, double w, double h) {
    const double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry, kx = rx * KAPPA, ky = ry * KAPPA;
    moveTo(cx + rx, cy);
    cubicTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    cubicTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    cubicTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    cubicTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    close();
}

void Path::circle(double cx, double cy, double r) { ellipse(cx - r, cy - r, 2 * r, 2 * r); }

// Also forgets the pen, so a lineTo after this starts from the origin again.
void Path::clear() {
    ops_.clear();
    pts_.clear();
    hasCurrent_ = false;
    curX_ = curY_ = startX_ = startY_ = 0;
}

// Bounds of all stored points, curve controls included, so the box encloses the curve but can be
// larger. The cubic (0,0) (2,2) (4,2) (6,0) peaks at y = 1.5, yet the box reaches 2.
RectF Path::bounds() const {
    if (pts_.empty()) return {};
    double l = pts_[0], t = pts_[1], r = l, b = t;
    for (size_t i = 0; i + 1 < pts_.size(); i += 2) {
        l = std::min(l, pts_[i]), r = std::max(r, pts_[i]);
        t = std::min(t, pts_[i + 1]), b = std::max(b, pts_[i + 1]);
    }
    return {l, t, r - l, b - t};
}

// Walks ops and coordinates in parallel: Move and Line take 2 numbers, Cubic 6 and Close none. A
// new op must consume exactly what its recorder appended, or all later points shift. It appends to
// the context's current path, so callers start a new one first.
void Path::replay(cairo_t* cr) const {
    size_t p = 0;
    for (Op op : ops_) {
        switch (op) {
        case Move: cairo_move_to(cr, pts_[p], pts_[p + 1]), p += 2; break;
        case Line: cairo_line_to(cr, pts_[p], pts_[p + 1]), p += 2; break;
        case Cubic:
            cairo_curve_to(cr, pts_[p], pts_[p + 1], pts_[p + 2], pts_[p + 3], pts_[p + 4], pts_[p + 5]);
            p += 6;
            break;
        case Close: cairo_close_path(cr); break;
        }
    }
}

bool Path::contains(double x, double y, FillRule rule) const {
    if (ops_.empty()) return false;
    // One tiny context reused for every test (the renderer runs on one thread).
    static cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    // Its matrix stays the identity, so x and y are tested in the path's own coordinates.
    static cairo_t* cr = cairo_create(s);
    cairo_new_path(cr);
    replay(cr);
    cairo_set_fill_rule(cr, rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    bool in = cairo_in_fill(cr, x, y);
    cairo_new_path(cr);
    return in;
}

// ---- scratch pool ----------------------------------------------------------------------------

namespace {

// A pooled surface and whether it is lent out. Nothing returns it automatically: whoever acquires
// one must pass it to releaseScratch, or the entry stays in use.
struct PoolEntry {
    Surface surface;
    bool inUse = false;
};

// 128 MiB. The limit is checked only on release, so surfaces in use at the same time may exceed
// it.
constexpr size_t POOL_BYTES = 128u << 20;

std::vector<PoolEntry>& pool() {
    static std::vector<PoolEntry> p;
    return p;
}

// Rounds up to a multiple of m, capped at the largest surface side: 100 with m = 64 gives 128.
// Coarse sizes let one scratch surface serve many slightly different requests.
int roundUp(int v, int m) { return std::min(MAX_SURFACE_SIDE, (v + m - 1) / m * m); }

// A cleared scratch surface at least w x h, or null when none can be had.
Surface acquireScratch(int w, int h, Painter::Stats& stats) {
    auto& p = pool();
    // Picks the smallest free surface that fits, leaving larger ones for larger requests.
    PoolEntry* best = nullptr;
    for (auto& e : p)
        if (!e.inUse && e.surface.width() >= w && e.surface.height() >= h &&
            (!best || e.surface.byteSize() < best->surface.byteSize()))
            best = &e;
    if (!best) {
        Surface s = Surface::create(roundUp(w, 64), roundUp(h, 64));
        // The rounded size can fail where the exact one still succeeds.
        if (!s) s = Surface::create(w, h);
        if (!s) return {};
        ++stats.scratchAllocations;
        p.push_back({s, false});
        best = &p.back();
    }
    best->inUse = true;
    Surface s = best->surface;
    s.flush();
    // Only the requested w x h corner is cleared. Pixels beyond it may hold old content, so users
    // must limit themselves to that area, as closeGroup() does with its wrapped view.
    for (int y = 0; y < h; ++y) std::memset(s.row(y), 0, size_t(w) * 4);
    s.markDirty();
    return s;
}

void releaseScratch(const Surface& s) {
    if (!s) return;
    // openGroup() shifts the surface's origin; the next borrower must get it back unshifted.
    cairo_surface_set_device_offset(s.cairoSurface(), 0, 0);
    auto& p = pool();
    size_t total = 0;
    for (auto& e : p) total += e.surface.byteSize();
    for (size_t i = 0; i < p.size(); ++i) {
        if (!p[i].surface.sharesPixelsWith(s)) continue;
        p[i].inUse = false;
        // Over the limit, the surface being returned is dropped instead of kept. The total counts
        // surfaces in use as well as free ones.
        if (total > POOL_BYTES) p.erase(p.begin() + long(i));
        return;
    }
}

cairo_line_cap_t toCairo(LineCap c) {
    switch (c) {
    case LineCap::None: return CAIRO_LINE_CAP_BUTT;
    case LineCap::Square: return CAIRO_LINE_CAP_SQUARE;
    default: return CAIRO_LINE_CAP_ROUND;
    }
}

cairo_line_join_t toCairo(LineJoin j) {
    switch (j) {
    case LineJoin::Miter: return CAIRO_LINE_JOIN_MITER;
    case LineJoin::Bevel: return CAIRO_LINE_JOIN_BEVEL;
    default: return CAIRO_LINE_JOIN_ROUND;
    }
}

void setRgba(cairo_t* cr, uint32_t rgb, double a) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, a);
}

// A NaN determinant passes the test against zero, so the finite checks are what reject it.
bool invertible(const Affine& m) {
    double det = m.determinant();
    // cairo inverts the matrix itself and aborts when the inverse overflows (a scale of 1e-320).
    return det != 0 && std::isfinite(det) && std::isfinite(1 / det) && std::isfinite(m.tx) && std::isfinite(m.ty);
}

} // namespace

// Empties the pool of idle surfaces; those held by open layers or a pending mask stay.
void releaseScratchSurfaces() {
    auto& p = pool();
    p.erase(std::remove_if(p.begin(), p.end(), [](const PoolEntry& e) { return !e.inUse; }), p.end());
}

// ---- Painter ---------------------------------------------------------------------------------

struct Painter::Impl {
    // The part of the drawing state that cairo does not hold. Drawing calls multiply their own
    // opacity by alpha, and do nothing while degenerate is set.
    struct State {
        double alpha = 1;
        bool degenerate = false; // current matrix is singular: nothing can show
        Affine degenerateMatrix;
    };
    // A recorded mask: scratch pixels whose top left corner lies at area's x and y in device
    // space.
    struct Mask {
        Surface scratch;
        IRect area;
    };
    // One pushLayer or beginMask. With group set it owns a scratch surface and the top context;
    // otherwise it stands for one cairo_save on the current context. Either way it has one entry
    // in saved, and popLayer() undoes exactly these.
    struct Layer {
        bool group = false;
        bool isMask = false;
        LayerOptions options;
        Surface scratch;
        IRect area;
        std::optional<Mask> mask;
    };

    cairo_t* root = nullptr;
    bool borrowed = false; // root came from the caller
    std::vector<cairo_t*> contexts; // contexts.back() is current
    State state;
    // Shared by save() and the layers, so calls must nest: a save made inside a layer has to be
    // restored before that layer is popped.
    std::vector<State> saved;
    std::vector<Layer> layers;
    // The mask from the last endMask, waiting for the next pushLayer with useMask. It keeps its
    // scratch surface until it is taken or dropped.
    std::optional<Mask> pendingMask;

    cairo_t* cur() const { return contexts.back(); }

    void dropPendingMask() {
        if (pendingMask) releaseScratch(pendingMask->scratch);
        pendingMask.reset();
    }

    // Opens a group over `area` (device space); false when no scratch could be had.
    bool openGroup(Layer& L, IRect area, Stats& stats) {
        L.scratch = acquireScratch(area.w, area.h, stats);
        if (!L.scratch) return false;
        L.area = area;
        L.group = true;
        // With this offset the group is drawn in the same device coordinates as its parent, so
        // matrices and clips need no adjustment. An area starting at (40, 30) puts device point
        // (40, 30) on pixel (0, 0).
        cairo_surface_set_device_offset(L.scratch.cairoSurface(), -area.x, -area.y);
        cairo_t* cr = cairo_create(L.scratch.cairoSurface());
        // The clip is set while the matrix is still the identity, because area is in device space.
        // It also keeps drawing off the uncleared rest of a larger pooled surface.
        cairo_rectangle(cr, area.x, area.y, area.w, area.h);
        cairo_clip(cr);
        cairo_matrix_t m;
        cairo_get_matrix(cur(), &m);
        cairo_set_matrix(cr, &m);
        contexts.push_back(cr);
        ++stats.groups;
        return true;
    }

    // Closes the current group and returns its content as a surface of area's size.
    Surface closeGroup(Layer& L) {
        cairo_destroy(contexts.back());
        contexts.pop_back();
        L.scratch.flush();
        // The view has no device offset, so its (0, 0) is area's corner. It looks into the scratch
        // pixels, which therefore must not go back to the pool until the content has been used.
        return Surface::wrap(L.scratch.data(), L.area.w, L.area.h, L.scratch.stride());
    }
};

Painter::Painter(const Surface& target) : target_(target), impl_(std::make_unique<Impl>()) {
    if (target_) {
        impl_->root = cairo_create(target_.cairoSurface());
    } else {
        // A painter over nothing still works (draws nowhere) so callers need no checks.
        static cairo_surface_t* nowhere = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        impl_->root = cairo_create(nowhere);
        cairo_rectangle(impl_->root, 0, 0, 0, 0);
        cairo_clip(impl_->root);
    }
    impl_->contexts.push_back(impl_->root);
}

Painter::Painter(cairo_t* cr) : impl_(std::make_unique<Impl>()) {
    // Takes its own reference, so the destructor can destroy root whether it was created here or
    // passed in.
    impl_->root = cairo_reference(cr);
    impl_->borrowed = true;
    cairo_save(cr); // leave the caller's context as it was given
    impl_->contexts.push_back(impl_->root);
}

// Open layers are popped first, which composites them and unwinds their saves, before the caller's
// context is restored.
Painter::~Painter() {
    while (!impl_->layers.empty()) popLayer();
    impl_->dropPendingMask();
    if (impl_->borrowed) cairo_restore(impl_->root);
    cairo_destroy(impl_->root);
    if (target_) target_.flush();
}

cairo_t* Painter::cairo() const { return impl_->cur(); }

// Reports the singular matrix when one is set, since cairo still holds the last usable one.
Affine Painter::matrix() const {
    if (impl_->state.degenerate) return impl_->state.degenerateMatrix;
    cairo_matrix_t m;
    cairo_get_matrix(impl_->cur(), &m);
    return Affine::fromCairo(m);
}

// A singular matrix would put the cairo context into a permanent error state, so it is only
// remembered here. Drawing stays suppressed until an invertible matrix is set or an earlier state
// is restored.
void Painter::setMatrix(const Affine& m) {
    if (!invertible(m)) {
        impl_->state.degenerate = true;
        impl_->state.degenerateMatrix = m;
        return;
    }
    impl_->state.degenerate = false;
    cairo_matrix_t cm;
    m.toCairo(cm);
    cairo_set_matrix(impl_->cur(), &cm);
}

// m applies to coordinates first, then the matrix already set. Going through matrix() keeps a
// singular matrix in the product.
void Painter::transform(const Affine& m) { setMatrix(matrix() * m); }

double Painter::alpha() const { return impl_->state.alpha; }

void Painter::save() {
    cairo_save(impl_->cur());
    impl_->saved.push_back(impl_->state);
}

void Painter::restore() {
    // An unmatched cairo_restore would also leave the context in an error state.
    if (impl_->saved.empty()) return;
    cairo_restore(impl_->cur());
    impl_->state = impl_->saved.back();
    impl_->saved.pop_back();
}

// Clips in user space. A singular matrix or an empty rectangle clips everything away; clips only
// ever shrink until the state is restored.
void Painter::clipRect(const RectF& r) {
    cairo_t* cr = impl_->cur();
    cairo_new_path(cr);
    if (impl_->state.degenerate || r.empty())
        cairo_rectangle(cr, 0, 0, 0, 0);
    else
        cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_clip(cr);
}

// Intersects the clip with a rectangle given in device pixels, whatever the current matrix is.
void Painter::clipDevice(const IRect& r) {
    cairo_t* cr = impl_->cur();
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, r.x, r.y, std::max(0, r.w), std::max(0, r.h));
    // The path is not part of what cairo saves, so it survives this call, while the clip must come
    // after it or it would be undone at once.
    cairo_restore(cr);
    cairo_clip(cr);
}

IRect Painter::clipBounds() const { return deviceClipExtents(impl_->cur()); }

// Allows one pixel of margin for antialiased edges, so a rectangle just outside the clip may still
// be reported as visible.
bool Painter::clippedOut(const RectF& deviceRect) const {
    return deviceRect.covering().inflated(1, 1).intersected(clipBounds()).empty();
}

// Opacity alone needs a group only if the content overlaps itself: two opaque shapes drawn
// separately at 0.5 would reach 0.75 where they cross, while a group stays at 0.5.
bool Painter::layerNeedsGroup(const LayerOptions& o) {
    if (blendNeedsGroup(o.blend) || !o.filters.empty() || o.useMask) return true;
    double a = o.alpha;
    if (o.colorTransform && !o.colorTransform->isIdentity()) {
        if (!o.colorTransform->isAlphaOnly()) return true;
        a *= o.colorTransform->alphaMultiplier;
    }
    return a < 1 && o.overlapping;
}

// Chooses one of three ways: a group, a layer clipped to nothing, or a plain save with the opacity
// folded into the state. Each pushes one saved state and one layer, so popLayer() is needed in
// every case.
void Painter::pushLayer(const LayerOptions& options) {
    Impl& m = *impl_;
    Impl::Layer L;
    L.options = options;
    double ctAlpha = 1;
    if (options.colorTransform && options.colorTransform->isAlphaOnly())
        ctAlpha = std::clamp(options.colorTransform->alphaMultiplier, 0.0, 1.0);
    const double layerAlpha = std::clamp(options.alpha, 0.0, 1.0) * ctAlpha;

    LayerOptions effective = options;
    // Without a recorded mask, useMask alone is no reason to open a group.
    if (effective.useMask && !m.pendingMask) effective.useMask = false;
    const bool group = layerNeedsGroup(effective);
    m.saved.push_back(m.state);
    if (group && !m.state.degenerate && layerAlpha > 0) {
        IRect area = clipBounds();
        if (!options.filters.empty()) {
            // Content just outside the visible area still spreads into it.
            IRect reach = filterBounds(IRect{0, 0, 1, 1}, options.filters);
            // The reach of a single pixel gives the spread per side. A blur of radius 3 turns it
            // into (-3, -3, 7, 7), so pad is 3. The largest side is used all round, because a
            // shadow falling right brings in content from the left.
            int pad = std::max({-reach.x, -reach.y, reach.right() - 1, reach.bottom() - 1, 0});
            area = area.inflated(pad, pad);
        }
        if (options.deviceBounds) {
            // For the modes that replace what lies under them the bounds are the exact coverage.
            const bool exact = options.blend == BlendMode::None || options.blend == BlendMode::Alpha;
            IRect b = options.deviceBounds->covering();
            area = area.intersected(exact ? b : b.inflated(1, 1));
        }
        if (!area.empty() && m.openGroup(L, area, stats_)) {
            if (options.useMask && m.pendingMask) {
                // The layer takes over the mask, so layers nested inside it cannot pick it up.
                L.mask = std::move(m.pendingMask);
                m.pendingMask.reset();
            }
            // Content is drawn at full opacity inside the group; popLayer() applies the outer and
            // the layer's own opacity once to the whole image.
            m.state.alpha = 1;
            m.layers.push_back(std::move(L));
            return;
        }
        // Nothing of the layer can show: draw it nowhere.
        m.dropPendingMask();
        // An empty clip swallows the layer's drawing, and the non-group path of popLayer() removes
        // it again.
        cairo_save(m.cur());
        cairo_new_path(m.cur());
        cairo_rectangle(m.cur(), 0, 0, 0, 0);
        cairo_clip(m.cur());
        m.layers.push_back(std::move(L));
        return;
    }
    cairo_save(m.cur());
    m.state.alpha *= layerAlpha;
    if (options.useMask) m.dropPendingMask(); // no group: the mask has nothing to act on
    m.layers.push_back(std::move(L));
}

// Finishes the top layer. The order for a group is mask, colour transform, filters, then opacity
// and blend mode, so a blur or shadow is built from the masked and recoloured content.
void Painter::popLayer() {
    Impl& m = *impl_;
    if (m.layers.empty()) return;
    Impl::Layer L = std::move(m.layers.back());
    m.layers.pop_back();
    // Brings back the opacity and matrix state from before the push, which the compositing below
    // relies on.
    m.state = m.saved.back();
    m.saved.pop_back();
    if (!L.group) {
        cairo_restore(m.cur());
        return;
    }
    // Has to come before compositing: it removes the group's context, so that cur() is the parent
    // again.
    Surface content = m.closeGroup(L);
    if (L.isMask) {
        m.dropPendingMask();
        // A mask is not drawn. Its scratch surface stays lent out as the pending mask instead of
        // being released.
        m.pendingMask = Impl::Mask{L.scratch, L.area};
        return;
    }
    const LayerOptions& o = L.options;
    if (L.mask) {
        CairoPtr cr = content.context();
        Surface maskPixels =
            Surface::wrap(L.mask->scratch.data(), L.mask->area.w, L.mask->area.h, L.mask->scratch.stride());
        L.mask->scratch.flush();
        // Both areas are in device space, so their difference places the mask within the content:
        // a mask at x = 10 over a layer at x = 4 is drawn at 6.
        cairo_set_source_surface(cr.get(), maskPixels.cairoSurface(), L.mask->area.x - L.area.x,
                                 L.mask->area.y - L.area.y);
        // Multiplies the content by the mask's alpha. Outside the mask surface the source is
        // transparent, so content there is erased too.
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_DEST_IN);
        cairo_paint(cr.get());
        releaseScratch(L.mask->scratch);
    }
    double alpha = std::clamp(o.alpha, 0.0, 1.0);
    if (o.colorTransform && !o.colorTransform->isIdentity()) {
        if (o.colorTransform->isAlphaOnly())
            alpha *= std::clamp(o.colorTransform->alphaMultiplier, 0.0, 1.0);
        else
            applyColorTransform(content, content.rect(), *o.colorTransform);
    }
    FilteredImage image{content, 0, 0};
    if (!o.filters.empty()) image = applyFilters(content, o.filters);
    if (image.surface) {
        cairo_t* cr = m.cur();
        cairo_save(cr);
        // The image is already in device pixels; the current matrix must not transform it a second
        // time.
        cairo_identity_matrix(cr);
        CompositeOptions co;
        // Filters that spread give negative offsets: a layer at x = 20 blurred by 3 pixels lands
        // at 17.
        co.matrix = Affine::translation(L.area.x + image.offsetX, L.area.y + image.offsetY);
        // state.alpha is the parent's opacity here: 0.5 outside and 0.5 on the layer give 0.25.
        co.alpha = alpha * m.state.alpha;
        composite(cr, image.surface, o.blend, co);
        cairo_restore(cr);
    }
    releaseScratch(L.scratch);
}

// Starts recording a mask and discards one not yet used. The area is the current clip, since the
// mask matters only where something can show.
void Painter::beginMask() {
    Impl& m = *impl_;
    m.dropPendingMask();
    Impl::Layer L;
    L.isMask = true;
    m.saved.push_back(m.state);
    IRect area = clipBounds();
    if (!area.empty() && !m.state.degenerate && m.openGroup(L, area, stats_)) {
        m.state.alpha = 1;
    } else {
        // With nothing to record into, drawing is clipped away, but the layer is still pushed so
        // that endMask() finds its partner.
        L.group = false;
        cairo_save(m.cur());
        cairo_new_path(m.cur());
        cairo_rectangle(m.cur(), 0, 0, 0, 0);
        cairo_clip(m.cur());
    }
    m.layers.push_back(std::move(L));
}

// Does nothing unless the top layer is a mask, so layers opened while recording have to be popped
// first.
void Painter::endMask() {
    Impl& m = *impl_;
    if (m.layers.empty() || !m.layers.back().isMask) return;
    const bool hadGroup = m.layers.back().group;
    popLayer();
    if (!hadGroup) {
        // The mask covers nothing: an empty one hides the masked content entirely.
        Surface empty = acquireScratch(1, 1, stats_);
        // One transparent pixel is enough, as the mask step in popLayer() erases everything
        // outside the mask's area.
        if (empty) m.pendingMask = Impl::Mask{empty, IRect{0, 0, 1, 1}};
    }
}

void Painter::fillPath(const Path& path, uint32_t rgb, double alpha, FillRule rule) {
    const double a = std::clamp(alpha, 0.0, 1.0) * impl_->state.alpha;
    // The negated test also rejects a NaN opacity.
    if (!(a > 0) || impl_->state.degenerate || path.empty()) return;
    cairo_t* cr = impl_->cur();
    cairo_new_path(cr);
    path.replay(cr);
    cairo_set_fill_rule(cr, rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    setRgba(cr, rgb, a);
    cairo_fill(cr);
}

void Painter::fillPath(const Path& path, const BitmapFill& fill, double alpha, FillRule rule) {
    const double a = std::clamp(alpha, 0.0, 1.0) * impl_->state.alpha;
    Affine inv;
    // A singular fill matrix is refused because the pattern below needs its inverse.
    if (!(a > 0) || impl_->state.degenerate || path.empty() || !fill.surface || !fill.matrix.inverted(inv)) return;
    cairo_t* cr = impl_->cur();
    cairo_pattern_t* pat = cairo_pattern_create_for_surface(fill.surface.cairoSurface());
    cairo_matrix_t pm;
    // cairo's pattern matrix maps user space to bitmap space, the opposite direction of
    // fill.matrix.
    inv.toCairo(pm);
    cairo_pattern_set_matrix(pat, &pm);
    cairo_pattern_set_extend(pat, fill.repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pat, fill.smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_save(cr);
    cairo_new_path(cr);
    path.replay(cr);
    cairo_set_fill_rule(cr, rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_set_source(cr, pat);
    if (a >= 1) {
        cairo_fill(cr);
    } else {
        // cairo_fill takes no opacity for a pattern, so the path becomes a clip and the bitmap is
        // painted through it. The enclosing save and restore remove that clip.
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, a);
    }
    cairo_restore(cr);
    cairo_pattern_destroy(pat);
}

void Painter::strokePath(const Path& path, const StrokeStyle& s) {
    const double a = std::clamp(s.alpha, 0.0, 1.0) * impl_->state.alpha;
    // Rejects negative and NaN widths; zero is allowed and means a hairline.
    if (!(a > 0) || impl_->state.degenerate || path.empty() || !(s.width >= 0)) return;
    cairo_t* cr = impl_->cur();
    cairo_save(cr);
    cairo_new_path(cr);
    path.replay(cr);
    double width = s.width;
    if (!s.scaleStroke || width == 0) {
        // With the identity matrix the pen is measured in device pixels: width 3 under a scale of
        // 2 stays 3 instead of becoming 6. Zero width is drawn as one pixel at any scale.
        cairo_identity_matrix(cr); // the path is already in device space
        if (width == 0) width = 1;
    }
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, toCairo(s.cap));
    cairo_set_line_join(cr, toCairo(s.join));
    cairo_set_miter_limit(cr, std::max(1.0, s.miterLimit));
    setRgba(cr, s.color, a);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Painter::fillRect(const RectF& r, uint32_t rgb, double alpha) {
    const double a = std::clamp(alpha, 0.0, 1.0) * impl_->state.alpha;
    if (!(a > 0) || impl_->state.degenerate || r.empty()) return;
    cairo_t* cr = impl_->cur();
    cairo_new_path(cr);
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    setRgba(cr, rgb, a);
    cairo_fill(cr);
}

// Builds a temporary path, so oversized or missing corner sizes are handled by roundRect(), and
// opacity by fillPath().
void Painter::fillRoundRect(const RectF& r, double ew, double eh, uint32_t rgb, double alpha) {
    Path p;
    p.roundRect(r.x, r.y, r.w, r.h, ew, eh);
    fillPath(p, rgb, alpha, FillRule::NonZero);
}

// The opacity passed on already includes that of enclosing layers without a group; inside a group
// it starts again from 1.
void Painter::drawSurface(const Surface& surface, const Affine& m, const DrawOptions& o) {
    const double a = std::clamp(o.alpha, 0.0, 1.0) * impl_->state.alpha;
    if (!(a > 0) || impl_->state.degenerate || !surface) return;
    CompositeOptions co;
    co.matrix = m;
    co.alpha = a;
    co.smoothing = o.smoothing;
    co.colorTransform = o.colorTransform;
    co.sourceRect = o.sourceRect;
    composite(impl_->cur(), surface, o.blend, co);
}

} // namespace rt::render
