/*
 * Pins down the array, number and numeral helpers, above all where they follow script rules
 * instead of C++ ones. Arrays are shared by reference, so several tests check whether a helper
 * changes its argument or returns a new array. Loose and strict comparison are kept apart, because
 * helpers differ in which one they use. Tests of random helpers set the seed first, which makes
 * their draws repeatable, and check counts, bounds and distinct values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "core/Random.h"
#include "core/Value.h"
#include "jorvTools/utils/Utils.h"
#include "jorvTools/utils/arrayUtils/ArrayUtil.h"
#include "jorvTools/utils/mathUtils/MathUtil.h"

using jorvTools::utils::Utils;
using jorvTools::utils::arrayUtils::ArrayUtil;
using jorvTools::utils::mathUtils::MathUtil;

namespace {

// Each value equals its index, so the last value kept shows where an array was cut.
rt::Array range(int n) {
    rt::Array a;
    for (int i = 0; i < n; ++i) a.push(i);
    return a;
}

} // namespace

TEST(ArrayUtil, RemoveAllBehindIndex) {
    struct Case {
        int length, index;
        std::size_t kept;
    };
    // Normally index + 1 items stay, up to the length: index 2 of 6 keeps 3 and index 9 keeps all
    // 6. Index 0 is the exception and empties the array, as a negative index does.
    const Case cases[] = {
        {6, 2, 3}, {6, 5, 6}, {6, 9, 6}, {6, 0, 0}, {6, -1, 0}, {1, 1, 1},
        // The comment lists pass min(length, 20): a longer list keeps 21, a list up to 20 stays whole.
        {25, 20, 21}, {20, 20, 20}, {0, 0, 0},
    };
    for (const auto& c : cases) {
        rt::Array a = range(c.length);
        const rt::Array holder = a; // shared by reference: the holder sees the cut
        ArrayUtil::removeAllBehindIndex(a, c.index);
        EXPECT_EQ(holder.size(), c.kept) << c.length << " " << c.index;
        // With nothing kept, kept - 1 would wrap around, since the type is unsigned.
        if (c.kept) {
            EXPECT_EQ(holder.get(c.kept - 1), rt::Value(static_cast<int>(c.kept) - 1));
        }
    }
}

TEST(ArrayUtil, StrictRemovalBesideLooseComparison) {
    rt::Array a{1, "1", "x", "x", 2};
    // Removes only the first match; the second "x" stays until removeValues takes out the rest.
    EXPECT_TRUE(ArrayUtil::removeValue(a, "x"));
    EXPECT_EQ(a.join(), "1,1,x,2");
    ArrayUtil::removeValues(a, "x");
    EXPECT_EQ(a.join(), "1,1,2");
    rt::Array b{"1"};
    EXPECT_FALSE(ArrayUtil::removeValue(b, 1)); // the text "1" is not strictly the number 1
    EXPECT_EQ(b.size(), 1u);
    // Items are compared loosely, so the number 1 equals the text "1".
    EXPECT_TRUE(ArrayUtil::arraysAreEqual(rt::Array{1}, rt::Array{"1"}));
    EXPECT_TRUE(ArrayUtil::arraysAreEqual(rt::Array{}, rt::Array{}));
    // The pairs are 0 with "", true with 1, and null with undefined, all loosely equal.
    EXPECT_TRUE(ArrayUtil::arraysAreEqual(rt::Array{0, true, nullptr}, rt::Array{"", 1, rt::Value()}));
    EXPECT_FALSE(ArrayUtil::arraysAreEqual(rt::Array{1}, rt::Array{1, 1}));
    // NaN does not equal even itself, so such arrays are never equal.
    EXPECT_FALSE(ArrayUtil::arraysAreEqual(rt::Array{std::nan("")}, rt::Array{std::nan("")}));
    // Null is loosely equal to undefined but not to 0.
    EXPECT_FALSE(ArrayUtil::arraysAreEqual(rt::Array{nullptr}, rt::Array{0}));
}

TEST(ArrayUtil, UniqueCopiesAndCopies) {
    const rt::Array a{3, "3", 1, 3, "a", 1};
    // Here the comparison is strict: 3 and "3" both stay, and first occurrences keep their order.
    EXPECT_EQ(ArrayUtil::createUniqueCopy(a).join(), "3,3,1,a");
    const rt::Record r;
    const rt::Array withRecord{r, r, rt::Record()};
    // Records count by identity. The same one given twice is kept once, and another empty record
    // counts as different.
    EXPECT_EQ(ArrayUtil::createUniqueCopy(withRecord).size(), 2u);
    const rt::Array copy = ArrayUtil::copyArray(a);
    // The copy holds equal items but is a separate array, so changing its length leaves the source
    // alone.
    EXPECT_FALSE(copy.sameAs(a));
    EXPECT_TRUE(ArrayUtil::arraysAreEqual(copy, a));
    EXPECT_FALSE(ArrayUtil::cloneArray(a).sameAs(a));
}

TEST(ArrayUtil, GetRepeatArr) {
    rt::Array a{1, 3, 5, 1, 3, 8};
    // The input is changed: a later duplicate is overwritten with an empty text, here at positions
    // 3 and 4. Callers that still need the array must copy it first.
    const auto r = ArrayUtil::getRepeatArr(a);
    EXPECT_EQ(r.repeat.join(), "1,3");
    EXPECT_EQ(r.noRepeat.join(), "5,8");
    ASSERT_EQ(a.size(), 6u);
    EXPECT_EQ(a.get(3), rt::Value(""));
    EXPECT_EQ(a.get(4), rt::Value(""));
    EXPECT_EQ(a.get(5), rt::Value(8));

    rt::Array b{0, false, "", 2, "2", nullptr};
    // 0 and false are loosely equal to the empty text that marks a used slot, so they are skipped
    // along with "" itself. Null is not, and ends up among the values without a repeat.
    const auto s = ArrayUtil::getRepeatArr(b);
    EXPECT_EQ(s.repeat.size(), 1u);
    EXPECT_EQ(s.repeat.get(0), rt::Value(2)); // the value found first, loosely equal to "2"
    ASSERT_EQ(s.noRepeat.size(), 1u);
    EXPECT_TRUE(s.noRepeat.get(0).isNull());
}

TEST(ArrayUtil, UpdateDelArr) {
    rt::Array a{"a1b22c", 1234, rt::Value(), nullptr, "xyz"};
    // Both patterns are applied to each item, in place: "a1b22c" loses its digits and "xyz" its y.
    // Undefined and null are left as they are.
    const rt::Array back = ArrayUtil::updateDelArr(a, {"[0-9]", "y"});
    EXPECT_TRUE(back.sameAs(a));
    EXPECT_EQ(a.get(0), rt::Value("abc"));
    EXPECT_EQ(a.get(1), rt::Value("")); // a number becomes its text first
    EXPECT_TRUE(a.get(2).isUndefined());
    EXPECT_TRUE(a.get(3).isNull());
    EXPECT_EQ(a.get(4), rt::Value("xz"));
    rt::Array b{12, 3.5};
    // Without patterns nothing is cut out, but numbers still turn into text.
    ArrayUtil::updateDelArr(b);
    EXPECT_EQ(b.get(0), rt::Value("12"));
    EXPECT_EQ(b.get(1), rt::Value("3.5"));
}

TEST(ArrayUtil, SetSizeWithHoles) {
    rt::Array a{1, 2, 3};
    // New positions read as undefined, not as null or zero.
    ArrayUtil::setSize(a, 5);
    ASSERT_EQ(a.size(), 5u);
    EXPECT_TRUE(a.get(3).isUndefined());
    EXPECT_TRUE(a.get(4).isUndefined());
    ArrayUtil::setSize(a, 5);
    EXPECT_EQ(a.size(), 5u);
    ArrayUtil::setSize(a, 2);
    EXPECT_EQ(a.join(), "1,2");
    // A negative size empties the array.
    ArrayUtil::setSize(a, -3);
    EXPECT_TRUE(a.empty());
}

TEST(ArrayUtil, RandomSamplingAndShuffling) {
    rt::seedRandom(7);
    const rt::Array a = range(10);
    for (int round = 0; round < 50; ++round) {
        const rt::Array pick = ArrayUtil::randomGetArr(a, 4);
        ASSERT_EQ(pick.size(), 4u);
        std::set<double> distinct;
        for (const auto& v : pick) distinct.insert(v.asNumber());
        // The source values all differ, so four distinct results mean that no position was taken
        // twice.
        EXPECT_EQ(distinct.size(), 4u);
    }
    // Asking for more than there is gives each item once.
    const rt::Array all = ArrayUtil::randomGetArr(a, 99);
    EXPECT_EQ(all.size(), 10u);
    EXPECT_TRUE(ArrayUtil::randomGetArr(a, 0).empty());
    EXPECT_TRUE(ArrayUtil::randomGetArr(a, -2).empty());
    // Equal values at different positions can both be taken.
    EXPECT_EQ(ArrayUtil::randomGetArr(rt::Array{"x", "x"}, 2).join(), "x,x");

    const rt::Array shuffled = ArrayUtil::randomSortArr(a);
    EXPECT_EQ(a.join(), "0,1,2,3,4,5,6,7,8,9"); // the input stays
    std::vector<double> sorted;
    for (const auto& v : shuffled) sorted.push_back(v.asNumber());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(ArrayUtil::randomSortArr(rt::Array{}).empty());

    // Every position of a three-element shuffle is reached by every element.
    std::set<std::string> orders;
    for (int i = 0; i < 300; ++i) orders.insert(ArrayUtil::randomSortArr(rt::Array{1, 2, 3}).join());
    // Three items have 3! = 6 orders. With 300 shuffles a fair shuffle practically never misses
    // one.
    EXPECT_EQ(orders.size(), 6u);
}

TEST(MathUtil, RandomNumbers) {
    rt::seedRandom(11);
    // Equal bounds leave a single possible value.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(MathUtil::getRandomNum(5, 5), 5);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = MathUtil::getRandomNum(2, 20);
        ASSERT_GE(v, 2);
        ASSERT_LE(v, 20);
        seen.insert(v);
    }
    // Both ends are included, so 2 to 20 holds 19 values, and 2000 draws are plenty to meet each
    // of them.
    EXPECT_EQ(seen.size(), 19u);

    const std::vector<int> arr = MathUtil::getRandomNumArr(1, 10, 10);
    // Ten numbers from a range of ten must be the whole range, since no number is repeated.
    EXPECT_EQ(std::set<int>(arr.begin(), arr.end()).size(), 10u);
    EXPECT_EQ(MathUtil::getRandomNumArr(1, 10, 1).size(), 1u);
    EXPECT_TRUE(MathUtil::getRandomNumArr(1, 10, 0).empty());
    // More values than the range holds: the whole range, not an endless draw.
    EXPECT_EQ(MathUtil::getRandomNumArr(1, 3, 5).size(), 3u);
    EXPECT_LE(MathUtil::getRandomNumArr(-5, 5, 11).size(), 11u);

    EXPECT_EQ(MathUtil::getRandomStr(0), "");
    EXPECT_EQ(MathUtil::getRandomStr(-1), "");
    for (int i = 0; i < 50; ++i) {
        // The argument is not the length of the result: 3 gives between 3 and 9 digits.
        const std::string s = MathUtil::getRandomStr(3);
        EXPECT_GE(s.size(), 3u);
        EXPECT_LE(s.size(), 9u);
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) << s;
    }
}

TEST(MathUtil, SeededSourceRepeats) {
    rt::seedRandom(42);
    const std::vector<int> first = MathUtil::getRandomNumArr(0, 99, 8);
    const std::string firstStr = MathUtil::getRandomStr(4);
    // Both helpers draw from the same seeded source, so the calls have to be repeated in the same
    // order after seeding again.
    rt::seedRandom(42);
    EXPECT_EQ(MathUtil::getRandomNumArr(0, 99, 8), first);
    EXPECT_EQ(MathUtil::getRandomStr(4), firstStr);
}

TEST(MathUtil, NumberTests) {
    EXPECT_TRUE(MathUtil::isEvenNum(6));
    EXPECT_TRUE(MathUtil::isEvenNum(0));
    // Negative numbers are covered because the remainder of a negative odd number is -1 in C++,
    // not 1.
    EXPECT_TRUE(MathUtil::isEvenNum(-4));
    EXPECT_FALSE(MathUtil::isEvenNum(7));
    EXPECT_FALSE(MathUtil::isEvenNum(-3));

    struct Case {
        rt::Value text;
        bool number;
    };
    // A text counts if it converts to a number as a script would do it, so blank text, hex and
    // Infinity pass. Null, undefined and the text "NaN" do not, nor does a number followed by
    // other characters.
    const Case cases[] = {
        {"22", true},   {"", true},       {" 22 ", true},  {"   ", true},   {"0x1A", true},
        {"-Infinity", true}, {"Infinity", true}, {"1.5e3", true}, {"-.5", true}, {"+7", true},
        {nullptr, false}, {rt::Value(), false}, {"2a", false}, {"abc", false}, {"NaN", false},
        {"1 2", false},
    };
    for (const auto& c : cases) EXPECT_EQ(MathUtil::isNumber(c.text), c.number) << c.text.toString();
}

TEST(Utils, ChinaNumer) {
    // The position in the list is the number itself, from 0 to 10.
    const char* expected[] = {"〇", "一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(Utils::chinaNumer(i), std::optional<std::string>(expected[i])) << i;
    // Above ten every number reads "十", so periods 11 and 12 share a label.
    EXPECT_EQ(Utils::chinaNumer(11), "十");
    EXPECT_EQ(Utils::chinaNumer(12), "十");
    EXPECT_EQ(Utils::chinaNumer(99), "十");
    // A negative number has no numeral and gives an empty optional, so callers must check before
    // using the result.
    EXPECT_EQ(Utils::chinaNumer(-1), std::nullopt);
}
