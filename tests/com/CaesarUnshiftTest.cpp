// The restoring of the texts stored shifted.
#include <gtest/gtest.h>

#include "caesarUnshift.h"

namespace {

TEST(CaesarUnshift, ShiftsDigitsAndLettersBackWithinTheirRanges) {
    struct Case {
        const char* text;
        int amount;
        const char* expected;
    };
    // Digits wrap within ten and letters within 26 of their own case; everything else stays. So
    // "5" by 10 is "5" again, and "bj" by 2 passes "a" to give "zh". A negative amount shifts
    // forward.
    const Case cases[] = {
        {"abc", 0, "abc"},         {"A", 1, "Z"}, {"a", 1, "z"}, {"0", 1, "9"}, {"5", 10, "5"},
        {"a", -1, "b"},            {"中文 x!", 2, "中文 v!"},
        {"bj", 2, "zh"},           {".apo", 3, ".xml"},          {"Zz9", 10, "Pp9"},
    };
    for (const Case& c : cases) EXPECT_EQ(caesarUnshift(c.text, c.amount), c.expected) << c.text << " " << c.amount;
}

} // namespace
