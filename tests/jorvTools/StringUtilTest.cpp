/*
 * Checks string helpers by example: a URL test, trimming, replacing and counting, character
 * classes, and cutting text at markers. Several cases fix how characters outside ASCII and
 * surrogate pairs are treated. Where helpers look alike, neighbouring cases show the difference,
 * such as letter case in replaceAll2 and replaceAll3 or what the bihe splitters keep.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/Log.h"
#include "jorvTools/utils/stringUtils/StringUtil.h"

using jorvTools::utils::stringUtils::StringUtil;
using List = std::vector<std::string>;

TEST(StringUtil, IsHttpUrl) {
    struct Case {
        const char* text;
        bool url;
    };
    // The part up to the first dot takes letters and digits, so a-b.c and a_b.c fail while a.b-c
    // passes. Something must stand on both sides of the dot, and <, > and a double quote are
    // refused behind it.
    const Case cases[] = {
        {"http://a.b", true},
        {"HTTP://A.B", true},
        {"http://www.example.com/emoji/1.png", true},
        {"http://a.b/x y\nz", true},        // spaces and line breaks behind the host
        {"http://a.b/\xE2\x80\x99\xE4\xB8\xAD", true}, // typographic apostrophe and a hanzi
        {"http://a1.b2?x=1&y=%20", true},
        {"http://a.b-c", true},
        {"https://a.b", false},
        {"ftp://a.b", false},
        {"http://localhost", false},
        {"http://a-b.c", false},
        {"http://a_b.c", false},
        {"http://.a", false},
        {"http://a.", false},
        {"http://a.b<", false},
        {"http://a.b/>", false},
        {"http://a.b/\"", false},
        {" http://a.b", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtil::isHttpUrl(std::string_view(c.text)), c.url) << c.text;
    EXPECT_FALSE(StringUtil::isHttpUrl(std::nullopt));
}

TEST(StringUtil, Trims) {
    // A text of nothing but spaces is emptied by trimBoth but returned whole by trimLeft and
    // trimRight, so the one cannot be swapped for the other two.
    EXPECT_EQ(StringUtil::trimBoth("   "), "");
    EXPECT_EQ(StringUtil::trimLeft("   "), "   ");
    EXPECT_EQ(StringUtil::trimRight("   "), "   ");
    EXPECT_EQ(StringUtil::trimBoth("  a b  "), "a b");
    EXPECT_EQ(StringUtil::trimBoth("a b  "), "a b");
    EXPECT_EQ(StringUtil::trimBoth("ab"), "ab");
    EXPECT_EQ(StringUtil::trimLeft("  a  "), "a  ");
    EXPECT_EQ(StringUtil::trimRight("  a  "), "  a");
    EXPECT_EQ(StringUtil::trimBoth("\t a \t"), "\t a \t"); // tabs stay
    EXPECT_EQ(StringUtil::trimLeft(" \ta"), "\ta");
    EXPECT_EQ(StringUtil::trimBoth(""), "");
}

TEST(StringUtil, ReplaceAndCount) {
    // Matches do not overlap: the search goes on behind the last hit, so aaaa holds aa twice, not
    // three times.
    EXPECT_EQ(StringUtil::strAmount("aaaa", "aa"), 2);
    EXPECT_EQ(StringUtil::strAmount("abcabc", "bc"), 2);
    EXPECT_EQ(StringUtil::strAmount("abc", "x"), 0);
    EXPECT_EQ(StringUtil::strAmount("中文中", "中"), 2);
    EXPECT_EQ(StringUtil::replaceAll("abc", "", "-"), "a-b-c");
    EXPECT_EQ(StringUtil::replaceAll("a.b.c", ".", "::"), "a::b::c");
    EXPECT_EQ(StringUtil::replaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(StringUtil::replaceAll("中文", "", "-"), "中-文");
    EXPECT_EQ(StringUtil::replaceAt(1, "a-a-a", "a", "X"), "a-X-a");
    EXPECT_EQ(StringUtil::replaceAt(3, "a-a-a", "a", "X"), "a-a-a"); // index = number of occurrences
    EXPECT_EQ(StringUtil::replaceAt(-1, "a-a-a", "a", "X"), "a-a-a");
    EXPECT_EQ(StringUtil::replaceAt(0, "abc", "x", "X"), "abc");
    EXPECT_EQ(StringUtil::enterStr("a\r\nb\rc\n"), "a\nb\rc\n");
    // The text to delete comes first. Outer white space goes too: the tab, spaces and line break
    // around banana are missing from bnn.
    EXPECT_EQ(StringUtil::deleteAll("a", " \t banana \n"), "bnn");
    // This result would also fit a descending sort; the next one shows that the order is simply
    // reversed.
    EXPECT_EQ(StringUtil::reverseSort("ab中"), "中ba");
    EXPECT_EQ(StringUtil::reverseSort("a\xF0\x9F\x98\x80" "b"), "b\xF0\x9F\x98\x80" "a"); // a pair stays whole
}

TEST(StringUtil, RegularExpressionReplace) {
    EXPECT_EQ(StringUtil::replaceAll2("2024-03-05", "(\\d+)-(\\d+)-(\\d+)", "$3/$2/$1"), "05/03/2024");
    EXPECT_EQ(StringUtil::replaceAll2("abcabc", "b", "[$&]"), "a[b]ca[b]c");
    EXPECT_EQ(StringUtil::replaceAll2("a1b2", "(\\d)", "<$1>"), "a<1>b<2>");
    EXPECT_EQ(StringUtil::replaceAll2("ab", "b", "$$"), "a$");
    EXPECT_EQ(StringUtil::replaceAll2("ab", "(b)", "$2"), "a$2"); // no such group: literal
    // $` is the text before the match and $' the text after it, so b in abc becomes ac and the
    // whole reads a + ac + c.
    EXPECT_EQ(StringUtil::replaceAll2("abc", "b", "$`$'"), "aacc");
    EXPECT_EQ(StringUtil::replaceAll2("x中y", "中", "z"), "xzy");
    EXPECT_EQ(StringUtil::replaceAll2("aAa", "a", "-"), "-A-");
    EXPECT_EQ(StringUtil::replaceAll3("aAa", "a", "-"), "---");
    EXPECT_EQ(StringUtil::replaceAll3("Hello HELLO", "(h)ello", "$1i"), "Hi Hi");
    EXPECT_EQ(StringUtil::replaceAll2("abc", "(", "x"), "abc"); // invalid pattern: unchanged
    // An empty pattern matches before each character and once at the end, unlike the empty search
    // text of replaceAll, which leaves the ends alone.
    EXPECT_EQ(StringUtil::replaceAll2("abc", "", "-"), "-a-b-c-");
}

// Catastrophic backtracking gives up within the matcher's time limit and leaves the text alone.
TEST(StringUtil, RegularExpressionGivesUpOnBacktracking) {
    // With no B to find, (.+)+ can split the 26 letters in 2^25 ways, about 33 million, before a
    // plain backtracking match fails.
    const std::string text(26, 'a');
    for (auto replace : {&StringUtil::replaceAll2, &StringUtil::replaceAll3}) {
        // A fresh capture per round makes the count of one warning hold for each function by
        // itself.
        rt::log::Capture capture;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(replace(text, "(.+)+B", "x"), text);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_EQ(capture.lines(rt::LogLevel::Warn).size(), 1u);
    }
}

TEST(StringUtil, CharacterTests) {
    EXPECT_TRUE(StringUtil::isEqual("AbC", "aBc"));
    EXPECT_FALSE(StringUtil::isEqual("ab", "abc"));
    // True for exactly one white-space character; an empty text and two spaces both fail.
    EXPECT_TRUE(StringUtil::isBlank(" "));
    EXPECT_TRUE(StringUtil::isBlank("\t"));
    EXPECT_FALSE(StringUtil::isBlank("  "));
    EXPECT_FALSE(StringUtil::isBlank(""));
    EXPECT_FALSE(StringUtil::isBlank("a"));
    // Looks at a single character of the text, so a target of two characters does not match even
    // when the text begins with it.
    EXPECT_TRUE(StringUtil::isTargetFirst("abc", "a"));
    EXPECT_FALSE(StringUtil::isTargetFirst("abc", "ab"));
    EXPECT_FALSE(StringUtil::isTargetFirst("", "a"));
    EXPECT_TRUE(StringUtil::isTargetEnd("abc", "c"));
    EXPECT_TRUE(StringUtil::isTargetEnd("中文", "文"));
    EXPECT_FALSE(StringUtil::isTargetEnd("abc", "bc"));

    // isChinese needs at least one character and accepts none outside its range; hasChinese is
    // content with one character above U+00FF.
    EXPECT_TRUE(StringUtil::isChinese("中文"));
    EXPECT_TRUE(StringUtil::isChinese("Ωя")); // Greek from capital alpha and Cyrillic count
    EXPECT_FALSE(StringUtil::isChinese("中a"));
    EXPECT_FALSE(StringUtil::isChinese(""));
    EXPECT_FALSE(StringUtil::isChinese(std::nullopt));
    EXPECT_TRUE(StringUtil::hasChinese("abc中"));
    EXPECT_FALSE(StringUtil::hasChinese("abcé")); // U+00E9 is not above U+00FF
    EXPECT_FALSE(StringUtil::hasChinese(std::nullopt));
    EXPECT_EQ(StringUtil::getChinese("a中b文c"), "中文");
    EXPECT_EQ(StringUtil::chineseAmount("a中b文c"), 2);
    EXPECT_EQ(StringUtil::englishAmount("a中b文cé"), 4);
    EXPECT_EQ(StringUtil::chineseAmount("\xF0\x9F\x98\x80"), 2); // two 16-bit units
    EXPECT_TRUE(StringUtil::isEvenNum(-2));
    EXPECT_FALSE(StringUtil::isEvenNum(3));
}

TEST(StringUtil, Between) {
    EXPECT_EQ(StringUtil::getBetween("a[b]c", "[", "]"), "b");
    EXPECT_EQ(StringUtil::getBetween("a]b[c", "[", "]"), "c"); // after in front of before: to the end
    EXPECT_EQ(StringUtil::getBetween("a[b]c[", "[", "]"), "");  // a marker twice
    EXPECT_EQ(StringUtil::getBetween("a<<b>>c", "<<", ">>"), "b");
    EXPECT_EQ(StringUtil::getBetween("abc", "[", "]"), "");

    // The numbers pick the occurrence, counted from 0: between | number 0 and | number 1 lies b. A
    // missing first marker gives an empty text, a missing second one runs to the end.
    EXPECT_EQ(StringUtil::getBetween2("a|b|c|d", "|", 0, "|", 1), "b");
    EXPECT_EQ(StringUtil::getBetween2("a|b|c|d", "|", 1, "|", 2), "c");
    EXPECT_EQ(StringUtil::getBetween2("x(a(b)c)y", "(", 0, ")", 1), "a(b)c");
    EXPECT_EQ(StringUtil::getBetween2("x(a)b(c", "(", 1, ")", 5), "c"); // the after never comes
    EXPECT_EQ(StringUtil::getBetween2("x)a(b", "(", 0, ")", 0), "");    // before behind after
    EXPECT_EQ(StringUtil::getBetween2("x(a)b", "(", 3, ")", 0), "");
    EXPECT_EQ(StringUtil::getBetween2("x((a))", "((", 0, "))", 0), "");
}

TEST(StringUtil, BracketSplitters) {
    // The three splitters differ in what they keep. bihe2Arr returns the text inside and outside
    // the markers, bihe3Arr just the marked parts, and bihe0Arr joins the text before a pair with
    // its content, ab + cd, and drops the tail ij. The last argument keeps or strips the markers.
    const std::string text = "ab(cd)ef(gh)ij";
    EXPECT_EQ(StringUtil::bihe2Arr(text, "(", ")", true), (List{"ab", "(cd)", "ef", "(gh)", "ij"}));
    EXPECT_EQ(StringUtil::bihe2Arr(text, "(", ")", false), (List{"ab", "cd", "ef", "gh", "ij"}));
    EXPECT_EQ(StringUtil::bihe3Arr(text, "(", ")", true), (List{"(cd)", "(gh)"}));
    EXPECT_EQ(StringUtil::bihe3Arr(text, "(", ")", false), (List{"cd", "gh"}));
    EXPECT_EQ(StringUtil::bihe0Arr(text, "(", ")", true), (List{"(abcd)", "(efgh)"}));
    EXPECT_EQ(StringUtil::bihe0Arr(text, "(", ")", false), (List{"abcd", "efgh"}));
    EXPECT_EQ(StringUtil::bihe2Arr("(a)(b)", "(", ")", true), (List{"(a)", "(b)"}));
    EXPECT_EQ(StringUtil::bihe2Arr("<<表情>>好", "<<", ">>", false), (List{"表情", "好"}));
    EXPECT_TRUE(StringUtil::bihe2Arr("", "(", ")", true).empty());
    EXPECT_EQ(StringUtil::bihe3Arr("a(b(c)d", "(", ")", false), (List{"c"})); // behind the last start

    const std::vector<StringUtil::MarkerPair> round{{"(", ")"}, {"[", "]"}};
    EXPECT_EQ(StringUtil::bihe4Arr(text, round, true), (List{"ab", "(cd)", "ef", "(gh)", "ij"}));
    // Hits alternate whatever their kind: (b] and [d) are the tokens.
    EXPECT_EQ(StringUtil::bihe4Arr("a(b]c[d)e", round, true), (List{"a", "(b]", "c", "[d)", "e"}));
    EXPECT_EQ(StringUtil::bihe4Arr("a(b]c[d)e", round, false), (List{"a", "b", "c", "d", "e"}));
    // One empty element, not two: it is the stripped token, while the empty text in front of it
    // adds nothing.
    EXPECT_EQ(StringUtil::bihe4Arr("()x", round, false), (List{"", "x"})); // emptied elements stay
    EXPECT_EQ(StringUtil::bihe4Arr("a(b", round, true), (List{"a(b"}));    // an unclosed marker
    EXPECT_EQ(StringUtil::bihe5Arr("a(b]c[d)e", round, true), (List{"(b]", "[d)"}));

    // Start and end are the same mark here, so position alone tells them apart: the first hit
    // opens, the second closes, the third opens again.
    const std::vector<StringUtil::MarkerPair> quotes{{"\"", "\""}};
    EXPECT_EQ(StringUtil::bihe5Arr("say \"hi\" and \"bye\"!", quotes, true), (List{"\"hi\"", "\"bye\""}));
    EXPECT_EQ(StringUtil::bihe5Arr("say \"hi\" and \"bye\"!", quotes, false), (List{"hi", "bye"}));
    EXPECT_EQ(StringUtil::bihe4Arr("say \"hi\"!", quotes, false), (List{"say ", "hi", "!"}));
}

TEST(StringUtil, EntryPointsOfGuidAndPinyin) {
    EXPECT_EQ(StringUtil::chinese2Py("中国abc"), "zhong guoabc");
    const std::string id = StringUtil::getGUID();
    EXPECT_EQ(id.size(), 36u);
    EXPECT_NE(id, StringUtil::getGUID());
}
