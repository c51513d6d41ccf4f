#pragma once
// One periodic task of the millisecond timer service. The manager hands it the elapsed time at
// every tick (setInterval adds it up); when its period has passed it fires: the listener is called
// with the task, a given number of times (repeatCount) or without end (0), and a bounded task then
// calls complete with the task and stops. It fires at most once per tick; what is left over
// carries on. Tasks are found again by their pair of callbacks, compared by identity.
#include "core/Object.h"
#include "core/Value.h"

namespace engine::timer {

class RTTimerManager;

class RTTimerTask : public rt::Object {
public:
    // Made through std::make_shared (the callbacks receive the task). A new task is not running.
    explicit RTTimerTask(rt::Function listener = {}, rt::Function complete = {});
    ~RTTimerTask() override;

    // Runs; a task that has been removed does not run again.
    void start();
    // Stops; the accumulated time and the count stay.
    void stop();
    // Count 0, accumulated time 0, not running.
    void reset();
    // Leaves its manager (when it still has one), then is reset and released: no callbacks, no
    // param, no manager.
    void removetask();

    bool isWeak() const { return weak_; }
    bool isRunning() const { return !weak_; }
    // Firings so far.
    int repeat() const { return repeat_; }
    // Time accumulated since the last firing, in ms.
    double interval() const { return interval_; }
    // Adds elapsed ms and fires when the period is reached (the manager advances tasks this way).
    void setInterval(double elapsedMs);

    // Firings after which the task completes; 0: without end.
    int repeatCount = 0;
    // The period in ms.
    double intervalCount = 0;
    // Anything the user attaches.
    rt::Value param;

    const rt::Function& listener() const { return listener_; }
    const rt::Function& complete() const { return complete_; }
    RTTimerManager* manager() const { return manager_; }

private:
    friend class RTTimerManager;
    void call(const rt::Function& fn);
    void releaseTask();

    rt::Function listener_;
    rt::Function complete_;
    bool weak_ = true;
    bool released_ = false;
    int repeat_ = 0;
    double interval_ = 0;
    RTTimerManager* manager_ = nullptr;
    // The one argument of the callbacks, made once so a firing allocates nothing; it holds the task
    // only while a callback runs.
    rt::Args args_;
    int calling_ = 0;
};

} // namespace engine::timer
