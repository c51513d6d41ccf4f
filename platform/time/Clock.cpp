/*
 * Reads time from the installed Clock, or from a real clock whose zero is the first clock() call.
 */
#include "time/Clock.h"

#include <chrono>

namespace rt {

namespace {
std::int64_t monoNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
double systemMs() {
    return static_cast<double>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
}
// Not owned: whoever installs a clock must keep it alive until setClock replaces it.
Clock* installed = nullptr;
} // namespace

RealClock::RealClock() : startNs_(monoNs()) {}
// The steady clock ignores system time changes; 2500000 ns give 2.5 ms.
double RealClock::elapsedMs() const { return static_cast<double>(monoNs() - startNs_) / 1e6; }
double RealClock::wallMs() const { return systemMs(); }

VirtualClock::VirtualClock() : wallStart_(systemMs()) {}
VirtualClock::VirtualClock(double wallStartMs) : wallStart_(wallStartMs) {}

Clock& clock() {
    static RealClock real;
    return installed ? *installed : real;
}

void setClock(Clock* c) { installed = c; }

int getTimer() {
    // Past 24.8 days the count no longer fits an int; hold it there rather than convert out of range.
    double ms = clock().elapsedMs();
    // The cast drops the fraction, so 16.9 ms reads as 16.
    return ms >= 2147483647.0 ? 2147483647 : static_cast<int>(ms);
}

double wallClockMs() { return clock().wallMs(); }

} // namespace rt
