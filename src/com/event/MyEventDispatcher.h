#pragma once
// The application bus: screens, boxes and services send and hear their orders and results here.
// Dispatch is synchronous; priorities, order of adding and identical adds follow rt::EventDispatcher.
#include <memory>

#include "core/EventDispatcher.h"

namespace com::event {

class MyEventDispatcher : public rt::EventDispatcher {
    RT_CLASS(MyEventDispatcher)
public:
    // The one bus, made on first use; it lives for the whole run.
    static std::shared_ptr<MyEventDispatcher> I();
};

} // namespace com::event
