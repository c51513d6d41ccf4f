// The event-driven JSON reader and the direct writer against the tree-converting reference.
#include <gtest/gtest.h>

#include <cmath>

#include "support/JsonReference.h"
#include "core/Json.h"

using vindrel::test::parserDifference;
using vindrel::test::referenceParse;

namespace {

std::string nested(int depth, const std::string& inner, const char* open = "[", const char* close = "]") {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += inner;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

} // namespace

TEST(Json, AgreesWithTheTreeReaderOnTrickyTexts) {
    const std::vector<std::string> cases = {
        // Nesting at and past the limit: 512 levels below the top are allowed, a value on the 513th is not.
        nested(513, ""), nested(513, "1"), nested(512, "1"), nested(513, "{}"), nested(514, ""),
        nested(512, "0", "{\"a\":", "}"), nested(513, "0", "{\"a\":", "}"), nested(600, ""),
        // A syntax error anywhere wins over the depth, as it did when the whole tree was read first.
        nested(600, "") + "x", nested(600, ",]"), std::string(100000, '['),
        // Numbers: every one a double.
        "18446744073709551615", "18446744073709551616", "-9223372036854775808", "-9223372036854775809",
        "9007199254740993", "123456789012345678901234567890", "1e400", "-1e400", "-0", "-0.0", "0e0", "1E+2",
        "-1.5e-7", "0.1", "[1e21,1e-7,123.456,5e-324]", "01", "1.", ".5", "+1", "-", "1e",
        // Strings: escapes, surrogate pairs, lone surrogates, raw controls, bad UTF-8.
        R"("\u00e9\u4e2d\u0000")", R"("\ud83d\ude00")", R"("\ud83d")", R"("\udc00x")", R"("\ud83d\u0041")",
        R"("\b\f\n\r\t\"\\\/\u0001\u001f")", "\"a\tb\"", "\"\xff\"", "\"中文\"", R"("\x")", R"("\u12")",
        // Repeated keys keep the first place and take the last value.
        R"({"a":1,"b":2,"a":3})", R"({"a":{"x":1},"b":0,"a":[2]})", R"({"":1,"\u0041":2,"A":3})",
        // Trailing garbage and other syntax errors.
        "{} x", "[1] [2]", "1 2", R"("a""b")", "", "   ", "{", "[1,]", R"({"a" 1})", "nul", "[01]", R"({"a":1,})",
        "  {\"a\" : [ 1 , 2 , {} , [] ] }  ", "[true,false,null]", "tru", "{\"a\":nulll}",
    };
    // A record large enough to be indexed, with keys repeated on both sides of that size.
    std::string wide = "{";
    for (int i = 0; i < 30; ++i) wide += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    std::vector<std::string> all = cases;
    all.push_back(wide + "\"k3\":\"three\",\"k25\":[],\"k30\":null}");
    for (const std::string& text : all)
        EXPECT_EQ(parserDifference(text), "") << text.substr(0, 80);
}

TEST(Json, DepthErrorAndValuesAsBefore) {
    EXPECT_TRUE(rt::json::parse(nested(513, "")).ok);
    auto deep = rt::json::parse(nested(513, "1"));
    EXPECT_FALSE(deep.ok);
    EXPECT_EQ(deep.error, "nesting too deep");
    auto garbage = rt::json::parse(nested(600, "") + "x");
    EXPECT_EQ(garbage.error, referenceParse(nested(600, "") + "x").error);
    EXPECT_NE(garbage.error.find("parse error"), std::string::npos) << garbage.error;

    auto repeated = rt::json::parse(R"({"a":1,"b":2,"a":3})");
    ASSERT_TRUE(repeated.ok);
    EXPECT_EQ(repeated.value.asRecord().keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(repeated.value["a"], rt::Value(3));
    EXPECT_EQ(rt::json::parse("18446744073709551615").value.asNumber(), 18446744073709551615.0);
}

TEST(Json, NumbersAreWrittenAsNumberToStringWrites) {
    for (double n : {0.0, -0.0, 1.0, -1.0, 0.1, 0.30000000000000004, 1e15, 1e15 - 1, -1e15 + 1, 1e16, 1e21, 1e-7,
                     123456789012345680000.0, 4503599627370496.5, 9007199254740993.0, 5e-324, 1.7976931348623157e308,
                     -2.5, 1234.5678})
        EXPECT_EQ(rt::json::stringify(n), rt::numberToString(n)) << n;
    EXPECT_EQ(rt::json::stringify(rt::Array{NAN, INFINITY, -INFINITY}), "[null,null,null]");
}
