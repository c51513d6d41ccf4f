#pragma once
// The vertical scroll view: a TouchScroller dragged up and down.
#include "engine/display/TouchScroller.h"

namespace engine::display {

class VTouchScroller : public TouchScroller {
    RT_CLASS(VTouchScroller)
public:
    explicit VTouchScroller(double start = 0, double width = 0,
                            double height = std::numeric_limits<double>::quiet_NaN());
    ~VTouchScroller() override;
};

} // namespace engine::display
