/*
 * Carries an event's state through a dispatch and gives listeners an identity that can be
 * compared. A dispatcher calls beginDispatch, then setCurrent before listeners run, then
 * endDispatch. The event holds both raw and shared pointers to its dispatchers, because one that
 * no shared_ptr owns has only the raw form.
 */
#include "core/Event.h"

#include "core/EventDispatcher.h"

namespace rt {

Event::Event(std::string type, bool bubbles, bool cancelable)
    : ownType_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}

Event::Event(LastingType type, bool bubbles, bool cancelable)
    : type_(&type.text), bubbles_(bubbles), cancelable_(cancelable) {}

Event::Event(const Event& other) { *this = other; }

Event& Event::operator=(const Event& other) {
    if (this == &other) return *this;
    // A copy of an event that owns its text must point at its own string, or it would dangle once
    // the source is gone; a lasting text is shared.
    const bool owned = other.type_ == &other.ownType_;
    ownType_ = other.ownType_;
    type_ = owned ? &ownType_ : other.type_;
    bubbles_ = other.bubbles_;
    cancelable_ = other.cancelable_;
    phase_ = other.phase_;
    stopped_ = other.stopped_;
    stoppedNow_ = other.stoppedNow_;
    prevented_ = other.prevented_;
    target_ = other.target_;
    currentTarget_ = other.currentTarget_;
    targetRaw_ = other.targetRaw_;
    currentRaw_ = other.currentRaw_;
    return *this;
}

Event::~Event() = default;

std::string Event::toString() const { return "[Event type=\"" + *type_ + "\"]"; }

namespace {
// The dispatcher's own shared pointer (null when it is not owned by one), without a dynamic cast.
std::shared_ptr<EventDispatcher> owning(EventDispatcher* d) {
    if (!d) return nullptr;
    std::shared_ptr<Object> owner = d->weak_from_this().lock();
    if (!owner) return nullptr;
    // Shares the object's reference count but points at the dispatcher.
    return std::shared_ptr<EventDispatcher>(std::move(owner), d);
}
} // namespace

void Event::beginDispatch(EventDispatcher* target) {
    // Clearing the stop flags lets one event be sent to many objects in turn, as a broadcast does.
    stopped_ = stoppedNow_ = false;
    targetRaw_ = target;
    target_ = owning(target);
}

void Event::setCurrent(EventDispatcher* current, int phase) {
    currentRaw_ = current;
    currentTarget_ = current == targetRaw_ ? target_ : owning(current);
    phase_ = phase;
}

// The target stays set, so it can still be read after the dispatch and lives at least as long as
// the event holds it.
void Event::endDispatch() {
    currentRaw_ = nullptr;
    currentTarget_.reset();
}

namespace {
std::uint64_t nextToken() {
    static std::uint64_t n = 0;
    return ++n;
}
} // namespace

Listener::Listener(Fn fn) : fn_(std::move(fn)) {
    // A fresh identity: the key holds a process-unique number, the owner stays null.
    std::uint64_t t = nextToken();
    std::memcpy(key_.data(), &t, sizeof t);
    // The last byte differs from the one used for token keys, so the two kinds never compare
    // equal, even with a null token.
    key_[15] = 0xA5;
}

Listener::Listener(const void* token, Fn fn, int key) : fn_(std::move(fn)), owner_(token) {
    std::memcpy(key_.data(), &key, sizeof key);
    key_[15] = 0x5A;
}

bool Listener::operator==(const Listener& other) const {
    // The callable is left out, since std::function objects can't be compared with each other.
    return owner_ == other.owner_ && key_ == other.key_;
}

} // namespace rt
