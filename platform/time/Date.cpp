/*
 * Keeps a date as one millisecond count and converts it to and from calendar fields. Field getters
 * go through fields, which adds the zone offset for local reads, splits the count into day and
 * time of day and decodes the day. Field setters read the same fields, replace some and hand them
 * to assign, which composes a new count, so values out of range carry into larger units. Every
 * stored count passes timeClip, so t_ is either NaN or a whole number within the limit. Local
 * results follow the zone that localtime_r uses.
 */
#include "time/Date.h"

#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>

#include "time/Clock.h"

namespace rt {

namespace {

constexpr double kMsPerDay = 86400000.0;
// In ms, this is 100,000,000 days on either side of 1970.
constexpr double kMaxTime = 8.64e15;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

double toInteger(double v) { return std::trunc(v); }

// Infinities and counts beyond the limit become NaN, the mark of an invalid date. Fractions are
// cut toward zero: 1.9 gives 1 and -1.9 gives -1.
double timeClip(double t) {
    if (!std::isfinite(t) || std::fabs(t) > kMaxTime) return kNaN;
    return toInteger(t) + 0.0; // +0.0 turns -0 into 0
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1-12).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // The year runs from March here, so January and February belong to the year before and a leap
    // day comes last.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. Integer division truncates toward zero, so negative
    // years are shifted first: -1 gives era -1 and yoe 399, where plain division would leave yoe
    // negative.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The quotient is the number of days before the month, counted from March: April gives 155 / 5
    // = 31, May 308 / 5 = 61.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 moves day 0 from 0000-03-01 to 1970-01-01. That date has era 4, yoe 369 and doe
    // 135080, and 584388 + 135080 - 719468 is 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    std::int64_t y;
    unsigned m; // 1-12
    unsigned d; // 1-31
};

Civil civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before dividing by 365. The last term matters on an era's final day:
    // 146096 - 100 + 4 - 1 = 145999 gives year 399, not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // Months 10 and 11 of the March-based year are January and February, which the return moves
    // back into the next civil year.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

// Each part is truncated by itself, so 1.5 hours count as 1. Nothing is wrapped: 25 hours stay
// 90000000 ms and spill into the next day in makeDate.
double makeTime(double h, double m, double s, double ms) {
    if (!std::isfinite(h) || !std::isfinite(m) || !std::isfinite(s) || !std::isfinite(ms)) return kNaN;
    return toInteger(h) * 3600000.0 + toInteger(m) * 60000.0 + toInteger(s) * 1000.0 + toInteger(ms);
}

// Day number of year, month (0-11, any integer) and date (any integer).
double makeDay(double year, double month, double date) {
    if (!std::isfinite(year) || !std::isfinite(month) || !std::isfinite(date)) return kNaN;
    const double y = toInteger(year), m = toInteger(month), dt = toInteger(date);
    // Whole years are moved out of the month, rounding down: month -1 of 2024 becomes month 11 of
    // 2023.
    const double ym = y + std::floor(m / 12.0);
    if (std::fabs(ym) > 400000.0) return kNaN; // far beyond the runtime's range
    const double mn = m - std::floor(m / 12.0) * 12.0;
    const auto first = daysFromCivil(static_cast<std::int64_t>(ym), static_cast<unsigned>(mn) + 1, 1);
    // The date is a plain day offset from the first of the month, so date 0 is the last day of the
    // month before.
    return static_cast<double>(first) + dt - 1.0;
}

double makeDate(double day, double time) {
    if (!std::isfinite(day) || !std::isfinite(time)) return kNaN;
    return day * kMsPerDay + time;
}

// Offset of local time from UTC, in ms, at the UTC instant t.
double offsetAt(double t) {
    // Rounding down keeps instants before 1970 in their own second: -1 ms belongs to second -1,
    // not 0.
    const std::time_t secs = static_cast<std::time_t>(std::floor(t / 1000.0));
    std::tm tm{};
    if (!localtime_r(&secs, &tm)) return 0.0;
    return static_cast<double>(tm.tm_gmtoff) * 1000.0;
}

// The UTC instant of a local time value. An ambiguous local time (clocks put back) takes the offset
// before the change, as does a local time that the change skipped.
double localToUtc(double local) {
    if (!std::isfinite(local)) return kNaN;
    // The local value is probed as if it were UTC. For offsets up to 15 hours, stepping back 15
    // hours lands no later than the true instant, so a nearby change has not happened yet there.
    const double before = offsetAt(local - 15.0 * 3600000.0);
    if (offsetAt(local - before) == before) return local - before;
    const double after = offsetAt(local + 15.0 * 3600000.0);
    if (offsetAt(local - after) == after) return local - after;
    // Neither offset fits a skipped time. If clocks go from UTC-5 to UTC-4 at 02:00, local 02:30
    // becomes 07:30 UTC, which reads back as 03:30.
    return local - before;
}

// The constructor and UTC read a year of 0 to 99 as 1900 to 1999; the setters do not.
double twoDigitYear(double year) {
    if (!std::isfinite(year)) return year;
    const double y = toInteger(year);
    return (y >= 0 && y <= 99) ? 1900 + y : year;
}

} // namespace

Date::Date() : t_(timeClip(wallClockMs())) {}

Date::Date(double ms) : t_(timeClip(ms)) {}

Date::Date(double year, double month, double date, double hours, double minutes, double seconds, double ms) {
    // Clipping comes last because the limit applies to the UTC instant, not to the local value.
    t_ = timeClip(localToUtc(makeDate(makeDay(twoDigitYear(year), month, date), makeTime(hours, minutes, seconds, ms))));
}

Date Date::now() { return Date(wallClockMs()); }

double Date::UTC(double year, double month, double date, double hours, double minutes, double seconds,
                 double ms) {
    return timeClip(makeDate(makeDay(twoDigitYear(year), month, date), makeTime(hours, minutes, seconds, ms)));
}

bool Date::valid() const { return !std::isnan(t_); }

Date::Fields Date::fields(bool local) const {
    if (!valid()) return {kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN};
    const double lt = local ? t_ + offsetAt(t_) : t_;
    // Rounding down keeps inDay from 0 up to a day: -1 ms is day -1 with 86399999 ms, the last
    // moment of 1969.
    const double day = std::floor(lt / kMsPerDay);
    const double inDay = lt - day * kMsPerDay;
    const Civil c = civilFromDays(static_cast<std::int64_t>(day));
    const auto ms = static_cast<std::int64_t>(inDay);
    return {static_cast<double>(c.y),
            static_cast<double>(c.m - 1),
            static_cast<double>(c.d),
            static_cast<double>(ms / 3600000),
            static_cast<double>(ms / 60000 % 60),
            static_cast<double>(ms / 1000 % 60),
            static_cast<double>(ms % 1000)};
}

// The flag must match the one the fields were read with, or the zone offset would shift the
// result.
double Date::assign(const Fields& f, bool local) {
    const double t = makeDate(makeDay(f.year, f.month, f.date), makeTime(f.hours, f.minutes, f.seconds, f.ms));
    t_ = timeClip(local ? localToUtc(t) : t);
    return t_;
}

double Date::fullYear() const { return fields(true).year; }
double Date::month() const { return fields(true).month; }
double Date::date() const { return fields(true).date; }
double Date::hours() const { return fields(true).hours; }
double Date::minutes() const { return fields(true).minutes; }
double Date::seconds() const { return fields(true).seconds; }
double Date::milliseconds() const { return fields(true).ms; }

double Date::day() const {
    if (!valid()) return kNaN;
    // 1970-01-01 was a Thursday.
    const double d = std::floor((t_ + offsetAt(t_)) / kMsPerDay) + 4.0;
    // A remainder that stays within 0 to 6 for negative days too: -5 gives -5 + 7 = 2.
    return d - std::floor(d / 7.0) * 7.0;
}

double Date::timezoneOffset() const {
    if (!valid()) return kNaN;
    return -offsetAt(t_) / 60000.0;
}

double Date::fullYearUTC() const { return fields(false).year; }
double Date::monthUTC() const { return fields(false).month; }
double Date::dateUTC() const { return fields(false).date; }
double Date::hoursUTC() const { return fields(false).hours; }
double Date::minutesUTC() const { return fields(false).minutes; }
double Date::secondsUTC() const { return fields(false).seconds; }
double Date::millisecondsUTC() const { return fields(false).ms; }

double Date::dayUTC() const {
    if (!valid()) return kNaN;
    const double d = std::floor(t_ / kMsPerDay) + 4.0;
    return d - std::floor(d / 7.0) * 7.0;
}

double Date::setTime(double ms) {
    t_ = timeClip(ms);
    return t_;
}

// Unlike the setters for smaller fields, this one can make an invalid date valid again. 29
// February 2024 set to 2023 becomes 1 March.
double Date::setFullYear(double year, Opt month, Opt date) {
    // An invalid date counts from the start of 1970 here, as in the runtime.
    Fields f = valid() ? fields(true) : Fields{1970, 0, 1, 0, 0, 0, 0};
    f.year = year;
    if (month) f.month = *month;
    if (date) f.date = *date;
    return assign(f, true);
}

// The day of the month is kept, so 31 January set to month 1 runs over into March.
double Date::setMonth(double month, Opt date) {
    if (!valid()) return t_;
    Fields f = fields(true);
    f.month = month;
    if (date) f.date = *date;
    return assign(f, true);
}

double Date::setDate(double date) {
    if (!valid()) return t_;
    Fields f = fields(true);
    f.date = date;
    return assign(f, true);
}

double Date::setHours(double hours, Opt minutes, Opt seconds, Opt ms) {
    if (!valid()) return t_;
    Fields f = fields(true);
    f.hours = hours;
    if (minutes) f.minutes = *minutes;
    if (seconds) f.seconds = *seconds;
    if (ms) f.ms = *ms;
    return assign(f, true);
}

double Date::setMinutes(double minutes, Opt seconds, Opt ms) {
    if (!valid()) return t_;
    Fields f = fields(true);
    f.minutes = minutes;
    if (seconds) f.seconds = *seconds;
    if (ms) f.ms = *ms;
    return assign(f, true);
}

double Date::setSeconds(double seconds, Opt ms) {
    if (!valid()) return t_;
    Fields f = fields(true);
    f.seconds = seconds;
    if (ms) f.ms = *ms;
    return assign(f, true);
}

double Date::setMilliseconds(double ms) {
    if (!valid()) return t_;
    Fields f = fields(true);
    f.ms = ms;
    return assign(f, true);
}

double Date::setUTCFullYear(double year, Opt month, Opt date) {
    Fields f = valid() ? fields(false) : Fields{1970, 0, 1, 0, 0, 0, 0};
    f.year = year;
    if (month) f.month = *month;
    if (date) f.date = *date;
    return assign(f, false);
}

double Date::setUTCMonth(double month, Opt date) {
    if (!valid()) return t_;
    Fields f = fields(false);
    f.month = month;
    if (date) f.date = *date;
    return assign(f, false);
}

double Date::setUTCDate(double date) {
    if (!valid()) return t_;
    Fields f = fields(false);
    f.date = date;
    return assign(f, false);
}

// Values carry here as well: hour -1 gives 23:00 on the day before.
double Date::setUTCHours(double hours, Opt minutes, Opt seconds, Opt ms) {
    if (!valid()) return t_;
    Fields f = fields(false);
    f.hours = hours;
    if (minutes) f.minutes = *minutes;
    if (seconds) f.seconds = *seconds;
    if (ms) f.ms = *ms;
    return assign(f, false);
}

double Date::setUTCMinutes(double minutes, Opt seconds, Opt ms) {
    if (!valid()) return t_;
    Fields f = fields(false);
    f.minutes = minutes;
    if (seconds) f.seconds = *seconds;
    if (ms) f.ms = *ms;
    return assign(f, false);
}

double Date::setUTCSeconds(double seconds, Opt ms) {
    if (!valid()) return t_;
    Fields f = fields(false);
    f.seconds = seconds;
    if (ms) f.ms = *ms;
    return assign(f, false);
}

double Date::setUTCMilliseconds(double ms) {
    if (!valid()) return t_;
    Fields f = fields(false);
    f.ms = ms;
    return assign(f, false);
}

} // namespace rt
