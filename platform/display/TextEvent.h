#pragma once
// Text typed into the focus (TEXT_INPUT, cancelable: preventDefault keeps a field from taking it) and
// links clicked in a text field (LINK).
#include "core/Event.h"

namespace rt {

class TextEvent : public Event {
public:
    static constexpr const char* TEXT_INPUT = "textInput";
    static constexpr const char* LINK = "link";

    explicit TextEvent(std::string type, bool bubbles = false, bool cancelable = false, std::string text = "")
        : Event(std::move(type), bubbles, cancelable), text(std::move(text)) {}

    std::string text; // UTF-8

    std::shared_ptr<Event> clone() const override { return std::make_shared<TextEvent>(*this); }
};

} // namespace rt
