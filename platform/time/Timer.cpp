/*
 * Runs callbacks when their time on the runtime's clock has come. TimerQueue holds the entries,
 * and fireDue runs those that are due. Timer keeps one repeating entry while it runs and turns
 * each firing into events; setTimeout and setInterval put small handles in front of queue ids. All
 * of them schedule on and cancel from the queue that is current at the time of the call.
 */
#include "time/Timer.h"

#include <algorithm>
#include <vector>

#include "core/Log.h"
#include "time/Clock.h"

namespace rt {

// ---- TimerQueue -----------------------------------------------------------------------------

namespace {
TimerQueue* currentQueue = nullptr;
TimerQueue::Id nextId = 1;
} // namespace

TimerQueue& TimerQueue::current() {
    static TimerQueue fallback;
    return currentQueue ? *currentQueue : fallback;
}

void TimerQueue::setCurrent(TimerQueue* q) { currentQueue = q; }

TimerQueue::Id TimerQueue::schedule(double delayMs, bool repeat, std::function<void()> fn) {
    Id id = nextId++;
    // Negative delays and NaN both become 0, so the entry is due at once but still waits for a
    // fireDue call.
    double interval = std::max(0.0, delayMs);
    entries_[id] = Entry{clock().elapsedMs() + interval, interval, repeat,
                         std::make_shared<const std::function<void()>>(std::move(fn))};
    return id;
}

void TimerQueue::cancel(Id id) { entries_.erase(id); }

bool TimerQueue::pending(Id id) const { return entries_.count(id) != 0; }

double TimerQueue::nextDue() const {
    double best = -1;
    for (auto& [id, e] : entries_)
        if (best < 0 || e.due < best) best = e.due;
    return best;
}

void TimerQueue::fireDue(double now) {
    auto due = std::move(spare_); // a firing inside a callback finds no spare and makes its own
    due.clear();
    for (auto& [id, e] : entries_)
        if (e.due <= now) due.emplace_back(e.due, id);
    // Earliest first; entries due at the same time fire in the order they were scheduled, since
    // ids rise. Entries added by a callback are not in this list and wait for a later call.
    std::sort(due.begin(), due.end());
    for (auto& [when, id] : due) {
        auto it = entries_.find(id);
        if (it == entries_.end()) continue; // cancelled by an earlier callback
        // This copy of the pointer keeps the callable alive if it cancels its own entry. The entry
        // is updated or erased before the call, as the callback may invalidate the iterator.
        auto fn = it->second.fn;
        if (it->second.repeat) {
            // Keep the schedule's phase; a late entry fires once now and catches up on later frames.
            it->second.due += std::max(it->second.interval, 1.0);
        } else {
            entries_.erase(it);
        }
        try {
            (*fn)();
        } catch (const std::exception& ex) {
            log::error(std::string("uncaught error in a timer callback: ") + ex.what());
        } catch (...) {
            log::error("uncaught error in a timer callback");
        }
    }
    spare_ = std::move(due);
}

// ---- Timer ----------------------------------------------------------------------------------

RT_DEFINE_CLASS(Timer, "flash.utils::Timer", EventDispatcher)

Timer::Timer(double delayMs, int repeatCount) : delay_(delayMs), repeatCount_(repeatCount) {}

Timer::~Timer() { stop(); }

void Timer::start() {
    if (id_) return;
    std::weak_ptr<void> life = lifeToken();
    // The entry always repeats; tick ends it when the count is reached. The captured token is
    // weak, so a pending entry does not keep the timer alive.
    id_ = TimerQueue::current().schedule(delay_, true, [this, life] {
        if (!life.expired()) tick();
    });
}

void Timer::stop() {
    if (!id_) return;
    TimerQueue::current().cancel(id_);
    id_ = 0;
}

void Timer::reset() {
    stop();
    count_ = 0;
}

// A running timer starts a full new delay from now and keeps its count.
void Timer::setDelay(double ms) {
    delay_ = ms;
    if (id_) {
        stop();
        start();
    }
}

void Timer::tick() {
    ++count_;
    // A repeatCount of 0 or less never ends. Stopping before the events lets a listener see
    // running() as false and call start again.
    bool last = repeatCount_ > 0 && count_ >= repeatCount_;
    if (last) stop();
    auto keep = weak_from_this().lock();
    TimerEvent tick(TimerEvent::TIMER);
    dispatchEvent(tick);
    if (last) {
        TimerEvent done(TimerEvent::TIMER_COMPLETE);
        dispatchEvent(done);
    }
}

// ---- setTimeout / setInterval ----------------------------------------------------------------

namespace {
std::map<unsigned, TimerQueue::Id>& handles() {
    static std::map<unsigned, TimerQueue::Id> h;
    return h;
}
unsigned nextHandle = 1;

unsigned scheduleHandle(std::function<void()> fn, double delayMs, bool repeat) {
    unsigned handle = nextHandle++;
    auto id = TimerQueue::current().schedule(delayMs, repeat, [handle, repeat, fn = std::move(fn)] {
        // The handle goes first, so clearing it from inside the callback finds nothing.
        if (!repeat) handles().erase(handle);
        fn();
    });
    handles()[handle] = id;
    return handle;
}

void clearHandle(unsigned handle) {
    // Timeouts and intervals share this table, so either clear function works on both; an unknown
    // or spent handle is ignored.
    auto it = handles().find(handle);
    if (it == handles().end()) return;
    TimerQueue::current().cancel(it->second);
    handles().erase(it);
}
} // namespace

unsigned setTimeout(std::function<void()> fn, double delayMs) { return scheduleHandle(std::move(fn), delayMs, false); }
unsigned setInterval(std::function<void()> fn, double delayMs) { return scheduleHandle(std::move(fn), delayMs, true); }
void clearTimeout(unsigned id) { clearHandle(id); }
void clearInterval(unsigned id) { clearHandle(id); }

} // namespace rt
