#pragma once
// The component framework's timers on the frame clock: once or repeating, by time or by frames.
// Due timers run in the runtime's Timers step, so a timer comes on the first frame after its time
// has passed. A repeating timer runs at most once per frame; its next time is one period after the
// time it was due (one period after now when frames were missed).
//
// A timer may have a key (an owner and a name): scheduling again under the same key replaces the
// old timer, and clearAll(owner) drops every timer of the owner. When the owner is an rt::Object,
// its timers also end silently once it is gone.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace rt {
class Object;
}

namespace rt::ui {

using TimerId = std::uint64_t;

struct TimerKey {
    const void* owner = nullptr;
    std::string name;
    std::weak_ptr<void> life;
    bool hasLife = false;

    TimerKey() = default;
    TimerKey(const Object* object, std::string name = {});     // NOLINT: an owner is a key
    TimerKey(const void* ownerPointer, std::string name = {}); // NOLINT
};

class TimerManager {
public:
    using Fn = std::function<void()>;

    TimerManager();
    ~TimerManager();
    TimerManager(const TimerManager&) = delete;
    TimerManager& operator=(const TimerManager&) = delete;

    // Ids are never 0.
    TimerId doOnce(double delayMs, Fn fn, TimerKey key = {});
    TimerId doLoop(double delayMs, Fn fn, TimerKey key = {});
    // After `frames` frames (at least 1).
    TimerId doFrameOnce(int frames, Fn fn, TimerKey key = {});
    TimerId doFrameLoop(int frames, Fn fn, TimerKey key = {});

    void clearTimer(TimerId id);
    void clearTimer(const TimerKey& key);
    void clearAll(const void* owner);
    void clearAll();
    bool has(TimerId id) const;
    bool has(const TimerKey& key) const;
    std::size_t count() const;

    // The runtime's Timers step calls this once per frame (installed on first use).
    void tick();

private:
    struct Entry {
        bool frames = false;
        bool repeat = false;
        double delay = 0; // ms or frames
        double due = 0;   // clock ms or frame number
        Fn fn;
        TimerKey key;
    };
    TimerId add(bool frames, bool repeat, double delay, Fn fn, TimerKey key);
    void attach();
    void hookGone(unsigned generation);

    std::map<TimerId, Entry> entries_;
    TimerId next_ = 1;
    std::uint64_t frame_ = 0;
    void* runtime_ = nullptr;
    std::weak_ptr<void> guard_;
    unsigned generation_ = 0;
    std::shared_ptr<char> life_;
    friend struct TimerHookGuard;
};

} // namespace rt::ui
