#include <gtest/gtest.h>

#include "codec/Hash.h"

using namespace rt::codec;

TEST(Hash, Md5KnownDigests) {
    const std::pair<std::string, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {std::string(1000, 'a'), "cabe45dcc9ae5b66ba86600cca6b8ba8"},
    };
    for (const auto& [input, digest] : cases) EXPECT_EQ(md5Hex(input), digest) << input.size();
}

TEST(Hash, Sha1KnownDigests) {
    EXPECT_EQ(sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(sha1Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    auto raw = sha1("abc");
    EXPECT_EQ(raw[0], 0xa9);
    EXPECT_EQ(raw[19], 0x9d);
    EXPECT_EQ(toHex(raw), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST(Hash, TextsAreHashedAsTheirUtf8Bytes) {
    std::string text = "\xE5\xAF\x86\xE7\xA0\x81";  // two CJK characters
    Bytes bytes(text.begin(), text.end());
    EXPECT_EQ(md5Hex(text), md5Hex(ByteView(bytes)));
    EXPECT_EQ(md5Hex(text).size(), 32u);
    EXPECT_EQ(md5Hex(text).find_first_not_of("0123456789abcdef"), std::string::npos);
}
