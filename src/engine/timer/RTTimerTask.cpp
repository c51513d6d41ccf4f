/*
 * Adds up elapsed time and runs a task's callbacks once its period has passed. setInterval does
 * the counting and fires through call, which lends the task to the callback as its argument.
 * removetask ends a task for good, since start has no effect once releaseTask has run.
 */
#include "engine/timer/RTTimerTask.h"

#include <memory>

#include "engine/timer/RTTimerManager.h"

namespace engine::timer {

RTTimerTask::RTTimerTask(rt::Function listener, rt::Function complete)
    : listener_(std::move(listener)), complete_(std::move(complete)), args_(1) {}

RTTimerTask::~RTTimerTask() = default;

void RTTimerTask::start() {
    if (!released_) weak_ = false;
}

void RTTimerTask::stop() { weak_ = true; }

void RTTimerTask::reset() {
    repeat_ = 0;
    interval_ = 0;
    weak_ = true;
}

void RTTimerTask::removetask() {
    if (manager_) manager_->removeTimer(this);
    reset();
    releaseTask();
}

void RTTimerTask::releaseTask() {
    released_ = true;
    weak_ = true;
    listener_ = rt::Function();
    complete_ = rt::Function();
    param = rt::Value();
    manager_ = nullptr;
}

void RTTimerTask::setInterval(double elapsedMs) {
    interval_ += elapsedMs;
    if (interval_ < intervalCount) return;
    // Only one period is taken off: with a period of 100 and no end, an advance of 250 fires once
    // and leaves 150, so an advance of 1 fires again and leaves 51.
    interval_ -= intervalCount;
    if (repeatCount == 0) {
        ++repeat_;
        call(listener_);
        return;
    }
    if (repeat_ < repeatCount) {
        ++repeat_;
        call(listener_);
    }
    if (repeat_ >= repeatCount) {
        call(complete_);
        stop();
    }
}

void RTTimerTask::call(const rt::Function& fn) {
    if (!fn) return;
    // A copy: the callback may release the task and with it the callback itself.
    rt::Function f = fn;
    std::shared_ptr<RTTimerTask> self = std::static_pointer_cast<RTTimerTask>(weak_from_this().lock());
    struct Depth {
        RTTimerTask& task;
        ~Depth() {
            // Only the outermost call clears the slot, as a nested one would empty the argument of
            // a callback still running. Left set, it would make the task own itself.
            if (--task.calling_ == 0) task.args_[0] = rt::Value();
        }
    } depth{*this};
    if (calling_++ == 0) args_[0] = rt::Value(self);
    f.call(args_);
}

} // namespace engine::timer
