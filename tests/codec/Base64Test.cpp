#include <gtest/gtest.h>

#include "codec/Base64.h"

using namespace rt::codec;

namespace {

std::string text(const Bytes& b) { return asText(b); }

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

    std::string out58 = base64Encode(line57 + "a", 76);
    ASSERT_EQ(out58.size(), 76u + 1 + 4);
    EXPECT_EQ(out58[76], '\n');
    EXPECT_EQ(out58.substr(77), "YQ==");

    std::string out114 = base64Encode(std::string(114, 'z'), 76);
    EXPECT_EQ(out114.size(), 2u * 77);
    EXPECT_EQ(out114[76], '\n');
    EXPECT_EQ(out114[153], '\n');

    EXPECT_EQ(base64Encode(std::string_view(), 76), "");
    EXPECT_EQ(base64Encode(line57).find('\n'), std::string::npos);
}

TEST(Base64, RoundTripOfEveryByteValueWithLines) {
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
    for (const char* bad : {"Zm9v!", "Zg=x", "Z", "Zm9vY", "Zm9v=", "Zg===", "Zg==Zg==", "=Zg=", "Zm-v", "Zg\xC3\xA9"}) {
        auto r = base64Decode(bad);
        EXPECT_FALSE(r.ok()) << bad;
        EXPECT_NE(r.error().find("base64"), std::string::npos);
    }
}

TEST(Base64, LenientDecodeSkipsEverythingOutsideTheAlphabet) {
    EXPECT_EQ(text(base64DecodeLenient("Zm9v\nYmFy")), "foobar");
    EXPECT_EQ(text(base64DecodeLenient("Zm=9v*Ym F\r\ny")), "foobar");
    // Groups of three and two characters give two and one bytes; a lone one gives nothing.
    EXPECT_EQ(text(base64DecodeLenient("Zm9vYmE")), "fooba");
    EXPECT_EQ(text(base64DecodeLenient("Zm9vYg")), "foob");
    EXPECT_EQ(text(base64DecodeLenient("Zm9vY")), "foo");
    EXPECT_EQ(text(base64DecodeLenient("")), "");
    EXPECT_EQ(text(base64DecodeLenient("<html>")), text(base64DecodeLenient("html")));
}
