/*
 * Stacks blocks vertically inside the inherited drag container. addChild places a block under the
 * last one, while refreshView walks the blocks again from the top before the base measures the
 * scroll range. Both take a block's end from bottomOf, so after a block has grown, the ones below
 * it move only at the next refreshView. pageListeners ties the area's own events to the handlers
 * here.
 */
#include "common/DraggableVerticalContainerExtends.h"

#include <algorithm>

#include "com/util/SwipeEvent.h"
#include "ui/Framework.h"
#include "ui/Log.h"

namespace common {

RT_DEFINE_CLASS(DraggableVerticalContainerExtends, "common::DraggableVerticalContainerExtends",
                com::util::DraggableVerticalContainer)

namespace {
// The bottom of a block in the content's space; an empty block ends where it starts.
double bottomOf(const rt::DisplayObject& block, const rt::DisplayObject* space) {
    // Measured in the content's space, so the bottom compares directly with y. A block at y 100
    // drawn from 110 to 150 ends at 150; one drawn wholly above its y still ends at 100.
    const rt::Rectangle r = block.getBounds(space);
    if (r.width <= 0 && r.height <= 0) return block.y();
    return std::max(block.y(), r.bottom());
}
} // namespace

DraggableVerticalContainerExtends::DraggableVerticalContainerExtends(double spacing, std::uint32_t bgColor, bool bounce,
                                                                     double bgAlpha, double endSpacing,
                                                                     double topSpacing, double barWidth)
    : DraggableVerticalContainer(barWidth, bgColor, bgAlpha, bounce, 0, endSpacing, BAR_COLOR, BAR_ALPHA),
      spacing_(spacing), topSpacing_(topSpacing) {}

std::shared_ptr<rt::DisplayObject> DraggableVerticalContainerExtends::addChild(
    const std::shared_ptr<rt::DisplayObject>& child) {
    // A block added again is taken out first; otherwise, as the last one, it would be measured
    // against itself and land below its own old place.
    if (child && child->parent().get() == content().get()) content()->removeChild(child);
    if (child) child->setY(stackBottom());
    return DraggableVerticalContainer::addChild(child);
}

double DraggableVerticalContainerExtends::stackBottom() const {
    const auto& blocks = content()->children();
    if (blocks.empty()) return topSpacing_;
    // With a spacing of 10 and a last block ending at 150, the next one goes to 160.
    return bottomOf(*blocks.back(), content().get()) + spacing_;
}

void DraggableVerticalContainerExtends::stack() {
    double y = topSpacing_;
    for (const auto& block : content()->children()) {
        // The position is set before measuring because the bounds move with it. With top spacing
        // 20, spacing 10 and a first block 100 high, the second starts at 130.
        block->setY(y);
        y = bottomOf(*block, content().get()) + spacing_;
    }
}

void DraggableVerticalContainerExtends::refreshView(bool toStart) {
    stack();
    DraggableVerticalContainer::refreshView(toStart);
}

void DraggableVerticalContainerExtends::pageListeners(bool on) {
    using com::util::SwipeEvent;
    // These are built afresh on each call, so removal relies on listeners matching by object and
    // method.
    const rt::Listener swipe(this, &DraggableVerticalContainerExtends::onSwipe);
    const rt::Listener start(this, &DraggableVerticalContainerExtends::onStart);
    const rt::Listener done(this, &DraggableVerticalContainerExtends::onTweenComplete);
    if (on) {
        addEventListener(SwipeEvent::HORIZONTAL_SWIPE, swipe);
        addEventListener(START_SCROLL, start);
        addEventListener(TWEEN_COMPLETE, done);
    } else {
        removeEventListener(SwipeEvent::HORIZONTAL_SWIPE, swipe);
        removeEventListener(START_SCROLL, start);
        removeEventListener(TWEEN_COMPLETE, done);
    }
}

void DraggableVerticalContainerExtends::onSwipe(rt::Event& event) {
    auto* swipe = dynamic_cast<com::util::SwipeEvent*>(&event);
    // An event of another class counts as not left and is logged as right.
    const bool left = swipe && swipe->direction == com::util::SwipeEvent::LEFT;
    rt::ui::Framework::log()->debug(std::string("draggableContainer - swipe direction = ") + (left ? "left" : "right"));
    stopVerticalScrolling();
}

void DraggableVerticalContainerExtends::onStart(rt::Event&) { rt::ui::Framework::log()->debug("startcScrollHandler"); }

void DraggableVerticalContainerExtends::onTweenComplete(rt::Event&) {
    rt::ui::Framework::log()->debug("tweenCompleteHandler");
}

} // namespace common
