#pragma once
// Touches of the GPU-style layer. One Touch object follows one finger (or the mouse) from its
// first report to its end; its target is the object hit when it began and stays so while the
// finger moves off it. A TouchEvent (type TOUCH, bubbling) carries every current touch and is
// sent to the targets of the touches that changed, each object receiving it once.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Event.h"
#include "gpu/DisplayObject.h"

namespace rt::gpu {

enum class TouchPhase { Hover, Began, Moved, Stationary, Ended };
// "hover", "began", "moved", "stationary", "ended".
const char* touchPhaseName(TouchPhase phase);

class Touch {
public:
    Touch(int id, double globalX, double globalY, TouchPhase phase);

    int id() const { return id_; }
    TouchPhase phase() const { return phase_; }
    double globalX() const { return x_; }
    double globalY() const { return y_; }
    double previousGlobalX() const { return px_; }
    double previousGlobalY() const { return py_; }
    int tapCount() const { return tapCount_; }
    // Seconds on the stage's touch clock.
    double timestamp() const { return timestamp_; }
    double pressure() const { return pressure_; }
    // The object hit when the touch began (hovering touches: the object under them now).
    DisplayObjectPtr target() const { return target_.lock(); }

    // Position in the space of `space` (null: the stage).
    Point getLocation(const DisplayObject* space) const;
    Point getPreviousLocation(const DisplayObject* space) const;
    // Movement since the previous report, in the space of `space`.
    Point getMovement(const DisplayObject* space) const;
    // The target or one of its ancestors (as they were when the target was set) is `object`.
    bool isTouching(const DisplayObject* object) const;

    std::shared_ptr<Touch> clone() const;

    // Set by the stage's touch processing.
    void setPosition(double x, double y);
    void setPhase(TouchPhase phase) { phase_ = phase; }
    void setTapCount(int n) { tapCount_ = n; }
    void setTimestamp(double t) { timestamp_ = t; }
    void setPressure(double p) { pressure_ = p; }
    void setTarget(const DisplayObjectPtr& target);
    const std::vector<std::weak_ptr<DisplayObject>>& bubbleChain() const { return chain_; }

private:
    int id_;
    double x_, y_, px_, py_;
    TouchPhase phase_;
    int tapCount_ = 0;
    double timestamp_ = 0;
    double pressure_ = 1;
    std::weak_ptr<DisplayObject> target_;
    std::vector<std::weak_ptr<DisplayObject>> chain_; // target first
};

using TouchPtr = std::shared_ptr<Touch>;

class TouchEvent : public Event {
public:
    static constexpr const char* TOUCH = "touch";

    TouchEvent(std::string type, std::vector<TouchPtr> touches, bool shiftKey = false, bool ctrlKey = false,
               bool bubbles = true);

    const std::vector<TouchPtr>& touches() const { return touches_; }
    bool shiftKey() const { return shift_; }
    bool ctrlKey() const { return ctrl_; }
    double timestamp() const { return timestamp_; }

    // Touches over `target` (its own or a descendant's), optionally in one phase.
    std::vector<TouchPtr> getTouches(const DisplayObject* target, std::optional<TouchPhase> phase = std::nullopt) const;
    std::vector<TouchPtr> getTouches(const DisplayObjectPtr& target,
                                     std::optional<TouchPhase> phase = std::nullopt) const {
        return getTouches(target.get(), phase);
    }
    // The first such touch (with id >= 0: that touch only), or null.
    TouchPtr getTouch(const DisplayObject* target, std::optional<TouchPhase> phase = std::nullopt, int id = -1) const;
    TouchPtr getTouch(const DisplayObjectPtr& target, std::optional<TouchPhase> phase = std::nullopt,
                      int id = -1) const {
        return getTouch(target.get(), phase, id);
    }
    // Some touch of the event is over `target`.
    bool interactsWith(const DisplayObject* target) const;

    std::shared_ptr<Event> clone() const override { return std::make_shared<TouchEvent>(*this); }

    // Sends the event along a bubble chain (target first), skipping objects that already
    // received it from another touch.
    void dispatchAlong(const std::vector<std::weak_ptr<DisplayObject>>& chain);

private:
    std::vector<TouchPtr> touches_;
    bool shift_, ctrl_;
    double timestamp_ = 0;
    std::vector<const DisplayObject*> visited_;
};

} // namespace rt::gpu
