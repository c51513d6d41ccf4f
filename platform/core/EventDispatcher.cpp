#include "core/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "core/Error.h"
#include "core/Log.h"

namespace rt {

RT_DEFINE_CLASS(EventDispatcher, "flash.events::EventDispatcher", Object)

namespace {

// Objects listening for broadcast types, in the order they started listening.
struct BroadcastRegistry {
    std::uint64_t next = 0;
    std::map<std::uint64_t, EventDispatcher*> order;
    std::unordered_map<EventDispatcher*, std::uint64_t> seq;
};

std::map<std::string, BroadcastRegistry>& broadcasts() {
    static std::map<std::string, BroadcastRegistry> b;
    return b;
}

void registerBroadcast(const std::string& type, EventDispatcher* d) {
    auto& r = broadcasts()[type];
    if (r.seq.count(d)) return;
    r.seq[d] = r.next;
    r.order[r.next++] = d;
}

void unregisterBroadcast(const std::string& type, EventDispatcher* d) {
    auto it = broadcasts().find(type);
    if (it == broadcasts().end()) return;
    auto s = it->second.seq.find(d);
    if (s == it->second.seq.end()) return;
    it->second.order.erase(s->second);
    it->second.seq.erase(s);
}

void logListenerError(const Event& e, const char* what) {
    log::error(std::string("uncaught error in a listener for \"") + e.type() + "\": " + what);
}

} // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    for (auto& [type, list] : listeners_)
        if (isBroadcastType(type)) unregisterBroadcast(type, this);
}

bool EventDispatcher::isBroadcastType(const std::string& type) {
    return type == Event::ENTER_FRAME || type == Event::EXIT_FRAME || type == Event::FRAME_CONSTRUCTED ||
           type == Event::ACTIVATE || type == Event::DEACTIVATE || type == Event::RENDER;
}

void EventDispatcher::addEventListener(const std::string& type, Listener listener, bool useCapture, int priority,
                                       bool) {
    if (!listener) return;
    auto& list = listeners_[type];
    for (auto& e : list)
        if (!e->removed && e->capture == useCapture && e->listener == listener) return;
    auto entry = std::make_shared<Entry>(Entry{std::move(listener), priority, useCapture});
    // Insert after every entry of the same or higher priority.
    auto pos = std::find_if(list.begin(), list.end(), [&](auto& e) { return e->priority < priority; });
    list.insert(pos, std::move(entry));
    if (isBroadcastType(type)) registerBroadcast(type, this);
}

void EventDispatcher::removeEventListener(const std::string& type, const Listener& listener, bool useCapture) {
    auto it = listeners_.find(type);
    if (it == listeners_.end()) return;
    auto& list = it->second;
    for (auto e = list.begin(); e != list.end(); ++e) {
        if ((*e)->capture == useCapture && (*e)->listener == listener) {
            (*e)->removed = true; // a dispatch in progress holds the entry and skips it
            list.erase(e);
            break;
        }
    }
    if (list.empty()) {
        listeners_.erase(it);
        if (isBroadcastType(type)) unregisterBroadcast(type, this);
    }
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& [type, list] : listeners_) {
        for (auto& e : list) e->removed = true;
        if (isBroadcastType(type)) unregisterBroadcast(type, this);
    }
    listeners_.clear();
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    auto it = listeners_.find(type);
    return it != listeners_.end() && !it->second.empty();
}

void EventDispatcher::invokeListeners(Event& event, bool capturePhase) {
    auto it = listeners_.find(event.type());
    if (it == listeners_.end()) return;
    // The list is taken when this object's turn starts; later adds wait for the next dispatch.
    List snapshot = it->second;
    // Keep this object alive while its listeners run: one of them may drop the last reference.
    auto keep = weak_from_this().lock();
    for (auto& entry : snapshot) {
        if (entry->removed || entry->capture != capturePhase) continue;
        try {
            entry->listener(event);
        } catch (const std::exception& ex) {
            logListenerError(event, ex.what());
        } catch (...) {
            logListenerError(event, "unknown exception");
        }
        if (event.immediatePropagationStopped()) break;
    }
}

bool EventDispatcher::dispatchEvent(Event& event) {
    event.beginDispatch(this);
    event.setCurrent(this, Event::AT_TARGET);
    invokeListeners(event, false);
    event.endDispatch();
    return !event.isDefaultPrevented();
}

void EventDispatcher::broadcast(const std::string& type) {
    Event e(type);
    broadcast(e);
}

void EventDispatcher::broadcast(Event& event) {
    auto it = broadcasts().find(event.type());
    if (it == broadcasts().end()) return;
    std::vector<std::pair<std::uint64_t, EventDispatcher*>> targets(it->second.order.begin(),
                                                                     it->second.order.end());
    for (auto& [seq, d] : targets) {
        // Skip objects that stopped listening or were destroyed during this pass.
        auto& r = broadcasts()[event.type()];
        auto s = r.seq.find(d);
        if (s == r.seq.end() || s->second != seq) continue;
        d->dispatchEvent(event);
    }
}

std::size_t EventDispatcher::broadcastListenerCount(const std::string& type) {
    auto it = broadcasts().find(type);
    return it == broadcasts().end() ? 0 : it->second.seq.size();
}

} // namespace rt
