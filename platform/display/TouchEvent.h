/*
 * Defines the event object for one touch point, adding its position, contact size, pressure and
 * modifier keys to the type and flags kept by Event.
 */
#pragma once
// Touch-point events. Every touch point raises them; the primary one also raises MouseEvents.
#include <memory>

#include "core/Event.h"

namespace rt {

// A declaration is enough for the shared_ptr member below and avoids including the full class.
class InteractiveObject;

class TouchEvent : public Event {
public:
    static constexpr const char* TOUCH_BEGIN = "touchBegin";
    static constexpr const char* TOUCH_END = "touchEnd";
    static constexpr const char* TOUCH_MOVE = "touchMove";
    static constexpr const char* TOUCH_OUT = "touchOut";
    static constexpr const char* TOUCH_OVER = "touchOver";
    static constexpr const char* TOUCH_ROLL_OUT = "touchRollOut";
    static constexpr const char* TOUCH_ROLL_OVER = "touchRollOver";
    static constexpr const char* TOUCH_TAP = "touchTap";

    // Stage position, size, pressure, related object and modifier keys are not parameters; they
    // keep their defaults until the sender assigns them.
    explicit TouchEvent(std::string type, bool bubbles = true, bool cancelable = false, int touchPointID = 0,
                        bool isPrimaryTouchPoint = false, double localX = 0, double localY = 0)
        : Event(std::move(type), bubbles, cancelable), touchPointID(touchPointID),
          isPrimaryTouchPoint(isPrimaryTouchPoint), localX(localX), localY(localY) {}

    int touchPointID = 0;
    bool isPrimaryTouchPoint = false;
    double localX = 0, localY = 0;
    double stageX = 0, stageY = 0;
    double sizeX = 1, sizeY = 1, pressure = 1;
    std::shared_ptr<InteractiveObject> relatedObject;
    bool ctrlKey = false, altKey = false, shiftKey = false;

    // Copies the fields as they are now; the copy shares ownership of relatedObject.
    std::shared_ptr<Event> clone() const override { return std::make_shared<TouchEvent>(*this); }
    std::string toString() const override;
};

} // namespace rt
