#pragma once
// Pointer events of the classic display list. The stage raises them for the mouse and for the
// primary touch point. localX/localY are in the target's coordinates (not the current target's).
#include <memory>

#include "core/Event.h"

namespace rt {

class InteractiveObject;

class MouseEvent : public Event {
public:
    static constexpr const char* CLICK = "click";
    static constexpr const char* DOUBLE_CLICK = "doubleClick";
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_WHEEL = "mouseWheel";
    static constexpr const char* ROLL_OUT = "rollOut";
    static constexpr const char* ROLL_OVER = "rollOver";
    // Sent to the object that took the press when the release happens over another object.
    static constexpr const char* RELEASE_OUTSIDE = "releaseOutside";

    // Bubbling as the runtime has it: everything but ROLL_OVER / ROLL_OUT.
    explicit MouseEvent(std::string type, bool bubbles = true, bool cancelable = false, double localX = 0,
                        double localY = 0, std::shared_ptr<InteractiveObject> relatedObject = nullptr,
                        bool ctrlKey = false, bool altKey = false, bool shiftKey = false, bool buttonDown = false,
                        int delta = 0)
        : Event(std::move(type), bubbles, cancelable), localX(localX), localY(localY),
          relatedObject(std::move(relatedObject)), ctrlKey(ctrlKey), altKey(altKey), shiftKey(shiftKey),
          buttonDown(buttonDown), delta(delta) {}

    double localX = 0, localY = 0;
    double stageX = 0, stageY = 0;
    std::shared_ptr<InteractiveObject> relatedObject;
    bool ctrlKey = false, altKey = false, shiftKey = false;
    bool buttonDown = false;
    int delta = 0; // wheel lines, positive away from the user

    void updateAfterEvent() {}
    std::shared_ptr<Event> clone() const override { return std::make_shared<MouseEvent>(*this); }
    std::string toString() const override;
};

} // namespace rt
