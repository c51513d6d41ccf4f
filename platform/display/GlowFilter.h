/*
 * Holds the settings of a glow as plain public values and converts them to the renderer's own
 * filter description on request, storing them without clamping.
 */
#pragma once
#include <cstdint>

#include "display/BitmapFilter.h"

namespace rt {

class GlowFilter : public BitmapFilter {
public:
    explicit GlowFilter(uint32_t color = 0xFF0000, double alpha = 1, double blurX = 6, double blurY = 6,
                        double strength = 2, int quality = 1, bool inner = false, bool knockout = false)
        : color(color), alpha(alpha), blurX(blurX), blurY(blurY), strength(strength), quality(quality), inner(inner),
          knockout(knockout) {}
    uint32_t color;
    double alpha, blurX, blurY, strength;
    int quality;
    bool inner, knockout;

    std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<GlowFilter>(*this); }
    render::Filter toRender() const override {
        // Matched by position, so this order must follow the fields of render::GlowFilter; two
        // swapped doubles would still compile.
        return render::GlowFilter{color, alpha, blurX, blurY, strength, quality, inner, knockout};
    }
};

} // namespace rt
