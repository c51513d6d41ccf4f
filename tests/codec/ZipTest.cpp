/*
 * Checks ZIP writing and reading down to single header fields. Archives come from the writer or
 * from a fixed sample made by another tool, and small helpers read and overwrite their
 * little-endian fields. The damage tests take a good archive, find the central directory through
 * the end record, change a field and expect an error from opening or from reading an entry.
 * Opening judges the directory as a whole, while reading an entry checks its local header, sizes
 * and CRC, so each test pins down which of the two steps must refuse.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "support/AllocProbe.h"
#include "Hex.h"
#include "codec/Base64.h"
#include "codec/Zip.h"
#include "codec/Zlib.h"

using namespace rt::codec;
using codectest::fromHex;

namespace {

// Low byte first: the bytes 50 4B read as 0x4B50. There is no range check, so at + 1 must lie
// inside b.
std::uint16_t u16(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }
// Built from two 16-bit halves, the low one first: 50 4B 03 04 gives 0x04034B50, the local header
// signature.
std::uint32_t u32(const Bytes& b, std::size_t at) { return u16(b, at) | (std::uint32_t(u16(b, at + 2)) << 16); }
// Overwrites four bytes in place, lowest first, and never grows b, so offsets found earlier stay
// valid.
void set32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Written by the zip command: "stored.txt" stored, then "deflated.txt" deflated, with extra
// fields of different lengths in the local and central headers.
const Bytes& foreignArchive() {
    // Built once and shared by the tests, so a test that changes bytes works on its own copy.
    static const Bytes archive = fromHex(
        "504b03040a00000000000539a65856d338b612000000120000000a001c0073746f7265642e7478745554090003da8138"
        "66da81386675780b00010400000000040000000073746f72656420656e74727920746578740a504b0304140002000800"
        "0539a6585c61ac1f14000000780000000c001c006465666c617465642e7478745554090003da813866da81386675780b"
        "0001040000000004000000004b494dcb492c494d5148cd2b29aa5448a1171700504b01021e030a00000000000539a658"
        "56d338b612000000120000000a0018000000000000000000a4810000000073746f7265642e7478745554050003da8138"
        "6675780b000104000000000400000000504b01021e031400020008000539a6585c61ac1f14000000780000000c001800"
        "0000000001000000a481560000006465666c617465642e7478745554050003da81386675780b00010400000000040000"
        "0000504b05060000000002000200a2000000b00000000000");
    return archive;
}

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// One archive with a stored entry announcing about 4 GB: 0xF0000000 bytes.
Bytes hugeEntryArchive(std::uint16_t method) {
    ZipWriter w;
    ZipEntryOptions o;
    o.method = ZipMethod::Stored;
    o.modified = 0;
    w.add("big.bin", asBytes("tiny"), o);
    Bytes a = w.finish();
    // The end record is 22 bytes long when the archive has no comment, and the directory offset
    // sits 16 bytes into it, which is 6 bytes from the end.
    std::size_t cd = u32(a, a.size() - 6);
    set32(a, cd + 24, 0xF0000000u);  // uncompressed size in the central directory
    // Only the central record is altered; the local header and the 4 packed bytes stay as written,
    // so the huge size is nothing but a claim.
    a[cd + 10] = static_cast<std::uint8_t>(method);
    return a;
}

} // namespace

TEST(Zip, SingleEntryLayoutByteByByte) {
    std::string content = base64Encode(repeat("[\"draw\",12,34,true,null],", 40), 76);
    const std::string name = "d20240506.zrk";
    Bytes a = zipSingleEntry(name, asBytes(content), std::time_t(1714979290));
    const std::uint32_t crc = crc32(asBytes(content));

    // Local header: zeros where the descriptor carries the values.
    ASSERT_GE(a.size(), 30u);
    EXPECT_EQ(u32(a, 0), 0x04034B50u);
    EXPECT_EQ(u16(a, 4), 20);
    // Bit 3 says that CRC and sizes follow the data in a descriptor, which is why the three fields
    // checked below are zero.
    EXPECT_EQ(u16(a, 6), 0x0008);
    EXPECT_EQ(u16(a, 8), 8);
    EXPECT_EQ(u32(a, 14), 0u);
    EXPECT_EQ(u32(a, 18), 0u);
    EXPECT_EQ(u32(a, 22), 0u);
    EXPECT_EQ(u16(a, 26), name.size());
    EXPECT_EQ(u16(a, 28), 0);
    // The name starts right after the 30 fixed bytes of the local header.
    EXPECT_EQ(std::string(a.begin() + 30, a.begin() + 30 + name.size()), name);

    // The end record locates the central directory.
    const std::size_t end = a.size() - 22;
    EXPECT_EQ(u32(a, end), 0x06054B50u);
    EXPECT_EQ(u16(a, end + 4), 0);
    EXPECT_EQ(u16(a, end + 6), 0);
    EXPECT_EQ(u16(a, end + 8), 1);
    EXPECT_EQ(u16(a, end + 10), 1);
    EXPECT_EQ(u16(a, end + 20), 0);
    const std::size_t cd = u32(a, end + 16);
    // One record of 46 fixed bytes plus the name: 46 + 13 = 59 here. The next check makes the
    // directory end exactly where the end record begins.
    EXPECT_EQ(u32(a, end + 12), 46 + name.size());
    EXPECT_EQ(cd + 46 + name.size(), end);

    // Central directory: true CRC and sizes.
    EXPECT_EQ(u32(a, cd), 0x02014B50u);
    EXPECT_EQ(u16(a, cd + 4), 20);
    EXPECT_EQ(u16(a, cd + 6), 20);
    EXPECT_EQ(u16(a, cd + 8), 0x0008);
    EXPECT_EQ(u16(a, cd + 10), 8);
    EXPECT_EQ(u16(a, cd + 12), u16(a, 10));  // same time and date as the local header
    EXPECT_EQ(u16(a, cd + 14), u16(a, 12));
    EXPECT_EQ(u32(a, cd + 16), crc);
    // The packed size has to come from the directory, because the local header holds zero.
    const std::uint32_t packed = u32(a, cd + 20);
    EXPECT_EQ(u32(a, cd + 24), content.size());
    EXPECT_EQ(u16(a, cd + 28), name.size());
    for (std::size_t at : {30, 32, 34, 36}) EXPECT_EQ(u16(a, cd + at), 0) << at;  // extra, comment, disk, attributes
    EXPECT_EQ(u32(a, cd + 38), 0u);
    EXPECT_EQ(u32(a, cd + 42), 0u);

    // Data descriptor right after the compressed data, right before the directory.
    const std::size_t dd = 30 + name.size() + packed;
    EXPECT_EQ(dd + 16, cd);
    EXPECT_EQ(u32(a, dd), 0x08074B50u);
    EXPECT_EQ(u32(a, dd + 4), crc);
    EXPECT_EQ(u32(a, dd + 8), packed);
    EXPECT_EQ(u32(a, dd + 12), content.size());
    // ZIP holds a bare deflate stream with no zlib header or checksum, hence inflateRaw.
    auto raw = inflateRaw(ByteView(a).subspan(30 + name.size(), packed));
    ASSERT_TRUE(raw.ok()) << raw.error();
    EXPECT_EQ(asText(*raw), content);

    // And our reader takes it back.
    auto zip = ZipReader::open(a);
    ASSERT_TRUE(zip.ok()) << zip.error();
    ASSERT_EQ(zip->size(), 1u);
    EXPECT_EQ(zip->entries()[0].name, name);
    EXPECT_EQ(zip->entries()[0].crc32, crc);
    auto back = zip->read(0);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(asText(*back), content);
}

// A zero-length entry must read back as a success that holds no bytes, not as an error.
TEST(Zip, EmptyEntryKeepsTheLayout) {
    Bytes a = zipSingleEntry("a.zip", {}, std::time_t(0));
    auto zip = ZipReader::open(a);
    ASSERT_TRUE(zip.ok()) << zip.error();
    auto back = zip->read(0);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_TRUE(back->empty());
}

TEST(Zip, UnzipAcceptsTheSingleEntryLayout) {
    if (access("/usr/bin/unzip", X_OK) != 0) GTEST_SKIP() << "no /usr/bin/unzip";
    std::string content = base64Encode(repeat("0123456789abcdef", 500), 76);
    // The process id keeps test runs at the same time out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("codec-zip-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    auto path = dir / "x.zrk";
    {
        // The block closes the stream, so the whole archive is on disk before unzip opens it.
        Bytes a = zipSingleEntry("x.zrk", asBytes(content));
        std::ofstream f(path, std::ios::binary);
        f.write(reinterpret_cast<const char*>(a.data()), static_cast<std::streamsize>(a.size()));
    }
    std::string command = "/usr/bin/unzip -t '" + path.string() + "' 2>&1";
    std::string output;
    FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, p)) output += buffer;
    // pclose returns a wait status and not the plain exit code, so it is taken apart with the wait
    // macros below.
    int status = pclose(p);
    std::filesystem::remove_all(dir);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_NE(output.find("No errors detected"), std::string::npos) << output;
}

// Since the two headers carry extra fields of different lengths, the data is found only by using
// the lengths in the local header; the central ones would lead to the wrong byte.
TEST(Zip, ReadsStoredAndDeflatedEntriesOfAnotherWriter) {
    auto zip = ZipReader::open(foreignArchive());
    ASSERT_TRUE(zip.ok()) << zip.error();
    ASSERT_EQ(zip->size(), 2u);
    EXPECT_EQ(zip->entries()[0].name, "stored.txt");
    EXPECT_EQ(zip->entries()[0].method, 0);
    EXPECT_EQ(zip->entries()[1].name, "deflated.txt");
    EXPECT_EQ(zip->entries()[1].method, 8);
    auto stored = zip->read(0);
    ASSERT_TRUE(stored.ok()) << stored.error();
    EXPECT_EQ(asText(*stored), "stored entry text\n");
    auto deflated = zip->read("deflated.txt");
    ASSERT_TRUE(deflated.ok()) << deflated.error();
    EXPECT_EQ(asText(*deflated), repeat("deflated entry ", 8));
    EXPECT_NE(zip->find("stored.txt"), nullptr);
    EXPECT_EQ(zip->find("missing"), nullptr);
    EXPECT_FALSE(zip->read("missing").ok());
    // Two entries have indexes 0 and 1, so 2 is the first one out of range and must give an error.
    EXPECT_FALSE(zip->read(2).ok());
}

TEST(Zip, EntriesComeInCentralDirectoryOrder) {
    // The same archive with its two directory records swapped: the deflated entry is now first.
    Bytes a = foreignArchive();
    const std::size_t cd = u32(a, a.size() - 6);
    // A directory record is 46 fixed bytes followed by name, extra field and comment, whose
    // lengths are at 28, 30 and 32.
    const std::size_t firstLength = 46 + u16(a, cd + 28) + u16(a, cd + 30) + u16(a, cd + 32);
    const std::size_t end = a.size() - 22;
    Bytes swapped(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(cd));
    swapped.insert(swapped.end(), a.begin() + static_cast<std::ptrdiff_t>(cd + firstLength),
                   a.begin() + static_cast<std::ptrdiff_t>(end));
    swapped.insert(swapped.end(), a.begin() + static_cast<std::ptrdiff_t>(cd),
                   a.begin() + static_cast<std::ptrdiff_t>(cd + firstLength));
    // The end record can be copied unchanged: swapping the records alters neither their count nor
    // the directory's size and offset. The local entries do not move either, so the offsets in the
    // records still hold.
    swapped.insert(swapped.end(), a.begin() + static_cast<std::ptrdiff_t>(end), a.end());
    auto zip = ZipReader::open(swapped);
    ASSERT_TRUE(zip.ok()) << zip.error();
    ASSERT_EQ(zip->size(), 2u);
    EXPECT_EQ(zip->entries()[0].name, "deflated.txt");
    EXPECT_EQ(asText(*zip->read(0)), repeat("deflated entry ", 8));
    EXPECT_EQ(asText(*zip->read(1)), "stored entry text\n");
}

TEST(Zip, WriterKeepsOrderMethodsAndNames) {
    ZipWriter w;
    ZipEntryOptions stored;
    stored.method = ZipMethod::Stored;
    w.add("b/second.png", asBytes("\x89PNG not really"), stored);
    w.add("a.txt", asBytes(repeat("text ", 100)));
    // The trailing slash is what marks a directory; it has no content.
    w.add("folder/", {}, stored);
    ZipEntryOptions streamed;
    streamed.dataDescriptor = true;
    w.add("\xE8\xA1\xA8\xE6\x83\x85.png", asBytes("emoji"), streamed);
    Bytes a = w.finish();
    // finish hands over the archive and leaves the writer empty.
    EXPECT_EQ(w.size(), 0u);

    auto zip = ZipReader::open(a);
    ASSERT_TRUE(zip.ok()) << zip.error();
    ASSERT_EQ(zip->size(), 4u);
    EXPECT_EQ(zip->entries()[0].name, "b/second.png");
    EXPECT_EQ(zip->entries()[0].method, 0);
    EXPECT_EQ(zip->entries()[1].method, 8);
    EXPECT_TRUE(zip->entries()[2].isDirectory());
    // Bit 11 of the flags.
    EXPECT_EQ(zip->entries()[3].flags & 0x0800, 0x0800);  // a UTF-8 name says so
    EXPECT_EQ(asText(*zip->read(0)), "\x89PNG not really");
    EXPECT_EQ(asText(*zip->read(1)), repeat("text ", 100));
    EXPECT_TRUE(zip->read(2)->empty());
    EXPECT_EQ(asText(*zip->read(3)), "emoji");
}

TEST(Zip, EveryTruncationIsRefused) {
    for (const Bytes& archive : {foreignArchive(), zipSingleEntry("a.zip", asBytes(repeat("abc", 300)))}) {
        // Each cut loses at least the last byte of the end record, so open itself must refuse and
        // no entry is ever read.
        for (std::size_t cut = 0; cut < archive.size(); ++cut) {
            auto zip = ZipReader::open(Bytes(archive.begin(), archive.begin() + static_cast<std::ptrdiff_t>(cut)));
            EXPECT_FALSE(zip.ok()) << cut;
        }
    }
}

TEST(Zip, DamagedBytesGiveErrorsOrTheTrueContent) {
    // Flip each byte in turn: either an error comes back or the content is intact.
    const Bytes& original = foreignArchive();
    const std::string expected[] = {"stored entry text\n", repeat("deflated entry ", 8)};
    for (std::size_t at = 0; at < original.size(); ++at) {
        Bytes damaged = original;
        // XOR with a nonzero value changes the byte for certain.
        damaged[at] ^= 0x5A;
        auto zip = ZipReader::open(damaged);
        // Damage that open notices is a correct outcome. Damage to a name or a time may pass
        // unseen, so entries are read by index and only their content is compared.
        if (!zip.ok()) continue;
        // expected has two texts, so the bound of 2 keeps a damaged entry count from indexing past
        // them.
        for (std::size_t i = 0; i < zip->size() && i < 2; ++i) {
            auto data = zip->read(i);
            if (data.ok()) {
                EXPECT_EQ(asText(*data), expected[i]) << "byte " << at << " entry " << i;
            }
        }
    }
}

TEST(Zip, EntryAnnouncingFourGigabytesIsRefusedWithoutAllocating) {
    for (std::uint16_t method : {0, 8}) {
        vindrel::test::AllocProbe probe;
        // Over the total cap: the directory is refused.
        auto refused = ZipReader::open(hugeEntryArchive(method));
        ASSERT_FALSE(refused.ok());
        EXPECT_NE(refused.error().find("limit"), std::string::npos) << refused.error();

        // With a larger total cap the entry itself is still over the per-entry cap.
        ZipLimits limits;
        // 8 GiB in total lets the 3.75 GiB entry (0xF0000000 bytes) through open, so that read has
        // to refuse it.
        limits.maxTotalSize = std::uint64_t(8) << 30;
        auto zip = ZipReader::open(hugeEntryArchive(method), limits);
        ASSERT_TRUE(zip.ok()) << zip.error();
        EXPECT_EQ(zip->entries()[0].uncompressedSize, 0xF0000000u);
        auto data = zip->read(0);
        ASSERT_FALSE(data.ok());
        EXPECT_NE(data.error().find("limit"), std::string::npos) << data.error();
        // The largest allocation must stay under 1 MiB for both refusals, which shows that the
        // announced size was not used to reserve memory.
        EXPECT_LT(probe.largest(), std::size_t(1) << 20);
    }
}

TEST(Zip, SizeCrcAndNameMismatchesAreErrors) {
    Bytes good = zipSingleEntry("a.zip", asBytes(repeat("abc", 300)), std::time_t(0));
    const std::size_t cd = u32(good, good.size() - 6);
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
        const char* error;
    };
    // The content is 900 bytes, so 899 and 901 miss by one on either side. Offset 5 points into
    // the middle of the local header, where no signature stands. All fields are in the central
    // record, and open must still succeed: these errors belong to read.
    const Case cases[] = {
        {"crc", cd + 16, 0x12345678, "CRC"},
        {"expanded size too small", cd + 24, 899, "more data"},
        {"expanded size too large", cd + 24, 901, "less data"},
        {"packed size past the directory", cd + 20, 100000, "outside"},
        {"local header offset", cd + 42, 5, "local header"},
    };
    for (const Case& c : cases) {
        Bytes bad = good;
        set32(bad, c.at, c.value);
        auto zip = ZipReader::open(bad);
        ASSERT_TRUE(zip.ok()) << c.what << ": " << zip.error();
        auto data = zip->read(0);
        ASSERT_FALSE(data.ok()) << c.what;
        EXPECT_NE(data.error().find(c.error), std::string::npos) << c.what << ": " << data.error();
    }
    Bytes renamed = good;
    // Byte 30 is the first of the local name; the central copy is left alone so that the two
    // disagree.
    renamed[30] = 'b';  // local name "b.zip", central "a.zip"
    EXPECT_FALSE(ZipReader::open(renamed)->read(0).ok());
    Bytes method = good;
    method[cd + 10] = 12;  // bzip2
    EXPECT_NE(ZipReader::open(method)->read(0).error().find("method 12"), std::string::npos);
    Bytes encrypted = good;
    // Bit 0 of the flags marks an encrypted entry.
    encrypted[cd + 8] |= 1;
    EXPECT_NE(ZipReader::open(encrypted)->read(0).error().find("encrypted"), std::string::npos);
}

TEST(Zip, EntryCountCapAndNonArchives) {
    ZipLimits one;
    one.maxEntries = 1;
    auto capped = ZipReader::open(foreignArchive(), one);
    ASSERT_FALSE(capped.ok());
    EXPECT_NE(capped.error().find("entries"), std::string::npos);

    // Empty input, a web page, the start of a JPEG and 100 zero bytes, the last being long enough
    // for an end record but without its signature.
    for (const std::string& junk : {std::string(), std::string("<html><body>404</body></html>"),
                                    std::string("\xFF\xD8\xFF\xE0 jpeg", 9), std::string(100, '\0')})
        EXPECT_FALSE(ZipReader::open(Bytes(junk.begin(), junk.end())).ok()) << junk;

    // A directory claiming more entries than it has room for.
    Bytes lying = zipSingleEntry("a", asBytes("x"), std::time_t(0));
    // The low bytes of the two entry counts, at 10 and 8 in the 22-byte end record. Both now say
    // 255, while the directory has 47 bytes, room for one record.
    lying[lying.size() - 12] = 0xFF;
    lying[lying.size() - 14] = 0xFF;
    EXPECT_FALSE(ZipReader::open(lying).ok());
}

// Refused are empty paths, absolute ones, components that are empty, a dot or two dots, and
// backslashes, colons and newlines. A single trailing slash passes, and so do dots that are only
// part of a name.
TEST(Zip, SafeEntryPaths) {
    for (const char* good : {"7.png", "biaoqing/7.png", "a/b/", "x..y", ".hidden"}) EXPECT_TRUE(isSafeEntryPath(good)) << good;
    for (const char* bad : {"", "/etc/passwd", "../x", "a/../../x", "a//b", "./a", "a\\b", "c:x", "a/..", "a\nb"})
        EXPECT_FALSE(isSafeEntryPath(bad)) << bad;
}

TEST(Zip, DosTimeFields) {
    // The fields hold local time, so the zone is fixed to get known numbers. It stays set for the
    // rest of the process.
    setenv("TZ", "UTC", 1);
    tzset();
    std::uint16_t time = 0, date = 0;
    toDosTime(1714979290, time, date);  // 2024-05-06 07:08:10 UTC
    EXPECT_EQ(date, ((2024 - 1980) << 9) | (5 << 5) | 6);
    // Seconds are stored in steps of two, so 10 becomes 5. The years above count from 1980, giving
    // 44 for 2024.
    EXPECT_EQ(time, (7 << 11) | (8 << 5) | 5);
    // 1970 lies before the first DOS date, so the result is 1980-01-01 at midnight and not a
    // negative year.
    toDosTime(0, time, date);
    EXPECT_EQ(date, (1 << 5) | 1);
    EXPECT_EQ(time, 0);
}
