/*
 * Single entry point to the package's date helpers: day counts, date walks, lunar dates and cycle
 * names are passed on to their own classes, while month lengths, week numbers and clock texts are
 * worked out here. Calls also run the other way, since AmountDay and DateWalk rely on the
 * leap-year and month-length rules below. Both week numbers take Monday as the first day of a
 * week.
 */
#include "jorvTools/utils/timeUtils/TimeUtil.h"

#include <cmath>

#include "jorvTools/utils/timeUtils/AfterDateHandler.h"
#include "jorvTools/utils/timeUtils/AfterDateNoWeekend.h"
#include "jorvTools/utils/timeUtils/AmountDay.h"
#include "jorvTools/utils/timeUtils/BeforeDataHandler.h"
#include "jorvTools/utils/timeUtils/DateAnimal.h"
#include "jorvTools/utils/timeUtils/DateWalk.h"
#include "jorvTools/utils/timeUtils/GreToLunarDate.h"
#include "jorvTools/utils/timeUtils/TianganDizhi.h"
#include "time/Date.h"

namespace jorvTools::utils::timeUtils {

namespace {

// Monday 0 to Sunday 6.
int mondayBased(int weekday) { return (weekday + 6) % 7; }

// Fields of an invalid date are NaN; they count as 0 here, as the runtime's int conversion does.
std::string two(double v) { return TimeUtil::zeroize(std::isfinite(v) ? static_cast<int>(v) : 0); }

} // namespace

int TimeUtil::dayNum(const std::string& from, const std::string& to) {
    return static_cast<int>(AmountDay::manyDayNum(from, to));
}

std::array<int, 2> TimeUtil::alreadyOverDay(const std::string& day) { return AmountDay::alreadyOverDay(day); }

std::string TimeUtil::secondsFormat(int seconds, const std::string& split) {
    // 3725 seconds split into 1, 2 and 5. Hours are not wrapped at 24, so long spans keep their
    // full hour count.
    const int hours = seconds / 3600;
    const int minutes = seconds / 60 % 60;
    const int rest = seconds - hours * 3600 - minutes * 60;
    return zeroize(hours) + split + zeroize(minutes) + split + zeroize(rest);
}

std::string TimeUtil::zeroize(int num) { return (num < 10 ? "0" : "") + std::to_string(num); }

// 1900 is a common year, 2000 a leap year.
bool TimeUtil::isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int TimeUtil::greMonthManyDays(int year, int month) {
    static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    if (month == 2 && isLeapYear(year)) return 29;
    return kLengths[month - 1];
}

int TimeUtil::manyWorkWeekDay(int year, int month) {
    const int length = greMonthManyDays(year, month);
    // A length of 0 marks a month outside 1-12, which must not reach the weekday lookup.
    if (length == 0) return 0;
    const int first = detail::weekday({year, month, 1});
    // The first 28 days hold four whole weeks; only days 29 to 31 can add weekend days.
    int weekend = 8;
    for (int d = 29; d <= length; ++d) {
        // Day 29 falls on the same weekday as day 1. A 31-day month starting on Saturday gains
        // days 29 and 30, so it has 31 - 10 = 21 working days.
        const int w = (first + d - 1) % 7;
        if (w == 0 || w == 6) ++weekend;
    }
    return length - weekend;
}

std::string TimeUtil::addDateNum(double year, double month, double day, double count) {
    return AfterDateHandler::addDateNum(year, month, day, count);
}

std::string TimeUtil::delWeekendDaysAllNum(double year, double month, double day, double count) {
    return AfterDateNoWeekend::delWeekendDaysAllNum(year, month, day, count);
}

std::string TimeUtil::minusDateNum(double year, double month, double day, double count) {
    return BeforeDataHandler::minusDateNum(year, month, day, count);
}

double TimeUtil::seqWeekOfMonth(double year, double month, double day) {
    const detail::WalkDate first = detail::startDate(year, month, 1);
    const double lead = mondayBased(detail::weekday(first));
    // The lead fills the first week up to the 1st. When the 1st is a Wednesday, lead is 2: Sunday
    // the 5th gives 6 / 7 and week 1, Monday the 6th gives 7 / 7 and week 2.
    return std::floor((std::trunc(day) - 1 + lead) / 7) + 1;
}

double TimeUtil::seqWeekOfYear(double year, double month, double day) {
    // The start stays in the given year even when a month above 12 carries the date into a later
    // one, so the week number then runs on instead of starting again.
    const detail::WalkDate start = detail::startDate(year, 1, 1);
    const detail::WalkDate date = detail::startDate(year, month, day);
    // Calendar day numbers count whole days exactly, whatever the clock changes in between.
    const double days = detail::dayNumber(date.year, date.month, static_cast<double>(date.day)) -
                        detail::dayNumber(start.year, 1, 1);
    const double lead = mondayBased(detail::weekday(start));
    // Week 1 is the week holding 1 January, however short: if that day is a Sunday, 2 January
    // already opens week 2.
    return std::floor((days + lead) / 7) + 1;
}

// Joins the fields without separators, as in 20240305070809 for 5 March 2024, 07:08:09. An invalid
// date gives NaN followed by ten zeros.
std::string TimeUtil::objToTimeFormat(const rt::Date& date) {
    const double year = date.fullYear();
    return (std::isfinite(year) ? std::to_string(static_cast<long long>(year)) : std::string("NaN")) + two(date.month() + 1) + two(date.date()) +
           two(date.hours()) + two(date.minutes()) + two(date.seconds());
}

std::string TimeUtil::yearAnimals(int year) { return DateAnimal::yearAnimals(year); }

std::array<int, 7> TimeUtil::greToLunarArray(int year, int month, int day) {
    return GreToLunarDate::greToLunarArray(year, month, day);
}

std::string TimeUtil::cyclical(int year) { return TianganDizhi::cyclical(year); }

// Spreads a span in milliseconds over the day and clock fields of the caller's object and returns
// that same object; year and month are not set from the span. 90061001 gives day 2, 01:01:01 and 1
// ms.
rt::Date& TimeUtil::setTime(rt::Date& date, double time) {
    // Days of the month start at 1, so a span shorter than a day gives the 1st.
    date.setDate(std::floor(time / 86400000) + 1);
    date.setHours(std::fmod(std::floor(time / 3600000), 24));
    date.setMinutes(std::fmod(std::floor(time / 60000), 60));
    date.setSeconds(std::fmod(std::floor(time / 1000), 60));
    date.setMilliseconds(std::fmod(std::floor(time), 1000));
    return date;
}

} // namespace jorvTools::utils::timeUtils
