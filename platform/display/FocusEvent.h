/*
 * Carries a focus change as an event, together with a second object involved and the key state
 * given by the sender.
 */
#pragma once
// Focus changes; FOCUS_IN goes to the object that gains the focus, FOCUS_OUT to the one losing it.
#include <memory>

#include "core/Event.h"

namespace rt {

class InteractiveObject;

class FocusEvent : public Event {
public:
    static constexpr const char* FOCUS_IN = "focusIn";
    static constexpr const char* FOCUS_OUT = "focusOut";
    static constexpr const char* KEY_FOCUS_CHANGE = "keyFocusChange";
    static constexpr const char* MOUSE_FOCUS_CHANGE = "mouseFocusChange";

    explicit FocusEvent(std::string type, bool bubbles = true, bool cancelable = false,
                        std::shared_ptr<InteractiveObject> relatedObject = nullptr, bool shiftKey = false,
                        unsigned keyCode = 0)
        : Event(std::move(type), bubbles, cancelable), relatedObject(std::move(relatedObject)), shiftKey(shiftKey),
          keyCode(keyCode) {}

    // A strong reference: the object lives at least as long as the event, and a clone shares it
    // instead of copying it. It may be null, which is the default.
    std::shared_ptr<InteractiveObject> relatedObject;
    bool shiftKey = false;
    unsigned keyCode = 0;

    std::shared_ptr<Event> clone() const override { return std::make_shared<FocusEvent>(*this); }
};

} // namespace rt
