#pragma once
// Small value types shared by the renderer: integer pixel rectangles, float rectangles and the
// 2D affine matrix. Kept separate from the display list's geometry classes so that render has no
// dependency on them; display converts at its boundary.
#include <algorithm>
#include <cmath>

typedef struct _cairo_matrix cairo_matrix_t;

namespace rt::render {

// Integer pixel rectangle (x, y, width, height); empty when w or h <= 0.
struct IRect {
    int x = 0, y = 0, w = 0, h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    long long area() const { return empty() ? 0 : (long long)w * h; }
    bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    bool contains(const IRect& r) const {
        return r.empty() || (!empty() && r.x >= x && r.y >= y && r.right() <= right() && r.bottom() <= bottom());
    }
    bool intersects(const IRect& r) const {
        return !empty() && !r.empty() && r.x < right() && x < r.right() && r.y < bottom() && y < r.bottom();
    }
    // Overlapping or sharing an edge: such rectangles are merged by DirtyRegion.
    bool touches(const IRect& r) const {
        return !empty() && !r.empty() && r.x <= right() && x <= r.right() && r.y <= bottom() && y <= r.bottom();
    }
    IRect intersected(const IRect& r) const {
        int l = std::max(x, r.x), t = std::max(y, r.y);
        int rr = std::min(right(), r.right()), b = std::min(bottom(), r.bottom());
        if (rr <= l || b <= t) return {};
        return {l, t, rr - l, b - t};
    }
    IRect united(const IRect& r) const {
        if (empty()) return r;
        if (r.empty()) return *this;
        int l = std::min(x, r.x), t = std::min(y, r.y);
        return {l, t, std::max(right(), r.right()) - l, std::max(bottom(), r.bottom()) - t};
    }
    IRect adjusted(int dl, int dt, int dr, int db) const { return {x + dl, y + dt, w - dl + dr, h - dt + db}; }
    IRect inflated(int dx, int dy) const { return {x - dx, y - dy, w + 2 * dx, h + 2 * dy}; }
    IRect translated(int dx, int dy) const { return {x + dx, y + dy, w, h}; }
    bool operator==(const IRect&) const = default;
};

// Rectangle in floating-point coordinates.
struct RectF {
    double x = 0, y = 0, w = 0, h = 0;

    bool empty() const { return !(w > 0) || !(h > 0); }
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    RectF united(const RectF& r) const {
        if (empty()) return r;
        if (r.empty()) return *this;
        double l = std::min(x, r.x), t = std::min(y, r.y);
        return {l, t, std::max(right(), r.right()) - l, std::max(bottom(), r.bottom()) - t};
    }
    RectF intersected(const RectF& r) const {
        double l = std::max(x, r.x), t = std::max(y, r.y);
        double rr = std::min(right(), r.right()), b = std::min(bottom(), r.bottom());
        if (!(rr > l) || !(b > t)) return {};
        return {l, t, rr - l, b - t};
    }
    // Smallest integer rectangle covering this one (what a rasteriser may touch).
    IRect covering() const {
        // NaN and infinite edges (an infinite scale) cover nothing rather than converting to int.
        if (empty() || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h)) return {};
        double l = std::floor(x), t = std::floor(y), r = std::ceil(right()), b = std::ceil(bottom());
        const double lim = 1 << 28;
        l = std::clamp(l, -lim, lim), t = std::clamp(t, -lim, lim);
        r = std::clamp(r, -lim, lim), b = std::clamp(b, -lim, lim);
        return {int(l), int(t), int(r - l), int(b - t)};
    }
    bool operator==(const RectF&) const = default;
};

// 2D affine matrix with the display list's convention:
//   x' = a*x + c*y + tx,  y' = b*x + d*y + ty.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Affine scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine rotation(double radians) {
        double cs = std::cos(radians), sn = std::sin(radians);
        return {cs, sn, -sn, cs, 0, 0};
    }

    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    // Only a translation by whole pixels: lets blits skip resampling.
    bool isIntegerTranslation() const {
        return a == 1 && b == 0 && c == 0 && d == 1 && tx == std::floor(tx) && ty == std::floor(ty);
    }
    double determinant() const { return a * d - b * c; }

    // this ∘ other: apply `other` first, then `this` (like parent.concat order: child then parent).
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // Inverse; returns false (and leaves out untouched) when singular.
    bool inverted(Affine& out) const {
        double det = determinant();
        if (det == 0 || !std::isfinite(det)) return false;
        out = {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
        return true;
    }
    void apply(double& x, double& y) const {
        double nx = a * x + c * y + tx;
        y = b * x + d * y + ty;
        x = nx;
    }
    // Axis-aligned bounds of a transformed rectangle.
    RectF mapRect(const RectF& r) const {
        double xs[4] = {r.x, r.right(), r.right(), r.x}, ys[4] = {r.y, r.y, r.bottom(), r.bottom()};
        double l = 1e300, t = 1e300, rr = -1e300, bb = -1e300;
        for (int i = 0; i < 4; ++i) {
            apply(xs[i], ys[i]);
            l = std::min(l, xs[i]), t = std::min(t, ys[i]), rr = std::max(rr, xs[i]), bb = std::max(bb, ys[i]);
        }
        return {l, t, rr - l, bb - t};
    }
    void toCairo(cairo_matrix_t& m) const;
    static Affine fromCairo(const cairo_matrix_t& m);
    bool operator==(const Affine&) const = default;
};

} // namespace rt::render
