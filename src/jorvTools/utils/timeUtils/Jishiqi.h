#pragma once
// A stopwatch: once a second it publishes ("jishiqiResult", read resultNum()) the start value plus the
// seconds elapsed on the device clock since timeStart, so late or skipped ticks add no error.
#include <cstdint>

#include "core/EventDispatcher.h"

namespace jorvTools::utils::timeUtils {

class Jishiqi : public rt::EventDispatcher {
    RT_CLASS(Jishiqi)
public:
    static constexpr const char* RESULT = "jishiqiResult";

    Jishiqi();
    ~Jishiqi() override;

    // Counts up from startSeconds (fraction cut); a run already going is stopped first.
    void timeStart(double startSeconds);
    // Stops the ticks; resultNum keeps the last value.
    void timeStop();
    std::uint32_t resultNum() const { return result_; }

private:
    void onTick();

    double startMs_ = 0;
    std::uint32_t startValue_ = 0;
    std::uint32_t result_ = 0;
    unsigned interval_ = 0;
};

} // namespace jorvTools::utils::timeUtils
