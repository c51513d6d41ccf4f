#pragma once
// Listener lists with priority, capture flag and identity. Display objects extend dispatch with the
// capture and bubble phases through their ancestors.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/Object.h"

namespace rt {

class EventDispatcher : public Object {
    RT_CLASS(EventDispatcher)
public:
    EventDispatcher();
    ~EventDispatcher() override;

    // Adding a listener that is already registered (same type, listener and phase) does nothing.
    // Higher priorities run first; equal priorities in the order they were added.
    void addEventListener(const std::string& type, Listener listener, bool useCapture = false, int priority = 0,
                          bool useWeakReference = false);
    void removeEventListener(const std::string& type, const Listener& listener, bool useCapture = false);
    void removeAllEventListeners();
    bool hasEventListener(const std::string& type) const;
    // Whether this object or an ancestor on the event's path listens for the type.
    virtual bool willTrigger(const std::string& type) const { return hasEventListener(type); }

    // Sends the event. Returns false when a listener prevented the default.
    // A listener that throws is caught and logged; the next listener still runs.
    virtual bool dispatchEvent(Event& event);
    bool dispatchEvent(Event&& event) { return dispatchEvent(static_cast<Event&>(event)); }

    // Runs this object's listeners of one phase for an event already in dispatch.
    void invokeListeners(Event& event, bool capturePhase);

    // Types sent to every listening object whether or not it is on the stage (ENTER_FRAME, ...).
    static bool isBroadcastType(const std::string& type);
    // Sends a broadcast event to every object that listens for it, in the order they started listening.
    static void broadcast(const std::string& type);
    static void broadcast(Event& event);
    static std::size_t broadcastListenerCount(const std::string& type);

private:
    struct Entry {
        Listener listener;
        int priority;
        bool capture;
        bool removed = false;
    };
    using List = std::vector<std::shared_ptr<Entry>>;
    using Lists = std::vector<std::pair<std::string, std::shared_ptr<List>>>;
    // A dispatch holds the list it started with; a change made meanwhile copies the list first.
    static List& writable(std::shared_ptr<List>& list);
    // An object listens for a few types: a flat list beats a tree on every dispatch.
    Lists::iterator listenersOf(const std::string& type);
    Lists::const_iterator listenersOf(const std::string& type) const;
    Lists listeners_;
};

} // namespace rt
