/*
 * These tests check calendar arithmetic, week numbers and time texts by calling static functions
 * of TimeUtil and comparing the results with fixed values. Larger groups of inputs sit in tables
 * that a loop walks, with the inputs added to the failure message so that a broken row can be
 * found. Months count from 1 in the calls that take a year, month and day, but from 0 wherever an
 * rt::Date is built or read. Tests whose result hangs on the local zone hold a TzGuard, which has
 * to exist before the first date is made.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "TzGuard.h"
#include "jorvTools/utils/timeUtils/TimeUtil.h"
#include "time/Date.h"

using jorvTools::utils::timeUtils::TimeUtil;

TEST(TimeUtil, ObjToTimeFormatReadsTheLocalClock) {
    // POSIX zone texts count westward, so CST-8 lies eight hours east of UTC and 01:07:03 UTC
    // reads 09:07:03 here.
    jorvtest::TzGuard tz("CST-8");
    // Month 2 is March in rt::Date and comes out as 03. The 999 milliseconds are cut, not rounded
    // up to second 04.
    EXPECT_EQ(TimeUtil::objToTimeFormat(rt::Date(2024, 2, 5, 9, 7, 3, 999)), "20240305090703");
    EXPECT_EQ(TimeUtil::objToTimeFormat(rt::Date(2025, 0, 1)), "20250101000000");
    // The same instant is 01:07:03 UTC: the text follows the zone, never UTC.
    EXPECT_EQ(TimeUtil::objToTimeFormat(rt::Date(rt::Date::UTC(2024, 2, 5, 1, 7, 3))), "20240305090703");
}

TEST(TimeUtil, DateWalks) {
    // Months count from 1 here. The expected texts carry no leading zeros, unlike the
    // fourteen-digit format above.
    struct Case {
        const char* op;
        double y, m, d, count;
        const char* expected;
    };
    // The Gregorian calendar repeats after 400 years, or 146097 days, so 31 more days from
    // 2000/1/1 reach 2400/2/1. 2024 has 366 days, which is why 366 steps lead exactly from one
    // January 1 to the next.
    const Case cases[] = {
        {"+", 2024, 2, 28, 1, "2024/2/29"},
        {"+", 2023, 2, 28, 1, "2023/3/1"},
        {"+", 2024, 12, 31, 1, "2025/1/1"},
        {"+", 2024, 2, 31, 0, "2024/3/2"}, // a start past the month's end carries over
        {"+", 2024, 3, 5, 0, "2024/3/5"},
        {"+", 2024, 1, 1, 366, "2025/1/1"},
        {"+", 2000, 1, 1, 146097 + 31, "2400/2/1"},
        {"-", 2024, 3, 10, 10, "2024/2/29"},
        {"-", 2024, 3, 1, 1, "2024/2/29"},
        {"-", 2023, 3, 1, 1, "2023/2/28"},
        {"-", 2024, 1, 1, 1, "2023/12/31"},
        {"-", 2024, 3, 5, 0, "2024/3/5"},
        {"-", 2025, 1, 1, 366, "2024/1/1"},
        {"w", 2024, 3, 8, 1, "2024/3/11"},  // Friday + 1 -> Monday
        {"w", 2024, 3, 9, 1, "2024/3/11"},  // Saturday + 1 -> Monday
        {"w", 2024, 3, 10, 1, "2024/3/11"}, // Sunday + 1 -> Monday
        {"w", 2024, 3, 8, 2, "2024/3/12"},  // Friday + 2 -> Tuesday
        {"w", 2024, 3, 9, 0, "2024/3/9"},   // a count of 0 stays on the Saturday
        {"w", 2024, 3, 4, 5, "2024/3/11"},  // Monday + 5 -> next Monday
        {"w", 2024, 2, 29, 1, "2024/3/1"},
    };
    for (const auto& c : cases) {
        // Copied into a string because == on two char pointers would compare addresses, not text.
        const std::string op = c.op;
        const std::string got = op == "+"   ? TimeUtil::addDateNum(c.y, c.m, c.d, c.count)
                                : op == "-" ? TimeUtil::minusDateNum(c.y, c.m, c.d, c.count)
                                            : TimeUtil::delWeekendDaysAllNum(c.y, c.m, c.d, c.count);
        EXPECT_EQ(got, c.expected) << c.op << " " << c.y << "/" << c.m << "/" << c.d << " " << c.count;
    }
}

TEST(TimeUtil, WalksEndOnOddInput) {
    EXPECT_EQ(TimeUtil::addDateNum(2024, 13, 1, 1), "2025/1/2"); // month 13 carries into the year
    EXPECT_EQ(TimeUtil::addDateNum(2024, 3, 5, 1.9), "2024/3/6"); // fractions are cut
    // A negative count turns the walk round: five days back from March 5 pass March 1 and end on
    // February 29.
    EXPECT_EQ(TimeUtil::addDateNum(2024, 3, 5, -5), "2024/2/29");
    EXPECT_EQ(TimeUtil::minusDateNum(2024, 2, 29, -1), "2024/3/1");
}

TEST(TimeUtil, DayCounts) {
    EXPECT_EQ(TimeUtil::dayNum("20240305", "20240305"), 0);
    // Within one year the result is second minus first and keeps its sign, here 1 - 10 = -9.
    EXPECT_EQ(TimeUtil::dayNum("20240310", "20240301"), -9);
    EXPECT_EQ(TimeUtil::dayNum("20240101", "20241231"), 365);
    EXPECT_EQ(TimeUtil::dayNum("20231231", "20240101"), 1);
    EXPECT_EQ(TimeUtil::dayNum("20240101", "20231231"), 1); // across years without sign
    // 365 days of 2023 plus 366 of 2024.
    EXPECT_EQ(TimeUtil::dayNum("20230101", "20250101"), 731);
    // The pair holds the day's number in its year, counting the day itself, and the days left
    // after it. Both add up to the year's length: 60 + 305 = 365 for 2023 and 61 + 305 = 366 for
    // 2024.
    EXPECT_EQ(TimeUtil::alreadyOverDay("20241231"), (std::array<int, 2>{366, 0}));
    EXPECT_EQ(TimeUtil::alreadyOverDay("20230301"), (std::array<int, 2>{60, 305}));
    EXPECT_EQ(TimeUtil::alreadyOverDay("20240301"), (std::array<int, 2>{61, 305}));
    EXPECT_EQ(TimeUtil::alreadyOverDay("20240101"), (std::array<int, 2>{1, 365}));
}

TEST(TimeUtil, LeapYearsAndMonthLengths) {
    // A century year is a leap year only when 400 divides it, so 1900 and 2100 are not while 2000
    // is.
    EXPECT_FALSE(TimeUtil::isLeapYear(1900));
    EXPECT_TRUE(TimeUtil::isLeapYear(2000));
    EXPECT_TRUE(TimeUtil::isLeapYear(2024));
    EXPECT_FALSE(TimeUtil::isLeapYear(2100));
    EXPECT_FALSE(TimeUtil::isLeapYear(2023));
    EXPECT_EQ(TimeUtil::greMonthManyDays(2024, 2), 29);
    EXPECT_EQ(TimeUtil::greMonthManyDays(2100, 2), 28);
    EXPECT_EQ(TimeUtil::greMonthManyDays(2024, 4), 30);
    EXPECT_EQ(TimeUtil::greMonthManyDays(2024, 12), 31);
    // A month outside 1 to 12 yields 0 days and does not carry into another year, unlike in the
    // date walks.
    EXPECT_EQ(TimeUtil::greMonthManyDays(2024, 13), 0);
    EXPECT_EQ(TimeUtil::greMonthManyDays(2024, 0), 0);
}

TEST(TimeUtil, WorkingDaysOfAMonth) {
    EXPECT_EQ(TimeUtil::manyWorkWeekDay(2024, 3), 21);  // 31 days from a Friday: 10 weekend days
    // Four full weeks hold 8 weekend days, and days 29 and 30 are again a Saturday and a Sunday:
    // 30 - 10 = 20.
    EXPECT_EQ(TimeUtil::manyWorkWeekDay(2024, 6), 20);  // 30 days from a Saturday
    EXPECT_EQ(TimeUtil::manyWorkWeekDay(2024, 2), 21);  // 29 days from a Thursday
    EXPECT_EQ(TimeUtil::manyWorkWeekDay(2023, 2), 20);  // 28 days
    // The three days beyond four weeks are Monday to Wednesday, so 20 + 3 = 23.
    EXPECT_EQ(TimeUtil::manyWorkWeekDay(2024, 7), 23);  // 31 days from a Monday
    EXPECT_EQ(TimeUtil::manyWorkWeekDay(2024, 13), 0);
}

TEST(TimeUtil, WeekNumbers) {
    // The fields month and year hold the expected week numbers within the month and within the
    // year.
    struct Case {
        double y, m, d, month, year;
    };
    // Weeks run from Monday to Sunday, and the days up to the first Sunday form week 1 however few
    // they are. December 2024 begins on a Sunday, so its week 2 starts on the 2nd and the 31st
    // falls in week 6.
    const Case cases[] = {
        {2024, 3, 1, 1, 9},   {2024, 3, 3, 1, 9},   {2024, 3, 4, 2, 10}, {2024, 3, 10, 2, 10},
        {2024, 3, 31, 5, 13}, {2024, 1, 7, 1, 1},   {2024, 1, 8, 2, 2},  {2024, 12, 31, 6, 53},
        {2024, 6, 1, 1, 22},  {2024, 6, 2, 1, 22},  {2024, 6, 3, 2, 23}, {2024, 6, 9, 2, 23},
        // A month and a year that begin on a Sunday: that Sunday alone is week 1.
        {2024, 9, 1, 1, 35},  {2024, 9, 2, 2, 36},  {2024, 9, 8, 2, 36}, {2024, 9, 9, 3, 37},
        {2023, 1, 1, 1, 1},   {2023, 1, 2, 2, 2},   {2023, 1, 8, 2, 2},  {2023, 1, 9, 3, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeUtil::seqWeekOfMonth(c.y, c.m, c.d), c.month) << c.y << "/" << c.m << "/" << c.d;
        EXPECT_EQ(TimeUtil::seqWeekOfYear(c.y, c.m, c.d), c.year) << c.y << "/" << c.m << "/" << c.d;
    }
}

TEST(TimeUtil, WeekOfYearCountsCalendarDaysAcrossClockChanges) {
    // Clocks go forward on the last Sunday of March, in 2024 on the 31st. By midnight of April 1
    // one hour less than 91 full days has passed, so cutting elapsed time to whole days would give
    // 90 and week 13. Calendar days give 91 / 7 + 1 = 14.
    jorvtest::TzGuard tz("CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(TimeUtil::seqWeekOfYear(2024, 4, 1), 14);
    EXPECT_EQ(TimeUtil::seqWeekOfYear(2024, 12, 31), 53);
}

TEST(TimeUtil, TimeTexts) {
    EXPECT_EQ(TimeUtil::secondsFormat(3725), "01:02:05");
    EXPECT_EQ(TimeUtil::secondsFormat(59, "-"), "00-00-59");
    EXPECT_EQ(TimeUtil::secondsFormat(0), "00:00:00");
    EXPECT_EQ(TimeUtil::secondsFormat(86399), "23:59:59");
    // Hours do not wrap at 24, and the padding sets a minimum of two digits, not a maximum.
    EXPECT_EQ(TimeUtil::secondsFormat(360000), "100:00:00");
    EXPECT_EQ(TimeUtil::zeroize(0), "00");
    EXPECT_EQ(TimeUtil::zeroize(9), "09");
    EXPECT_EQ(TimeUtil::zeroize(10), "10");
}

TEST(TimeUtil, SetTimeWritesADurationIntoTheDate) {
    jorvtest::TzGuard tz("CST-8");
    struct Case {
        double ms;
        int date, hours, minutes, seconds, millis;
    };
    // Whole days are added to day 1: 90000000 ms is one day and one hour, giving the 2nd at 01:00.
    // 3723004 ms splits into 1 h, 2 min, 3 s and 4 ms.
    const Case cases[] = {
        {90000000, 2, 1, 0, 0, 0},
        {86400000, 2, 0, 0, 0, 0},
        {0, 1, 0, 0, 0, 0},
        {3723004, 1, 1, 2, 3, 4},
    };
    for (const auto& c : cases) {
        // Day and time start out non-zero so that a field left unwritten would show up. Month 5 is
        // June and must survive the call.
        rt::Date d(2024, 5, 17, 13, 14, 15, 16);
        rt::Date& back = TimeUtil::setTime(d, c.ms);
        // The returned reference is the very date passed in, changed in place.
        EXPECT_EQ(&back, &d);
        EXPECT_EQ(d.fullYear(), 2024);
        EXPECT_EQ(d.month(), 5);
        EXPECT_EQ(d.date(), c.date) << c.ms;
        EXPECT_EQ(d.hours(), c.hours) << c.ms;
        EXPECT_EQ(d.minutes(), c.minutes) << c.ms;
        EXPECT_EQ(d.seconds(), c.seconds) << c.ms;
        EXPECT_EQ(d.milliseconds(), c.millis) << c.ms;
    }
    rt::Date feb(2024, 1, 10);
    // February 2024 has 29 days, so day 31 becomes March 2, and month 2 below means March.
    TimeUtil::setTime(feb, 30 * 86400000.0); // day 31 of February carries into March
    EXPECT_EQ(feb.month(), 2);
    EXPECT_EQ(feb.date(), 2);
}
