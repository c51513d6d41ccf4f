#pragma once
// Timers on the runtime's clock: the Timer object with TIMER / TIMER_COMPLETE events, and the
// setTimeout / setInterval functions. Due timers fire in the timers step of a frame.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/EventDispatcher.h"

namespace rt {

class TimerEvent : public Event {
public:
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_COMPLETE = "timerComplete";
    using Event::Event;
    std::shared_ptr<Event> clone() const override { return std::make_shared<TimerEvent>(*this); }
};

// The schedule of due callbacks. The runtime runs `fireDue` once per frame.
class TimerQueue {
public:
    using Id = std::uint64_t;
    // Calls fn when the clock reaches now + delay; with repeat, again every delay after that. Ids are
    // unique across queues, so cancelling an id of a queue that is gone touches nothing in another.
    Id schedule(double delayMs, bool repeat, std::function<void()> fn);
    void cancel(Id id);
    bool pending(Id id) const;
    // Fires everything due at the clock's time. A repeating entry fires at most once per call.
    void fireDue(double nowMs);
    std::size_t size() const { return entries_.size(); }
    // The earliest due time, or a negative number when nothing is scheduled.
    double nextDue() const;

    static TimerQueue& current();
    static void setCurrent(TimerQueue* queue); // null restores the default queue

private:
    struct Entry {
        double due;
        double interval;
        bool repeat;
        // Shared so that firing needs no copy of the callable, which may cancel its own entry.
        std::shared_ptr<const std::function<void()>> fn;
    };
    std::map<Id, Entry> entries_;
    std::vector<std::pair<double, Id>> spare_; // the last firing's list of due entries, reused
};

class Timer : public EventDispatcher {
    RT_CLASS(Timer)
public:
    explicit Timer(double delayMs = 1000, int repeatCount = 0);
    ~Timer() override;

    void start();
    void stop();
    // Stops and sets currentCount back to 0.
    void reset();
    bool running() const { return id_ != 0; }
    double delay() const { return delay_; }
    void setDelay(double ms);
    int repeatCount() const { return repeatCount_; }
    void setRepeatCount(int n) { repeatCount_ = n; }
    int currentCount() const { return count_; }

private:
    void tick();
    double delay_;
    int repeatCount_;
    int count_ = 0;
    TimerQueue::Id id_ = 0;
};

// The runtime's global timer functions; ids are never 0.
unsigned setTimeout(std::function<void()> fn, double delayMs);
unsigned setInterval(std::function<void()> fn, double delayMs);
void clearTimeout(unsigned id);
void clearInterval(unsigned id);

} // namespace rt
