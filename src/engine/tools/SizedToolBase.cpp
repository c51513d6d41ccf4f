/*
 * Passes constructor arguments through the same setters as later changes, so the size fractions
 * and the alpha range hold from the start.
 */
#include "engine/tools/SizedToolBase.h"

namespace engine::tools {

SizedToolBase::SizedToolBase(double size, std::uint32_t color, double alpha, std::optional<std::string> cacheType,
                             std::optional<std::string> renderMode)
    : DrawToolBase(std::move(cacheType), std::move(renderMode)) {
    setSize(size);
    setColor(color);
    setAlpha(alpha);
}

SizedToolBase::~SizedToolBase() = default;

void SizedToolBase::setSize(double value) {
    // The negated test turns NaN away as well as 0 and below; a constructor given such a size
    // leaves all five size fields at 0.
    if (!(value > 0)) return;
    _size = value;
    _halfSize = value * 0.5;
    _fourthSize = value * 0.25;
    _eighthSize = value * 0.125;
    _sixteenthSize = value * 0.0625;
}

void SizedToolBase::setAlpha(double value) { _alpha = value < 0 ? 0 : value > 1 ? 1 : value; }

void SizedToolBase::release() {
    commands.clear();
    commands.shrink_to_fit();
    drawingData.clear();
    drawingData.shrink_to_fit();
    DrawToolBase::release();
}

} // namespace engine::tools
