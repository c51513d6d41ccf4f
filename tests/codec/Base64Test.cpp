/*
 * Tests the block-wise Base64 encoder and its strict and lenient decoders. Two simple coders
 * written here, slowEncode and slowDecodeError, work one character at a time and serve as the
 * reference: the encoder must give the same text, and the strict decoder the same error message.
 * Other tests use fixed vectors and check line breaking, white space and missing padding. Random
 * input comes from fixed seeds, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include "codec/Base64.h"

#include <cstring>
#include <random>

using namespace rt::codec;

namespace {

// The position of a character is its six-bit value. Both reference coders depend on this order or
// on this set of characters.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// One character at a time, as the encoder once was: the reference for the block encoder.
std::string slowEncode(const std::string& data, std::size_t lineLength) {
    std::string out;
    std::size_t column = 0;
    // Every output character goes through here, padding included, so the column counts whole
    // lines. The line feed follows as soon as a line is full, even if no more text comes. A length
    // of 0 turns line breaking off.
    auto put = [&](char c) {
        out.push_back(c);
        if (lineLength && ++column == lineLength) {
            out.push_back('\n');
            column = 0;
        }
    };
    std::size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        // The casts to an unsigned byte keep values from 128 up from being sign-extended over the
        // other bits. For "foo" the 24 bits are 666F6F, which split into 25, 38, 61 and 47, giving
        // Zm9v.
        unsigned v = (unsigned(std::uint8_t(data[i])) << 16) | (unsigned(std::uint8_t(data[i + 1])) << 8) |
                     std::uint8_t(data[i + 2]);
        for (int shift : {18, 12, 6, 0}) put(kAlphabet[(v >> shift) & 63]);
    }
    // One or two bytes may be left over. A single "f" gives the values 25 and 32, so Zg, and then
    // two padding characters; two bytes give three characters and one padding character.
    if (std::size_t rest = data.size() - i) {
        unsigned v = unsigned(std::uint8_t(data[i])) << 16;
        if (rest == 2) v |= unsigned(std::uint8_t(data[i + 1])) << 8;
        put(kAlphabet[(v >> 18) & 63]);
        put(kAlphabet[(v >> 12) & 63]);
        put(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
        put('=');
    }
    return out;
}

// The character-by-character strict decoder the block decoder replaced: its error texts are the contract.
std::string slowDecodeError(std::string_view text) {
    // Counts the characters in the current group and returns to 0 after four, so at the end it
    // tells how much of a group is left open.
    int n = 0;
    std::size_t padding = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') continue;
        if (c == '=') {
            // The first padding character needs at least two characters before it in its group. In
            // Zm9v= the group is already complete and n is back at 0, so offset 4 is reported.
            if (padding == 0 && n < 2) return "base64: misplaced padding at offset " + std::to_string(i);
            ++padding;
            // Characters and padding together may not exceed four: Zg=== reaches five at offset 4.
            if (n + padding > 4) return "base64: too much padding at offset " + std::to_string(i);
            continue;
        }
        // strchr also finds the terminating zero of the alphabet, so a zero byte has to be refused
        // separately. This check comes before the one for data after padding, so a foreign
        // character behind padding is reported as invalid.
        if (!std::strchr(kAlphabet, c) || c == '\0') return "base64: invalid character at offset " + std::to_string(i);
        if (padding) return "base64: data after padding at offset " + std::to_string(i);
        n = (n + 1) % 4;
    }
    // Padding, once begun, must complete the group: Zg= holds three of four. Leaving padding out
    // entirely is allowed for two or three characters.
    if (padding && n + padding != 4) return "base64: incomplete padding";
    // One character carries only six bits, too few for a byte.
    if (n == 1) return "base64: truncated input";
    return "";
}

// Each byte is the low eight bits of one generator result; the same size and seed give the same
// data on every run.
std::string randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(rng());
    return s;
}

std::string text(const Bytes& b) { return asText(b); }

// Includes the zero byte, so the result must be passed on as a std::string and not as a C string.
std::string allBytes() {
    std::string s;
    for (int i = 0; i < 256; ++i) s.push_back(static_cast<char>(i));
    return s;
}

} // namespace

TEST(Base64, RfcVectorsBothWays) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, encoded] : cases) {
        EXPECT_EQ(base64Encode(std::string_view(plain)), encoded);
        auto decoded = base64Decode(encoded);
        ASSERT_TRUE(decoded.ok()) << encoded << ": " << decoded.error();
        EXPECT_EQ(text(*decoded), plain);
    }
}

TEST(Base64, LineFeedAfterEveryFullLine) {
    // 57 bytes fill one 76-character line exactly; the line still ends in a line feed.
    std::string line57(57, 'a');
    std::string out = base64Encode(line57, 76);
    ASSERT_EQ(out.size(), 77u);
    EXPECT_EQ(out.back(), '\n');
    EXPECT_EQ(out.find('\n'), 76u);

    // One byte more than a full line: 76 characters, a line feed, then the four characters for the
    // last "a". That short line gets no line feed.
    std::string out58 = base64Encode(line57 + "a", 76);
    ASSERT_EQ(out58.size(), 76u + 1 + 4);
    EXPECT_EQ(out58[76], '\n');
    EXPECT_EQ(out58.substr(77), "YQ==");

    // 114 bytes are two full lines of 57, and each line takes 77 characters with its line feed,
    // which puts the feeds at 76 and 153.
    std::string out114 = base64Encode(std::string(114, 'z'), 76);
    EXPECT_EQ(out114.size(), 2u * 77);
    EXPECT_EQ(out114[76], '\n');
    EXPECT_EQ(out114[153], '\n');

    EXPECT_EQ(base64Encode(std::string_view(), 76), "");
    EXPECT_EQ(base64Encode(line57).find('\n'), std::string::npos);
}

TEST(Base64, RoundTripOfEveryByteValueWithLines) {
    // 256 leaves a remainder of 1 when divided by 3, so in the second copy every byte value falls
    // on a different place within its group.
    std::string all = allBytes() + allBytes() + "x";
    for (std::size_t lineLength : {0u, 4u, 64u, 76u}) {
        auto back = base64Decode(base64Encode(all, lineLength));
        ASSERT_TRUE(back.ok()) << back.error();
        EXPECT_EQ(text(*back), all) << lineLength;
        EXPECT_EQ(text(base64DecodeLenient(base64Encode(all, lineLength))), all) << lineLength;
    }
}

TEST(Base64, DecodeSkipsWhiteSpace) {
    std::string data = allBytes();
    std::string flat = base64Encode(data);
    std::string broken;
    // Breaks the text into lines of 64 with CR LF. The last piece is shorter, as substr stops at
    // the end of the text.
    for (std::size_t i = 0; i < flat.size(); i += 64) broken += flat.substr(i, 64) + "\r\n";
    auto decoded = base64Decode(" \t" + broken + "\n");
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_EQ(text(*decoded), data);
    // Missing padding at the very end is accepted.
    auto unpadded = base64Decode("Zm9vYg");
    ASSERT_TRUE(unpadded.ok());
    EXPECT_EQ(text(*unpadded), "foob");
}

TEST(Base64, StrictDecodeRejectsBadInput) {
    // Covers foreign characters, a lone character, and padding that is early, short, excessive or
    // followed by data. The minus sign from the URL-safe alphabet is refused too.
    for (const char* bad : {"Zm9v!", "Zg=x", "Z", "Zm9vY", "Zm9v=", "Zg===", "Zg==Zg==", "=Zg=", "Zm-v", "Zg\xC3\xA9"}) {
        auto r = base64Decode(bad);
        EXPECT_FALSE(r.ok()) << bad;
        EXPECT_NE(r.error().find("base64"), std::string::npos);
    }
}

TEST(Base64, BlocksMatchTheCharacterByCharacterCoder) {
    std::vector<std::string> inputs;
    // Lengths 0 to 7 cover empty input and every remainder by 3, with none, one and two whole
    // groups before it.
    for (std::size_t n = 0; n <= 7; ++n) inputs.push_back(randomBytes(n, unsigned(n)));
    inputs.push_back(randomBytes(std::size_t(1) << 20, 99));
    for (const std::string& in : inputs) {
        // A length of 5 is not a multiple of 4, so line feeds land inside four-character groups
        // and the decoder has to join the pieces.
        for (std::size_t lineLength : {0u, 4u, 5u, 76u}) {
            std::string encoded = base64Encode(in, lineLength);
            ASSERT_EQ(encoded, slowEncode(in, lineLength)) << in.size() << " bytes at " << lineLength;
            auto back = base64Decode(encoded);
            ASSERT_TRUE(back.ok()) << back.error();
            EXPECT_EQ(text(*back), in) << in.size() << " bytes at " << lineLength;
            EXPECT_EQ(text(base64DecodeLenient(encoded)), in);
        }
    }
}

TEST(Base64, ErrorsAreTheCharacterByCharacterDecodersWord) {
    // Bad characters and padding at every place relative to a group, after whole groups that
    // the decoder takes four at a time.
    std::vector<std::string> bad = {"Zm9v!", "Zg=x", "Z", "Zm9vY", "Zm9v=", "Zg===", "Zg==Zg==", "=Zg=", "Zm-v",
                                    "Zg\xC3\xA9", "Zm9vYmFy\nZ", "Zm9vYmFy Zm9v=", "Zm9vYmFyZ===", std::string("Zm9vYmFy\0AAA", 12),
                                    "Zm9vYmFyZm=v", "Zm9vYmFyZg=", "Zm9v\r\nYm=\n=Zg", "AAAAAAAA.AAA", "AAAAAAA\x80"};
    for (const std::string& b : bad) {
        auto r = base64Decode(b);
        ASSERT_FALSE(r.ok()) << b;
        // The whole message has to agree, including the offset, which counts skipped white space.
        // In "Zm9vYmFy Zm9v=" the padding is reported at 13, with the space counted.
        EXPECT_EQ(r.error(), slowDecodeError(b)) << b;
    }
}

TEST(Base64, LenientDecodeSkipsEverythingOutsideTheAlphabet) {
    EXPECT_EQ(text(base64DecodeLenient("Zm9v\nYmFy")), "foobar");
    // Padding in the middle is skipped like any other foreign character and does not end the data.
    EXPECT_EQ(text(base64DecodeLenient("Zm=9v*Ym F\r\ny")), "foobar");
    // Groups of three and two characters give two and one bytes; a lone one gives nothing.
    EXPECT_EQ(text(base64DecodeLenient("Zm9vYmE")), "fooba");
    EXPECT_EQ(text(base64DecodeLenient("Zm9vYg")), "foob");
    EXPECT_EQ(text(base64DecodeLenient("Zm9vY")), "foo");
    EXPECT_EQ(text(base64DecodeLenient("")), "");
    // The angle brackets drop out, but the letters between them are in the alphabet and decode to
    // three bytes, so text that is not Base64 can still give output.
    EXPECT_EQ(text(base64DecodeLenient("<html>")), text(base64DecodeLenient("html")));
}
