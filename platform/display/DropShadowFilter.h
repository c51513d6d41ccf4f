/*
 * Holds the settings of a drop shadow as plain public values and turns them into the renderer's
 * own filter description on request. The values are stored as given, with no clamping here.
 */
#pragma once
#include <cstdint>

#include "display/BitmapFilter.h"

namespace rt {

class DropShadowFilter : public BitmapFilter {
public:
    explicit DropShadowFilter(double distance = 4, double angle = 45, uint32_t color = 0, double alpha = 1,
                              double blurX = 4, double blurY = 4, double strength = 1, int quality = 1,
                              bool inner = false, bool knockout = false, bool hideObject = false)
        : distance(distance), angle(angle), color(color), alpha(alpha), blurX(blurX), blurY(blurY),
          strength(strength), quality(quality), inner(inner), knockout(knockout), hideObject(hideObject) {}
    double distance, angle; // angle in degrees
    uint32_t color;
    double alpha, blurX, blurY, strength;
    int quality;
    bool inner, knockout, hideObject;

    // The fields are all plain values, so the copy shares nothing with this filter.
    std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<DropShadowFilter>(*this); }
    render::Filter toRender() const override {
        // The values are matched by position, so this order must follow the fields of
        // render::DropShadowFilter; two swapped doubles would still compile.
        return render::DropShadowFilter{distance, angle,   color, alpha,    blurX,     blurY,
                                        strength, quality, inner, knockout, hideObject};
    }
};

} // namespace rt
