#pragma once
// Events and listeners with identity.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "core/Object.h"
#include "core/Value.h"

namespace rt {

class EventDispatcher;

class Event {
public:
    // Common types.
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* ADDED = "added";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* CANCEL = "cancel";
    static constexpr const char* CHANGE = "change";
    static constexpr const char* CLOSE = "close";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* EXIT_FRAME = "exitFrame";
    static constexpr const char* FRAME_CONSTRUCTED = "frameConstructed";
    static constexpr const char* INIT = "init";
    static constexpr const char* OPEN = "open";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* RENDER = "render";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* SCROLL = "scroll";
    static constexpr const char* SELECT = "select";
    static constexpr const char* UNLOAD = "unload";
    static constexpr const char* FULLSCREEN = "fullScreen";

    static constexpr int CAPTURING_PHASE = 1;
    static constexpr int AT_TARGET = 2;
    static constexpr int BUBBLING_PHASE = 3;

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false);
    // A type text that outlives every event made with it, taken by reference: events the runtime
    // sends in numbers (a clip's children leaving the stage each frame) copy no long text.
    struct LastingType {
        const std::string& text;
    };
    explicit Event(LastingType type, bool bubbles = false, bool cancelable = false);
    virtual ~Event();
    Event(const Event& other);
    Event& operator=(const Event& other);

    const std::string& type() const { return *type_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }
    int eventPhase() const { return phase_; }
    // The object the event was sent to, and the one whose listeners are running.
    std::shared_ptr<EventDispatcher> target() const { return target_; }
    std::shared_ptr<EventDispatcher> currentTarget() const { return currentTarget_; }
    EventDispatcher* targetPtr() const { return targetRaw_; }
    EventDispatcher* currentTargetPtr() const { return currentRaw_; }
    template <class T>
    std::shared_ptr<T> targetAs() const {
        return std::dynamic_pointer_cast<T>(target_);
    }
    template <class T>
    std::shared_ptr<T> currentTargetAs() const {
        return std::dynamic_pointer_cast<T>(currentTarget_);
    }

    void stopPropagation() { stopped_ = true; }
    void stopImmediatePropagation() { stopped_ = stoppedNow_ = true; }
    void preventDefault() {
        if (cancelable_) prevented_ = true;
    }
    bool isDefaultPrevented() const { return prevented_; }
    bool propagationStopped() const { return stopped_; }
    bool immediatePropagationStopped() const { return stoppedNow_; }

    virtual std::shared_ptr<Event> clone() const { return std::make_shared<Event>(*this); }
    virtual std::string toString() const;

    // Set by dispatchers.
    void beginDispatch(EventDispatcher* target);
    void setCurrent(EventDispatcher* current, int phase);
    void endDispatch();

private:
    std::string ownType_;
    const std::string* type_ = &ownType_;
    bool bubbles_;
    bool cancelable_;
    int phase_ = AT_TARGET;
    bool stopped_ = false;
    bool stoppedNow_ = false;
    bool prevented_ = false;
    std::shared_ptr<EventDispatcher> target_;
    std::shared_ptr<EventDispatcher> currentTarget_;
    EventDispatcher* targetRaw_ = nullptr;
    EventDispatcher* currentRaw_ = nullptr;
};

// A listener with identity: made from an object and a member function (equal when both match), or
// from a callable and a token (equal when the tokens match). A listener made from an rt::Object stops
// being called once that object is gone.
class Listener {
public:
    using Fn = std::function<void(Event&)>;

    Listener() = default;
    // A callable with its own fresh identity: keep the Listener to remove it later.
    Listener(Fn fn); // NOLINT(google-explicit-constructor): listeners are passed as lambdas
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Event&> &&
                                                !std::is_same_v<std::decay_t<F>, Listener> &&
                                                !std::is_same_v<std::decay_t<F>, Fn>>>
    Listener(F f) : Listener(Fn(std::move(f))) {} // NOLINT
    // A callable identified by a token (usually the owner) and a key.
    Listener(const void* token, Fn fn, int key = 0);

    // obj->method(event); E may be a subclass of Event, other events are ignored.
    template <class T, class E>
    Listener(T* obj, void (T::*method)(E&)) {
        static_assert(sizeof(method) <= sizeof(key_), "member pointer too large");
        owner_ = obj;
        std::memcpy(key_.data(), &method, sizeof(method));
        if constexpr (std::is_base_of_v<Object, T>) {
            life_ = static_cast<const Object*>(obj)->lifeToken();
            hasLife_ = true;
        }
        fn_ = [obj, method](Event& e) {
            if constexpr (std::is_same_v<E, Event>) {
                (obj->*method)(e);
            } else if (auto* typed = dynamic_cast<E*>(&e)) {
                (obj->*method)(*typed);
            }
        };
    }
    template <class T, class E>
    Listener(const std::shared_ptr<T>& obj, void (T::*method)(E&)) : Listener(obj.get(), method) {}

    bool operator==(const Listener& other) const;
    explicit operator bool() const { return static_cast<bool>(fn_); }
    // False once the owner is gone.
    bool alive() const { return !hasLife_ || !life_.expired(); }
    void operator()(Event& e) const {
        if (fn_ && alive()) fn_(e);
    }

private:
    Fn fn_;
    const void* owner_ = nullptr;
    std::array<unsigned char, 16> key_{};
    std::weak_ptr<void> life_;
    bool hasLife_ = false;
};

} // namespace rt
