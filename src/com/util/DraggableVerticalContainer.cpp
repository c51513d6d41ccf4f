#include "com/util/DraggableVerticalContainer.h"

#include "com/util/SwipeEvent.h"

namespace com::util {

RT_DEFINE_CLASS(DraggableVerticalContainer, "com.util::DraggableVerticalContainer", DraggableContainer)

DraggableVerticalContainer::DraggableVerticalContainer(double scrollBarWidth, std::uint32_t bgColor, double bgAlpha,
                                                       bool bounce, double itemYOffsetTop, double itemYOffsetBottom,
                                                       std::uint32_t barColor, double barAlpha)
    : DraggableContainer(Axis::Vertical, scrollBarWidth, bgColor, bgAlpha, bounce, itemYOffsetTop, itemYOffsetBottom,
                         barColor, barAlpha) {}

void DraggableVerticalContainer::crossGesture(double dx, double) {
    SwipeEvent swipe(dx < 0 ? SwipeEvent::LEFT : SwipeEvent::RIGHT);
    dispatchEvent(swipe);
}

} // namespace com::util
