#pragma once
// What the brush benchmarks share: a soft round tip and a wavy line of samples across a
// 2048-wide canvas, at fractional positions.
#include <cmath>
#include <cstdint>
#include <vector>

#include "gpu/DisplayObject.h"
#include "render/Surface.h"

namespace bench {

// Opaque in the middle, fading to nothing at the rim.
inline rt::render::Surface softTip(int side) {
    auto s = rt::render::Surface::create(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const double dx = x + 0.5 - side / 2.0, dy = y + 0.5 - side / 2.0;
            const double r = std::sqrt(dx * dx + dy * dy) / (side / 2.0);
            const double a = r >= 1 ? 0 : r < 0.5 ? 1 : 1 - (r - 0.5) / 0.5;
            s.setPixel32(x, y, uint32_t(std::lround(a * 255)) << 24 | 0xFFFFFF);
        }
    return s;
}

// `samples` points `step` px apart, starting again at the left before the right border.
inline std::vector<rt::gpu::Point> wavyLine(int samples, double step, int width = 2048) {
    std::vector<rt::gpu::Point> out;
    double x = 150.3, y = 700.6, angle = 0;
    for (int i = 0; i < samples; ++i) {
        angle += 0.07;
        x += step * std::cos(0.5 * std::sin(angle));
        y += step * std::sin(0.5 * std::sin(angle));
        if (x > width - 150) x = 150.3;
        out.push_back({x, y});
    }
    return out;
}

} // namespace bench
