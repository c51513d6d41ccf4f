/*
 * Stores an origin and a size and derives the right and bottom edges from them, so setting an edge
 * really rewrites the width or height. Sizes may be negative or NaN, which isEmpty reports as
 * empty.
 */
#pragma once
// An axis-aligned rectangle (x, y, width, height), a value type with the runtime's methods.
#include <string>

#include "display/Point.h"
#include "render/Geometry.h"

namespace rt {

struct Rectangle {
    double x = 0, y = 0, width = 0, height = 0;

    Rectangle() = default;
    Rectangle(double px, double py, double w, double h) : x(px), y(py), width(w), height(h) {}

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    Point topLeft() const { return {x, y}; }
    Point bottomRight() const { return {right(), bottom()}; }
    Point size() const { return {width, height}; }
    // Moves the left edge while the right edge stays: x=10, width=20, setLeft(15) gives width 15,
    // then x 15. The width has to change first because it needs the old x.
    void setLeft(double v) { width += x - v, x = v; }
    void setTop(double v) { height += y - v, y = v; }
    void setRight(double v) { width = v - x; }
    void setBottom(double v) { height = v - y; }

    // Negated comparisons make a NaN size count as empty, as zero and negative sizes do.
    bool isEmpty() const { return !(width > 0) || !(height > 0); }
    void setEmpty() { x = y = width = height = 0; }
    // Right and bottom edges excluded.
    bool contains(double px, double py) const { return px >= x && px < right() && py >= y && py < bottom(); }
    bool containsPoint(const Point& p) const { return contains(p.x, p.y); }
    bool containsRect(const Rectangle& r) const;
    bool intersects(const Rectangle& r) const;
    // Empty (0,0,0,0) when they do not overlap.
    Rectangle intersection(const Rectangle& r) const;
    // The runtime's union (an empty side is ignored).
    Rectangle unionWith(const Rectangle& r) const;
    // Grows both sides, so the size changes by twice the amount: x=10, width=20 inflated by 5
    // gives x=5, width=30. Negative amounts shrink and can leave a negative size.
    void inflate(double dx, double dy) { x -= dx, y -= dy, width += 2 * dx, height += 2 * dy; }
    void offset(double dx, double dy) { x += dx, y += dy; }
    void setTo(double px, double py, double w, double h) { x = px, y = py, width = w, height = h; }
    Rectangle clone() const { return *this; }
    bool equals(const Rectangle& r) const { return *this == r; }
    std::string toString() const; // "(x=0, y=0, w=10, h=10)"

    render::RectF toRectF() const { return {x, y, width, height}; }
    static Rectangle fromRectF(const render::RectF& r) { return {r.x, r.y, r.w, r.h}; }

    bool operator==(const Rectangle&) const = default;
};

} // namespace rt
