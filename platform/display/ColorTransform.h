#pragma once
// The display list's colour transform: the render module's, plus the runtime's constructor order and
// the `color` property. concat(second) applies `second` first, then this, as the runtime does.
#include <cstdint>
#include <string>

#include "render/Filters.h"

namespace rt {

struct ColorTransform : render::ColorTransform {
    ColorTransform() = default;
    ColorTransform(const render::ColorTransform& ct) : render::ColorTransform(ct) {} // NOLINT
    ColorTransform(double rm, double gm, double bm, double am = 1, double ro = 0, double go = 0, double bo = 0,
                   double ao = 0);

    // RGB of the offsets; setting it sets the offsets and zeroes the colour multipliers.
    uint32_t color() const;
    void setColor(uint32_t rgb);
    void concat(const render::ColorTransform& second) { *this = ColorTransform(render::ColorTransform::concat(second)); }
    std::string toString() const;
};

} // namespace rt
