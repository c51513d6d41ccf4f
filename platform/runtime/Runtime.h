#pragma once
// The one frame loop. A frame runs, in order: queued input, due timers and delayed calls, finished
// network and file work, ENTER_FRAME (to every listener, on or off the stage), tweens, rendering.
// Work queued with callLater runs after the step that queued it returns, before the next step.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "time/Clock.h"
#include "time/Timer.h"

namespace rt {

class Runtime {
public:
    enum class Step { Input, Timers, IO, EnterFrame, Tweens, Render };
    enum class ClockMode { Real, Virtual };

    explicit Runtime(ClockMode mode = ClockMode::Virtual, double frameRate = 60);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The most recently created runtime still alive, or null. Runtimes may end in any order.
    static Runtime* current();

    double frameRate() const { return frameRate_; }
    void setFrameRate(double fps);
    double frameIntervalMs() const { return 1000.0 / frameRate_; }
    std::uint64_t frameCount() const { return frames_; }
    ClockMode clockMode() const { return mode_; }
    Clock& clock() { return *clock_; }
    // Virtual mode only: sets the wall clock (ms since 1970) without moving elapsed time.
    void setWallClock(double msSince1970);
    TimerQueue& timers() { return timers_; }

    // Work a module runs in one step of every frame; returns a handle for removeHook.
    using HookId = std::uint64_t;
    HookId addHook(Step step, std::function<void()> fn);
    void removeHook(HookId id);

    // Runs fn after the current step returns, before the next step of the frame.
    void callLater(std::function<void()> fn);

    // One frame at the clock's present time.
    void runFrame();
    // Virtual mode: moves the clock forward by ms in whole frames (the last one shortened so the
    // clock lands exactly) and runs each frame. Real mode: runs frames until ms have passed.
    void advance(double ms);
    // Runs frames until pred() is true or limitMs of clock time have passed; returns pred().
    bool runUntil(const std::function<bool()>& pred, double limitMs = 10000);
    // Real mode: sleeps until the next frame is due.
    void waitForNextFrame();

private:
    void runStep(Step step);
    void drainLater();

    struct Hook {
        HookId id;
        std::function<void()> fn;
    };
    static constexpr std::size_t kSteps = static_cast<std::size_t>(Step::Render) + 1;
    ClockMode mode_;
    double frameRate_;
    std::unique_ptr<Clock> clock_;
    TimerQueue timers_;
    // Per step, in order of adding (ids ascending); shared so that a hook may remove itself.
    std::array<std::vector<std::shared_ptr<Hook>>, kSteps> hooks_;
    HookId nextHook_ = 1;
    std::vector<std::function<void()>> later_;
    std::uint64_t frames_ = 0;
    double nextFrameAt_ = 0;
};

// callLater on the current runtime (runs at the next step boundary when there is none).
void callLater(std::function<void()> fn);

} // namespace rt
