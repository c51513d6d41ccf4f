/*
 * Reduces each day text to a year and a day of the year, then measures distances by subtracting
 * within a year or by adding up the years in between.
 */
#include "jorvTools/utils/timeUtils/AmountDay.h"

#include <algorithm>
#include <cstddef>

#include "jorvTools/utils/timeUtils/TimeUtil.h"

namespace jorvTools::utils::timeUtils {

namespace {

// Days before each month in a common year; read adds the leap day from March on.
constexpr int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// The decimal value of the digits at [pos, pos + len); characters that are not digits count as 0.
int field(const std::string& text, std::size_t pos, std::size_t len) {
    int v = 0;
    for (std::size_t i = pos; i < pos + len && i < text.size(); ++i) {
        const char c = text[i];
        v = v * 10 + ((c >= '0' && c <= '9') ? c - '0' : 0);
    }
    return v;
}

struct DayOfYear {
    int year;
    int day;
};

DayOfYear read(const std::string& text) {
    const int year = field(text, 0, 4);
    // The clamp keeps the table index within 0 to 11 when the text holds month 00 or 13.
    const int month = std::clamp(field(text, 4, 2), 1, 12);
    const int day = field(text, 6, 2);
    int n = day + kDaysBefore[month - 1];
    if (month > 2 && TimeUtil::isLeapYear(year)) ++n;
    return {year, n};
}

int yearLength(int year) { return TimeUtil::isLeapYear(year) ? 366 : 365; }

} // namespace

std::array<int, 2> AmountDay::alreadyOverDay(const std::string& day) {
    const DayOfYear d = read(day);
    return {d.day, yearLength(d.year) - d.day};
}

double AmountDay::manyDayNum(const std::string& from, const std::string& to) {
    const DayOfYear a = read(from);
    const DayOfYear b = read(to);
    if (a.year == b.year) return b.day - a.day;
    const DayOfYear& early = a.year < b.year ? a : b;
    const DayOfYear& late = a.year < b.year ? b : a;
    // Rest of the early year plus the days into the late one: 20231231 to 20240101 gives (365 -
    // 365) + 1 = 1.
    double n = (yearLength(early.year) - early.day) + late.day;
    for (int y = early.year + 1; y < late.year; ++y) n += yearLength(y);
    return n;
}

} // namespace jorvTools::utils::timeUtils
