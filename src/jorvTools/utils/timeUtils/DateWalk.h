#pragma once
// Day-by-month walking shared by the date helpers of this package (internal).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "jorvTools/utils/timeUtils/TimeUtil.h"
#include "time/Date.h"

namespace jorvTools::utils::timeUtils::detail {

struct WalkDate {
    std::int64_t year;
    int month; // 1-12
    std::int64_t day;
};

inline std::int64_t clampWhole(double v, double limit) {
    if (!std::isfinite(v)) return std::isnan(v) ? 0 : static_cast<std::int64_t>(v > 0 ? limit : -limit);
    return static_cast<std::int64_t>(std::trunc(std::clamp(v, -limit, limit)));
}

// Counts are whole numbers; a fraction is cut.
inline std::int64_t wholeCount(double count) { return clampWhole(count, 1e9); }

// A month outside 1-12 carries into the year, so that every walk ends.
inline WalkDate startDate(double year, double month, double day) {
    std::int64_t y = clampWhole(year, 200000);
    std::int64_t m0 = clampWhole(month, 1e6) - 1;
    const std::int64_t carry = m0 >= 0 ? m0 / 12 : (m0 - 11) / 12;
    y += carry;
    m0 -= carry * 12;
    return {y, static_cast<int>(m0) + 1, clampWhole(day, 1e9)};
}

inline std::int64_t monthLength(const WalkDate& d) {
    return TimeUtil::greMonthManyDays(static_cast<int>(d.year), d.month);
}

// Four hundred Gregorian years hold exactly this many days, so a date moves by whole cycles.
constexpr std::int64_t kCycleDays = 146097;

inline void forward(WalkDate& d, std::int64_t count) {
    for (;;) {
        const std::int64_t len = monthLength(d);
        if (count >= kCycleDays && d.day >= 0 && d.day <= len) {
            d.year += 400;
            count -= kCycleDays;
            continue;
        }
        if (d.day + count <= len) break;
        count -= len - d.day;
        if (++d.month > 12) {
            d.month = 1;
            ++d.year;
        }
        d.day = 0;
    }
    d.day += count;
}

inline void backward(WalkDate& d, std::int64_t count) {
    for (;;) {
        if (count >= kCycleDays && d.day >= 1 && d.day <= monthLength(d)) {
            d.year -= 400;
            count -= kCycleDays;
            continue;
        }
        if (count < d.day) break;
        count -= d.day;
        if (--d.month < 1) {
            d.month = 12;
            --d.year;
        }
        d.day = monthLength(d);
    }
    d.day -= count;
}

// Days since 1970-01-01 of a calendar date (month 1-12; out-of-range days carry over).
inline double dayNumber(std::int64_t year, double month, double day) {
    rt::Date x(0.0);
    x.setUTCFullYear(static_cast<double>(year), month - 1, day);
    return std::floor(x.time() / 86400000.0);
}

// Sunday 0 to Saturday 6.
inline int weekdayOf(double dayNo) {
    const double w = std::fmod(dayNo + 4.0, 7.0);
    return static_cast<int>(w < 0 ? w + 7.0 : w);
}

inline int weekday(const WalkDate& d) {
    // Weekdays repeat every 400 years, which keeps far-off years inside the runtime's date range.
    // A shift by whole cycles of days keeps the weekday too (146097 is a multiple of 7).
    const std::int64_t y = 2000 + ((d.year % 400) + 400) % 400;
    const std::int64_t day = ((d.day % kCycleDays) + kCycleDays) % kCycleDays;
    return weekdayOf(dayNumber(y, d.month, static_cast<double>(day)));
}

inline std::string dateText(const WalkDate& d) {
    return std::to_string(d.year) + "/" + std::to_string(d.month) + "/" + std::to_string(d.day);
}

} // namespace jorvTools::utils::timeUtils::detail
