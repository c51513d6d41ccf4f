#pragma once
// Key events, sent to the stage's focus (or to the stage when nothing has the focus); they bubble.
#include "core/Event.h"

namespace rt {

class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    explicit KeyboardEvent(std::string type, bool bubbles = true, bool cancelable = false, unsigned charCode = 0,
                           unsigned keyCode = 0, unsigned keyLocation = 0, bool ctrlKey = false, bool altKey = false,
                           bool shiftKey = false)
        : Event(std::move(type), bubbles, cancelable), charCode(charCode), keyCode(keyCode),
          keyLocation(keyLocation), ctrlKey(ctrlKey), altKey(altKey), shiftKey(shiftKey) {}

    unsigned charCode = 0; // UTF-16 unit of the character the key types, 0 for none
    unsigned keyCode = 0;  // a Keyboard constant
    unsigned keyLocation = 0;
    bool ctrlKey = false, altKey = false, shiftKey = false;

    std::shared_ptr<Event> clone() const override { return std::make_shared<KeyboardEvent>(*this); }
    std::string toString() const override;
};

} // namespace rt
