#pragma once
// The 2D affine matrix of the display list: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
#include <string>

#include "display/Point.h"
#include "render/Geometry.h"

namespace rt {

struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Matrix() = default;
    Matrix(double pa, double pb, double pc, double pd, double ptx, double pty)
        : a(pa), b(pb), c(pc), d(pd), tx(ptx), ty(pty) {}

    void identity() { *this = Matrix(); }
    // Each of these applies its change after the current matrix (as the runtime does).
    void translate(double dx, double dy) { tx += dx, ty += dy; }
    void scale(double sx, double sy);
    void rotate(double radians);
    // this = this followed by m.
    void concat(const Matrix& m);
    // A singular matrix becomes the runtime's degenerate result (scale 0, translation negated).
    void invert();
    Point transformPoint(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Point deltaTransformPoint(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    // As identity(), rotate(), scale(), translate() in turn (the runtime's order).
    void createBox(double scaleX, double scaleY, double rotation = 0, double ptx = 0, double pty = 0);
    // The box a gradient fill is stretched over (the runtime's 1638.4-unit gradient square).
    void createGradientBox(double width, double height, double rotation = 0, double ptx = 0, double pty = 0);
    void setTo(double pa, double pb, double pc, double pd, double ptx, double pty) { *this = {pa, pb, pc, pd, ptx, pty}; }
    Matrix clone() const { return *this; }
    bool equals(const Matrix& m) const { return *this == m; }
    std::string toString() const; // "(a=1, b=0, c=0, d=1, tx=0, ty=0)"

    render::Affine toAffine() const { return {a, b, c, d, tx, ty}; }
    static Matrix fromAffine(const render::Affine& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

    bool operator==(const Matrix&) const = default;
};

} // namespace rt
