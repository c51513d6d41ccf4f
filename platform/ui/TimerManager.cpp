#include "ui/TimerManager.h"

#include <algorithm>
#include <vector>

#include "core/Log.h"
#include "core/Object.h"
#include "runtime/Runtime.h"

namespace rt::ui {

TimerKey::TimerKey(const Object* object, std::string n) : owner(object), name(std::move(n)) {
    if (object) {
        life = object->lifeToken();
        hasLife = true;
    }
}

TimerKey::TimerKey(const void* ownerPointer, std::string n) : owner(ownerPointer), name(std::move(n)) {}

// Drops the timers when the runtime that ran them goes (they belong to its clock).
struct TimerHookGuard {
    std::weak_ptr<char> manager;
    TimerManager* raw;
    unsigned generation;
    TimerHookGuard(std::weak_ptr<char> m, TimerManager* r, unsigned g) : manager(std::move(m)), raw(r), generation(g) {}
    TimerHookGuard(const TimerHookGuard&) = delete;
    TimerHookGuard& operator=(const TimerHookGuard&) = delete;
    ~TimerHookGuard() {
        if (!manager.expired()) raw->hookGone(generation);
    }
};

TimerManager::TimerManager() : life_(std::make_shared<char>(0)) {}

// The hook holds only a guard, which finds the manager gone and does nothing.
TimerManager::~TimerManager() = default;

void TimerManager::attach() {
    Runtime* current = Runtime::current();
    if (!current) return;
    if (current == runtime_ && !guard_.expired()) return;
    entries_.clear();
    frame_ = 0;
    runtime_ = current;
    auto guard = std::make_shared<TimerHookGuard>(life_, this, ++generation_);
    guard_ = guard;
    std::weak_ptr<char> alive = life_;
    current->addHook(Runtime::Step::Timers, [guard, alive] {
        if (!alive.expired()) guard->raw->tick();
    });
}

void TimerManager::hookGone(unsigned generation) {
    if (generation != generation_) return;
    runtime_ = nullptr;
    entries_.clear();
}

TimerId TimerManager::add(bool frames, bool repeat, double delay, Fn fn, TimerKey key) {
    attach();
    if (key.owner) clearTimer(key);
    Entry e;
    e.frames = frames;
    e.repeat = repeat;
    e.delay = frames ? std::max(1.0, delay) : std::max(0.0, delay);
    e.due = frames ? double(frame_) + e.delay : rt::clock().elapsedMs() + e.delay;
    e.fn = std::move(fn);
    e.key = std::move(key);
    TimerId id = next_++;
    entries_.emplace(id, std::move(e));
    return id;
}

TimerId TimerManager::doOnce(double delayMs, Fn fn, TimerKey key) { return add(false, false, delayMs, std::move(fn), std::move(key)); }
TimerId TimerManager::doLoop(double delayMs, Fn fn, TimerKey key) { return add(false, true, delayMs, std::move(fn), std::move(key)); }
TimerId TimerManager::doFrameOnce(int frames, Fn fn, TimerKey key) { return add(true, false, frames, std::move(fn), std::move(key)); }
TimerId TimerManager::doFrameLoop(int frames, Fn fn, TimerKey key) { return add(true, true, frames, std::move(fn), std::move(key)); }

void TimerManager::clearTimer(TimerId id) { entries_.erase(id); }

void TimerManager::clearTimer(const TimerKey& key) {
    for (auto it = entries_.begin(); it != entries_.end();)
        if (it->second.key.owner == key.owner && it->second.key.name == key.name) it = entries_.erase(it);
        else ++it;
}

void TimerManager::clearAll(const void* owner) {
    for (auto it = entries_.begin(); it != entries_.end();)
        if (it->second.key.owner == owner) it = entries_.erase(it);
        else ++it;
}

void TimerManager::clearAll() { entries_.clear(); }

bool TimerManager::has(TimerId id) const { return entries_.count(id) != 0; }

bool TimerManager::has(const TimerKey& key) const {
    for (const auto& [id, e] : entries_)
        if (e.key.owner == key.owner && e.key.name == key.name) return true;
    return false;
}

std::size_t TimerManager::count() const { return entries_.size(); }

void TimerManager::tick() {
    ++frame_;
    double now = rt::clock().elapsedMs();
    // Timers added while these run wait for the next frame.
    std::vector<TimerId> due;
    for (const auto& [id, e] : entries_) {
        double at = e.frames ? double(frame_) : now;
        if (at >= e.due) due.push_back(id);
    }
    std::weak_ptr<char> alive = life_;
    for (TimerId id : due) {
        auto it = entries_.find(id);
        if (it == entries_.end()) continue; // cleared by an earlier one
        Entry& e = it->second;
        if (e.key.hasLife && e.key.life.expired()) {
            entries_.erase(it);
            continue;
        }
        Fn fn = e.fn;
        if (e.repeat) {
            double at = e.frames ? double(frame_) : now;
            e.due += e.delay;
            if (e.due <= at) e.due = at + e.delay;
            if (e.delay <= 0) e.due = at + (e.frames ? 1 : 0.000001);
        } else {
            entries_.erase(it);
        }
        try {
            fn();
        } catch (const std::exception& ex) {
            log::error(std::string("ui: a timer failed: ") + ex.what());
        }
        if (alive.expired()) return;
    }
}

} // namespace rt::ui
