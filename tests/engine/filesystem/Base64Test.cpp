// The record archive's text codec: line breaks every 76 characters, lenient decoding, and the
// characters U+0000 to U+00FF as single bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/Utf.h"
#include "engine/filesystem/Base64.h"

using engine::filesystem::Base64;

namespace {

std::string latin1Text(int from, int to) {
    std::string s;
    for (int c = from; c <= to; ++c) rt::utf::append(s, static_cast<char32_t>(c));
    return s;
}

} // namespace

TEST(Base64Test, EncodeBreaksAfterEvery76Characters) {
    struct Case {
        std::string input;
        std::string expected;
    } cases[] = {
        {"", ""},
        {"M", "TQ=="},
        {"Ma", "TWE="},
        {std::string(57, 'a'), std::string(19, 'x') + "\n"},
        {std::string(58, 'a'), std::string(19, 'x') + "\n" + "YQ=="},
        {std::string(114, 'a'), std::string(19, 'x') + "\n" + std::string(19, 'x') + "\n"},
    };
    for (auto& c : cases) {
        // 19 groups of "YWFh" ("aaa") make one full line.
        std::string expected;
        for (std::size_t i = 0; i < c.expected.size(); ++i) expected += c.expected[i] == 'x' ? "YWFh" : std::string(1, c.expected[i]);
        EXPECT_EQ(Base64::encode(c.input), expected) << c.input.size() << " characters";
    }
    std::string two = Base64::encode(std::string(58, 'a'));
    EXPECT_EQ(two.size(), 76u + 1 + 4);
    EXPECT_NE(two.back(), '\n');
}

TEST(Base64Test, DecodeSkipsWhatIsNotInTheAlphabet) {
    EXPECT_EQ(Base64::decode(""), "");
    EXPECT_EQ(Base64::decode("TQ"), "M");
    EXPECT_EQ(Base64::decode("T"), "");
    EXPECT_EQ(Base64::decode("TW=E"), "Ma");

    std::string text;
    for (int i = 0; i < 300; ++i) text += static_cast<char>('0' + i % 75);
    std::string unbroken = Base64::encode(text);
    unbroken.erase(std::remove(unbroken.begin(), unbroken.end(), '\n'), unbroken.end());
    std::string crlf;
    for (std::size_t i = 0; i < unbroken.size(); i += 64) crlf += unbroken.substr(i, 64) + "\r\n";
    EXPECT_EQ(Base64::decode(crlf), text);
    EXPECT_EQ(Base64::decode(" " + unbroken + " "), text);
}

TEST(Base64Test, EightBitCharactersSurviveTheRoundTrip) {
    std::string all = latin1Text(0, 0xFF);
    std::string encoded = Base64::encode(all);
    // One byte per character: 256 bytes give 344 characters and four line feeds.
    EXPECT_EQ(encoded.size(), 344u + 4);
    EXPECT_EQ(Base64::decode(encoded), all);
    // "é" is the one byte E9.
    EXPECT_EQ(Base64::encode("\xC3\xA9"), "6Q==");
}
