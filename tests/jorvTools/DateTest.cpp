#include <gtest/gtest.h>

#include <cmath>

#include "TzGuard.h"
#include "time/Date.h"

using rt::Date;

TEST(Date, LocalFieldsFollowTheZone) {
    jorvtest::TzGuard tz("CST-8");
    const Date d(2024, 2, 5, 9, 7, 3, 45);
    EXPECT_EQ(d.fullYear(), 2024);
    EXPECT_EQ(d.month(), 2);
    EXPECT_EQ(d.date(), 5);
    EXPECT_EQ(d.day(), 2); // Tuesday
    EXPECT_EQ(d.hours(), 9);
    EXPECT_EQ(d.minutes(), 7);
    EXPECT_EQ(d.seconds(), 3);
    EXPECT_EQ(d.milliseconds(), 45);
    EXPECT_EQ(d.timezoneOffset(), -480);
    EXPECT_EQ(d.hoursUTC(), 1);
    EXPECT_EQ(d.time(), Date::UTC(2024, 2, 5, 1, 7, 3, 45));
    EXPECT_EQ(Date(d.time()).date(), 5);
}

TEST(Date, OutOfRangeFieldsCarryOver) {
    jorvtest::TzGuard tz("UTC0");
    struct Case {
        double y, m, d, h;
        int ey, em, ed, eh;
    };
    const Case cases[] = {
        {2024, 1, 31, 0, 2024, 2, 2, 0},   // 31 February -> 2 March
        {2023, 1, 29, 0, 2023, 2, 1, 0},   // no leap day in 2023
        {2024, 12, 1, 0, 2025, 0, 1, 0},   // month 12 -> January of the next year
        {2024, -1, 1, 0, 2023, 11, 1, 0},  // month -1 -> December of the year before
        {2024, 0, 0, 0, 2023, 11, 31, 0},  // day 0 -> last day of the month before
        {2024, 0, 1, 25, 2024, 0, 2, 1},   // hour 25 -> next day
        {2024, 0, 1, -1, 2023, 11, 31, 23} // hour -1 -> day before
    };
    for (const auto& c : cases) {
        const Date d(c.y, c.m, c.d, c.h);
        EXPECT_EQ(d.fullYear(), c.ey) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(d.month(), c.em) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(d.date(), c.ed) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(d.hours(), c.eh) << c.y << "-" << c.m << "-" << c.d;
    }
    EXPECT_EQ(Date(99, 0).fullYear(), 1999); // two-digit years, as the runtime reads them
}

TEST(Date, SettersNormaliseAndKeepOtherFields) {
    jorvtest::TzGuard tz("CET-1CEST,M3.5.0,M10.5.0/3");
    Date d(2024, 0, 31, 10, 30);
    d.setMonth(1); // 31 February
    EXPECT_EQ(d.month(), 2);
    EXPECT_EQ(d.date(), 2);
    EXPECT_EQ(d.hours(), 10);
    d.setDate(32);
    EXPECT_EQ(d.month(), 3);
    EXPECT_EQ(d.date(), 1);
    d.setHours(49, 5, 6, 7);
    EXPECT_EQ(d.date(), 3);
    EXPECT_EQ(d.hours(), 1);
    EXPECT_EQ(d.minutes(), 5);
    EXPECT_EQ(d.seconds(), 6);
    EXPECT_EQ(d.milliseconds(), 7);
    d.setFullYear(2023);
    EXPECT_EQ(d.fullYear(), 2023);
    EXPECT_EQ(d.month(), 3);
}

TEST(Date, DaylightSavingChangesUseLocalTime) {
    jorvtest::TzGuard tz("CET-1CEST,M3.5.0,M10.5.0/3");
    // 31 March 2024: clocks go from 02:00 to 03:00.
    const Date before(2024, 2, 31, 1, 0);
    const Date after(2024, 2, 31, 4, 0);
    EXPECT_EQ(after.time() - before.time(), 2 * 3600000.0);
    EXPECT_EQ(before.timezoneOffset(), -60);
    EXPECT_EQ(after.timezoneOffset(), -120);
    // A skipped local time is read with the offset before the change.
    EXPECT_EQ(Date(2024, 2, 31, 2, 30).hours(), 3);
    // 27 October 2024: 02:30 happens twice; the first one is taken.
    const Date twice(2024, 9, 27, 2, 30);
    EXPECT_EQ(twice.timezoneOffset(), -120);
    // Whole days between midnights are not whole multiples of 24 h across the change.
    EXPECT_EQ(Date(2024, 3, 1).time() - Date(2024, 2, 1).time(), 30 * 86400000.0 + 23 * 3600000.0);
}

TEST(Date, InvalidDatesAreNaN) {
    const Date bad(std::nan(""));
    EXPECT_FALSE(bad.valid());
    EXPECT_TRUE(std::isnan(bad.fullYear()));
    EXPECT_FALSE(Date(9e15).valid());
    Date d(std::nan(""));
    EXPECT_TRUE(std::isnan(d.setDate(3)));
    d.setFullYear(2020); // counts from the start of 1970 local time
    EXPECT_TRUE(d.valid());
    EXPECT_EQ(d.fullYear(), 2020);
    EXPECT_EQ(d.month(), 0);
}
