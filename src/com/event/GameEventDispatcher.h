#pragma once
// The ticker's dispatcher, apart from the application bus.
#include <memory>

#include "core/EventDispatcher.h"

namespace com::event {

class GameEventDispatcher : public rt::EventDispatcher {
    RT_CLASS(GameEventDispatcher)
public:
    // Made on first use.
    static std::shared_ptr<GameEventDispatcher> I();
    // Drops the instance: the next I() is a fresh one without listeners.
    static void destory();
};

} // namespace com::event
