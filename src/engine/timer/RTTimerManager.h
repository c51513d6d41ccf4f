#pragma once
// The millisecond timer service: one repeating 1 ms runtime timer shared by every periodic task.
// At each tick it measures the time since the previous tick once and hands that same value to
// every running task, in registration order, so a late task is not given the earlier tasks'
// callback time again. A task added during a tick is first visited at the next tick; one removed
// during a tick is not visited after its removal.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Value.h"
#include "engine/timer/RTTimerTask.h"
#include "time/Timer.h"

namespace engine::timer {

class RTTimerManager {
public:
    // The one manager, made at the first call and kept for the life of the program.
    static RTTimerManager& instance();
    RTTimerManager(const RTTimerManager&) = delete;
    RTTimerManager& operator=(const RTTimerManager&) = delete;

    // A task for the pair of callbacks with this period (ms) and repeat count, or null when the
    // period is not above 0 or both callbacks are absent. A registered pair gives its task back
    // with the new period and count, its count, accumulated time and running state kept. The
    // caller starts the task.
    std::shared_ptr<RTTimerTask> registerTimer(double interval, int repeat = 0, const rt::Function& listener = {},
                                               const rt::Function& complete = {});
    // The first task registered with both callbacks, or null.
    std::shared_ptr<RTTimerTask> isregister(const rt::Function& listener, const rt::Function& complete) const;
    // Registers a task made elsewhere, unless one with its pair is registered already; either way
    // the timer runs afterwards.
    void addTimerTask(const std::shared_ptr<RTTimerTask>& task);
    // Takes a registered task out and releases it; any other task is left alone.
    void removeTimer(RTTimerTask* task);
    void removeTimer(const std::shared_ptr<RTTimerTask>& task) { removeTimer(task.get()); }
    // Stops the timer, then takes out and releases every task, first to last.
    void removeTasks();

    // One tick (the runtime timer calls it).
    void ontimerHandle();

    bool timerRunning() const { return timer_ && timer_->running(); }
    // Clock value of the previous tick; 0 when there was none since the timer last started.
    int lasttime() const { return lasttime_; }
    std::size_t taskCount() const;

private:
    RTTimerManager() = default;
    void startTimer();
    void stopTimer();
    void compact();

    std::shared_ptr<rt::Timer> timer_;
    int lasttime_ = 0;
    // Registration order; a task removed during a tick leaves a null until the tick ends.
    std::vector<std::shared_ptr<RTTimerTask>> timertasks_;
    int visiting_ = 0;
    bool holes_ = false;
    // Changes with removeTasks, so a tick stops visiting a list that has been emptied.
    std::uint64_t generation_ = 0;
};

} // namespace engine::timer
