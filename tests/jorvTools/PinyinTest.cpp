/*
 * Checks the tables that turn hanzi into pinyin and the spacing of the converted text. unicodeCN
 * and AnsicodeCN are parallel: a character's index in the first gives its code in the second, and
 * spell is ordered by such codes. The last test passes the characters of one code range singly
 * through toPinyin.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "jorvTools/utils/stringUtils/HanziToPinyin.h"

using jorvTools::utils::stringUtils::HanziToPinyin;

TEST(HanziToPinyin, Tables) {
    const auto& u = HanziToPinyin::unicodeCN;
    const auto& g = HanziToPinyin::AnsicodeCN;
    EXPECT_EQ(u.size(), 7445u);
    // The binary search in gbOf needs this order, and strictness rules out duplicate characters.
    EXPECT_TRUE(std::adjacent_find(u.begin(), u.end(), std::greater_equal<>()) == u.end()); // strictly ascending
    EXPECT_EQ(u.front(), 0x00A4);
    EXPECT_EQ(u.back(), 0xFFE5);
    auto gbOf = [&](char16_t c) {
        const auto it = std::lower_bound(u.begin(), u.end(), c);
        return (it != u.end() && *it == c) ? g[static_cast<std::size_t>(it - u.begin())] : 0;
    };
    EXPECT_EQ(gbOf(u'中'), 0xD6D0);
    EXPECT_EQ(gbOf(u'啊'), 0xB0A1);
    EXPECT_EQ(gbOf(u'座'), 0xD7F9);
    EXPECT_EQ(gbOf(u'亍'), 0xD8A1);
    EXPECT_EQ(gbOf(u'\u00B7'), 0xA1A4);
    EXPECT_EQ(gbOf(u'\u2014'), 0xA1AA);
    EXPECT_EQ(gbOf(u'\u30FB'), 0);
    EXPECT_EQ(std::count_if(g.begin(), g.end(), [](auto c) { return c >= 0xB0A1 && c <= 0xD7F9; }), 3755);
    EXPECT_EQ(std::count_if(g.begin(), g.end(), [](auto c) { return c >= 0xD8A1; }), 3008);

    const auto& s = HanziToPinyin::spell;
    EXPECT_EQ(s.size(), 396u);
    EXPECT_EQ(s.front().code, 45217);
    // 55282 is 0xD7F2, below the 0xD7F9 of 座, so an entry stands for a run of codes starting at
    // its own; 座 falls under the last one and reads zuo.
    EXPECT_EQ(s.back().code, 55282);
    EXPECT_TRUE(std::adjacent_find(s.begin(), s.end(), [](auto& a, auto& b) { return a.code >= b.code; }) ==
                s.end());
}

// A converted hanzi gets a space in front but none behind, so a中b gives "a zhongb", and the ends
// of the result are trimmed. Characters that stay as they are, such as 亍, a line break or a double
// quote, can be set off by a leading space too.
TEST(HanziToPinyin, ToPinyin) {
    struct Case {
        const char* text;
        const char* pinyin;
    };
    const Case cases[] = {
        {"中国abc", "zhong guoabc"},
        {"abc中国", "abc zhong guo"},
        {"a中b", "a zhongb"},
        {"驴略女虐", "lv lue nv nue"},
        {"你好，世界", "ni hao ， shi jie"},
        {"啊", "a"},
        {"座", "zuo"},
        {"一", "yi"},
        {"昨天", "zuo tian"},
        {"  hello 42  ", "hello 42"},
        {"a亍", "a 亍"},                 // level-2 hanzi stay
        {"a\xF0\xA0\x80\x80" "b", "a \xF0\xA0\x80\x80" "b"}, // outside the BMP: the pair stays together
        {"가나", "가 나"},               // Hangul has no GB 2312 code
        {"中\n文", "zhong \n wen"},
        {"a\"b\\c`d~e", "a \"b \\c `d ~e"},
        {"αβ", "α β"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(HanziToPinyin::toPinyin(std::string_view(c.text)), c.pinyin) << c.text;
}

TEST(HanziToPinyin, EveryLevel1HanziGetsASyllable) {
    const auto& u = HanziToPinyin::unicodeCN;
    const auto& g = HanziToPinyin::AnsicodeCN;
    int converted = 0;
    for (std::size_t i = 0; i < u.size(); ++i) {
        if (g[i] < 0xB0A1 || g[i] > 0xD7F9) continue;
        const std::u16string out = HanziToPinyin::toPinyin(std::u16string(1, u[i]));
        // all_of is true for an empty range, so an empty result has to be caught first.
        ASSERT_FALSE(out.empty());
        ASSERT_TRUE(std::all_of(out.begin(), out.end(), [](char16_t c) { return c >= u'a' && c <= u'z'; }));
        ++converted;
    }
    EXPECT_EQ(converted, 3755);
}
