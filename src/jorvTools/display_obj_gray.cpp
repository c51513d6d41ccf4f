/*
 * Wraps the fixed matrix in a new filter on each call; a null child is ignored.
 */
#include "jorvTools/display_obj_gray.h"

#include <vector>

#include "display/ColorMatrixFilter.h"

namespace jorvTools {

// The three weights add up to 1, so white stays white; opacity passes through unchanged.
const std::array<double, 20> display_obj_gray::MATRIX = {
    0.3086, 0.6094, 0.082, 0, 0, //
    0.3086, 0.6094, 0.082, 0, 0, //
    0.3086, 0.6094, 0.082, 0, 0, //
    0,      0,      0,     1, 0,
};

void display_obj_gray::applyGray(const std::shared_ptr<rt::DisplayObject>& child) {
    if (!child) return;
    auto filter = std::make_shared<rt::ColorMatrixFilter>(std::vector<double>(MATRIX.begin(), MATRIX.end()));
    child->setFilters({filter});
}

} // namespace jorvTools
