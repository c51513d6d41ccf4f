/*
 * Calls a list of handlers once per frame while running. start and stop attach and detach the
 * frame listener on a private sprite and announce the change on the ticker's dispatcher; handlers
 * stay registered across a pause.
 */
#include "com/gameBase/Process.h"

#include <algorithm>

#include "com/event/GameEvent.h"
#include "com/event/GameEventDispatcher.h"

namespace com::gameBase {

using com::event::GameEvent;
using com::event::GameEventDispatcher;

namespace {
std::shared_ptr<Process>& slot() {
    static std::shared_ptr<Process> instance;
    return instance;
}
} // namespace

std::shared_ptr<Process> Process::I() {
    if (!slot()) slot() = std::make_shared<Process>();
    return slot();
}

void Process::destory() {
    // Taken out of the slot before dispose, because stop sends PAUSE_GAME: a listener calling I()
    // then gets a fresh instance, not the one being closed.
    std::shared_ptr<Process> old = std::move(slot());
    slot().reset();
    if (old) old->dispose();
}

Process::Process() : frameListener_(this, &Process::onFrame) {}

Process::~Process() {
    // Only detaches the listener; PAUSE_GAME is sent by stop.
    if (source_) source_->removeEventListener(rt::Event::ENTER_FRAME, frameListener_);
}

void Process::start() {
    // A repeated start adds no second listener and sends no second RESUME_GAME.
    if (running_) return;
    running_ = true;
    if (!source_) source_ = std::make_shared<rt::Sprite>();
    source_->addEventListener(rt::Event::ENTER_FRAME, frameListener_);
    GameEventDispatcher::I()->dispatchEvent(GameEvent(GameEvent::RESUME_GAME));
}

void Process::stop() {
    if (!running_) return;
    running_ = false;
    if (source_) source_->removeEventListener(rt::Event::ENTER_FRAME, frameListener_);
    GameEventDispatcher::I()->dispatchEvent(GameEvent(GameEvent::PAUSE_GAME));
}

void Process::addHandler(const rt::Function& f) { handlers_.push_back(f); }

void Process::removeHandler(const rt::Function& f) {
    // Removes all equal entries: a handler added twice runs twice a frame, yet one removal ends
    // both.
    handlers_.erase(std::remove(handlers_.begin(), handlers_.end(), f), handlers_.end());
}

void Process::dispose() {
    stop();
    if (source_) {
        if (auto parent = source_->parent()) parent->removeChild(source_);
    }
}

void Process::onFrame(rt::Event&) {
    if (!running_) return;
    // A handler may change the list; this frame calls the list as it was.
    const std::vector<rt::Function> pass = handlers_;
    for (const rt::Function& f : pass) f.call();
}

} // namespace com::gameBase
