/*
 * Checks the Gregorian to lunar conversion against worked dates, together with the year lengths
 * behind it and the cyclic names. The conversion tests pin single days, the table test adds up the
 * years 1900 to 2049, and the name test feeds in years and running counts like those the
 * conversion returns. TimeUtil is held to the same answers as the specialised classes.
 */
#include <gtest/gtest.h>

#include <array>
#include <numeric>

#include "jorvTools/utils/timeUtils/DateAnimal.h"
#include "jorvTools/utils/timeUtils/GreToLunarDate.h"
#include "jorvTools/utils/timeUtils/TianganDizhi.h"
#include "jorvTools/utils/timeUtils/TimeUtil.h"

using namespace jorvTools::utils::timeUtils;
using Lunar = std::array<int, 7>;

// The array holds lunar year, month and day, then running counts of years, months and days, then 1
// in a leap month. For 10 February 2024 the year count is 36 + 124 = 160 and the month count 14 +
// 124 * 12 = 1502. A leap month shares the count of the month it repeats.
TEST(Lunar, WorkedConversions) {
    struct Case {
        int y, m, d;
        Lunar expected;
    };
    const Case cases[] = {
        {1900, 1, 31, {1900, 1, 1, 36, 14, 40, 0}},
        {2000, 1, 1, {1999, 11, 25, 135, 1212, 36534, 0}},
        {2023, 3, 21, {2023, 2, 30, 159, 1491, 45014, 0}},
        {2023, 3, 22, {2023, 2, 1, 159, 1491, 45015, 1}},
        {2024, 2, 10, {2024, 1, 1, 160, 1502, 45340, 0}},
        {2024, 12, 31, {2024, 12, 1, 160, 1513, 45665, 0}},
        {2050, 1, 22, {2049, 12, 29, 185, 1813, 54818, 0}},
        {2024, 2, 9, {2023, 12, 30, 159, 1501, 45339, 0}},
        {2024, 1, 41, {2024, 1, 1, 160, 1502, 45340, 0}}, // 41 January is 10 February
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GreToLunarDate::greToLunarArray(c.y, c.m, c.d), c.expected) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(TimeUtil::greToLunarArray(c.y, c.m, c.d), c.expected);
    }
}

TEST(Lunar, LeapMonthOf2023) {
    // Leap month 2 of 2023 runs from 22 March to 19 April; month 3 begins on 20 April.
    EXPECT_EQ(GreToLunarDate::leapMonth(2023), 2);
    const int leapLength = GreToLunarDate::leapDays(2023);
    for (int i = 0; i < leapLength; ++i) {
        // Days past 31 March carry into April: 22 + 28 = 50 March is 19 April, the last day of the
        // leap month.
        const Lunar l = GreToLunarDate::greToLunarArray(2023, 3, 22 + i);
        EXPECT_EQ(l[1], 2) << i;
        EXPECT_EQ(l[2], i + 1) << i;
        EXPECT_EQ(l[4], 1491) << i;
        EXPECT_EQ(l[6], 1) << i;
    }
    EXPECT_EQ(GreToLunarDate::greToLunarArray(2023, 4, 20), (Lunar{2023, 3, 1, 159, 1492, 45044, 0}));
}

TEST(Lunar, TableShape) {
    int total = 0, leapYears = 0;
    for (int y = 1900; y <= 2049; ++y) {
        const int days = GreToLunarDate::lYearDays(y);
        total += days;
        const int leap = GreToLunarDate::leapMonth(y);
        if (leap) {
            ++leapYears;
            EXPECT_GE(leap, 2) << y;
            EXPECT_LE(leap, 10) << y;
            EXPECT_TRUE(days >= 383 && days <= 385) << y;
        } else {
            EXPECT_EQ(GreToLunarDate::leapDays(y), 0) << y;
            EXPECT_TRUE(days >= 353 && days <= 355) << y;
        }
    }
    // Agrees with the conversions above: day counts 40 for 31 January 1900 to 54818 for 22 January
    // 2050 make 54779 days, both ends included.
    EXPECT_EQ(total, 54779);
    EXPECT_EQ(leapYears, 55);
    EXPECT_EQ(GreToLunarDate::lYearDays(1900), 384);
    EXPECT_EQ(GreToLunarDate::leapDays(1900), 29);
    EXPECT_EQ(GreToLunarDate::leapDays(1906), 30);
    EXPECT_EQ(GreToLunarDate::lYearDays(2049), 355);
    EXPECT_EQ(GreToLunarDate::monthDays(2049, 1), 30);
    EXPECT_EQ(GreToLunarDate::monthDays(2049, 2), 29);
}

TEST(Lunar, OutsideTheTableDoesNotCrash) {
    EXPECT_NO_FATAL_FAILURE(GreToLunarDate::greToLunarArray(1800, 1, 1));
    EXPECT_NO_FATAL_FAILURE(GreToLunarDate::greToLunarArray(2100, 6, 1));
    // A year before the table comes out as long as twelve months of 29 days, 12 * 29 = 348.
    EXPECT_EQ(GreToLunarDate::lYearDays(1899), 348);
}

TEST(Lunar, Names) {
    EXPECT_EQ(TianganDizhi::cyclical(1864), "甲子");
    EXPECT_EQ(TianganDizhi::cyclical(1900), "庚子");
    // Names repeat after 60: 2024 - 1864 = 160 leaves 40, hence the same name as cyclicalm(40),
    // and 2084 is one round later.
    EXPECT_EQ(TianganDizhi::cyclical(2024), "甲辰");
    EXPECT_EQ(TianganDizhi::cyclical(2084), "甲辰");
    EXPECT_EQ(TimeUtil::cyclical(2024), "甲辰");
    EXPECT_EQ(TianganDizhi::cyclicalm(14), "戊寅");
    EXPECT_EQ(TianganDizhi::cyclicalm(40), "甲辰");
    EXPECT_EQ(TianganDizhi::cyclicalm(1502), "丙寅");
    EXPECT_EQ(DateAnimal::yearAnimals(1900), "鼠");
    EXPECT_EQ(DateAnimal::yearAnimals(2024), "龙");
    EXPECT_EQ(TimeUtil::yearAnimals(2036), "龙");
}
