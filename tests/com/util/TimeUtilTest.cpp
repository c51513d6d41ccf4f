// The shell's time texts: durations, server time stamps and the clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "com/util/TimeUtil.h"
#include "jorvTools/TzGuard.h"
#include "runtime/Runtime.h"

using com::util::TimeUtil;

namespace {

// Checks the time helpers against fixed values: duration texts, local dates, unit conversions and
// the current time. Dates depend on the time zone and the clock on the runtime, so those tests pin
// them with a TzGuard or a virtual wall clock.
TEST(ComTimeUtil, DurationTexts) {
    // Below 86400 seconds the text is a clock, with hours shown from 3600 on. From a full day on
    // it is days rounded up: 86401 and 129600 both give 2. Negative durations read as zero.
    const struct {
        std::int32_t seconds;
        const char* text;
    } cases[] = {
        {0, "00：00"},        {5, "00：05"},        {59, "00：59"},       {60, "01：00"},
        {3600, "01：00：00"}, {3725, "01：02：05"}, {86399, "23：59：59"}, {86400, "1天"},
        {86401, "2天"},       {129600, "2天"},      {-1, "00：00"},       {-90000, "00：00"},
        {INT32_MAX, "24856天"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeUtil::second2Text(c.seconds), c.text) << c.seconds;
}

TEST(ComTimeUtil, DatesFollowTheLocalZone) {
    {
        // The inner block ends this guard before the next zone is set. 1425139200 is midnight of 1
        // March in Shanghai but still 28 February in UTC.
        jorvtest::TzGuard tz("Asia/Shanghai");
        EXPECT_EQ(TimeUtil::unix2ASDate(1425139200), "2015-3-1");
        EXPECT_EQ(TimeUtil::unix2ASDate(0), "1970-1-1");
    }
    jorvtest::TzGuard tz("America/New_York");
    EXPECT_EQ(TimeUtil::unix2ASDate(0), "1969-12-31");
}

TEST(ComTimeUtil, ConversionsKeepFractions) {
    EXPECT_DOUBLE_EQ(TimeUtil::second2Minute(90), 1.5);
    EXPECT_DOUBLE_EQ(TimeUtil::minute2Second(3), 180);
    EXPECT_DOUBLE_EQ(TimeUtil::second2Hour(5400), 1.5);
    EXPECT_DOUBLE_EQ(TimeUtil::hour2Second(2), 7200);
    EXPECT_DOUBLE_EQ(TimeUtil::second2Day(43200), 0.5);
    // 30 days in seconds no longer fit 32 bits; the result is a real.
    EXPECT_DOUBLE_EQ(TimeUtil::day2Second(30000), 2592000000.0);
}

TEST(ComTimeUtil, TheClockIsSixtyFourBit) {
    static_assert(std::is_same_v<decltype(TimeUtil::curTimeMs()), std::int64_t>);
    rt::Runtime runtime(rt::Runtime::ClockMode::Virtual, 60);
    runtime.setWallClock(4102444800123.0); // 2100-01-01: past 32 bits, in milliseconds and in seconds
    EXPECT_EQ(TimeUtil::curTimeMs(), 4102444800123LL);
    // Whole seconds: the 123 ms are dropped, not rounded.
    EXPECT_EQ(TimeUtil::curTime(), 4102444800LL);
    runtime.advance(1000);
    EXPECT_EQ(TimeUtil::curTimeMs(), 4102444801123LL);
}

} // namespace
