/*
 * Ties a scroll container to a viewport and passes its events on to subclasses. wire stores, sizes
 * and listens to the container; its scroll start and tween end then reach the virtual hooks
 * through private handlers, and arrow keys reach keyStep. unwire takes all of this back, and
 * without a container the swipe and resize handlers do nothing.
 */
#include "com/util/ScrollViewBase.h"

#include "com/util/SwipeEvent.h"
#include "display/Keyboard.h"

namespace com::util {

RT_DEFINE_CLASS(ScrollViewBase, "com.util::ScrollViewBase", rt::Sprite)

ScrollViewBase::ScrollViewBase(double width, double height) : viewW_(width), viewH_(height) {}

ScrollViewBase::~ScrollViewBase() = default;

// An earlier container is not released here, so unwire has to come before a second call.
void ScrollViewBase::wire(const std::shared_ptr<DraggableContainer>& container) {
    addEventListener(rt::Event::RESIZE, rt::Listener(this, &ScrollViewBase::onResize));
    container_ = container;
    container_->setWidth(viewW_);
    container_->setHeight(viewH_);
    container_->addEventListener(SwipeEvent::HORIZONTAL_SWIPE, rt::Listener(this, &ScrollViewBase::onSwipe), false, 0, true);
    container_->addEventListener(DraggableContainer::START_SCROLL, rt::Listener(this, &ScrollViewBase::startScrollHandler),
                                 false, 0, true);
    container_->addEventListener(DraggableContainer::TWEEN_COMPLETE,
                                 rt::Listener(this, &ScrollViewBase::tweenCompleteHandler), false, 0, true);
    addEventListener(rt::KeyboardEvent::KEY_DOWN, rt::Listener(this, &ScrollViewBase::onKey), false, 0, true);
}

void ScrollViewBase::unwire() {
    // A repeated call finds no container and ends here.
    if (!container_) return;
    container_->removeEventListener(SwipeEvent::HORIZONTAL_SWIPE, rt::Listener(this, &ScrollViewBase::onSwipe));
    container_->removeEventListener(DraggableContainer::START_SCROLL,
                                    rt::Listener(this, &ScrollViewBase::startScrollHandler));
    container_->removeEventListener(DraggableContainer::TWEEN_COMPLETE,
                                    rt::Listener(this, &ScrollViewBase::tweenCompleteHandler));
    removeEventListener(rt::Event::RESIZE, rt::Listener(this, &ScrollViewBase::onResize));
    removeEventListener(rt::KeyboardEvent::KEY_DOWN, rt::Listener(this, &ScrollViewBase::onKey));
    // The listeners are already gone, so an event sent while stopping no longer reaches the hooks
    // of a subclass that is being shut down.
    container_->stopScrolling();
    // The caller adds the container itself, so it may sit in another parent or in none; it is
    // taken out only if it is a child of this object.
    if (container_->parentPtr() == this) removeChild(container_);
    container_.reset();
}

void ScrollViewBase::onSwipe(rt::Event&) {
    if (container_) container_->stopScrolling();
}

void ScrollViewBase::onResize(rt::Event&) {
    if (!container_) return;
    container_->setWidth(viewW_);
    container_->setHeight(viewH_);
    container_->refreshView(false);
}

void ScrollViewBase::onKey(rt::KeyboardEvent& e) {
    // For PSContentScroll at scrollX 250, UP asks for 150 and DOWN for 350.
    if (e.keyCode == rt::Keyboard::UP) keyStep(-KEY_STEP);
    else if (e.keyCode == rt::Keyboard::DOWN) keyStep(KEY_STEP);
}

} // namespace com::util
