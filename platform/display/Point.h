#pragma once
// A point in some display object's coordinate space (a value, unlike the runtime's reference type).
#include <string>

namespace rt {

struct Point {
    double x = 0, y = 0;

    Point() = default;
    Point(double px, double py) : x(px), y(py) {}

    double length() const;
    Point add(const Point& p) const { return {x + p.x, y + p.y}; }
    Point subtract(const Point& p) const { return {x - p.x, y - p.y}; }
    Point clone() const { return *this; }
    bool equals(const Point& p) const { return x == p.x && y == p.y; }
    void offset(double dx, double dy) { x += dx, y += dy; }
    // Scales the segment (0,0)-(x,y) to the given length.
    void normalize(double thickness);
    void setTo(double px, double py) { x = px, y = py; }
    std::string toString() const; // "(x=1, y=2)"

    static double distance(const Point& a, const Point& b);
    // f = 1 gives a, f = 0 gives b, as the runtime has it.
    static Point interpolate(const Point& a, const Point& b, double f);
    static Point polar(double length, double angleRadians);

    bool operator==(const Point&) const = default;
};

} // namespace rt
