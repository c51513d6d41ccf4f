/*
 * Measures how far two surfaces differ and prepares surfaces for that measurement. comparePixels
 * cuts both to their common rectangle, walks it row by row and gathers the largest gap, the sum
 * and the squares in one pass, from which the mean and the PSNR follow. The two other functions
 * build opaque surfaces, by blending over a colour or by forcing alpha, and mark them dirty after
 * writing the pixels directly.
 */
#include "support/PixelCompare.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace vindrel::test {

PixelDifference comparePixels(const rt::render::Surface& a, const rt::render::Surface& b, const PixelRegion& region) {
    PixelDifference d;
    // The default result has pixels 0 and PSNR 0, so a test for a minimum PSNR fails on an invalid
    // surface.
    if (!a.valid() || !b.valid()) return d;
    a.flush();
    b.flush();
    rt::render::IRect r{0, 0, std::min(a.width(), b.width()), std::min(a.height(), b.height())};
    if (region.within) {
        const auto& w = *region.within;
        const int x0 = std::max(r.x, w.x), y0 = std::max(r.y, w.y);
        const int x1 = std::min(r.x + r.w, w.x + w.w), y1 = std::min(r.y + r.h, w.y + w.h);
        // Rectangles that do not meet give size 0: no pixel is compared and the PSNR is infinite,
        // so pixels tells this apart from a match.
        r = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    auto excluded = [&](int x, int y) {
        for (const auto& e : region.except)
            if (x >= e.x && x < e.x + e.w && y >= e.y && y < e.y + e.h) return true;
        return false;
    };
    double sum = 0, squares = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
        const std::uint32_t* pa = a.row(y);
        const std::uint32_t* pb = b.row(y);
        for (int x = r.x; x < r.x + r.w; ++x) {
            if (!region.except.empty() && excluded(x, y)) continue;
            // Equal pixels count towards the mean, excluded ones do not.
            ++d.pixels;
            if (pa[x] == pb[x]) continue;
            for (int shift = 0; shift < 32; shift += 8) {
                const int diff = std::abs(int((pa[x] >> shift) & 0xFF) - int((pb[x] >> shift) & 0xFF));
                sum += diff;
                squares += double(diff) * diff;
                if (diff > d.maxChannel) {
                    d.maxChannel = diff;
                    d.worstX = x;
                    d.worstY = y;
                }
            }
        }
    }
    const double channels = double(d.pixels) * 4;
    d.meanChannel = channels > 0 ? sum / channels : 0;
    const double mse = channels > 0 ? squares / channels : 0;
    // With 25 pixels, or 100 channels, and one channel off by 10, the mean square is 1 and the
    // PSNR about 48.1 dB.
    d.psnr = mse > 0 ? 10 * std::log10(255.0 * 255.0 / mse) : std::numeric_limits<double>::infinity();
    return d;
}

rt::render::Surface overColour(const rt::render::Surface& top, std::uint32_t rgb) {
    top.flush();
    auto out = rt::render::Surface::create(top.width(), top.height());
    for (int y = 0; y < top.height(); ++y) {
        const std::uint32_t* src = top.row(y);
        std::uint32_t* dst = out.row(y);
        for (int x = 0; x < top.width(); ++x) {
            const std::uint32_t p = src[x], a = p >> 24;
            std::uint32_t px = 0xFF000000u;
            for (int shift = 0; shift < 24; shift += 8) {
                const std::uint32_t c = (p >> shift) & 0xFF, b = (rgb >> shift) & 0xFF;
                // The channel already contains its alpha, so only the background is scaled; adding
                // 127 rounds to nearest. Channel 64 with alpha 128 over 200 gives 64 + 100 = 164.
                px |= std::min<std::uint32_t>(255, c + (b * (255 - a) + 127) / 255) << shift;
            }
            dst[x] = px;
        }
    }
    out.markDirty();
    return out;
}

rt::render::Surface opaqueSurface(const rt::codec::Pixels& pixels) {
    auto out = rt::render::Surface::create(pixels.width, pixels.height);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) out.row(y)[x] = pixels.at(x, y) | 0xFF000000u;
    out.markDirty();
    return out;
}

} // namespace vindrel::test
