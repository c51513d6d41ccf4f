#pragma once
// The shell's time texts and unit conversions (not the tool library's date facade of the same
// name). Durations are seconds; conversions keep fractions.
#include <cstdint>
#include <string>

namespace com::util {

class TimeUtil {
public:
    TimeUtil() = delete;

    // Milliseconds since 1970 from the runtime's wall clock.
    static std::int64_t curTimeMs();
    // The same in whole seconds (truncated).
    static std::int64_t curTime();

    static double second2Minute(std::int32_t v) { return v / 60.0; }
    static double minute2Second(std::int32_t v) { return v * 60.0; }
    static double second2Hour(std::int32_t v) { return v / 3600.0; }
    static double hour2Second(std::int32_t v) { return v * 3600.0; }
    static double second2Day(std::int32_t v) { return v / 86400.0; }
    static double day2Second(std::int32_t v) { return v * 86400.0; }

    // A remaining time: whole days rounded up with "天" from one day on, else "hh：mm：ss" with the
    // hours left out while they are 0 (full-width colons). A negative duration reads as 0.
    static std::string second2Text(std::int32_t second);
    // A time stamp in seconds since 1970 as the local date "2015-3-1".
    static std::string unix2ASDate(double val);

private:
    static std::string twoDigits(std::int64_t n);
};

} // namespace com::util
