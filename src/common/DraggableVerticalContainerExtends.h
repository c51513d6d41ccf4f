#pragma once
// The module's vertical scroll area: the list screens' drag container with its content stacked
// top to bottom in the order it was added. refreshView lays the blocks out again (a block that
// grew pushes the ones below it down), then measures the scroll range.
//
// Construction values: the gap between blocks, the background colour, bounce, the background's
// alpha, the room after the last block, the room above the first block and the scroll bar's
// width. Sends "horizontalSwipe" (com::util::SwipeEvent), "startScroll" and "tweenComplete".
#include <cstdint>
#include <memory>

#include "com/util/DraggableVerticalContainer.h"

namespace common {

class DraggableVerticalContainerExtends : public com::util::DraggableVerticalContainer {
    RT_CLASS(DraggableVerticalContainerExtends)
public:
    static constexpr std::uint32_t BAR_COLOR = 0x999999;
    static constexpr double BAR_ALPHA = 0.6;

    DraggableVerticalContainerExtends(double spacing = 0, std::uint32_t bgColor = 0xFFFFFF, bool bounce = true,
                                      double bgAlpha = 0, double endSpacing = 0, double topSpacing = 0,
                                      double barWidth = 0);

    // Stacked below what the area already holds.
    std::shared_ptr<rt::DisplayObject> addChild(const std::shared_ptr<rt::DisplayObject>& child) override;
    void refreshView(bool toStart = false);

    // The pages' answers to the area's events, switched on or off: a swipe stops the vertical
    // scrolling and is logged ("draggableContainer - swipe direction = left"), the start and the
    // end of a scroll are logged ("startcScrollHandler", "tweenCompleteHandler").
    void pageListeners(bool on);

private:
    // Where the next block goes: below the last one.
    double stackBottom() const;
    void stack();
    void onSwipe(rt::Event& event);
    void onStart(rt::Event& event);
    void onTweenComplete(rt::Event& event);

    double spacing_;
    double topSpacing_;
};

} // namespace common
