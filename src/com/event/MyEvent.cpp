/*
 * Builds, copies and prints the bus events, and gives the one changeable event type its starting
 * text.
 */
#include "com/event/MyEvent.h"

namespace com::event {

std::string MyEvent::BACK_CURR_THEME = "个人中心返回当前主题页面";

MyEvent::MyEvent(std::string type, rt::Value data) : rt::Event(std::move(type), false, false), data(std::move(data)) {}

std::shared_ptr<rt::Event> MyEvent::clone() const { return std::make_shared<MyEvent>(*this); }

std::string MyEvent::toString() const {
    return "[MyEvent type=\"" + type() + "\" data=" + data.toString() + "]";
}

} // namespace com::event
