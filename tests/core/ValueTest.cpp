/*
 * Pins down how dynamic values convert, compare and print, how records and arrays share and order
 * their contents, and how JSON and UTF text go in and out. Most tests run a table of cases through
 * one loop and print the failing case. The expected results follow ECMAScript rules, for example
 * for loose equality, number text and 32-bit wrapping. Records and arrays are handles to shared
 * contents, which the tests on identity, copying and cycles depend on.
 */
#include <cmath>
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Error.h"
#include "core/Json.h"
#include "core/Object.h"
#include "core/Utf.h"
#include "core/Value.h"

using rt::Value;

TEST(Value, Truthiness) {
    struct Case {
        Value v;
        bool truthy;
    } cases[] = {
        {Value(), false},          {Value::null(), false},  {Value(false), false}, {Value(0), false},
        {Value(NAN), false},       {Value(""), false},      {Value("0"), true},    {Value(rt::Array{}), true},
        {Value(rt::Record{}), true}, {Value(-1), true},     {Value("false"), true}, {Value(true), true},
    };
    // Text is true unless it is empty, so "0" and "false" are true although the number 0 is not.
    // Arrays and records are true even when empty.
    for (auto& c : cases) EXPECT_EQ(c.v.toBoolean(), c.truthy) << c.v.toString();
}

TEST(Value, LooseAndStrictEquality) {
    struct Case {
        Value a, b;
        bool loose, strict;
    } cases[] = {
        {1, "1", true, false},
        {true, 1, true, false},
        {Value::null(), Value(), true, false},
        {NAN, NAN, false, false},
        {"", 0, true, false},
        {"abc", "abc", true, true},
        {0, false, true, false},
        {Value::null(), 0, false, false},
        {Value(), 0, false, false},
        {rt::Array{1}, "1", true, false},
        {2, 2.0, true, true},
    };
    for (auto& c : cases) {
        // Loose equality has to give the same answer with the sides swapped, so each pair is tried
        // both ways. Null and undefined equal each other but not 0, and an array compares with
        // text through its own text, so [1] equals "1".
        EXPECT_EQ(c.a.looseEquals(c.b), c.loose) << c.a.toString() << " == " << c.b.toString();
        EXPECT_EQ(c.b.looseEquals(c.a), c.loose) << c.b.toString() << " == " << c.a.toString();
        EXPECT_EQ(c.a.strictEquals(c.b), c.strict) << c.a.toString() << " === " << c.b.toString();
    }
    rt::Record r;
    // Two Values made from r refer to the same record and are equal. Another empty record has the
    // same contents but is a different one, so it is not.
    EXPECT_TRUE(Value(r).strictEquals(Value(r)));
    EXPECT_FALSE(Value(r).strictEquals(Value(rt::Record{})));
}

TEST(Value, NumberToText) {
    struct Case {
        double n;
        const char* text;
    } cases[] = {
        {0.1 + 0.2, "0.30000000000000004"}, {1e21, "1e+21"}, {1e-7, "1e-7"}, {100, "100"},
        {-0.0, "0"}, {NAN, "NaN"}, {-INFINITY, "-Infinity"}, {INFINITY, "Infinity"},
        {123456789012345680000.0, "123456789012345680000"}, {0.000001, "0.000001"}, {1.5e-10, "1.5e-10"},
        {-42.25, "-42.25"}, {1.7976931348623157e308, "1.7976931348623157e+308"}, {5e-324, "5e-324"},
    };
    // Plain digits are used below 1e21 and down to 0.000001; beyond either end the text has an
    // exponent. So 123456789012345680000 is written out while 1e21 becomes "1e+21", and negative
    // zero loses its sign.
    for (auto& c : cases) EXPECT_EQ(rt::numberToString(c.n), c.text);
    EXPECT_EQ(rt::numberToString(255, 16), "ff");
    EXPECT_EQ(rt::numberToString(-5, 2), "-101");
    // The fraction is converted as well: 255 is ff, and 0.5 * 16 = 8 gives the digit after the
    // point.
    EXPECT_EQ(rt::numberToString(-255.5, 16), "-ff.8");
    EXPECT_EQ(rt::numberToString(1152921504606846976.0, 16), "1000000000000000"); // 2^60
    // Past 2^53 the division by the radix is inexact; every digit must still be one of the radix's.
    for (int radix : {3, 7, 36}) {
        for (double huge : {1e300, -1.7976931348623157e308, 9007199254740993e10}) {
            std::string text = rt::numberToString(huge, radix);
            std::string digits = std::string("0123456789abcdefghijklmnopqrstuvwxyz").substr(0, std::size_t(radix));
            // Only the radix's digits and a minus sign may appear, so a decimal point or a plus
            // sign in the text fails too.
            EXPECT_EQ(text.find_first_not_of(digits + "-"), std::string::npos) << radix << " " << text;
            // A number n has floor(log n / log radix) + 1 digits. For 1e300 in radix 36 that is
            // floor(192.76) + 1 = 193. The sign is not counted, and one digit either way is
            // allowed for rounding.
            EXPECT_NEAR(double(text.size() - (huge < 0)), std::floor(std::log(std::fabs(huge)) / std::log(radix)) + 1, 1);
        }
    }
}

TEST(Value, TextToNumber) {
    struct Case {
        const char* text;
        double n;
    } cases[] = {
        {" 12 ", 12}, {"", 0}, {"0x1F", 31}, {"1e3", 1000}, {"-Infinity", -INFINITY}, {"\t\n 3.5", 3.5},
        {".5", 0.5}, {"5.", 5}, {"+7", 7}, {"\xE3\x80\x80" "8", 8},
    };
    // White space around the number is skipped, including the three-byte ideographic space of the
    // last case. That literal is split in two because the 8 would otherwise be read as part of the
    // hex escape.
    for (auto& c : cases) EXPECT_EQ(rt::stringToNumber(c.text), c.n) << c.text;
    // The whole text has to be a number, and a sign before a hex prefix is refused. parseInt and
    // parseFloat below differ: they read as far as they can, so "12px" gives 12.
    for (const char* bad : {"abc", "12px", "0x", "1e", "--1", "-0x10", "Infinityx", "1 2"})
        EXPECT_TRUE(std::isnan(rt::stringToNumber(bad))) << bad;
    EXPECT_EQ(rt::parseInt("12px"), 12);
    EXPECT_EQ(rt::parseInt("0x1A"), 26);
    EXPECT_TRUE(std::isnan(rt::parseInt("px")));
    EXPECT_EQ(rt::parseFloat("3.25abc"), 3.25);
    EXPECT_EQ(Value(true).toNumber(), 1);
    EXPECT_EQ(Value::null().toNumber(), 0);
    EXPECT_TRUE(std::isnan(Value().toNumber()));
    // Conversion to 32 bits wraps modulo 2^32: -1 becomes 4294967296 - 1, and 4294967297 becomes
    // 1.
    EXPECT_EQ(Value(-1).toUint(), 4294967295u);
    EXPECT_EQ(Value(4294967297.0).toInt(), 1);
}

TEST(Value, RecordsAndArraysAreSharedByReference) {
    rt::Record r{{"a", 1}};
    Value first = r;
    Value second = first;
    second.set("b", "x");
    EXPECT_EQ(first["b"], Value("x"));
    rt::Array arr;
    Value holder = arr;
    // Setting index 3 of an empty array makes it four long. Slots 0 to 2 read as undefined and
    // print as nothing, which leaves just the commas before the 9.
    holder.set(3, 9);
    EXPECT_EQ(arr.size(), 4u);
    EXPECT_TRUE(arr.get(1).isUndefined());
    EXPECT_EQ(Value(arr).toString(), ",,,9");
    // Key order is insertion order; re-setting keeps the place.
    rt::Record order;
    order.set("z", 1);
    order.set("a", 2);
    order.set("z", 3);
    EXPECT_EQ(order.keys(), (std::vector<std::string>{"z", "a"}));
    // Removing a key gives up its place, so setting it again puts it at the end, unlike the plain
    // overwrite above.
    order.remove("z");
    order.set("z", 4);
    EXPECT_EQ(order.keys(), (std::vector<std::string>{"a", "z"}));
    EXPECT_EQ(order.get("a"), Value(2));
}

TEST(Value, LargeRecordsFindEveryKeyAsSmallOnesDo) {
    // Past a few keys records look keys up through an index: the same answers, order and places
    // on both sides of that size, through removals from the middle.
    rt::Record r;
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
        r.set("k" + std::to_string(i), i);
        expected.push_back("k" + std::to_string(i));
        ASSERT_EQ(r.size(), expected.size());
        // All keys so far are read again after each insertion, so a failure names the very size at
        // which lookup broke.
        for (int j = 0; j <= i; ++j) ASSERT_EQ(r.get("k" + std::to_string(j)), Value(j)) << i << " " << j;
        EXPECT_FALSE(r.has("k" + std::to_string(i + 1)));
    }
    r.set("k3", "again");
    // These are the first key, one from the middle, the last, and another from the middle after
    // the places have shifted. The keys behind a removed one must still be found at their new
    // places.
    for (int i : {0, 10, 39, 20}) {
        EXPECT_TRUE(r.remove("k" + std::to_string(i)));
        expected.erase(std::find(expected.begin(), expected.end(), "k" + std::to_string(i)));
    }
    EXPECT_FALSE(r.remove("k10"));
    EXPECT_EQ(r.keys(), expected);
    EXPECT_EQ(r.get("k3"), Value("again"));
    EXPECT_EQ(r.get("k38"), Value(38));
    EXPECT_TRUE(r.get("k20").isUndefined());
    const std::string firstKey = r.entries().front().first;
    // The argument refers to the key stored inside the entry being removed, so remove must not use
    // it after the entry is gone. The copy in firstKey is what allows the check afterwards.
    EXPECT_TRUE(r.remove(r.entries().front().first));
    EXPECT_FALSE(r.has(firstKey));
    r.set("k20", 7);
    EXPECT_EQ(r.keys().back(), "k20");
    // Plain assignment would share the contents; copy() gives the new record its own, so the
    // change to k21 does not reach r.
    rt::Record copy = r.copy();
    copy.set("k21", "changed");
    EXPECT_EQ(r.get("k21"), Value(21));
    EXPECT_EQ(copy.get("k20"), Value(7));
    r.clear();
    EXPECT_FALSE(r.has("k5"));
    // Clearing must empty the index along with the entries, or k5 could still be found at its old
    // place.
    r.set("k5", 5);
    EXPECT_EQ(r.keys(), (std::vector<std::string>{"k5"}));
}

TEST(Value, ArrayEraseStopsAtTheEnd) {
    struct Case {
        std::size_t index, count;
        const char* left;
    } cases[] = {{1, 2, "1,4"}, {1, 10, "1"}, {1, SIZE_MAX, "1"}, {4, 1, "1,2,3,4"}, {0, 0, "1,2,3,4"}};
    for (auto& c : cases) {
        rt::Array a{1, 2, 3, 4};
        // An oversized count is cut to what is left after the index. For SIZE_MAX the sum 1 +
        // count would wrap to 0, so the limit cannot be found by adding the two. An index equal to
        // the size erases nothing.
        a.erase(c.index, c.count);
        EXPECT_EQ(a.join(), c.left) << c.index << " " << c.count;
    }
}

TEST(Value, FunctionsHaveIdentity) {
    int owner = 0;
    auto f = rt::Function::bound(&owner, "stop", [](const rt::Args&) { return Value(1); });
    auto g = rt::Function::bound(&owner, "stop", [](const rt::Args&) { return Value(2); });
    auto h = rt::Function([](const rt::Args& a) { return a.empty() ? Value() : a[0]; });
    // Bound functions are equal when owner and name match, even though these two bodies return
    // different results. The unbound h has neither in common with them.
    EXPECT_EQ(Value(f), Value(g));
    EXPECT_FALSE(Value(f) == Value(h));
    EXPECT_EQ(h.call({5}), Value(5));
    EXPECT_EQ(Value(h).typeOf(), "function");
}

TEST(Json, KeepsKeyOrderAndRoundTrips) {
    auto r = rt::json::parse(R"({"z":1,"a":[true,null,"x",1.5],"m":{"k":"中文"}})");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.value.asRecord().keys(), (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_EQ(r.value["m"]["k"], Value("中文"));
    EXPECT_EQ(rt::json::stringify(r.value), R"({"z":1,"a":[true,null,"x",1.5],"m":{"k":"中文"}})");
    rt::Record rec{{"u", Value()}, {"n", NAN}, {"s", "a\"\n"}};
    // An undefined member is left out of a record, while in an array it is written as null so that
    // later elements keep their positions. NaN has no JSON form and becomes null.
    EXPECT_EQ(rt::json::stringify(rec), R"({"n":null,"s":"a\"\n"})");
    EXPECT_EQ(rt::json::stringify(rt::Array{Value(), 1}), "[null,1]");
}

TEST(Json, ACycleIsATypeErrorAndSharingIsNot) {
    rt::Record leaf{{"k", 1}};
    rt::Array list{leaf, leaf};
    // The same leaf is written three times without error, because only a value found inside itself
    // is a cycle.
    EXPECT_EQ(rt::json::stringify(rt::Record{{"a", leaf}, {"b", list}}), R"({"a":{"k":1},"b":[{"k":1},{"k":1}]})");

    rt::Record self;
    self.set("me", self);
    rt::Array loop;
    // This cycle takes two steps, from the array to a record and back to the array, so comparing a
    // value with its direct parent would not find it.
    loop.push(rt::Record{{"back", loop}});
    auto holder = std::make_shared<rt::Object>();
    // The object now owns itself, and its use count could not reach zero until the property is
    // deleted at the end.
    holder->setProp("again", holder);
    for (const Value& cyclic : {Value(self), Value(loop), Value(holder)}) {
        try {
            rt::json::stringify(cyclic);
            ADD_FAILURE() << "no error";
        } catch (const rt::TypeError& e) {
            EXPECT_EQ(e.errorID(), 1129);
        }
    }
    self.remove("me"); // let the records go
    loop.clear();
    holder->deleteProp("again");
}

TEST(Json, ParseErrorsAreResults) {
    for (const char* bad : {"", "{", "[1,]", "{\"a\" 1}", "nul"}) {
        auto r = rt::json::parse(bad);
        EXPECT_FALSE(r.ok) << bad;
        EXPECT_FALSE(r.error.empty());
    }
    // Text this deep could use up the call stack of a reader that recurses without a limit; here
    // it has to come back as an ordinary failed result.
    std::string deep(100000, '[');
    EXPECT_FALSE(rt::json::parse(deep).ok);
}

TEST(Utf, RoundTripsAndCountsUnits) {
    std::string s = "a中😀";
    std::u16string u = rt::toUtf16(s);
    // The first two characters take one UTF-16 unit each and the emoji a surrogate pair, so 1 + 1
    // + 2 = 4. A string value's length counts these units, not its 8 bytes.
    EXPECT_EQ(u.size(), 4u);
    EXPECT_EQ(rt::toUtf8(u), s);
    EXPECT_EQ(Value(s)["length"], Value(4));
    // A bad byte becomes U+FFFD and reading goes on with the next one. A lone surrogate, which
    // UTF-8 cannot hold, is replaced the same way below.
    EXPECT_EQ(rt::toUtf16("\xFF" "a"), u"\uFFFDa");
    EXPECT_EQ(rt::toUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}

TEST(Utf, SequencesOneAtATime) {
    struct Case {
        const char* bytes;
        std::size_t length; // of a well-formed sequence, else 0
        char32_t decoded;
        std::size_t skipped;
    } cases[] = {
        {"a", 1, U'a', 1},
        {"\xE4\xB8\xAD", 3, U'中', 3},
        {"\xF0\x9F\x98\x80", 4, U'😀', 4},
        {"\xE4\xB8", 0, 0xFFFD, 1},          // cut short
        {"\x80", 0, 0xFFFD, 1},               // a stray continuation byte
        {"\xC0\x80", 0, 0xFFFD, 2},          // overlong
        {"\xED\xA0\x80", 0, 0xFFFD, 3},      // a surrogate
        {"\xF4\x90\x80\x80", 0, 0xFFFD, 4}, // past U+10FFFF
    };
    for (auto& c : cases) {
        std::string_view s = c.bytes;
        EXPECT_EQ(rt::utf::sequenceLength(s, 0), c.length) << s;
        std::size_t i = 0;
        EXPECT_EQ(rt::utf::decode(s, i), c.decoded) << s;
        // Decoding moves the index forward even on malformed input, so a loop over bad text ends.
        // Bytes shaped like a full sequence but not allowed are skipped together; a sequence cut
        // short gives up only its first byte.
        EXPECT_EQ(i, c.skipped) << s;
    }
    std::string u8;
    std::u16string u16;
    for (char32_t cp : {U'a', U'é', U'中', U'😀'}) {
        rt::utf::append(u8, cp);
        rt::utf::append(u16, cp);
    }
    EXPECT_EQ(u8, "aé中😀");
    EXPECT_EQ(u16, u"aé中😀");
    std::u16string lone = u"\xDC00x";
    std::size_t i = 0;
    // Decoding UTF-16 hands a lone surrogate back unchanged; it is toUtf8 that replaces it.
    EXPECT_EQ(rt::utf::decode(lone, i), char32_t(0xDC00));
    EXPECT_EQ(i, 1u);
}
