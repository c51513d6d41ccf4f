#include "com/util/DraggableVerticalContainerX.h"

namespace com::util {

RT_DEFINE_CLASS(DraggableVerticalContainerX, "com.util::DraggableVerticalContainerX", DraggableContainer)

DraggableVerticalContainerX::DraggableVerticalContainerX(double scrollBarWidth, std::uint32_t bgColor, double bgAlpha,
                                                         bool bounce, double itemXOffsetLeft, double itemXOffsetRight,
                                                         std::uint32_t barColor, double barAlpha)
    : DraggableContainer(Axis::Horizontal, scrollBarWidth, bgColor, bgAlpha, bounce, itemXOffsetLeft,
                         itemXOffsetRight, barColor, barAlpha) {}

} // namespace com::util
