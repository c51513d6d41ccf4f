#pragma once
// Gregorian to Chinese lunar calendar for lunar years 1900-2049, driven by a packed table of month
// lengths and leap months (nothing is computed from astronomy).
#include <array>
#include <cstdint>

namespace jorvTools::utils::timeUtils {

class GreToLunarDate {
public:
    // One entry per lunar year 1900-2049, at index year - 1900: bits 0-3 the month after which the
    // leap month comes (0: none), bits 15..4 set for 30-day months 1..12, bit 16 set for a 30-day
    // leap month.
    static const std::array<std::int32_t, 150> lunarInfoArr;

    // [lunar year, month 1-12, day 1-30, year cycle, month cycle, day cycle, 1 in a leap month else 0]
    // of a Gregorian date (month 1-12; a day past the month's end runs into the next month).
    static std::array<int, 7> greToLunarArray(int greYear, int greMonth, int greDay);

    // Length of a lunar year: ordinary months plus the leap month.
    static int lYearDays(int year);
    // Length of the year's leap month, 0 when it has none.
    static int leapDays(int lunarYear);
    // The month after which the leap month comes, 0 when none.
    static int leapMonth(int y);
    // 29 or 30: the length of ordinary month m (1-12) of lunar year y.
    static int monthDays(int y, int m);

private:
    // Years outside the table read as 0 (twelve 29-day months, no leap month).
    static std::int32_t info(int year);
};

} // namespace jorvTools::utils::timeUtils
