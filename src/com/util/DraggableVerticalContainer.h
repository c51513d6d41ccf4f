#pragma once
// The vertical scroll container of the list screens (rules in DraggableContainer.h). A gesture
// that goes sideways first sends "horizontalSwipe" and leaves the list where it is.
#include <cstdint>

#include "com/util/DraggableContainer.h"

namespace com::util {

class DraggableVerticalContainer : public DraggableContainer {
    RT_CLASS(DraggableVerticalContainer)
public:
    // The shell passes 0, 0xFFFFFF, 0, true, the top and bottom item offsets, 0, 0: no scroll bar,
    // an invisible background that takes touches, bouncing ends.
    DraggableVerticalContainer(double scrollBarWidth = 0, std::uint32_t bgColor = 0xFFFFFF, double bgAlpha = 0,
                               bool bounce = true, double itemYOffsetTop = 0, double itemYOffsetBottom = 0,
                               std::uint32_t barColor = 0, double barAlpha = 0);

    double scrollY() const { return position(); }
    void tweenScrollYTo(double target) { animateTo(target); }
    void stopVerticalScrolling() { stopScrolling(); }

protected:
    void crossGesture(double dx, double dy) override;
};

} // namespace com::util
