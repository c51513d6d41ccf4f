#pragma once
// A 4x5 colour matrix on straight colour (rows R, G, B, A; the fifth column is an offset in 0..255).
#include <vector>

#include "display/BitmapFilter.h"

namespace rt {

class ColorMatrixFilter : public BitmapFilter {
public:
    ColorMatrixFilter();
    // Fewer than 20 values are padded with the identity's; extra values are ignored.
    explicit ColorMatrixFilter(std::vector<double> matrix);
    std::vector<double> matrix;

    std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<ColorMatrixFilter>(*this); }
    render::Filter toRender() const override;
};

} // namespace rt
