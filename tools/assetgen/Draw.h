#pragma once
// Drawing helpers over cairo: colours, a canvas, rounded shapes, blur and soft shadows.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "assetgen/Png.h"

namespace assetgen {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// "#RRGGBB"
Rgb hex(std::string_view text);
Rgb mix(Rgb a, Rgb b, double t);
inline Rgb lighten(Rgb c, double t) { return mix(c, Rgb{1, 1, 1}, t); }
inline Rgb darken(Rgb c, double t) { return mix(c, Rgb{0, 0, 0}, t); }

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// A premultiplied ARGB picture being drawn.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Image toImage() const;

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

using PathFn = std::function<void(cairo_t*)>;

// A new closed sub-path: a circle, or an ellipse turned by `angle` radians.
void circle(cairo_t* cr, double x, double y, double r);
void ellipse(cairo_t* cr, double x, double y, double rx, double ry, double angle = 0);

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Corners chosen one by one: top-left, top-right, bottom-right, bottom-left.
void roundRect4(cairo_t* cr, double x, double y, double w, double h, double tl, double tr, double br, double bl);

// Three box passes, close to a Gaussian of the given radius. Works on A8 and ARGB32 surfaces.
void blurSurface(cairo_surface_t* surface, int radius);

// Fills what `path` draws (it must fill or paint with any opaque colour) as a blurred shadow,
// offset by (dx, dy), onto `target`.
void softShadow(const Canvas& target, const PathFn& path, double dx, double dy, int blur, Rgb color, double alpha);

// A shape's alpha grown outward by `radius` pixels (maximum over a disc).
void dilateAlpha(const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out, int w, int h, int radius);

// The alpha channel of a canvas, row by row.
std::vector<std::uint8_t> alphaOf(const Canvas& canvas);

// Paints `alpha` as a mask of one colour onto the canvas, offset by (dx, dy).
void paintAlpha(const Canvas& target, const std::vector<std::uint8_t>& alpha, double dx, double dy, Rgb color,
                double opacity);

// Turns every drawn pixel of an A8/ARGB mask into white keeping its alpha (for tintable masks).
Image whiteFromAlpha(const std::vector<std::uint8_t>& alpha, int w, int h);

// Paints one canvas over another.
void paintCanvas(const Canvas& target, const Canvas& source, double x = 0, double y = 0, double opacity = 1.0);

} // namespace assetgen
