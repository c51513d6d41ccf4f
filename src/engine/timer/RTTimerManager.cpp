/*
 * Drives a list of timer tasks from one shared runtime timer, handing each running task the time
 * since the previous tick. Adding a task starts the timer, and a tick that finds the list empty
 * stops it. Tasks may be added or removed while a tick runs, so visiting_, holes_ and generation_
 * keep the loop's indices valid.
 */
#include "engine/timer/RTTimerManager.h"

#include <algorithm>

#include "time/Clock.h"

namespace engine::timer {

RTTimerManager& RTTimerManager::instance() {
    // Allocated once and never deleted here, so no destructor runs for it at program exit.
    static RTTimerManager* manager = new RTTimerManager();
    return *manager;
}

std::shared_ptr<RTTimerTask> RTTimerManager::registerTimer(double interval, int repeat, const rt::Function& listener,
                                                           const rt::Function& complete) {
    // Written as a negation so that NaN is refused too.
    if (!(interval > 0)) return nullptr;
    if (!listener && !complete) return nullptr;
    // The pair of callbacks is the key: registering it again returns the listed task with its
    // interval and repeat count overwritten.
    auto task = isregister(listener, complete);
    if (!task) {
        task = std::make_shared<RTTimerTask>(listener, complete);
        task->manager_ = this;
        timertasks_.push_back(task);
        startTimer();
    }
    task->intervalCount = interval;
    task->repeatCount = repeat;
    return task;
}

std::shared_ptr<RTTimerTask> RTTimerManager::isregister(const rt::Function& listener,
                                                        const rt::Function& complete) const {
    for (const auto& task : timertasks_)
        if (task && task->listener_ == listener && task->complete_ == complete) return task;
    return nullptr;
}

void RTTimerManager::addTimerTask(const std::shared_ptr<RTTimerTask>& task) {
    if (!task) return;
    if (!isregister(task->listener_, task->complete_)) {
        task->manager_ = this;
        timertasks_.push_back(task);
    }
    startTimer();
}

void RTTimerManager::removeTimer(RTTimerTask* task) {
    auto it = std::find_if(timertasks_.begin(), timertasks_.end(),
                           [task](const std::shared_ptr<RTTimerTask>& t) { return t.get() == task; });
    if (!task || it == timertasks_.end()) return;
    auto keep = *it;
    // During a tick the slot is only nulled, since erasing would move later tasks down and the
    // loop would skip one. `keep` holds the task until releaseTask has returned.
    if (visiting_ > 0) {
        it->reset();
        holes_ = true;
    } else {
        timertasks_.erase(it);
    }
    keep->releaseTask();
}

void RTTimerManager::removeTasks() {
    stopTimer();
    // Ends a loop in progress, whose indices no longer fit the list.
    ++generation_;
    // Moved out before the release, so whatever releaseTask sets off finds an empty list.
    auto tasks = std::move(timertasks_);
    timertasks_.clear();
    holes_ = false;
    for (auto& task : tasks)
        if (task) task->releaseTask();
}

std::size_t RTTimerManager::taskCount() const {
    return static_cast<std::size_t>(
        std::count_if(timertasks_.begin(), timertasks_.end(), [](const auto& t) { return t != nullptr; }));
}

void RTTimerManager::ontimerHandle() {
    if (timertasks_.empty()) {
        stopTimer();
        return;
    }
    int now = rt::getTimer();
    // The first tick after a start counts as 0: ticks at 1000 and 1016 give 0, then 16.
    double elapsed = lasttime_ == 0 ? 0 : now - lasttime_;
    lasttime_ = now;

    struct Visit {
        RTTimerManager& m;
        ~Visit() {
            // Only the outermost pass compacts; doing it in a nested one would shift entries under
            // the outer loop.
            if (--m.visiting_ == 0 && m.holes_) m.compact();
        }
    } visit{*this};
    ++visiting_;
    const std::uint64_t generation = generation_;
    // Taken once, so tasks added by a callback wait for the next tick.
    const std::size_t count = timertasks_.size();
    for (std::size_t i = 0; i < count && generation == generation_; ++i) {
        if (!timertasks_[i] || !timertasks_[i]->isRunning()) continue;
        auto task = timertasks_[i]; // alive for its own callbacks, whatever they remove
        task->setInterval(elapsed);
    }
}

void RTTimerManager::compact() {
    timertasks_.erase(std::remove(timertasks_.begin(), timertasks_.end(), nullptr), timertasks_.end());
    holes_ = false;
}

void RTTimerManager::startTimer() {
    if (!timer_) {
        timer_ = std::make_shared<rt::Timer>(1, 0);
        timer_->addEventListener(rt::TimerEvent::TIMER, rt::Listener(this, [this](rt::Event&) { ontimerHandle(); }));
    }
    if (timer_->running()) return;
    lasttime_ = 0;
    timer_->start();
}

void RTTimerManager::stopTimer() {
    if (timer_) timer_->stop();
    lasttime_ = 0;
}

} // namespace engine::timer
