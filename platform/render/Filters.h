#pragma once
// Colour transforms and bitmap filters on surfaces: colour matrix, blur, glow and drop shadow,
// with the runtime's parameters. Filters that spread pixels enlarge the image; filterBounds()
// says by how much, applyFilters() returns the enlarged image and where it sits.
#include <array>
#include <cstdint>
#include <variant>
#include <vector>

#include "render/Geometry.h"
#include "render/Surface.h"

namespace rt::render {

// Per-channel multiplier and offset (offsets in 0..255 units) on straight colour, clamped.
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    bool isIdentity() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
               redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }
    // Changes nothing but alpha by a factor: can be folded into an opacity.
    bool isAlphaOnly() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && redOffset == 0 &&
               greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }
    // `inner` applied first, then this (the display list's parent.concat(child) order).
    ColorTransform concat(const ColorTransform& inner) const;
    uint32_t apply(uint32_t straightArgb) const;
};

// Applies the transform to the pixels of `r` (clipped to the surface).
void applyColorTransform(Surface& surface, const IRect& r, const ColorTransform& ct);

// 4x5 matrix on straight colour, rows R,G,B,A; columns R,G,B,A and an offset in 0..255 units.
struct ColorMatrixFilter {
    std::array<double, 20> matrix{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
};

// Box blur: blurX/blurY are box sizes in pixels, quality the number of passes (1..15).
struct BlurFilter {
    double blurX = 4, blurY = 4;
    int quality = 1;
};

struct GlowFilter {
    uint32_t color = 0xFF0000; // RGB
    double alpha = 1;
    double blurX = 6, blurY = 6;
    double strength = 2;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
};

struct DropShadowFilter {
    double distance = 4;
    double angle = 45; // degrees
    uint32_t color = 0; // RGB
    double alpha = 1;
    double blurX = 4, blurY = 4;
    double strength = 1;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
    bool hideObject = false;
};

using Filter = std::variant<ColorMatrixFilter, BlurFilter, GlowFilter, DropShadowFilter>;

// Pixels a blur of box size `blur` with `quality` passes spreads to each side.
int blurRadius(double blur, int quality);

// Bounds of the filtered image of content with bounds `r` (blur adds its radius on each side,
// a drop shadow also its offset).
IRect filterBounds(const IRect& r, const Filter& filter);
IRect filterBounds(const IRect& r, const std::vector<Filter>& filters);

// A filtered image: `surface` holds the result, whose pixel (0,0) lies at (offsetX, offsetY)
// in the input's coordinates (offsets are <= 0 when the filter spreads).
struct FilteredImage {
    Surface surface;
    int offsetX = 0, offsetY = 0;
};

// Applies the filters in order. The input is not changed. A null input gives a null result.
FilteredImage applyFilters(const Surface& source, const std::vector<Filter>& filters);
FilteredImage applyFilter(const Surface& source, const Filter& filter);

// In-place helpers on a region (no enlargement): what BitmapData-level code needs.
void applyColorMatrix(Surface& surface, const IRect& r, const std::array<double, 20>& matrix);
void boxBlur(Surface& surface, const IRect& r, int radiusX, int radiusY, int passes);

} // namespace rt::render
