#pragma once
// The horizontal scroll container of the strips (rules in DraggableContainer.h). A gesture that
// goes up or down first is left alone, so a strip inside a vertical list does not hold it up.
#include <cstdint>

#include "com/util/DraggableContainer.h"

namespace com::util {

class DraggableVerticalContainerX : public DraggableContainer {
    RT_CLASS(DraggableVerticalContainerX)
public:
    // Offsets along x; the shell passes 0 for both.
    DraggableVerticalContainerX(double scrollBarWidth = 0, std::uint32_t bgColor = 0xFFFFFF, double bgAlpha = 0,
                                bool bounce = true, double itemXOffsetLeft = 0, double itemXOffsetRight = 0,
                                std::uint32_t barColor = 0, double barAlpha = 0);

    double scrollX() const { return position(); }
    // Jumps there (kept inside the range).
    void setScrollX(double v) { jumpTo(v); }
    // Content width minus the viewport's (0 or less when the content fits), offsets included.
    double maxScroll() const { return rangeEnd(); }
    void doTween(double target) { animateTo(target); }
    void stopVerticalScrolling() { stopScrolling(); }
};

} // namespace com::util
