/*
 * Scrolls content by shifting its scrollRect inside a content rectangle, following the finger
 * while it is down and gliding or springing back afterwards. A press starts frame listening; each
 * frame step picks finger or free motion, and both hand their delta to moveContentFromDelta, which
 * limits it, moves the rectangle and updates speed, history and bars. The last two scroll
 * positions are the glide's memory: their difference is its momentum. Frame listening ends once
 * the finger is up, the speed is zero and both axes are within range. Attach with
 * addScrollControll, and detach with removeScrollControll before attaching again.
 */
#include "scroller/ScrollController.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "display/Stage.h"
#include "time/Clock.h"

namespace scroller {
namespace {

// Returns a reference, so the loops over both axes can write to a point as well as read it. Axis 0
// is x, and any other value is y.
double& at(rt::Point& p, int axis) { return axis == 0 ? p.x : p.y; }

double sign(double v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

} // namespace

RT_DEFINE_CLASS(ScrollController, "scroller::ScrollController", rt::Object)

ScrollController::ScrollController() = default;

ScrollController::~ScrollController() {
    // The container may outlive us: nothing of ours may stay on it.
    if (container_) listenPointer(false), listenFrames(false);
    // The bars are children of the container and may live on with it, so their fade listeners have
    // to go as well.
    stopFade();
}

void ScrollController::addScrollControll(const std::shared_ptr<rt::DisplayObject>& content,
                                         const std::shared_ptr<rt::DisplayObjectContainer>& container,
                                         const rt::Rectangle& containerViewport, const rt::Rectangle& contentRect,
                                         double scaleRatio) {
    if (scaleRatio > 0) _scaleRatio = scaleRatio;
    if (content_) {
        rt::traceText("ScrollController Error - This controller is already in use.");
        return;
    }
    if (!content || !container) {
        rt::traceText("ScrollController Error - content and container can't be null.");
        return;
    }
    content_ = content;
    container_ = container;
    // With no viewport set, setContentRect measures against the container's own bounds; the
    // viewport minimum follows below.
    _containerViewport.reset();
    setContentRect(contentRect);

    _containerViewport = containerViewport;
    _contentRect.width = std::max(_contentRect.width, containerViewport.width);
    _contentRect.height = std::max(_contentRect.height, containerViewport.height);
    // Both viewport corners go through global space into the content's own coordinates, because
    // scrollRect is measured there. With content drawn at scale 2, a viewport 400 wide becomes a
    // scroll rectangle 200 wide.
    rt::Point topLeft = content->globalToLocal(container->localToGlobal({containerViewport.x, containerViewport.y}));
    rt::Point bottomRight =
        content->globalToLocal(container->localToGlobal({containerViewport.right(), containerViewport.bottom()}));
    content->setScrollRect(rt::Rectangle(_contentRect.x, _contentRect.y, std::trunc(bottomRight.x - topLeft.x),
                                         std::trunc(bottomRight.y - topLeft.y)));

    // Bars start fully transparent and appear when a finger first moves the content.
    for (auto& bar : bars_) {
        bar = std::make_shared<rt::Shape>();
        bar->setCacheAsBitmap(true);
        bar->setAlpha(0);
    }
    // No bar can have length -1, so the first update is sure to draw both shapes.
    drawnLength_ = {-1, -1};
    updateScrollBars();
    listenPointer(true);
}

// Can be called before or after attaching. Without a container the rectangle is just cut to whole
// numbers (100.9 becomes 100); with one it is also widened, and a scroll position left outside is
// brought back.
void ScrollController::setContentRect(const rt::Rectangle& rect) {
    _contentRect = rt::Rectangle(std::trunc(rect.x), std::trunc(rect.y), std::trunc(rect.width), std::trunc(rect.height));
    if (_containerViewport) {
        widen(_containerViewport->width, _containerViewport->height);
    } else if (container_) {
        rt::Rectangle b = container_->getBounds(container_.get());
        widen(std::trunc(b.width), std::trunc(b.height));
    }
    jumpIfOutside();
}

// Sets a lower limit and never shrinks the rectangle. For a viewport 400 wide and a ratio of 2 the
// minimum is 200, so a width of 300 stays and a width of 150 becomes 200.
void ScrollController::widen(double width, double height) {
    _contentRect.width = std::max(_contentRect.width, width / _scaleRatio);
    _contentRect.height = std::max(_contentRect.height, height / _scaleRatio);
}

void ScrollController::jumpIfOutside() {
    if (!content_) return;
    auto sr = content_->scrollRect();
    // Tests just the top-left corner of the view; a position still inside the new rectangle is
    // kept.
    if (!sr || _contentRect.contains(sr->x, sr->y)) return;
    sr->x = _contentRect.x;
    sr->y = _contentRect.y;
    content_->setScrollRect(sr);
    // The history must jump along with the position, or the next free step would take the jump for
    // momentum.
    _previousScrollPositions[0] = _previousScrollPositions[1] = rt::Point(sr->x, sr->y);
    updateScrollBars();
}

// Undoes addScrollControll and may be called with nothing attached. The pointers are cleared last
// because the steps before them still need the content, the container and the bars.
void ScrollController::removeScrollControll() {
    if (content_) content_->setScrollRect(std::nullopt);
    if (container_) {
        listenPointer(false);
        listenFrames(false);
        // frameStep turns this off while the content moves, so detaching in mid-glide would
        // otherwise leave the children without mouse input.
        container_->setMouseChildren(true);
    }
    stopFade();
    // The timer object is kept for reuse; hideScrollBars adds this listener again.
    if (fadeTimer_) fadeTimer_->removeEventListener(rt::TimerEvent::TIMER, rt::Listener(this, &ScrollController::onFadeTimer));
    for (auto& bar : bars_) {
        if (bar && container_ && bar->parentPtr() == container_.get()) container_->removeChild(bar);
        bar.reset();
    }
    content_.reset();
    container_.reset();
    _containerViewport.reset();
    _contentRect = {};
}

// Turning on adds just the press listener, as the other three belong to a running press. Turning
// off removes all four, which covers a detach in the middle of a drag. Removal relies on a
// Listener built from the same object and method matching the one added.
void ScrollController::listenPointer(bool on) {
    using rt::MouseEvent;
    if (on) {
        container_->addEventListener(MouseEvent::MOUSE_DOWN, rt::Listener(this, &ScrollController::onMouseDown), false, 0, true);
        return;
    }
    container_->removeEventListener(MouseEvent::MOUSE_DOWN, rt::Listener(this, &ScrollController::onMouseDown));
    container_->removeEventListener(MouseEvent::MOUSE_MOVE, rt::Listener(this, &ScrollController::onMouseMove));
    container_->removeEventListener(MouseEvent::MOUSE_OUT, rt::Listener(this, &ScrollController::onMouseOut));
    container_->removeEventListener(MouseEvent::MOUSE_UP, rt::Listener(this, &ScrollController::onMouseUp));
}

void ScrollController::listenFrames(bool on) {
    frameListening_ = on;
    if (on)
        container_->addEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &ScrollController::onEnterFrame), false, 0, true);
    else
        container_->removeEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &ScrollController::onEnterFrame));
}

// ---- Input ----------------------------------------------------------------------------------------

void ScrollController::onMouseDown(rt::MouseEvent& event) {
    if (!container_) return;
    _touchingScreen = true;
    _timeOfLastMouseDown = rt::getTimer();
    // Both positions start at the press point, so the first step sees no finger travel.
    _previousFingerPosition = _currentFingerPosition = rt::Point(event.stageX, event.stageY);
    using rt::MouseEvent;
    container_->addEventListener(MouseEvent::MOUSE_MOVE, rt::Listener(this, &ScrollController::onMouseMove), false, 0, true);
    container_->addEventListener(MouseEvent::MOUSE_OUT, rt::Listener(this, &ScrollController::onMouseOut), false, 0, true);
    container_->addEventListener(MouseEvent::MOUSE_UP, rt::Listener(this, &ScrollController::onMouseUp), false, 0, true);
    listenFrames(true);
}

void ScrollController::onMouseMove(rt::MouseEvent& event) {
    // Lets a move that arrives just before the release still count: frameStep takes the finger
    // branch for it although the finger is already up.
    _pendingTouch = true;
    _currentFingerPosition = rt::Point(event.stageX, event.stageY);
}

void ScrollController::onMouseOut(rt::MouseEvent& event) {
    if (!container_) return;
    // Leaving toward a point still within the container's bounds does not end the drag; going
    // beyond them is handled as a release.
    rt::Rectangle onStage = container_->getBounds(static_cast<const rt::DisplayObject*>(container_->stagePtr()));
    if (!onStage.contains(event.stageX, event.stageY)) onMouseUp(event);
}

void ScrollController::onMouseUp(rt::MouseEvent& event) {
    if (!container_) return;
    _touchingScreen = false;
    using rt::MouseEvent;
    container_->removeEventListener(MouseEvent::MOUSE_MOVE, rt::Listener(this, &ScrollController::onMouseMove));
    container_->removeEventListener(MouseEvent::MOUSE_OUT, rt::Listener(this, &ScrollController::onMouseOut));
    container_->removeEventListener(MouseEvent::MOUSE_UP, rt::Listener(this, &ScrollController::onMouseUp));
    // A press in the same instant as the last frame step is still a tap that no step has seen.
    if (_timeOfLastMouseDown >= _timeOfLastFrame) {
        // A release at the last recorded point is a tap and halts a running glide. Otherwise the
        // step is run now instead of waiting for the next frame.
        if (_currentFingerPosition.x == event.stageX && _currentFingerPosition.y == event.stageY)
            stopMovement();
        else
            frameStep();
    }
}

void ScrollController::onEnterFrame(rt::Event&) { frameStep(); }

// ---- Motion ---------------------------------------------------------------------------------------

double ScrollController::scrollPos(int axis) const {
    // Dereferences the optional rectangle, as viewExtent does, so callers must first make sure
    // that content_ is set and has a scrollRect.
    auto sr = content_->scrollRect();
    return axis == 0 ? sr->x : sr->y;
}
double ScrollController::viewExtent(int axis) const {
    auto sr = content_->scrollRect();
    return axis == 0 ? sr->width : sr->height;
}
double ScrollController::contentStart(int axis) const { return axis == 0 ? _contentRect.x : _contentRect.y; }
double ScrollController::contentExtent(int axis) const { return axis == 0 ? _contentRect.width : _contentRect.height; }

// Gives 0 at the first scroll position and 1 at the last, with values outside that range meaning
// overscroll. For content from 0 to 1000 and a view of 200, position 400 gives 400 / 800 = 0.5 and
// position -80 gives -0.1. When the content does not exceed the view there is nothing to divide
// by, so -1 and 2 stand for before and after the start.
double ScrollController::scrollingRelativePosition(int axis) const {
    double pos = scrollPos(axis);
    double start = contentStart(axis);
    double extent = contentExtent(axis);
    double view = viewExtent(axis);
    if (extent > view) return (pos - start) / (extent - view);
    if (pos == start) return 0;
    return pos < start ? -1 : 2;
}

bool ScrollController::scrollingWithinContentArea() const {
    for (int axis = 0; axis < 2; ++axis) {
        double r = scrollingRelativePosition(axis);
        if (r < 0 || r > 1) return false;
    }
    return true;
}

void ScrollController::frameStep() {
    if (!content_ || !content_->scrollRect()) return;
    double now = rt::getTimer();
    double dt = now - _timeOfLastFrame;
    // Speeds and the motion formula divide by dt, so two steps within one clock tick must not both
    // run.
    if (dt == 0) return;
    _timeOfLastFrame = now;
    if (_touchingScreen || _pendingTouch)
        manageFingerScrolling(dt);
    else
        manageFreeScrolling(dt);
    if (!content_) return;
    bool still = _speed.x == 0 && _speed.y == 0;
    // Zero speed alone is not enough: content resting past an edge still needs frames for the
    // spring to pull it back.
    if (!_touchingScreen && still && scrollingWithinContentArea()) {
        listenFrames(false);
        hideScrollBars();
        rt::traceText("停止");
    }
    // While the content moves its children receive no mouse input, so a drag does not act on them.
    container_->setMouseChildren(still);
}

void ScrollController::manageFingerScrolling(double dt) {
    rt::Point previous = content_->globalToLocal(_previousFingerPosition);
    rt::Point current = content_->globalToLocal(_currentFingerPosition);
    // Previous minus current, because the content follows the finger: moving it left from 300 to
    // 280 raises the scroll position by 20.
    rt::Point delta(previous.x - current.x, previous.y - current.y);
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled(axis)) at(delta, axis) = 0;
        double r = scrollingRelativePosition(axis);
        // Past an edge the finger's travel is scaled by the bouncing coefficient.
        if (r < 0 || r > 1) at(delta, axis) *= BOUNCING_FINGER_SLOW_DOWN_COEF;
    }
    moveContentFromDelta(delta, dt, SCROLLING_MAX_SPEED, SCROLLING_MAX_SPEED, false);
    // Consumes the travel, so the next step measures from here and a finger held still yields
    // zero.
    _previousFingerPosition = _currentFingerPosition;
    _pendingTouch = false;
}

// Continues the motion from the last two positions alone. Inside the range only friction acts;
// outside it a spring is added. Each axis is solved separately, then both are moved together.
void ScrollController::manageFreeScrolling(double dt) {
    rt::Point delta;
    bool stopAfter = false;
    for (int axis = 0; axis < 2; ++axis) {
        double p1 = at(_previousScrollPositions[0], axis);
        double p2 = at(_previousScrollPositions[1], axis);
        double start = contentStart(axis);
        double view = viewExtent(axis);
        double end = start + contentExtent(axis);
        double r = scrollingRelativePosition(axis);
        double f = FREE_SCROLLING_FRICTION_COEF, k = 0, rest = 0;
        if (r < 0 || r > 1) {
            f = BOUNCING_FRICTION_COEF;
            k = BOUNCING_SPRING_RATE;
            // The spring aims 10 units inside the edge, so the content crosses the edge at some
            // speed instead of creeping up to it; the two checks below catch the crossing.
            rest = r < 0 ? start + 10 : end - view - 10;
        }
        // Solves (p - 2*p1 + p2)/dt² + f*(p - p1)/dt + k*(p - rest) = 0 for the new position p.
        // Using p itself in the friction and spring terms keeps the step stable when dt is large.
        // Without friction or spring, p1 = 110 and p2 = 100 give 120; with f = 0.1 and dt = 10 the
        // result is 115, half the previous step.
        double p = (p1 * (f / dt + 2 / (dt * dt)) - p2 / (dt * dt) + k * rest) / (1 / (dt * dt) + f / dt + k);
        // Returning over the starting edge lands exactly on it and ends the motion: with start 0,
        // going from -4 to 2 becomes 0.
        if (p1 < start && p > start) {
            p = start;
            stopAfter = true;
        }
        // The same at the far edge: with end 1000 and view 200, going from 805 to 797 becomes 800.
        if (p1 + view > end && p + view < end) {
            p = end - view;
            stopAfter = true;
        }
        // Measured from the actual scroll position, which is what the delta gets added to.
        at(delta, axis) = p - scrollPos(axis);
    }
    moveContentFromDelta(delta, dt, SCROLLING_MAX_SPEED, SCROLLING_MAX_SPEED, stopAfter);
}

void ScrollController::moveContentFromDelta(rt::Point delta, double dt, double maxSpeedX, double maxSpeedY,
                                            bool stopAfter) {
    bool moved = false;
    for (int axis = 0; axis < 2; ++axis) {
        double& d = at(delta, axis);
        double landing = scrollPos(axis) + d;
        double start = contentStart(axis);
        double last = start + contentExtent(axis) - viewExtent(axis);
        // Tiny steps are dropped so that a glide can end, except one landing exactly on an edge;
        // without that exception the content could stop just short of it.
        if (std::abs(d) < SCROLLING_MIN_AMPLITUDE && landing != start && landing != last) d = 0;
        double cap = axis == 0 ? maxSpeedX : maxSpeedY;
        // Limits the speed but keeps the direction: with a cap of 4 and dt 10, a step of -60
        // becomes -40.
        if (std::abs(d) / dt > cap) d = sign(d) * cap * dt;
        if (d != 0) moved = true;
    }
    // Only motion under a finger brings the bars up; gliding does not restart their display.
    if (moved && _touchingScreen) showScrollBars();
    if (moved) {
        auto sr = content_->scrollRect();
        sr->x += delta.x;
        sr->y += delta.y;
        content_->setScrollRect(sr);
    }
    // The scroll rectangle must already be updated here, since both branches record the new
    // position.
    if (stopAfter) {
        stopMovement();
    } else {
        for (int axis = 0; axis < 2; ++axis) {
            double& s = at(_speed, axis);
            // Averages the new speed with the old one, so one frame without travel does not count
            // as standing still. From 2, still frames give 1, then 0.5, until the value drops
            // below the minimum and becomes exactly 0, which frameStep tests for.
            s = 0.5 * (at(delta, axis) / dt + s);
            if (std::abs(s) < SCROLLING_MIN_SPEED) s = 0;
        }
        // The older entry has to be filled first, before the newer one is overwritten.
        _previousScrollPositions[1] = _previousScrollPositions[0];
        _previousScrollPositions[0] = rt::Point(scrollPos(0), scrollPos(1));
    }
    updateScrollBars();
}

void ScrollController::stopMovement() {
    // Two equal positions carry no momentum, so free scrolling stays put as long as no spring
    // acts.
    if (content_ && content_->scrollRect()) _previousScrollPositions[0] = _previousScrollPositions[1] = rt::Point(scrollPos(0), scrollPos(1));
    _speed = rt::Point(0, 0);
}

// ---- Bars -----------------------------------------------------------------------------------------

void ScrollController::updateScrollBars() {
    // setContentRect can lead here before the bars exist. Once they do, the viewport is set too,
    // which the dereference further down depends on.
    if (!content_ || !content_->scrollRect() || !bars_[0]) return;
    for (auto& bar : bars_)
        if (bar->parentPtr() != container_.get()) container_->addChild(bar);
    // A bar is shown only if its axis may scroll, its display is switched on and the content is
    // longer than the view.
    bool show[2] = {horizontalScrollingEnabled && displayHorizontalScrollbar && contentExtent(0) > viewExtent(0),
                    verticalScrollingEnabled && displayVerticalScrollbar && contentExtent(1) > viewExtent(1)};
    bars_[0]->setVisible(show[0]);
    bars_[1]->setVisible(show[1]);
    if (!show[0] && !show[1]) return;
    const rt::Rectangle& vp = *_containerViewport;
    for (int axis = 0; axis < 2; ++axis) {
        if (!show[axis]) continue;
        double view = viewExtent(axis);
        double rel = scrollingRelativePosition(axis);
        double clamped = std::clamp(rel, 0.0, 1.0);
        // The bar's share of the view equals the view's share of the content: a view of 200 over
        // content of 1000 gives 200 * 200 / 1000 = 40, unless the minimum is larger.
        double length = std::max(SCROLLBAR_MIN_LENGTH_WHEN_FREE, view * view / contentExtent(axis));
        // Overscroll shortens the bar. At relative position -0.1 with a view of 200 the pull is
        // 20, so a length of 40 becomes 20, but never less than the bouncing minimum.
        double pull = rel < 0 ? view * std::abs(rel) : (rel > 1 ? view * (rel - 1) : 0);
        if (pull != 0) length = std::max(SCROLLBAR_MIN_LENGTH_WHEN_BOUNCING, length - pull);

        rt::Shape& bar = *bars_[axis];
        // Alpha belongs to the fade, so it is saved and put back around taking over the content's
        // transform. The position from that transform is replaced below.
        double alpha = bar.alpha();
        bar.setTransform(content_->transform());
        bar.setAlpha(alpha);
        // A glide keeps the length: redrawing the same shape would allocate its path every frame.
        if (length != drawnLength_[axis]) {
            drawnLength_[axis] = length;
            auto& g = bar.graphics();
            g.clear();
            g.beginFill(SCROLLBAR_COLOR, SCROLLBAR_ALPHA);
            if (axis == 1)
                g.drawRoundRect(0, 0, SCROLLBAR_THICKNESS, length, SCROLLBAR_CORNER_RADIUS, SCROLLBAR_CORNER_RADIUS);
            else
                g.drawRoundRect(0, 0, length, SCROLLBAR_THICKNESS, SCROLLBAR_CORNER_RADIUS, SCROLLBAR_CORNER_RADIUS);
            g.endFill();
        }
        if (axis == 1) {
            bar.setX(vp.right() - bar.width() - SCROLLBAR_SIDE_MARGIN);
            // The bar travels over the part of the viewport it does not cover: height 300, drawn
            // length 40 and position 0.5 put it 130 below the top. Clamping keeps it at the end of
            // that path during overscroll.
            bar.setY(vp.y + (vp.height - length * bar.scaleY()) * clamped);
        } else {
            bar.setX(vp.x + (vp.width - length * bar.scaleX()) * clamped);
            bar.setY(vp.bottom() - bar.height() - SCROLLBAR_SIDE_MARGIN);
        }
    }
}

void ScrollController::showScrollBars() {
    if (fadeTimer_) fadeTimer_->reset();
    // A fade still running would lower the alpha again on the following frames, so it must end
    // before the bars are made opaque.
    stopFade();
    for (auto& bar : bars_)
        if (bar) bar->setAlpha(1);
}

// Starts the delay before the fade. Calling it again restarts the full delay, because the timer is
// reset first.
void ScrollController::hideScrollBars() {
    if (!fadeTimer_) {
        fadeTimer_ = std::make_shared<rt::Timer>(SCROLLBAR_FADEOUT_DELAY, 1);
    }
    fadeTimer_->addEventListener(rt::TimerEvent::TIMER, rt::Listener(this, &ScrollController::onFadeTimer));
    fadeTimer_->reset();
    fadeTimer_->start();
}

void ScrollController::onFadeTimer(rt::TimerEvent&) {
    // The bars are gone after a detach, and there is nothing left to fade.
    if (!bars_[0]) return;
    fading_ = true;
    for (auto& bar : bars_)
        bar->addEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &ScrollController::fadeOutScrollBar));
}

// Runs per bar and per frame, and each bar drops its own listener when it reaches zero. From full
// opacity that takes five steps of 0.2.
void ScrollController::fadeOutScrollBar(rt::Event& event) {
    auto* bar = dynamic_cast<rt::Shape*>(event.currentTargetPtr());
    if (!bar) return;
    double alpha = std::max(0.0, bar->alpha() - 0.2);
    // Repeated subtraction of 0.2 leaves a tiny remainder instead of 0, and the test that ends the
    // fade compares with exactly 0.
    if (alpha < 1e-9) alpha = 0;
    bar->setAlpha(alpha);
    if (alpha == 0) bar->removeEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &ScrollController::fadeOutScrollBar));
}

void ScrollController::stopFade() {
    if (fadeTimer_) fadeTimer_->stop();
    // The flag is set when the bars get their frame listeners and stays set after the fade has run
    // out; if it is clear, there are none to remove.
    if (!fading_) return;
    fading_ = false;
    for (auto& bar : bars_)
        if (bar) bar->removeEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &ScrollController::fadeOutScrollBar));
}

} // namespace scroller
