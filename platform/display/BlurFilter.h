/*
 * Carries blur settings as plain public fields, which clone copies whole and toRender hands
 * unchanged to the render module's own filter type.
 */
#pragma once
#include "display/BitmapFilter.h"

namespace rt {

class BlurFilter : public BitmapFilter {
public:
    explicit BlurFilter(double blurX = 4, double blurY = 4, int quality = 1)
        : blurX(blurX), blurY(blurY), quality(quality) {}
    double blurX, blurY;
    int quality;

    std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<BlurFilter>(*this); }
    render::Filter toRender() const override { return render::BlurFilter{blurX, blurY, quality}; }
};

} // namespace rt
