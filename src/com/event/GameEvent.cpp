/*
 * Builds the ticker's events with both base flags off, and copies or prints them together with
 * their payload.
 */
#include "com/event/GameEvent.h"

namespace com::event {

GameEvent::GameEvent(std::string type, rt::Value data)
    : rt::Event(std::move(type), false, false), data(std::move(data)) {}

std::shared_ptr<rt::Event> GameEvent::clone() const { return std::make_shared<GameEvent>(*this); }

std::string GameEvent::toString() const {
    return "[GameEvent type=\"" + type() + "\" data=" + data.toString() + "]";
}

} // namespace com::event
