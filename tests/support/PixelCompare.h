#pragma once
// Compares two pictures pixel by pixel on their premultiplied channels (alpha, red, green, blue),
// within a rectangle and outside rectangles left out: the largest and the mean difference of a
// channel, and the PSNR over the channels compared.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "codec/Image.h"
#include "render/Geometry.h"
#include "render/Surface.h"

namespace vindrel::test {

struct PixelDifference {
    int maxChannel = 0;
    double meanChannel = 0;
    // Infinite for equal pictures.
    double psnr = 0;
    std::size_t pixels = 0;
    // Where maxChannel was first met; -1 when nothing differs.
    int worstX = -1, worstY = -1;
};

struct PixelRegion {
    // The whole of the smaller picture when none.
    std::optional<rt::render::IRect> within;
    std::vector<rt::render::IRect> except{};
};

PixelDifference comparePixels(const rt::render::Surface& a, const rt::render::Surface& b,
                              const PixelRegion& region = {});

// A premultiplied picture over an opaque colour (0xRRGGBB), as a screen shows it.
rt::render::Surface overColour(const rt::render::Surface& top, std::uint32_t rgb);
// Decoded pixels as an opaque surface.
rt::render::Surface opaqueSurface(const rt::codec::Pixels& pixels);

// The pixel of decoded pixels of any size at a point of the 2048 x 1536 design.
inline std::uint32_t designPixel(const rt::codec::Pixels& p, double x, double y) {
    return p.argb[std::size_t(y * p.height / 1536) * std::size_t(p.width) + std::size_t(x * p.width / 2048)];
}
// The largest gap between the colour channels (red, green, blue) of two ARGB pixels.
inline int colourGap(std::uint32_t a, std::uint32_t b) {
    int gap = 0;
    for (int s = 0; s < 24; s += 8) {
        const int d = int((a >> s) & 0xFF) - int((b >> s) & 0xFF);
        gap = std::max(gap, d < 0 ? -d : d);
    }
    return gap;
}

} // namespace vindrel::test
