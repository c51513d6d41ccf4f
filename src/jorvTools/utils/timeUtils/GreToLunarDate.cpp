/*
 * Counts the days from 31 January 1900, the first day of lunar year 1900, then takes off whole
 * lunar years and whole months until the rest lies inside one month. Lengths come from the packed
 * table by way of info. Both loops may take one step too many, which the code after them gives
 * back.
 */
#include "jorvTools/utils/timeUtils/GreToLunarDate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "time/Date.h"

namespace jorvTools::utils::timeUtils {

const std::array<std::int32_t, 150> GreToLunarDate::lunarInfoArr = {
#include "jorvTools/utils/timeUtils/LunarInfoTable.inc"
};

namespace {

// Whole days since 1970-01-01 of a calendar date (month 1-12); months and days out of range carry over.
std::int64_t dayNumber(int year, int month, int day) {
    // Far-off years would leave the runtime's date range; they are outside the table anyway.
    year = std::clamp(year, -100000, 100000);
    month = std::clamp(month, -1000000, 1000000);
    day = std::clamp(day, -100000000, 100000000);
    rt::Date d(0.0);
    d.setUTCFullYear(year, month - 1, day);
    return static_cast<std::int64_t>(std::floor(d.time() / 86400000.0));
}

} // namespace

std::int32_t GreToLunarDate::info(int year) {
    if (year < 1900 || year > 2049) return 0;
    return lunarInfoArr[static_cast<std::size_t>(year - 1900)];
}

int GreToLunarDate::leapMonth(int y) { return info(y) & 0xF; }

int GreToLunarDate::leapDays(int lunarYear) {
    if (leapMonth(lunarYear) == 0) return 0;
    return (info(lunarYear) & 0x10000) ? 30 : 29;
}

int GreToLunarDate::monthDays(int y, int m) {
    // Also keeps the shift below within range.
    if (m < 1 || m > 12) return 29;
    return (info(y) & (0x10000 >> m)) ? 30 : 29;
}

int GreToLunarDate::lYearDays(int year) {
    // Twelve months of 29 days make 348; each set bit from 0x8000 down to 0x10 adds one day.
    int sum = 348;
    const std::int32_t v = info(year);
    for (int bit = 0x8000; bit > 0x8; bit >>= 1) {
        if (v & bit) ++sum;
    }
    return sum + leapDays(year);
}

std::array<int, 7> GreToLunarDate::greToLunarArray(int greYear, int greMonth, int greDay) {
    const std::int64_t start = dayNumber(1900, 1, 31);
    std::int64_t offset = dayNumber(greYear, greMonth, greDay) - start;
    // Must be read before the loops use up offset; the first day of the table stands at 40.
    const auto dayCyl = static_cast<int>(offset + 40);
    int monCyl = 14;
    int temp = 0;

    int i = 1900;
    for (; i < 2050 && offset > 0; ++i) {
        temp = lYearDays(i);
        offset -= temp;
        monCyl += 12;
    }
    // The date lies inside the last year taken off, so that year is put back.
    if (offset < 0) {
        offset += temp;
        --i;
        monCyl -= 12;
    }
    const int year = i;
    const int yearCyl = i - 1864;
    const int leap = leapMonth(year);
    bool isLeap = false;

    for (i = 1; i < 13 && offset > 0; ++i) {
        // With leap 4, the step at i = 5 goes back to 4 and takes off the leap month; the next
        // step at 5 is month 5 itself and clears isLeap.
        if (leap > 0 && i == leap + 1 && !isLeap) {
            --i;
            isLeap = true;
            temp = leapDays(year);
        } else {
            temp = monthDays(year, i);
        }
        if (isLeap && i == leap + 1) isLeap = false;
        offset -= temp;
        if (!isLeap) ++monCyl;
    }
    // An offset of exactly 0 is the first day of the next month. After month 4 with leap 4 that is
    // the leap month, which shares month 4's cycle number; after the leap month it is ordinary
    // month 5.
    if (offset == 0 && leap > 0 && i == leap + 1) {
        if (isLeap) {
            isLeap = false;
        } else {
            isLeap = true;
            --i;
            --monCyl;
        }
    }
    if (offset < 0) {
        offset += temp;
        --i;
        --monCyl;
    }
    return {year, i, static_cast<int>(offset + 1), yearCyl, monCyl, dayCyl, isLeap ? 1 : 0};
}

} // namespace jorvTools::utils::timeUtils
