#include "core/EventDispatcher.h"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>

#include "core/Error.h"
#include "core/Log.h"

namespace rt {

RT_DEFINE_CLASS(EventDispatcher, "flash.events::EventDispatcher", Object)

namespace {

// Objects listening for broadcast types, in the order they started listening. An object that stops
// leaves a hole (null) while a pass may be walking the list by index; holes go before the next pass.
struct BroadcastRegistry {
    std::uint64_t next = 0;
    std::vector<std::pair<std::uint64_t, EventDispatcher*>> order; // by number
    std::unordered_map<EventDispatcher*, std::uint64_t> seq;
    std::size_t holes = 0;
    int passes = 0; // broadcasts of this type in progress
};

void closeHoles(BroadcastRegistry& r) {
    std::erase_if(r.order, [](const auto& entry) { return entry.second == nullptr; });
    r.holes = 0;
}

std::map<std::string, BroadcastRegistry>& broadcasts() {
    static std::map<std::string, BroadcastRegistry> b;
    return b;
}

void registerBroadcast(const std::string& type, EventDispatcher* d) {
    auto& r = broadcasts()[type];
    if (!r.seq.emplace(d, r.next).second) return;
    r.order.emplace_back(r.next++, d);
}

void unregisterBroadcast(const std::string& type, EventDispatcher* d) {
    auto it = broadcasts().find(type);
    if (it == broadcasts().end()) return;
    BroadcastRegistry& r = it->second;
    auto s = r.seq.find(d);
    if (s == r.seq.end()) return;
    auto at = std::lower_bound(r.order.begin(), r.order.end(), s->second,
                               [](const auto& entry, std::uint64_t n) { return entry.first < n; });
    at->second = nullptr;
    ++r.holes;
    r.seq.erase(s);
    // Types that are seldom broadcast (ACTIVATE) must not collect holes without end.
    if (r.passes == 0 && r.holes > r.order.size() / 2) closeHoles(r);
}

void logListenerError(const Event& e, const char* what) {
    log::error(std::string("uncaught error in a listener for \"") + e.type() + "\": " + what);
}

} // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::List& EventDispatcher::writable(std::shared_ptr<List>& list) {
    if (!list) list = std::make_shared<List>();
    else if (list.use_count() > 1) list = std::make_shared<List>(*list);
    return *list;
}

EventDispatcher::Lists::iterator EventDispatcher::listenersOf(const std::string& type) {
    return std::find_if(listeners_.begin(), listeners_.end(), [&](const auto& l) { return l.first == type; });
}

EventDispatcher::Lists::const_iterator EventDispatcher::listenersOf(const std::string& type) const {
    return std::find_if(listeners_.begin(), listeners_.end(), [&](const auto& l) { return l.first == type; });
}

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
    auto it = listenersOf(type);
    if (it != listeners_.end() && it->second) {
        std::optional<Listener> dead;
        for (auto& e : *it->second)
            if (e->capture == useCapture && e->listener == listener) {
                if (e->listener.alive()) return;
                dead = e->listener;
                break;
            }
        // An owner gone and a new one made at its address: the old entry is not this listener.
        if (dead) removeEventListener(type, *dead, useCapture);
        it = listenersOf(type);
    }
    if (it == listeners_.end()) it = listeners_.insert(listeners_.end(), {type, nullptr});
    List& list = writable(it->second);
    auto entry = std::make_shared<Entry>(Entry{std::move(listener), priority, useCapture});
    // Insert after every entry of the same or higher priority.
    auto pos = std::find_if(list.begin(), list.end(), [&](auto& e) { return e->priority < priority; });
    list.insert(pos, std::move(entry));
    if (isBroadcastType(type)) registerBroadcast(type, this);
}

void EventDispatcher::removeEventListener(const std::string& type, const Listener& listener, bool useCapture) {
    auto it = listenersOf(type);
    if (it == listeners_.end()) return;
    const List& current = *it->second;
    auto found = std::find_if(current.begin(), current.end(), [&](const std::shared_ptr<Entry>& e) {
        return e->capture == useCapture && e->listener == listener;
    });
    if (found == current.end()) return;
    (*found)->removed = true; // a dispatch in progress holds the entry and skips it
    const auto index = found - current.begin();
    List& list = writable(it->second);
    list.erase(list.begin() + index);
    if (list.empty()) {
        listeners_.erase(it);
        if (isBroadcastType(type)) unregisterBroadcast(type, this);
    }
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& [type, list] : listeners_) {
        for (auto& e : *list) e->removed = true;
        if (isBroadcastType(type)) unregisterBroadcast(type, this);
    }
    listeners_.clear();
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    auto it = listenersOf(type);
    return it != listeners_.end() && !it->second->empty();
}

void EventDispatcher::invokeListeners(Event& event, bool capturePhase) {
    auto it = listenersOf(event.type());
    if (it == listeners_.end()) return;
    // The list is taken when this object's turn starts; later adds wait for the next dispatch.
    const std::shared_ptr<const List> snapshot = it->second;
    // Keep this object alive while its listeners run: one of them may drop the last reference.
    auto keep = weak_from_this().lock();
    for (auto& entry : *snapshot) {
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
    BroadcastRegistry& r = it->second;
    if (r.passes == 0 && r.holes) closeHoles(r);
    // Walked by index, not over a copy: objects that stop listening or are destroyed during the pass
    // become holes, and those that start listening are appended past `end` and wait for the next pass.
    struct Pass {
        int& passes;
        explicit Pass(int& p) : passes(p) { ++passes; }
        ~Pass() { --passes; }
    } pass(r.passes);
    const std::size_t end = r.order.size();
    for (std::size_t i = 0; i < end; ++i)
        if (EventDispatcher* d = r.order[i].second) d->dispatchEvent(event);
}

std::size_t EventDispatcher::broadcastListenerCount(const std::string& type) {
    auto it = broadcasts().find(type);
    return it == broadcasts().end() ? 0 : it->second.seq.size();
}

} // namespace rt
