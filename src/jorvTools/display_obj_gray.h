#pragma once
// Greys a display object out with one colour-matrix filter (luminance weights on every channel).
#include <array>
#include <memory>

#include "display/DisplayObject.h"

namespace jorvTools {

class display_obj_gray {
public:
    static const std::array<double, 20> MATRIX;

    // Replaces the whole filter list of child by the grey filter alone.
    void applyGray(const std::shared_ptr<rt::DisplayObject>& child);
};

} // namespace jorvTools
