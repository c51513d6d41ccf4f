#include "runtime/Runtime.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "core/EventDispatcher.h"
#include "core/Log.h"

namespace rt {

namespace {
// Live runtimes in order of creation; the last is current. A runtime that ends before a newer one
// leaves the newer one current.
std::vector<Runtime*>& liveRuntimes() {
    static std::vector<Runtime*> v;
    return v;
}

// Makes r's clock and timer queue the ones in use (null: the defaults).
void install(Runtime* r) {
    setClock(r ? &r->clock() : nullptr);
    TimerQueue::setCurrent(r ? &r->timers() : nullptr);
}

// Work queued by callLater when no runtime exists runs when one does.
std::vector<std::function<void()>>& orphanLater() {
    static std::vector<std::function<void()>> v;
    return v;
}

void guarded(const std::function<void()>& fn, const char* where) {
    try {
        fn();
    } catch (const std::exception& ex) {
        log::error(std::string("uncaught error in ") + where + ": " + ex.what());
    } catch (...) {
        log::error(std::string("uncaught error in ") + where);
    }
}
} // namespace

Runtime::Runtime(ClockMode mode, double frameRate) : mode_(mode), frameRate_(frameRate > 0 ? frameRate : 60) {
    if (mode == ClockMode::Virtual) clock_ = std::make_unique<VirtualClock>();
    else clock_ = std::make_unique<RealClock>();
    liveRuntimes().push_back(this);
    install(this);
    for (auto& fn : orphanLater()) later_.push_back(std::move(fn));
    orphanLater().clear();
}

Runtime::~Runtime() {
    auto& live = liveRuntimes();
    const bool wasCurrent = current() == this;
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (wasCurrent) install(current());
}

Runtime* Runtime::current() {
    auto& live = liveRuntimes();
    return live.empty() ? nullptr : live.back();
}

void Runtime::setFrameRate(double fps) {
    if (fps > 0 && fps <= 1000) frameRate_ = fps;
}

void Runtime::setWallClock(double ms) {
    if (auto* v = dynamic_cast<VirtualClock*>(clock_.get())) v->setWallMs(ms);
}

Runtime::HookId Runtime::addHook(Step step, std::function<void()> fn) {
    HookId id = nextHook_++;
    hooks_[static_cast<std::size_t>(step)].push_back(std::make_shared<Hook>(Hook{id, std::move(fn)}));
    return id;
}

void Runtime::removeHook(HookId id) {
    for (auto& list : hooks_)
        list.erase(std::remove_if(list.begin(), list.end(), [id](const auto& h) { return h->id == id; }), list.end());
}

void Runtime::callLater(std::function<void()> fn) { later_.push_back(std::move(fn)); }

void Runtime::drainLater() {
    // Work queued while draining runs in the same drain, in order.
    for (std::size_t i = 0; i < later_.size(); ++i) {
        auto fn = std::move(later_[i]);
        guarded(fn, "a delayed call");
    }
    later_.clear();
}

void Runtime::runStep(Step step) {
    if (step == Step::Timers) {
        timers_.fireDue(clock_->elapsedMs());
        drainLater();
    }
    // Hooks added during the step (ids from `end` on) wait for the next frame; removed ones are
    // skipped. The list may change under each call, so the next hook is found again by id.
    const auto& list = hooks_[static_cast<std::size_t>(step)];
    const HookId end = nextHook_;
    auto byId = [](HookId id, const std::shared_ptr<Hook>& h) { return id < h->id; };
    for (auto it = list.begin(); it != list.end() && (*it)->id < end;) {
        std::shared_ptr<Hook> hook = *it;
        guarded(hook->fn, "a frame step");
        drainLater();
        it = std::upper_bound(list.begin(), list.end(), hook->id, byId);
    }
    if (step == Step::EnterFrame) {
        EventDispatcher::broadcast(Event::ENTER_FRAME);
        drainLater();
        EventDispatcher::broadcast(Event::EXIT_FRAME);
    }
    drainLater();
}

void Runtime::runFrame() {
    ++frames_;
    drainLater();
    for (Step s : {Step::Input, Step::Timers, Step::IO, Step::EnterFrame, Step::Tweens, Step::Render}) runStep(s);
}

void Runtime::advance(double ms) {
    if (ms <= 0) return;
    if (auto* v = dynamic_cast<VirtualClock*>(clock_.get())) {
        double target = v->elapsedMs() + ms;
        for (;;) {
            double left = target - v->elapsedMs();
            if (left <= 0) break;
            // Sums of frame intervals round: a remainder within a hair of one frame is the last
            // frame, not one more frame of a few femtoseconds.
            bool last = left <= frameIntervalMs() + 1e-6;
            v->advance(last ? left : frameIntervalMs());
            runFrame();
            if (last) break;
        }
        return;
    }
    double end = clock_->elapsedMs() + ms;
    while (clock_->elapsedMs() < end) {
        waitForNextFrame();
        runFrame();
    }
}

bool Runtime::runUntil(const std::function<bool()>& pred, double limitMs) {
    double end = clock_->elapsedMs() + limitMs;
    while (!pred()) {
        if (clock_->elapsedMs() >= end) return pred();
        if (auto* v = dynamic_cast<VirtualClock*>(clock_.get())) {
            v->advance(std::min(frameIntervalMs(), end - v->elapsedMs()));
        } else {
            waitForNextFrame();
        }
        runFrame();
    }
    return true;
}

void Runtime::waitForNextFrame() {
    if (mode_ == ClockMode::Virtual) return;
    double now = clock_->elapsedMs();
    if (nextFrameAt_ <= 0 || now - nextFrameAt_ > 100) nextFrameAt_ = now; // after a stall, resync
    nextFrameAt_ += frameIntervalMs();
    double wait = nextFrameAt_ - clock_->elapsedMs();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(wait * 1000)));
}

void callLater(std::function<void()> fn) {
    if (Runtime* r = Runtime::current()) r->callLater(std::move(fn));
    else orphanLater().push_back(std::move(fn));
}

} // namespace rt
