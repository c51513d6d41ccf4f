#pragma once
// What the module's data managers send: the load item the event is about, and a progress.
#include <memory>
#include <string>

#include "core/Event.h"

namespace common {

class TempleteEvent : public rt::Event {
public:
    explicit TempleteEvent(std::string type, bool bubbles = false, bool cancelable = false)
        : rt::Event(std::move(type), bubbles, cancelable) {}

    // The load progress, on a progress event.
    int sign = -1;
    // The load item's name; empty when a data answer was refused.
    std::string completetype;

    std::shared_ptr<rt::Event> clone() const override { return std::make_shared<TempleteEvent>(*this); }
};

} // namespace common
