// The maths and layout toolbox.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "TalbFixture.h"
#include "core/Error.h"
#include "core/Random.h"
#include "display/MovieClip.h"
#include "display/Shape.h"
#include "talb/myTools/tool/MyMaths.h"

using talb::myTools::tool::MyMaths;

namespace {

// NaN compares unequal to everything, itself included, so tests that expect it use std::isnan
// instead of EXPECT_EQ.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(MyMaths, FibonacciByBinetWrapsFrom47) {
    // Index 46 is the last whose value fits a 32-bit int. The 47th number is 2971215073; less 2^32
    // that gives -1323752223, so the wrap is part of the expected result. Negative indexes follow
    // the same formula, which gives 1 for -1 and -1 for -2.
    const std::pair<int, int> cases[] = {{0, 0},           {1, 1},           {2, 1},  {10, 55},
                                         {46, 1836311903}, {47, -1323752223}, {-1, 1}, {-2, -1}};
    for (auto [id, expected] : cases) EXPECT_EQ(MyMaths::fibonacciSequence(id), expected) << id;
}

TEST(MyMaths, FractionsOfShortDecimals) {
    struct Case {
        double v;
        int n, d;
    };
    // The sign sits in the numerator and whole numbers get denominator 1, zero included. The last
    // case is the smallest int; it is written as -2147483647 - 1 because 2147483648 does not fit
    // an int literal before the minus is applied.
    const Case cases[] = {{0.75, 3, 4}, {2.5, 5, 2}, {0.6, 3, 5},   {-1.5, -3, 2},
                          {2, 2, 1},    {0, 0, 1},   {1.0 / 3, 1, 3}, {-2147483648.0, -2147483647 - 1, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(MyMaths::getFraction(c.v), (MyMaths::Fraction{c.n, c.d})) << c.v;
    }
}

TEST(MyMaths, FractionsEndForValuesThatNeverBecomeWhole) {
    // Without a bound these looped for ever (or for billions of denominators).
    EXPECT_EQ(MyMaths::getFraction(kNaN), (MyMaths::Fraction{0, 0}));
    // A zero denominator marks a value no int fraction can hold, with the sign kept in the
    // numerator. 3e9 is above 2147483647, so it gets the same 1/0 as infinity; callers must look
    // at the denominator before they divide.
    EXPECT_EQ(MyMaths::getFraction(kInf), (MyMaths::Fraction{1, 0}));
    EXPECT_EQ(MyMaths::getFraction(-kInf), (MyMaths::Fraction{-1, 0}));
    EXPECT_EQ(MyMaths::getFraction(3e9), (MyMaths::Fraction{1, 0}));
    EXPECT_EQ(MyMaths::getFraction(-3e9), (MyMaths::Fraction{-1, 0}));
    // At the other end, a value too small to matter collapses to 0/1, which is still a valid
    // fraction.
    EXPECT_EQ(MyMaths::getFraction(1e-12), (MyMaths::Fraction{0, 1}));

    const auto started = std::chrono::steady_clock::now();
    // These have no short exact fraction, so closeness is what counts. The tolerance is 1e-9 for
    // values up to 1 in size and grows with the value above that: for 123456.789012345 it is about
    // 0.00012.
    for (double v : {M_PI, std::sqrt(2.0), -M_E, 123456.789012345, 0.1234567891}) {
        const auto f = MyMaths::getFraction(v);
        ASSERT_GT(f.denominator, 0) << v;
        EXPECT_NEAR(double(f.numerator) / f.denominator, v, 1e-9 * std::max(1.0, std::fabs(v))) << v;
    }
    // A wall-clock limit catches a search that does end but walks through far too many
    // denominators.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
}

TEST(MyMaths, ToFixedRoundsTheExactDecimalValueWithTiesAwayFromZero) {
    struct Case {
        rt::Value v;
        int n;
        double expected;
    };
    // Ties such as 2.5 and 0.125 are exact in binary and go away from zero. 1.005, 1.45 and 9.995
    // are stored slightly below what is written, so they round down to 1.0, 1.4 and 9.99. Numeric
    // text is accepted with blanks around it, empty text counts as 0, and 1e21 comes back
    // unchanged.
    const Case cases[] = {
        {2.5, 0, 3},       {-2.5, 0, -3},    {0.125, 2, 0.13},  {-0.125, 2, -0.13}, {1.005, 2, 1.0},
        {1.45, 1, 1.4},    {9.995, 2, 9.99}, {9.5, 0, 10},      {0.5, 0, 1},        {123.456, 0, 123},
        {"3.14159", 2, 3.14}, {"", 0, 0},    {" 7 ", 1, 7},     {1e21, 2, 1e21},    {0.1, 20, 0.1},
    };
    for (const auto& c : cases) EXPECT_EQ(MyMaths::toFixed(c.v, c.n), c.expected) << c.v.toString() << " " << c.n;
    EXPECT_TRUE(std::isnan(MyMaths::toFixed(kNaN, 2)));
}

TEST(MyMaths, ToFixedErrorsCarryTheirTexts) {
    // Turns the outcome into one string that can be compared. Handlers are tried in order, so the
    // RangeError one stands first to put its prefix on the text.
    auto message = [](const rt::Value& v, int n) {
        try {
            MyMaths::toFixed(v, n);
        } catch (const rt::RangeError& e) {
            return "RangeError " + e.message();
        } catch (const rt::Error& e) {
            return e.message();
        }
        return std::string("no error");
    };
    // The first text says that the string cannot be converted to a number, the second that the
    // argument's type is wrong. Text that fails to parse gets the first; null, a boolean and an
    // empty Value get the second, without any conversion to 0 or 1.
    EXPECT_EQ(message("abc", 0), "该字符串不能正确转换成数值类型");
    EXPECT_EQ(message(nullptr, 0), "参数类型不正确");
    EXPECT_EQ(message(true, 0), "参数类型不正确");
    EXPECT_EQ(message(rt::Value(), 0), "参数类型不正确");
    // Both neighbours of the allowed range of 0 to 20 digits are tried, so a limit that is off by
    // one shows up here.
    EXPECT_EQ(message(1.5, 21), "RangeError Error #1002: Number.toFixed has a range of 0 to 20.");
    EXPECT_EQ(message(1.5, -1), "RangeError Error #1002: Number.toFixed has a range of 0 to 20.");
}

TEST(MyMaths, BoundsTests) {
    // isAmong accepts its bounds in either order: 5 lies between 10 and 0. The ends themselves
    // count only when the last argument is true, and NaN is outside even then.
    EXPECT_TRUE(MyMaths::isAmong(5, 10, 0));
    EXPECT_FALSE(MyMaths::isAmong(10, 0, 10));
    EXPECT_TRUE(MyMaths::isAmong(10, 0, 10, true));
    EXPECT_FALSE(MyMaths::isAmong(kNaN, 0, 10, true));
    EXPECT_TRUE(MyMaths::isAmong(2147483646));
    // limitIn does not put swapped bounds in order, unlike isAmong: with 10 as the low and 0 as
    // the high bound, 5 ends at 0 instead of staying 5.
    EXPECT_EQ(MyMaths::limitIn(5, 10, 0), 0);
    EXPECT_EQ(MyMaths::limitIn(5, 0, 10), 5);
    EXPECT_EQ(MyMaths::limitIn(-5, 0, 10), 0);
    // Both ends belong to the list, and a start above the end gives an empty list, not a falling
    // one.
    EXPECT_EQ(MyMaths::createOrderNumberList(3, 6), (std::vector<int>{3, 4, 5, 6}));
    EXPECT_TRUE(MyMaths::createOrderNumberList(6, 3).empty());
}

TEST(MyMaths, RandomDrawsStayInTheirRanges) {
    // A fixed seed makes the draws repeatable, so the exact set comparisons below do not depend on
    // luck from run to run.
    rt::seedRandom(7);
    std::set<double> dice, wide;
    for (int i = 0; i < 2000; ++i) {
        dice.insert(MyMaths::getRandom(1, 6, true));
        // Whole draws widen fractional bounds outwards, 0.4 down to 0 and 6.5 up to 7, so both 0
        // and 7 are expected among the results.
        wide.insert(MyMaths::getRandom(0.4, 6.5, true));
        const double real = MyMaths::getRandom(2, 3);
        // Without the whole-number flag the range is half open: 2 may come up, 3 may not.
        ASSERT_TRUE(real >= 2 && real < 3);
    }
    EXPECT_EQ(dice, (std::set<double>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(wide, (std::set<double>{0, 1, 2, 3, 4, 5, 6, 7}));

    for (int i = 0; i < 200; ++i) {
        // Entries are weights and the result is an index. Just index 1 has any weight here, so a
        // draw that ever lands on a zero weight fails within the 200 rounds. The argument of
        // probability() is a percentage, with 0 and 100 as certain answers.
        ASSERT_EQ(MyMaths::getProbability({0, 5, 0}), 1);
        ASSERT_FALSE(MyMaths::probability(0));
        ASSERT_TRUE(MyMaths::probability(100));
    }
    // With no weight to share out, two entries give 1, the last index, and an empty list gives -1.
    // Check for -1 before using the result as an index.
    EXPECT_EQ(MyMaths::getProbability({0, 0}), 1);
    EXPECT_EQ(MyMaths::getProbability({}), -1);

    const std::vector<int> five = {1, 2, 3, 4, 5};
    // Asking for 9 out of 5 gives all five once. Their order is random, hence the multisets, and
    // the source list must keep its own order.
    auto all = MyMaths::randomAry(five, 9);
    EXPECT_EQ(std::multiset<int>(all.begin(), all.end()), std::multiset<int>(five.begin(), five.end()));
    EXPECT_EQ(five, (std::vector<int>{1, 2, 3, 4, 5}));
    auto two = MyMaths::randomAry(five, 2);
    ASSERT_EQ(two.size(), 2u);
    // The source values differ from each other, so equal picks would mean that one position was
    // drawn twice.
    EXPECT_NE(two[0], two[1]);
}

// Builds the record that the sorting tests use; age is a Value so that NaN and an empty value can
// be stored as well.
rt::Record person(const char* name, rt::Value age) { return rt::Record{{"name", name}, {"age", age}}; }

std::vector<std::string> names(const rt::Array& a) {
    std::vector<std::string> out;
    for (const auto& v : a) out.push_back(v["name"].toString());
    return out;
}

TEST(MyMaths, SortByTwoKeysOldestFirstThenNameRising) {
    rt::Array people{person("dan", 30), person("amy", 41), person("cat", 30), person("bob", 41), person("eve", 25)};
    // Keys count in the order given, and the flag true means rising. Age falls 41, 30, 25; the
    // name settles the two ties, amy before bob and cat before dan.
    MyMaths::sort(people, {{"age", false}, {"name", true}});
    EXPECT_EQ(names(people), (std::vector<std::string>{"amy", "bob", "cat", "dan", "eve"}));

    rt::Array byName{person("b", 1), person("a", 2), person("c", 3)};
    // Here true means falling, the opposite of the flag in sort(): the names come out as c, b, a.
    // The sort works in place and returns the caller's own array, which sameAs() checks by
    // identity.
    const rt::Array same = MyMaths::sortByMultiPro(byName, {"name"}, true);
    EXPECT_TRUE(same.sameAs(byName));
    EXPECT_EQ(names(byName), (std::vector<std::string>{"c", "b", "a"}));
}

TEST(MyMaths, SortingRecordsThatDoNotCompareStaysSafe) {
    // NaN and missing fields answer false both ways: the order is unspecified, never out of bounds.
    rt::Array records;
    // 67 records get NaN, 67 an empty value and 66 a number. Such comparisons do not form the
    // strict weak order that std::sort demands, so the test checks that all 200 records survive
    // and says nothing about their order.
    for (int i = 0; i < 200; ++i) {
        rt::Value age = i % 3 == 0 ? rt::Value(kNaN) : i % 3 == 1 ? rt::Value() : rt::Value(i);
        records.push(person("p", age));
    }
    auto sorted = MyMaths::sortByPro(records, "age");
    EXPECT_EQ(sorted.size(), 200u);
}

TEST(MyMaths, SortByProOfNothingGivesANewEmptyList) {
    rt::Array empty;
    // Nothing to sort gives a fresh list, so a caller who fills the result does not change the
    // input. Null is taken as an empty list too.
    const rt::Array out = MyMaths::sortByPro(empty, "age");
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(out.sameAs(empty));
    EXPECT_TRUE(MyMaths::sortByPro(nullptr, "age").empty());
    rt::Array nums{person("x", 3), person("y", 1), person("z", 2)};
    // The result is dropped on purpose: with records in the array, sortByPro reorders the caller's
    // array itself.
    MyMaths::sortByPro(nums, "age");
    EXPECT_EQ(names(nums), (std::vector<std::string>{"y", "z", "x"}));
}

TEST(MyMaths, ListEdits) {
    // The number 1 and the text "1" are different values here. Pushing 1 is skipped because the
    // number is already present, 3 is appended, and deleting "1" leaves the number at the front.
    rt::Array a{1, "1", 2};
    MyMaths::unrepeatPush(a, 1);
    MyMaths::unrepeatPush(a, 3);
    EXPECT_EQ(a.join(), "1,1,2,3");
    EXPECT_EQ(MyMaths::deleteInAry(a, "1"), rt::Value("1"));
    EXPECT_EQ(a.size(), 3u);
    EXPECT_EQ(a.get(1), rt::Value(2)); // the text "1" went, the number 1 stayed

    // The same rule holds for a typed vector, where a repeated "a" is skipped.
    std::vector<std::string> v = {"a"};
    MyMaths::unrepeatPush(v, std::string("a"));
    MyMaths::unrepeatPush(v, std::string("b"));
    EXPECT_EQ(v, (std::vector<std::string>{"a", "b"}));
}

TEST(MyMaths, ReplaceStrScansLeftToRightWithoutOverlaps) {
    struct Case {
        const char *str, *from, *to, *expected;
    };
    // In "aaa" the first match takes two letters and the scan goes on behind it, so a single a is
    // left and the result is "ba". An empty search text changes nothing, and neither does one
    // longer than the input. Characters of several bytes are replaced whole.
    const Case cases[] = {
        {"aaa", "aa", "b", "ba"}, {"abcabc", "bc", "x", "axax"}, {"abc", "", "x", "abc"},
        {"你好你好", "好", "们", "你们你们"}, {"abc", "abcd", "x", "abc"},
    };
    for (const auto& c : cases) EXPECT_EQ(MyMaths::replaceStr(c.str, c.from, c.to), c.expected) << c.str;
}

TEST(MyMaths, RegReplaceMasksGroupsOrWholeMatches) {
    using P = MyMaths::RegPattern;
    struct Case {
        const char* text;
        std::vector<P> patterns;
        const char* expected;
    };
    // The whole match is replaced by as many stars as the group has characters, or as the match
    // has when there is no group. Characters count, not bytes: 秘密 becomes two stars. Line breaks
    // are kept, patterns run one after the other, and one that does not compile leaves the text
    // alone. The last case has 26 letters and no B, which makes nested repeats backtrack
    // enormously unless the search is bounded.
    const std::vector<Case> cases = {
        {"foo bar foo", {P{"(foo)", "g"}}, "*** bar ***"},
        {"foo bar foo", {P{"(foo)", ""}}, "*** bar foo"},
        {"say foo!", {P{"say (foo)", "g"}}, "***!"},                 // the whole match goes, sized by the group
        {"tel 12345 and 678", {P{"\\d+", "g"}}, "tel ***** and ***"}, // no group: the whole match
        {"a\nb", {P{"(a\\nb)", "g"}}, "*\n*"},
        {"密码是秘密", {P{"(秘密)", "g"}}, "密码是**"},
        {"one two", {P{"(one)", "g"}, P{"(two)", "g"}}, "*** ***"},
        {"FOO", {P{"(foo)", "gi"}}, "***"},
        {"keep", {P{"(unclosed", "g"}}, "keep"},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaa", {P{"(.+)+B", "g"}}, "aaaaaaaaaaaaaaaaaaaaaaaaaa"}, // gives up in time
    };
    for (const auto& c : cases) EXPECT_EQ(MyMaths::regReplace(c.text, c.patterns), c.expected) << c.text;
}

using MyMathsStage = talbtest::StageFixture;

TEST_F(MyMathsStage, AutoFixSizeFitsTheDesignAndCentresIt) {
    struct Case {
        double sw, sh;
        bool exact;
        double sx, sy, x, y;
    };
    // The smaller of the two ratios is used for both axes. For 1920 x 1080 they are 0.9375 and
    // 0.703125; the design then becomes 1440 wide, and half of the 480 left over gives x = 240.
    // With exact set, each axis takes its own ratio and nothing is left to centre.
    const Case cases[] = {
        {1920, 1080, false, 0.703125, 0.703125, 240, 0},
        {1536, 2048, false, 0.75, 0.75, 0, 448},
        {1024, 768, false, 0.5, 0.5, 0, 0},
        {1000, 1000, true, 1000.0 / 2048, 1000.0 / 1536, 0, 0},
    };
    for (const auto& c : cases) {
        rt::Sprite content;
        MyMaths::autoFixSize(content, c.sw, c.sh, 2048, 1536, 0, 0, c.exact);
        EXPECT_DOUBLE_EQ(content.scaleX(), c.sx);
        EXPECT_DOUBLE_EQ(content.scaleY(), c.sy);
        EXPECT_DOUBLE_EQ(content.x(), c.x);
        EXPECT_DOUBLE_EQ(content.y(), c.y);
    }
    rt::Sprite offset;
    // The offsets are added after centring: 240 + 10 across and 0 + 20 down.
    MyMaths::autoFixSize(offset, 1920, 1080, 2048, 1536, 10, 20);
    EXPECT_DOUBLE_EQ(offset.x(), 250);
    EXPECT_DOUBLE_EQ(offset.y(), 20);
}

TEST_F(MyMathsStage, TreeWalksAndCoordinates) {
    auto outer = std::make_shared<rt::Sprite>(), inner = std::make_shared<rt::Sprite>();
    auto leaf = std::make_shared<rt::Shape>();
    stage->addChild(outer);
    outer->addChild(inner);
    inner->addChild(leaf);
    outer->setX(100);
    outer->setY(50);
    outer->setScaleX(2);
    outer->setScaleY(2);
    inner->setX(10);
    inner->setY(5);
    leaf->setX(1);
    leaf->setY(1);

    EXPECT_TRUE(MyMaths::contains(leaf.get(), outer.get()));
    EXPECT_TRUE(MyMaths::contains(leaf.get(), leaf.get()));
    EXPECT_FALSE(MyMaths::contains(outer.get(), leaf.get()));
    // The search starts at the object itself and stops at the nearest hit: a Shape finds itself,
    // and for Sprite the answer is inner, not outer.
    EXPECT_EQ(MyMaths::findParentByClass(leaf, rt::Sprite::staticClass()), inner);
    EXPECT_EQ(MyMaths::findParentByClass(leaf, rt::Shape::staticClass()), leaf);
    EXPECT_EQ(MyMaths::findParentByClass(leaf, rt::MovieClip::staticClass()), nullptr);

    // The parent's scale applies to the child's position: 100 + 2 * 10 = 120 and 50 + 2 * 5 = 60.
    // gToL undoes exactly that.
    EXPECT_EQ(MyMaths::lToG(*inner), rt::Point(120, 60));
    EXPECT_EQ(MyMaths::gToL(*inner, 120, 60), rt::Point(0, 0));
    EXPECT_EQ(MyMaths::changeCoorTo(*leaf, *inner), rt::Point(2, 2));
    // Each object's own position times its own scale; rotation ignored.
    EXPECT_EQ(MyMaths::changeCoorTo2(*leaf, outer.get()), rt::Point(11, 6));
    // With no target the walk goes up to the top, so outer counts as well: 1 + 10 + 100 * 2 = 211
    // and 1 + 5 + 50 * 2 = 106. With outer as target, the sum stops below it at 11 and 6.
    EXPECT_EQ(MyMaths::changeCoorTo2(*leaf, nullptr), rt::Point(211, 106));
    EXPECT_DOUBLE_EQ(MyMaths::getDistance({0, 0}, {3, 4}), 5);
    EXPECT_DOUBLE_EQ(MyMaths::aToR(180), M_PI);
    EXPECT_DOUBLE_EQ(MyMaths::rToA(M_PI / 2), 90);

    MyMaths::removeAllIn(outer);
    EXPECT_EQ(outer->numChildren(), 0);
    EXPECT_EQ(inner->numChildren(), 1); // grandchildren stay with their parent
    MyMaths::remove(outer);
    EXPECT_EQ(outer->parent(), nullptr);
    MyMaths::remove(outer); // no parent: nothing
}

TEST_F(MyMathsStage, DelayFunCallsOnceAfterItsTime) {
    std::vector<rt::Args> calls;
    rt::Function record([&](const rt::Args& a) {
        calls.push_back(a);
        return rt::Value();
    });

    // A delay of zero calls at once, before delayFun returns, and there is no timer to hand back.
    // What follows the delay is passed on as arguments.
    EXPECT_EQ(MyMaths::delayFun(record, 0, 1, 2), nullptr);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (rt::Args{1, 2}));

    auto timer = MyMaths::delayFun(record, 2, "later");
    ASSERT_TRUE(timer);
    // The delay is in seconds and the clock moves in milliseconds: 1900 is still short of 2 s, and
    // 200 more pass it.
    runtime.advance(1900);
    EXPECT_EQ(calls.size(), 1u);
    runtime.advance(200);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], (rt::Args{"later"}));
    EXPECT_FALSE(timer->running());
    // More time after the call shows that the timer fires once and does not repeat.
    runtime.advance(5000);
    EXPECT_EQ(calls.size(), 2u);

    // Stopped early: never called. Dropped by the caller: still called.
    auto stopped = MyMaths::delayFun(record, 2);
    runtime.advance(1000);
    stopped->stop();
    MyMaths::delayFun(record, 1, "dropped");
    runtime.advance(3000);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2], (rt::Args{"dropped"}));

    // An empty function gives null instead of a timer that would have nothing to call.
    EXPECT_EQ(MyMaths::delayFun(rt::Function(), 1), nullptr);
}

} // namespace
