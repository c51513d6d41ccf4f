/*
 * Scrolls a content sprite behind a clipped viewport along one axis. A touch begins on the
 * container and is then followed on the stage, where it is judged a scroll, a cross gesture or
 * nothing. A released scroll may turn into a frame-driven throw, and an end that was passed is
 * corrected by a bounce tween. Drag, throw and tween all move content_, so the methods stop one
 * before starting the next. moving_ spans the whole chain, and rest() closes it with a single
 * TWEEN_COMPLETE.
 */
#include "com/util/DraggableContainer.h"

#include <algorithm>
#include <cmath>

#include "com/event/MyEvent.h"
#include "display/Stage.h"
#include "time/Clock.h"

namespace com::util {

RT_DEFINE_CLASS(DraggableContainer, "com.util::DraggableContainer", rt::Sprite)

namespace {
// How far a throw may carry the content past an end before it bounces.
constexpr double kThrowOvershoot = 60;
constexpr double kMinBarLength = 20;

double nowMs() { return rt::clock().elapsedMs(); }
} // namespace

DraggableContainer::DraggableContainer(Axis axis, double scrollBarWidth, std::uint32_t bgColor, double bgAlpha,
                                       bool bounce, double offsetStart, double offsetEnd, std::uint32_t barColor,
                                       double barAlpha)
    : axis_(axis), barWidth_(scrollBarWidth), bgColor_(bgColor), bgAlpha_(bgAlpha), bounce_(bounce),
      offsetStart_(offsetStart), offsetEnd_(offsetEnd), barColor_(barColor), barAlpha_(barAlpha),
      content_(std::make_shared<rt::Sprite>()) {
    // addChild() is redirected to content_, so the container's own two parts go in through
    // addChildInternal(), the bar above the content.
    addChildInternal(content_, 0);
    if (barWidth_ > 0) {
        bar_ = std::make_shared<rt::Shape>();
        bar_->setVisible(false);
        addChildInternal(bar_, 1);
    }
    setPosition(offsetStart_);
    redrawViewport();
    addEventListener(rt::TouchEvent::TOUCH_BEGIN, rt::Listener(this, &DraggableContainer::onTouchBegin));
    addEventListener(rt::Event::REMOVED_FROM_STAGE, rt::Listener(this, &DraggableContainer::onRemovedFromStage));
}

DraggableContainer::~DraggableContainer() {
    listenStage(false);
    killTween();
}

// ---- viewport and content ---------------------------------------------------------------------

void DraggableContainer::setWidth(double v) {
    viewW_ = std::max(0.0, v);
    redrawViewport();
}

void DraggableContainer::setHeight(double v) {
    viewH_ = std::max(0.0, v);
    redrawViewport();
}

void DraggableContainer::redrawViewport() {
    graphics().clear();
    graphics().beginFill(bgColor_, bgAlpha_);
    graphics().drawRect(0, 0, viewW_, viewH_);
    graphics().endFill();
    setScrollRect(rt::Rectangle(0, 0, viewW_, viewH_));
    updateBar();
}

std::shared_ptr<rt::DisplayObject> DraggableContainer::addChild(const std::shared_ptr<rt::DisplayObject>& child) {
    return content_->addChild(child);
}

std::shared_ptr<rt::DisplayObject> DraggableContainer::addChildAt(const std::shared_ptr<rt::DisplayObject>& child,
                                                                  int index) {
    return content_->addChildAt(child, index);
}

std::shared_ptr<rt::DisplayObject> DraggableContainer::removeChild(const std::shared_ptr<rt::DisplayObject>& child) {
    return content_->removeChild(child);
}

std::shared_ptr<rt::DisplayObject> DraggableContainer::removeChildAt(int index) { return content_->removeChildAt(index); }

void DraggableContainer::removeChildren(int beginIndex, int endIndex) { content_->removeChildren(beginIndex, endIndex); }

void DraggableContainer::refreshView(bool toStart) {
    // The far edge counts, not the size: one child at y 100 with height 50 gives a vertical extent
    // of 150. Measuring in content_'s own space keeps the scroll position out of it, and empty
    // content gives 0.
    const rt::Rectangle r = content_->getBounds(content_.get());
    extent_ = std::max(0.0, r.width <= 0 && r.height <= 0 ? 0.0 : along(r.right(), r.bottom()));
    if (toStart) {
        jumpTo(rangeStart());
    } else if (gesture_ != Gesture::Scroll && !throwing() && !tween_) {
        // A running drag, throw or tween is not disturbed; only content at rest is pulled back
        // into a range that may have shrunk.
        setPosition(clampToRange(position()));
    }
    updateBar();
}

// ---- positions --------------------------------------------------------------------------------

double DraggableContainer::position() const { return -along(content_->x(), content_->y()); }

void DraggableContainer::setPosition(double p) {
    if (axis_ == Axis::Vertical) content_->setY(-p);
    else content_->setX(-p);
    if (bar_) updateBar();
}

double DraggableContainer::clampToRange(double p) const {
    // Content that fits has one resting place. The test also comes first because std::clamp needs
    // a lower bound that is not above the upper one.
    if (fits()) return rangeStart();
    return std::clamp(p, rangeStart(), rangeEnd());
}

void DraggableContainer::updateBar() {
    if (!bar_) return;
    const double view = viewportLength(), range = rangeEnd() - rangeStart();
    bar_->setVisible(!fits() && view > 0);
    if (!bar_->visible()) return;
    // With a view of 400 and a range of 1200 the bar is 400 * 400 / 1600 = 100 long, and at half
    // the range it starts at 0.5 * 300 = 150. Long lists stop shrinking it at kMinBarLength, and t
    // is clamped so that an overshoot cannot push it out of the view.
    const double length = std::max(kMinBarLength, view * view / (range + view));
    const double t = std::clamp((position() - rangeStart()) / range, 0.0, 1.0);
    auto& g = bar_->graphics();
    g.clear();
    g.beginFill(barColor_, barAlpha_);
    if (axis_ == Axis::Vertical) g.drawRect(viewW_ - barWidth_, t * (view - length), barWidth_, length);
    else g.drawRect(t * (view - length), viewH_ - barWidth_, length, barWidth_);
    g.endFill();
}

void DraggableContainer::jumpTo(double target) {
    stopThrow();
    killTween();
    // A finger still down loses its hold on the content until it touches anew, or its next move
    // would undo the jump.
    if (gesture_ == Gesture::Scroll) gesture_ = Gesture::Ignored;
    setPosition(clampToRange(target));
    rest();
}

void DraggableContainer::animateTo(double target) {
    // No rest() here: moving_ stays set through the tween, so listeners get one TWEEN_COMPLETE for
    // the interrupted movement and this one together.
    stopThrow();
    if (gesture_ == Gesture::Scroll) gesture_ = Gesture::Ignored;
    tweenTo(clampToRange(target), TWEEN_SECONDS);
}

void DraggableContainer::bounceTo(double target) { tweenTo(target, BOUNCE_SECONDS); }

void DraggableContainer::tweenTo(double target, double seconds) {
    killTween();
    moving_ = true;
    const char* prop = axis_ == Axis::Vertical ? "y" : "x";
    rt::tween::Options o;
    o.ease = rt::tween::Quad::easeOut;
    o.owner = rt::tween::Life(*this);
    // The tween writes x or y of content_ directly, past setPosition(), so the bar has to be
    // updated here; for the same reason the target is negated below.
    o.onUpdate = [this] { updateBar(); };
    o.onComplete = [this] {
        // Cleared before rest(), since a TWEEN_COMPLETE listener may start a new tween, which a
        // later reset would drop.
        tween_.reset();
        rest();
    };
    tween_ = rt::tween::Tween::to(content_, seconds, {{prop, -target}}, o);
}

void DraggableContainer::stopScrolling() {
    stopThrow();
    killTween();
    if (gesture_ == Gesture::Scroll) gesture_ = Gesture::Ignored;
    settle();
}

void DraggableContainer::settle() {
    const double p = position(), inside = clampToRange(p);
    if (p != inside) bounceTo(inside);
    else rest();
}

void DraggableContainer::rest() {
    if (!moving_) return;
    // Cleared before the event goes out, so a listener that calls back into jumpTo() or
    // stopScrolling() does not cause a second one.
    moving_ = false;
    rt::Event done(TWEEN_COMPLETE);
    dispatchEvent(done);
}

void DraggableContainer::killTween() {
    if (!tween_) return;
    auto t = std::move(tween_);
    t->kill();
}

// ---- touches ----------------------------------------------------------------------------------

void DraggableContainer::listenStage(bool on) {
    // The stage is remembered because stage() may no longer give it once the container is off
    // display. Dropping the old listeners first also keeps repeated calls from leaving some behind
    // on another stage.
    if (auto old = listenedStage_.lock()) {
        old->removeEventListener(rt::TouchEvent::TOUCH_MOVE, rt::Listener(this, &DraggableContainer::onStageMove));
        old->removeEventListener(rt::TouchEvent::TOUCH_END, rt::Listener(this, &DraggableContainer::onStageEnd));
    }
    listenedStage_.reset();
    if (!on) return;
    auto s = stage();
    if (!s) return;
    s->addEventListener(rt::TouchEvent::TOUCH_MOVE, rt::Listener(this, &DraggableContainer::onStageMove));
    s->addEventListener(rt::TouchEvent::TOUCH_END, rt::Listener(this, &DraggableContainer::onStageEnd));
    listenedStage_ = s;
}

void DraggableContainer::onTouchBegin(rt::TouchEvent& e) {
    if (touchId_ != -1) return; // one finger drives the scroll
    // Touching stops the content but leaves moving_ set; onStageEnd() finishes that movement if no
    // drag follows.
    stopThrow();
    killTween();
    touchId_ = e.touchPointID;
    gesture_ = Gesture::Undecided;
    const rt::Point p = globalToLocal(rt::Point(e.stageX, e.stageY));
    startX_ = p.x;
    startY_ = p.y;
    startMs_ = nowMs();
    samples_.clear();
    listenStage(true);
}

void DraggableContainer::onStageMove(rt::TouchEvent& e) {
    if (e.touchPointID != touchId_) return;
    const rt::Point p = globalToLocal(rt::Point(e.stageX, e.stageY));
    const double dx = p.x - startX_, dy = p.y - startY_;
    if (gesture_ == Gesture::Undecided) {
        if (std::hypot(dx, dy) < GESTURE_PX) return;
        // In a vertical container a move of dx 3, dy 12 gives a = 12 and c = 3, a scroll; a tie
        // counts as a scroll too.
        const double a = std::abs(along(dx, dy)), c = std::abs(along(dy, dx));
        if (a < c) {
            gesture_ = Gesture::Cross;
            crossGesture(dx, dy);
            return;
        }
        if (fits()) {
            gesture_ = Gesture::Ignored;
            return;
        }
        gesture_ = Gesture::Scroll;
        dragFrom_ = position();
        moving_ = true;
        samples_.push_back({startMs_, along(startX_, startY_)});
        rt::Event started(START_SCROLL);
        dispatchEvent(started);
        if (gesture_ != Gesture::Scroll) return; // a listener stopped it
    }
    if (gesture_ != Gesture::Scroll) return;
    const double finger = along(p.x, p.y), origin = along(startX_, startY_);
    // Measured from the touch-down, not step by step, so errors do not add up: with dragFrom_ at
    // 100, a finger going from 500 to 420 gives 180.
    double target = dragFrom_ - (finger - origin);
    if (!bounce_) target = clampToRange(target);
    setPosition(target);
    const double now = nowMs();
    samples_.push_back({now, finger});
    // A vector dropped from the front keeps its capacity: a drag frame allocates nothing.
    std::size_t old = 0;
    while (samples_.size() - old > 2 && samples_[old].time < now - VELOCITY_WINDOW_MS) ++old;
    samples_.erase(samples_.begin(), samples_.begin() + std::ptrdiff_t(old));
}

void DraggableContainer::onStageEnd(rt::TouchEvent& e) {
    if (e.touchPointID != touchId_) return;
    listenStage(false);
    touchId_ = -1;
    const Gesture g = gesture_;
    // Reset before release(), whose REFRESH_LOADING listeners may call refreshView() and would be
    // denied the clamp while a scroll counted as running.
    gesture_ = Gesture::None;
    if (g == Gesture::Scroll) {
        const rt::Point p = globalToLocal(rt::Point(e.stageX, e.stageY));
        release(along(p.x, p.y));
    } else if (moving_) {
        // A touch that stopped a movement without dragging: finish it from where it is.
        settle();
    }
}

void DraggableContainer::onRemovedFromStage(rt::Event&) {
    // The finger's release will not reach us: end the gesture here, so that a movement that was
    // reported as started is also reported as ended.
    listenStage(false);
    touchId_ = -1;
    gesture_ = Gesture::None;
    stopScrolling();
}

void DraggableContainer::release(double finger) {
    const double now = nowMs();
    samples_.push_back({now, finger});
    // Asks for more rows once the finger lets go far enough past the end. With bounce_ off the
    // drag is clamped and does not get there.
    if (!fits() && position() - rangeEnd() > REFRESH_PULL_PX) {
        // The screen may refresh or replace the content from its handler; keep this alive meanwhile.
        auto self = sharedAs<DraggableContainer>();
        com::event::MyEvent more(com::event::MyEvent::REFRESH_LOADING, 1);
        dispatchEvent(more);
    }
    // Read afresh, since the handler may have added rows and so moved the end: what was an
    // overshoot can now lie inside the range.
    if (position() != clampToRange(position())) {
        settle();
        return;
    }
    const double speed = releaseSpeed(now);
    if (std::abs(speed) >= THROW_STOP_SPEED) startThrow(speed);
    else rest();
}

double DraggableContainer::releaseSpeed(double now) const {
    // Only what the finger did over the last moments counts; a finger held still throws nothing.
    const Sample* first = nullptr;
    for (const Sample& s : samples_)
        if (s.time >= now - VELOCITY_WINDOW_MS) {
            first = &s;
            break;
        }
    const Sample& last = samples_.back();
    if (!first || first == &last || first->finger == last.finger) return 0;
    // Moves and release within one frame: count them over one frame, not over no time at all.
    const double frameMs = 1000.0 / 60;
    const double dt = std::max(last.time - first->time, frameMs);
    // The sign flips because the position grows as the finger moves towards zero: from 500 to 440
    // in 50 ms gives 1200 per second, towards the end of the list.
    return -(last.finger - first->finger) / dt * 1000;
}

void DraggableContainer::startThrow(double speed) {
    throwing_ = true;
    throwSpeed_ = speed;
    lastFrameMs_ = nowMs();
    moving_ = true;
    addEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &DraggableContainer::onThrowFrame));
}

void DraggableContainer::stopThrow() {
    if (!throwing_) return;
    throwing_ = false;
    throwSpeed_ = 0;
    removeEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &DraggableContainer::onThrowFrame));
}

void DraggableContainer::onThrowFrame(rt::Event&) {
    const double now = nowMs(), dt = now - lastFrameMs_;
    if (dt <= 0) return;
    lastFrameMs_ = now;
    // Exponential decay: the distance is the integral of the speed over the frame.
    const double decay = std::exp(-dt / THROW_DECAY_MS);
    double p = position() + throwSpeed_ * THROW_DECAY_MS * (1 - decay) / 1000;
    throwSpeed_ *= decay;
    const double inside = clampToRange(p);
    if (p != inside) {
        const double limit = bounce_ ? kThrowOvershoot : 0;
        // With an end at 900 and p at 1000, bounce_ allows 960 and settle() tweens back to 900;
        // without it p becomes 900 and settle() only reports the rest.
        p = std::clamp(p, inside - limit, inside + limit);
        setPosition(p);
        stopThrow();
        settle();
        return;
    }
    setPosition(p);
    if (std::abs(throwSpeed_) < THROW_STOP_SPEED) {
        stopThrow();
        rest();
    }
}

} // namespace com::util
