// Point, Rectangle, Matrix and ColorTransform of the display list.
#include <cmath>

#include "core/Value.h"
#include "display/ColorTransform.h"
#include "display/Matrix.h"
#include "display/Point.h"
#include "display/Rectangle.h"

namespace rt {

namespace {
std::string num(double v) { return Value(v).toString(); }
} // namespace

double Point::length() const { return std::hypot(x, y); }

void Point::normalize(double thickness) {
    // A zero vector has no direction and would divide by zero, so it stays as it is. Otherwise (3,
    // 4) with thickness 10 has length 5 and becomes (6, 8).
    double l = length();
    if (l == 0) return;
    x = x / l * thickness;
    y = y / l * thickness;
}

std::string Point::toString() const { return "(x=" + num(x) + ", y=" + num(y) + ")"; }

double Point::distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

Point Point::interpolate(const Point& a, const Point& b, double f) {
    // f weighs the first point: 1 gives a, 0 gives b, and 0.25 between a = (10, 0) and b = (0, 0)
    // gives (2.5, 0).
    return {b.x + f * (a.x - b.x), b.y + f * (a.y - b.y)};
}

Point Point::polar(double length, double angle) { return {length * std::cos(angle), length * std::sin(angle)}; }

bool Rectangle::containsRect(const Rectangle& r) const {
    // An empty rectangle is never contained, even when its position lies inside; shared edges do
    // count as inside.
    if (r.isEmpty()) return false;
    return r.x >= x && r.y >= y && r.right() <= right() && r.bottom() <= bottom();
}

bool Rectangle::intersects(const Rectangle& r) const { return !intersection(r).isEmpty(); }

Rectangle Rectangle::intersection(const Rectangle& r) const {
    if (isEmpty() || r.isEmpty()) return {};
    double l = std::max(x, r.x), t = std::max(y, r.y);
    double rr = std::min(right(), r.right()), b = std::min(bottom(), r.bottom());
    // Rectangles that merely touch do not intersect: x 0..10 and x 10..15 give l = 10 and rr = 10,
    // hence an empty result.
    if (rr <= l || b <= t) return {};
    return {l, t, rr - l, b - t};
}

Rectangle Rectangle::unionWith(const Rectangle& r) const {
    // An empty operand is left out altogether, so its position does not stretch the result.
    if (isEmpty()) return r;
    if (r.isEmpty()) return *this;
    double l = std::min(x, r.x), t = std::min(y, r.y);
    return {l, t, std::max(right(), r.right()) - l, std::max(bottom(), r.bottom()) - t};
}

std::string Rectangle::toString() const {
    return "(x=" + num(x) + ", y=" + num(y) + ", w=" + num(width) + ", h=" + num(height) + ")";
}

void Matrix::scale(double sx, double sy) {
    // Scales the output of the matrix, so the translation is scaled too: tx = 10 becomes 20 with
    // sx = 2.
    a *= sx, b *= sy, c *= sx, d *= sy, tx *= sx, ty *= sy;
}

void Matrix::rotate(double r) {
    double cs = std::cos(r), sn = std::sin(r);
    // With this sign layout a quarter turn takes (1, 0) to (0, 1).
    Matrix m(cs, sn, -sn, cs, 0, 0);
    concat(m);
}

void Matrix::concat(const Matrix& m) {
    *this = fromAffine(m.toAffine() * toAffine());
}

void Matrix::invert() {
    render::Affine inv;
    if (toAffine().inverted(inv)) {
        *this = fromAffine(inv);
    } else {
        // A singular matrix has no inverse; the linear part becomes zero and the translation is
        // negated.
        a = b = c = d = 0;
        tx = -tx, ty = -ty;
    }
}

void Matrix::createBox(double sx, double sy, double rotation, double ptx, double pty) {
    double cs = std::cos(rotation), sn = std::sin(rotation);
    // Overwrites all six fields. The result equals a rotation followed by a scale, and then the
    // translation.
    a = cs * sx, b = sn * sy, c = -sn * sx, d = cs * sy, tx = ptx, ty = pty;
}

void Matrix::createGradientBox(double width, double height, double rotation, double ptx, double pty) {
    // The gradient square has side 1638.4 and is centred on the origin, so the translation aims at
    // the middle of the box. Unrotated, width 100 at ptx 10 gives tx = 60 and covers x from 10 to
    // 110.
    createBox(width / 1638.4, height / 1638.4, rotation, ptx + width / 2, pty + height / 2);
}

std::string Matrix::toString() const {
    return "(a=" + num(a) + ", b=" + num(b) + ", c=" + num(c) + ", d=" + num(d) + ", tx=" + num(tx) +
           ", ty=" + num(ty) + ")";
}

ColorTransform::ColorTransform(double rm, double gm, double bm, double am, double ro, double go, double bo, double ao) {
    redMultiplier = rm, greenMultiplier = gm, blueMultiplier = bm, alphaMultiplier = am;
    redOffset = ro, greenOffset = go, blueOffset = bo, alphaOffset = ao;
}

uint32_t ColorTransform::color() const {
    // Offsets outside a byte are clamped and fractions dropped: -5 gives 0, 300 gives 255 and 12.9
    // gives 12. The multipliers play no part.
    auto ch = [](double v) { return uint32_t(std::clamp(v, 0.0, 255.0)) & 0xFF; };
    return (ch(redOffset) << 16) | (ch(greenOffset) << 8) | ch(blueOffset);
}

void ColorTransform::setColor(uint32_t rgb) {
    // Zero multipliers drop the original colour, leaving just the offsets: 0xFF8000 gives 255,
    // 128, 0. Alpha is left alone.
    redMultiplier = greenMultiplier = blueMultiplier = 0;
    redOffset = (rgb >> 16) & 0xFF;
    greenOffset = (rgb >> 8) & 0xFF;
    blueOffset = rgb & 0xFF;
}

std::string ColorTransform::toString() const {
    return "(redMultiplier=" + num(redMultiplier) + ", greenMultiplier=" + num(greenMultiplier) +
           ", blueMultiplier=" + num(blueMultiplier) + ", alphaMultiplier=" + num(alphaMultiplier) +
           ", redOffset=" + num(redOffset) + ", greenOffset=" + num(greenOffset) + ", blueOffset=" + num(blueOffset) +
           ", alphaOffset=" + num(alphaOffset) + ")";
}

} // namespace rt
