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
Clock* installed = nullptr;
} // namespace

RealClock::RealClock() : startNs_(monoNs()) {}
double RealClock::elapsedMs() const { return static_cast<double>(monoNs() - startNs_) / 1e6; }
double RealClock::wallMs() const { return systemMs(); }

VirtualClock::VirtualClock() : wallStart_(systemMs()) {}
VirtualClock::VirtualClock(double wallStartMs) : wallStart_(wallStartMs) {}

Clock& clock() {
    static RealClock real;
    return installed ? *installed : real;
}

void setClock(Clock* c) { installed = c; }

int getTimer() { return static_cast<int>(clock().elapsedMs()); }

double wallClockMs() { return clock().wallMs(); }

} // namespace rt
