/*
 * Counts down on a one-second timer: each tick takes a second off, borrows from the larger units
 * when needed, and publishes the new text through the dispatcher. Listeners live in a list of
 * their own, because every timeStart replaces the dispatcher.
 */
#include "jorvTools/utils/timeUtils/Daojishi.h"

#include <algorithm>
#include <cmath>

#include "time/Timer.h"

namespace jorvTools::utils::timeUtils {

namespace {

// Cuts the fraction and pads below 10, so 5.7 gives 05; a value that is not finite shows as 00.
std::string field(double v) {
    const double whole = std::isfinite(v) ? std::trunc(v) : 0.0;
    const std::string digits = std::to_string(static_cast<long long>(whole));
    return whole < 10 ? "0" + digits : digits;
}

} // namespace

// One listener is kept for the object's whole life, so that timeStop removes the same one that
// timeStart added.
Daojishi::Daojishi() : tickListener_(this, [this](rt::Event&) { onTick(); }) {}

Daojishi::~Daojishi() { timeStop(); }

void Daojishi::timeStart(double dayNum, double hourNum, double minutesNum, double secondsNum,
                         const std::string& splitStr) {
    // A second start must not leave the first timer running out of reach.
    timeStop();
    eventDispatcher = std::make_shared<rt::EventDispatcher>();
    // The new dispatcher knows no listeners yet; without this loop, earlier registrations would
    // fall silent.
    for (const auto& l : listeners_) eventDispatcher->addEventListener(RESULT, l);
    days_ = dayNum;
    hours_ = hourNum;
    minutes_ = minutesNum;
    seconds_ = secondsNum;
    split_ = splitStr;
    timer_ = std::make_shared<rt::Timer>(1000, 0);
    timer_->addEventListener(rt::TimerEvent::TIMER, tickListener_);
    timer_->start();
}

void Daojishi::addEventListener(const rt::Listener& callBack) {
    if (std::find(listeners_.begin(), listeners_.end(), callBack) == listeners_.end()) {
        listeners_.push_back(callBack);
    }
    if (eventDispatcher) eventDispatcher->addEventListener(RESULT, callBack);
}

void Daojishi::removeEventListener(const rt::Listener& callBack) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), callBack), listeners_.end());
    if (eventDispatcher) eventDispatcher->removeEventListener(RESULT, callBack);
}

// Leaves eventDispatcher in place, so onTick can still publish after stopping the timer.
void Daojishi::timeStop() {
    if (!timer_) return;
    timer_->stop();
    timer_->removeEventListener(rt::TimerEvent::TIMER, tickListener_);
    timer_.reset();
}

void Daojishi::onTick() {
    seconds_ -= 1;
    if (seconds_ < 0) {
        if (minutes_ > 0) {
            minutes_ -= 1;
            seconds_ = 59;
        } else if (hours_ > 0) {
            // One hour exactly becomes 0 hours, 59 minutes, 59 seconds.
            hours_ -= 1;
            minutes_ = seconds_ = 59;
        } else if (days_ > 0) {
            days_ -= 1;
            hours_ = 23;
            minutes_ = seconds_ = 59;
        } else {
            // Nothing is left to borrow. The stop comes before the dispatch, so a run started by a
            // listener is not cancelled here.
            days_ = hours_ = minutes_ = seconds_ = 0;
            timeStop();
        }
    }
    result = format();
    // The dispatcher may be replaced by a listener that starts a new run.
    const auto dispatcher = eventDispatcher;
    if (dispatcher) dispatcher->dispatchEvent(rt::Event(RESULT));
}

std::string Daojishi::format() const {
    return field(days_) + split_ + field(hours_) + split_ + field(minutes_) + split_ + field(seconds_);
}

} // namespace jorvTools::utils::timeUtils
