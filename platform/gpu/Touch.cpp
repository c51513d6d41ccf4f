/*
 * Tracks where each touch is and was and which objects it counts as touching, and sends touch
 * events to those objects. setTarget records the path from target to root as weak references.
 * isTouching searches that path, the TouchEvent queries filter through isTouching, and
 * dispatchAlong walks such a path to call the listeners.
 */
#include "gpu/Touch.h"

#include <algorithm>

#include "gpu/DisplayObjectContainer.h"

namespace rt::gpu {

const char* touchPhaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Hover: return "hover";
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Stationary: return "stationary";
    case TouchPhase::Ended: return "ended";
    }
    return "hover";
}

Touch::Touch(int id, double x, double y, TouchPhase phase) : id_(id), x_(x), y_(y), px_(x), py_(y), phase_(phase) {}

Point Touch::getLocation(const DisplayObject* space) const {
    return space ? space->globalToLocal({x_, y_}) : Point{x_, y_};
}

Point Touch::getPreviousLocation(const DisplayObject* space) const {
    return space ? space->globalToLocal({px_, py_}) : Point{px_, py_};
}

// Both points are converted before subtracting, so the offset of the space cancels out and its
// scale and rotation remain: 10 global units inside an object scaled by 2 give 5.
Point Touch::getMovement(const DisplayObject* space) const {
    Point a = getLocation(space), b = getPreviousLocation(space);
    return {a.x - b.x, a.y - b.y};
}

bool Touch::isTouching(const DisplayObject* object) const {
    // An expired chain entry locks to null, so without this check a null object would match it.
    if (!object) return false;
    for (auto& w : chain_)
        if (auto o = w.lock(); o.get() == object) return true;
    return false;
}

std::shared_ptr<Touch> Touch::clone() const { return std::make_shared<Touch>(*this); }

// The old position must be saved before it is overwritten, because getMovement is the difference
// between the two.
void Touch::setPosition(double x, double y) {
    px_ = x_;
    py_ = y_;
    x_ = x;
    y_ = y;
}

// The chain is a snapshot: moving the target to another parent later does not change it. A null
// target leaves it empty, so the touch is then over no object.
void Touch::setTarget(const DisplayObjectPtr& target) {
    target_ = target;
    chain_.clear();
    for (DisplayObject* p = target.get(); p; p = p->parentPtr()) chain_.push_back(p->sharedAs<DisplayObject>());
}

TouchEvent::TouchEvent(std::string type, std::vector<TouchPtr> touches, bool shiftKey, bool ctrlKey, bool bubbles)
    : Event(std::move(type), bubbles), touches_(std::move(touches)), shift_(shiftKey), ctrl_(ctrlKey) {
    for (auto& t : touches_) timestamp_ = std::max(timestamp_, t->timestamp());
}

std::vector<TouchPtr> TouchEvent::getTouches(const DisplayObject* target, std::optional<TouchPhase> phase) const {
    std::vector<TouchPtr> out;
    for (auto& t : touches_)
        if ((!phase || t->phase() == *phase) && t->isTouching(target)) out.push_back(t);
    return out;
}

TouchPtr TouchEvent::getTouch(const DisplayObject* target, std::optional<TouchPhase> phase, int id) const {
    for (auto& t : touches_)
        if ((!phase || t->phase() == *phase) && (id < 0 || t->id() == id) && t->isTouching(target)) return t;
    return nullptr;
}

bool TouchEvent::interactsWith(const DisplayObject* target) const {
    for (auto& t : touches_)
        if (t->isTouching(target)) return true;
    return false;
}

// visited_ lasts as long as the event. With chains A, P, S and B, P, S, the first call reaches A,
// P and S and the second only B.
void TouchEvent::dispatchAlong(const std::vector<std::weak_ptr<DisplayObject>>& chain) {
    std::vector<std::shared_ptr<DisplayObject>> alive;
    for (auto& w : chain)
        if (auto o = w.lock()) alive.push_back(o);
    if (alive.empty()) return;
    const size_t n = bubbles() ? alive.size() : 1;
    // Strong references in alive keep the objects in existence while listeners run. If the target
    // itself is gone, its nearest surviving ancestor takes its place.
    beginDispatch(alive[0].get());
    for (size_t i = 0; i < n; ++i) {
        DisplayObject* o = alive[i].get();
        if (std::find(visited_.begin(), visited_.end(), o) != visited_.end()) continue;
        visited_.push_back(o);
        setCurrent(o, i == 0 ? Event::AT_TARGET : Event::BUBBLING_PHASE);
        o->invokeListeners(*this, false);
        if (propagationStopped()) break;
    }
    endDispatch();
}

} // namespace rt::gpu
