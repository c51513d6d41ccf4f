#pragma once
// A countdown of days, hours, minutes and seconds, one second per second, publishing the remaining
// time as a text on each tick ("daojishi_result", read `result`).
#include <memory>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/EventDispatcher.h"

namespace rt {
class Timer;
}

namespace jorvTools::utils::timeUtils {

class Daojishi {
public:
    static constexpr const char* RESULT = "daojishi_result";

    Daojishi();
    ~Daojishi();
    Daojishi(const Daojishi&) = delete;
    Daojishi& operator=(const Daojishi&) = delete;

    // Starts a run from the given values (kept as given: 90 minutes stay 90 minutes), ticking every
    // 1000 ms. A run already going is stopped first. Makes a new eventDispatcher.
    void timeStart(double dayNum, double hourNum, double minutesNum, double secondsNum,
                   const std::string& splitStr);
    // Registers callBack for RESULT. It is kept for this run and every later one, also when added
    // before the first timeStart.
    void addEventListener(const rt::Listener& callBack);
    void removeEventListener(const rt::Listener& callBack);
    // Stops the ticks; safe to call when nothing runs.
    void timeStop();

    // The dispatcher of the current run, on which RESULT goes out.
    std::shared_ptr<rt::EventDispatcher> eventDispatcher;
    // The remaining-time text of the last tick; empty until the first tick.
    std::string result;

private:
    void onTick();
    std::string format() const;

    std::shared_ptr<rt::Timer> timer_;
    rt::Listener tickListener_;
    std::vector<rt::Listener> listeners_;
    std::string split_;
    double days_ = 0;
    double hours_ = 0;
    double minutes_ = 0;
    double seconds_ = 0;
};

} // namespace jorvTools::utils::timeUtils
