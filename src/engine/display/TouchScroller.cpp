/*
 * Scrolls one clipped content child along a single axis. The scroll offset is not stored: it is
 * the child's x or y, negated, so position and offset cannot drift apart. Drags and outside calls
 * both go through scrollToPosition, which clamps against the content's current size. A height left
 * as NaN means not known yet, and setContent fills it in.
 */
#include "engine/display/TouchScroller.h"

#include <algorithm>
#include <cmath>

#include "engine/display/LayoutSprite.h"

namespace engine::display {

RT_DEFINE_CLASS(TouchScroller, "engine::display::TouchScroller", rt::gpu::Sprite)

TouchScroller::TouchScroller(double start, double width, double height) : TouchScroller(false, start, width, height) {}

TouchScroller::TouchScroller(bool vertical, double start, double width, double height)
    : vertical_(vertical), start_(start), width_(width), height_(height) {
    if (!std::isnan(height_)) setClipRect(rt::render::RectF{0, 0, width_, height_});
    addEventListener(rt::gpu::TouchEvent::TOUCH, rt::Listener(this, &TouchScroller::onTouch));
}

TouchScroller::~TouchScroller() = default;

void TouchScroller::setContent(const rt::gpu::DisplayObjectPtr& content) {
    if (content_ && content_ != content) removeChild(content_);
    content_ = content;
    if (!content_) return;
    addChild(content_);
    // Runs once at most for a usable height: later contents keep the height and clip taken from
    // the first one.
    if (std::isnan(height_)) {
        auto layout = std::dynamic_pointer_cast<LayoutSprite>(content_);
        height_ = layout ? layout->naturalHeight() : content_->height();
        setClipRect(rt::render::RectF{0, 0, width_, height_});
    }
    content_->setX(0);
    content_->setY(0);
    scrollToPosition(start_);
}

double TouchScroller::contentExtent() const {
    if (!content_) return 0;
    // Measured in the content's own coordinates, so scrolling does not change the result. The far
    // edge counts, not the width: cells from 20 to 320 give 320.
    const auto b = content_->getBounds(content_.get());
    return vertical_ ? b.y + b.h : b.x + b.w;
}

double TouchScroller::maxScroll() const {
    const double view = vertical_ ? height_ : width_;
    return std::max(0.0, contentExtent() - (std::isnan(view) ? 0 : view));
}

double TouchScroller::scrollPosition() const {
    if (!content_) return 0;
    return -(vertical_ ? content_->y() : content_->x());
}

void TouchScroller::scrollToPosition(double offset) {
    if (!content_) return;
    const double held = std::clamp(offset, 0.0, maxScroll());
    if (vertical_)
        content_->setY(-held);
    else
        content_->setX(-held);
}

bool TouchScroller::hitOwn(rt::gpu::Point local) const {
    return !std::isnan(height_) && local.x >= 0 && local.y >= 0 && local.x < width_ && local.y < height_;
}

void TouchScroller::onTouch(rt::Event& e) {
    auto* te = dynamic_cast<rt::gpu::TouchEvent*>(&e);
    if (!te || !content_) return;
    auto touch = te->getTouch(this, rt::gpu::TouchPhase::Moved);
    if (!touch) return;
    const auto move = touch->getMovement(this);
    // The offset runs against the finger: at offset 40, a move of -15 asks for 55.
    scrollToPosition(scrollPosition() - (vertical_ ? move.y : move.x));
}

} // namespace engine::display
