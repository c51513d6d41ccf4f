#pragma once
// Compares two pictures pixel by pixel on their premultiplied channels (alpha, red, green, blue),
// within a rectangle and outside rectangles left out: the largest and the mean difference of a
// channel, and the PSNR over the channels compared.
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

} // namespace vindrel::test
