/*
 * Keeps the ticker's dispatcher in a static slot that destory can empty and I() refills. A caller
 * still holding the old pointer keeps the old instance and its listeners.
 */
#include "com/event/GameEventDispatcher.h"

namespace com::event {

RT_DEFINE_CLASS(GameEventDispatcher, "com.event::GameEventDispatcher", rt::EventDispatcher)

namespace {
std::shared_ptr<GameEventDispatcher>& slot() {
    static std::shared_ptr<GameEventDispatcher> instance;
    return instance;
}
} // namespace

std::shared_ptr<GameEventDispatcher> GameEventDispatcher::I() {
    if (!slot()) slot() = std::make_shared<GameEventDispatcher>();
    return slot();
}

void GameEventDispatcher::destory() { slot().reset(); }

} // namespace com::event
