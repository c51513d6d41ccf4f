/*
 * Hands out the bus from a constant local static, built once even if first calls coincide, and
 * never replaced.
 */
#include "com/event/MyEventDispatcher.h"

namespace com::event {

RT_DEFINE_CLASS(MyEventDispatcher, "com.event::MyEventDispatcher", rt::EventDispatcher)

std::shared_ptr<MyEventDispatcher> MyEventDispatcher::I() {
    static const std::shared_ptr<MyEventDispatcher> instance = std::make_shared<MyEventDispatcher>();
    return instance;
}

} // namespace com::event
