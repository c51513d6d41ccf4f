#pragma once
// The runtime's clocks. Real in the program, virtual in tests: a Runtime in virtual mode installs its
// clock here, so getTimer() and the wall clock move only when the test advances time.
#include <cstdint>

namespace rt {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the clock started (monotonic).
    virtual double elapsedMs() const = 0;
    // Milliseconds since 1970 (UTC).
    virtual double wallMs() const = 0;
};

class RealClock : public Clock {
public:
    RealClock();
    double elapsedMs() const override;
    double wallMs() const override;

private:
    std::int64_t startNs_;
};

class VirtualClock : public Clock {
public:
    // Starts at 0 elapsed, with the wall clock at `wallStartMs` (default: the real time at creation).
    VirtualClock();
    explicit VirtualClock(double wallStartMs);
    double elapsedMs() const override { return elapsed_; }
    double wallMs() const override { return wallStart_ + elapsed_; }
    void advance(double ms) { elapsed_ += ms; }
    void setWallMs(double ms) { wallStart_ = ms - elapsed_; }

private:
    double elapsed_ = 0;
    double wallStart_;
};

// The clock in use (a real clock unless a runtime installed another).
Clock& clock();
void setClock(Clock* clock); // null restores the real clock

// Whole milliseconds since the runtime started.
int getTimer();
// Milliseconds since 1970, from the clock in use.
double wallClockMs();

} // namespace rt
