/*
 * Checks compression and expansion of zlib and raw deflate streams, along with the CRC. Most tests
 * compress data made here, then expand it whole, cut, altered or under an output cap. Results are
 * tested for success before their value is used, and broken input must come back as an error.
 */
#include <gtest/gtest.h>

#include "support/AllocProbe.h"
#include "Hex.h"
#include "codec/Zlib.h"

using namespace rt::codec;
using codectest::fromHex;

namespace {

// The same 100000 bytes on each call: i = 100 gives 700 ^ 3 = 703, cut to 191.
Bytes sample() {
    Bytes b;
    for (int i = 0; i < 100000; ++i) b.push_back(static_cast<std::uint8_t>((i * 7) ^ (i >> 5)));
    return b;
}

} // namespace

TEST(Zlib, RoundTripsBothFormats) {
    Bytes data = sample();
    Bytes z = zlibCompress(data);
    EXPECT_EQ(z[0], 0x78);  // RFC 1950 header: deflate, 32K window
    auto back = zlibUncompress(z);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(*back, data);

    Bytes raw = deflateRaw(data, 9);
    auto inflated = inflateRaw(raw);
    ASSERT_TRUE(inflated.ok()) << inflated.error();
    EXPECT_EQ(*inflated, data);
    // A raw stream is not a zlib stream and the other way round.
    EXPECT_FALSE(zlibUncompress(raw).ok());
    EXPECT_FALSE(inflateRaw(z).ok());

    auto empty = zlibUncompress(zlibCompress(Bytes{}));
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty->empty());
}

TEST(Zlib, ReadsAStreamFromAnotherWriter) {
    auto hello = zlibUncompress(fromHex("789ccb48cdc9c90700062c0215"));
    ASSERT_TRUE(hello.ok()) << hello.error();
    EXPECT_EQ(asText(*hello), "hello");
}

TEST(Zlib, BrokenAndTruncatedStreamsAreErrors) {
    Bytes z = zlibCompress(sample());
    // The last cut drops one byte of the checksum only, so a stream whose data is complete must
    // still be refused.
    for (std::size_t cut : {std::size_t(0), std::size_t(1), std::size_t(2), z.size() / 2, z.size() - 1}) {
        auto r = zlibUncompress(ByteView(z).first(cut));
        EXPECT_FALSE(r.ok()) << cut;
    }
    Bytes bad = z;
    // The last four bytes are the checksum, so the data itself stays intact.
    bad[bad.size() - 2] ^= 0xFF;  // Adler-32 check
    EXPECT_FALSE(zlibUncompress(bad).ok());
    EXPECT_FALSE(zlibUncompress(fromHex("00112233445566")).ok());
}

TEST(Zlib, OutputCapIsExact) {
    Bytes zeros(1 << 20, 0);
    Bytes z = zlibCompress(zeros);
    // The cap is inclusive: 1048576 bytes fit a cap of 1048576 but not one of 1048575.
    EXPECT_TRUE(zlibUncompress(z, zeros.size()).ok());
    auto over = zlibUncompress(z, zeros.size() - 1);
    ASSERT_FALSE(over.ok());
    EXPECT_NE(over.error().find("exceeds"), std::string::npos);
    EXPECT_FALSE(inflateRaw(deflateRaw(zeros), 1000).ok());
}

TEST(Zlib, ExpandedSizeIsCountedWithoutHoldingTheData) {
    Bytes zeros(std::size_t(16) << 20, 0);
    Bytes z = zlibCompress(zeros);
    {
        // Started after the 16 MiB input and its compressed form exist, so that only allocations
        // made while counting are measured.
        vindrel::test::AllocProbe probe;
        auto size = zlibUncompressedSize(z, zeros.size());
        ASSERT_TRUE(size.ok()) << size.error();
        EXPECT_EQ(*size, zeros.size());
        auto over = zlibUncompressedSize(z, zeros.size() - 1);
        ASSERT_FALSE(over.ok());
        EXPECT_NE(over.error().find("exceeds"), std::string::npos);
        EXPECT_LT(probe.largest(), std::size_t(1) << 20);
    }
    EXPECT_EQ(*zlibUncompressedSize(zlibCompress(Bytes{})), 0u);
    EXPECT_FALSE(zlibUncompressedSize(ByteView(z).first(z.size() / 2)).ok());
    EXPECT_FALSE(zlibUncompressedSize(deflateRaw(sample())).ok());
}

TEST(Zlib, Crc32MatchesTheStandardCheckValue) {
    EXPECT_EQ(crc32(asBytes("123456789")), 0xCBF43926u);
    // The second argument carries on from an earlier CRC, so two pieces give the same value as the
    // whole.
    EXPECT_EQ(crc32(asBytes("6789"), crc32(asBytes("12345"))), 0xCBF43926u);
}
