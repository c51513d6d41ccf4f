// Record archives: the exact bytes written (shared with the server and the drafts on disk), where
// they land, and readers that give "" for anything they cannot read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "support/AllocProbe.h"
#include "codec/Image.h"
#include "codec/Zip.h"
#include "codec/Zlib.h"
#include "core/Log.h"
#include "engine/filesystem/Base64.h"
#include "engine/filesystem/ZipTextStore.h"
#include "fs/File.h"
#include "runtime/Runtime.h"
#include "support/TempFolders.h"

using engine::filesystem::Base64;
using engine::filesystem::ZipTextStore;
using Bytes = rt::codec::Bytes;

namespace {

std::uint32_t get32(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}
std::uint16_t get16(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
void writeBytes(const std::string& path, const Bytes& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// An archive of the given entries, each holding the Base64 text of its content.
Bytes archiveOf(std::initializer_list<std::pair<std::string, std::string>> entries, rt::codec::ZipMethod method) {
    rt::codec::ZipWriter writer;
    for (auto& [name, content] : entries) {
        std::string encoded = Base64::encode(content);
        rt::codec::ZipEntryOptions options;
        options.method = method;
        writer.add(name, rt::codec::asBytes(encoded), options);
    }
    return writer.finish();
}

struct ZipTextStoreTest : ::testing::Test {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    vindrel::test::TempFolders folders;
    rt::log::Capture log;

    ~ZipTextStoreTest() override { ZipTextStore::setMaxEntryBytes(ZipTextStore::DEFAULT_MAX_ENTRY_BYTES); }

    std::string documents(const std::string& path) const { return folders.documents + "/" + path; }
    std::string readFile(const std::string& path) { return ZipTextStore::readZipTextFile(rt::File::at(path)); }
};

} // namespace

TEST_F(ZipTextStoreTest, WritesTheStreamedSingleEntryLayout) {
    auto saved = ZipTextStore::saveZipText("[1]", std::string("tempImage/quillettemp/"), "x.zrk");
    ASSERT_TRUE(saved.ok()) << saved.error();
    const Bytes& b = saved.value();
    EXPECT_EQ(readBytes(documents("tempImage/quillettemp/x.zrk")), b);

    // Local file header: version 20, flag 0x0008, deflate, zeros for CRC and sizes, no extra field.
    EXPECT_EQ(get32(b, 0), 0x04034B50u);
    EXPECT_EQ(get16(b, 4), 20);
    EXPECT_EQ(get16(b, 6), 0x0008);
    EXPECT_EQ(get16(b, 8), 8);
    EXPECT_EQ(get32(b, 14), 0u);
    EXPECT_EQ(get32(b, 18), 0u);
    EXPECT_EQ(get32(b, 22), 0u);
    ASSERT_EQ(get16(b, 26), 5);
    EXPECT_EQ(get16(b, 28), 0);
    EXPECT_EQ(std::string(b.begin() + 30, b.begin() + 35), "x.zrk");

    std::string entryData = Base64::encode("[1]");
    std::uint32_t crc = rt::codec::crc32(rt::codec::asBytes(entryData));
    // End record: one entry on this disk and in total, no comment; it leads to the directory.
    std::size_t end = b.size() - 22;
    EXPECT_EQ(get32(b, end), 0x06054B50u);
    EXPECT_EQ(get16(b, end + 8), 1);
    EXPECT_EQ(get16(b, end + 10), 1);
    EXPECT_EQ(get16(b, end + 20), 0);
    std::size_t cd = get32(b, end + 16);
    EXPECT_EQ(get32(b, end + 12), end - cd);
    // The one central directory header: made by 20, the true CRC and sizes, local header at 0.
    EXPECT_EQ(get32(b, cd), 0x02014B50u);
    EXPECT_EQ(get16(b, cd + 4) & 0xFF, 20);
    EXPECT_EQ(get32(b, cd + 16), crc);
    std::uint32_t compressed = get32(b, cd + 20);
    EXPECT_EQ(get32(b, cd + 24), entryData.size());
    EXPECT_EQ(get32(b, cd + 42), 0u);
    // The data descriptor right after the deflate stream, with the same values.
    std::size_t dd = 35 + compressed;
    EXPECT_EQ(get32(b, dd), 0x08074B50u);
    EXPECT_EQ(get32(b, dd + 4), crc);
    EXPECT_EQ(get32(b, dd + 8), compressed);
    EXPECT_EQ(get32(b, dd + 12), entryData.size());
    EXPECT_EQ(dd + 16, cd);

    if (access("/usr/bin/unzip", X_OK) != 0) GTEST_SKIP() << "no /usr/bin/unzip";
    std::string command = "/usr/bin/unzip -t '" + documents("tempImage/quillettemp/x.zrk") + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buf[256];
    while (fgets(buf, sizeof buf, pipe)) output += buf;
    EXPECT_EQ(pclose(pipe), 0) << output;
}

TEST_F(ZipTextStoreTest, FolderAndNameWithSlashesLandInOnePlace) {
    auto saved = ZipTextStore::saveZipText("[2]", std::string("tempImage/quillettemp"), "/x.zrk");
    ASSERT_TRUE(saved.ok()) << saved.error();
    EXPECT_EQ(readBytes(documents("tempImage/quillettemp/x.zrk")), saved.value());
    auto zip = rt::codec::ZipReader::open(saved.value());
    ASSERT_TRUE(zip.ok());
    EXPECT_EQ(zip->entries()[0].name, "x.zrk");

    // No folder: nothing written, the bytes all the same.
    auto kept = ZipTextStore::saveZipText("[3]", std::nullopt, "y.zrk");
    ASSERT_TRUE(kept.ok());
    EXPECT_EQ(ZipTextStore::decodeArchive(kept.value()), "[3]");
    EXPECT_EQ(vindrel::test::TempFolders::names(documents("tempImage/quillettemp")), std::vector<std::string>{"x.zrk"});
    EXPECT_EQ(vindrel::test::TempFolders::names(folders.documents), std::vector<std::string>{"tempImage"});

    // A name longer than a ZIP entry can hold is a failure, not an exception.
    auto tooLong = ZipTextStore::saveZipText("[3]", std::nullopt, std::string(70000, 'n'));
    EXPECT_FALSE(tooLong.ok());
}

TEST_F(ZipTextStoreTest, ReadsBackWhatItWrote) {
    ASSERT_TRUE(ZipTextStore::saveZipText("[1]", std::string("tempImage/quillettemp/"), "x.zrk").ok());
    EXPECT_EQ(readFile(documents("tempImage/quillettemp/x.zrk")), "[1]");
    writeBytes(folders.application + "/r/x.zrk", readBytes(documents("tempImage/quillettemp/x.zrk")));
    EXPECT_EQ(ZipTextStore::readZipTextApp("r/x.zrk"), "[1]");
    EXPECT_EQ(ZipTextStore::readZipTextApp("/r/x.zrk"), "[1]");
}

TEST_F(ZipTextStoreTest, WhatIsNotAReadableArchiveGivesTheEmptyText) {
    Bytes good = ZipTextStore::saveZipText("[1,2,3]", std::nullopt, "x.zrk").value();
    auto jpeg = rt::codec::encodeJpeg(rt::codec::Pixels(8, 8, 0xFF3366CC)).value();
    Bytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() - 10));
    writeBytes(documents("picture.zrk"), jpeg);
    writeBytes(documents("empty.zrk"), {});
    writeBytes(documents("truncated.zrk"), truncated);
    for (const char* name : {"missing.zrk", "picture.zrk", "empty.zrk", "truncated.zrk"})
        EXPECT_EQ(readFile(documents(name)), "") << name;
    EXPECT_EQ(ZipTextStore::readZipTextFile(nullptr), "");
    EXPECT_EQ(ZipTextStore::readZipTextApp(), "");
    EXPECT_EQ(ZipTextStore::readZipTextApp("../outside.zrk"), "");
    EXPECT_TRUE(log.records().empty());
}

TEST_F(ZipTextStoreTest, TakesStoredEntriesAndTheFirstOfSeveral) {
    writeBytes(documents("stored.zrk"), archiveOf({{"a.zip", "[\"stored\"]"}}, rt::codec::ZipMethod::Stored));
    writeBytes(documents("two.zrk"), archiveOf({{"z.zrk", "[\"first\"]"}, {"a.zrk", "[\"second\"]"}},
                                               rt::codec::ZipMethod::Deflated));
    EXPECT_EQ(readFile(documents("stored.zrk")), "[\"stored\"]");
    EXPECT_EQ(readFile(documents("two.zrk")), "[\"first\"]");
}

TEST_F(ZipTextStoreTest, BrokenDataGivesTheEmptyText) {
    Bytes stored = archiveOf({{"a.zip", "[\"some recorded text\"]"}}, rt::codec::ZipMethod::Stored);
    ASSERT_EQ(ZipTextStore::decodeArchive(stored), "[\"some recorded text\"]");
    // One byte of the stored data changed: the CRC-32 no longer matches.
    Bytes flipped = stored;
    flipped[30 + 5 + 2] ^= 0x01;
    EXPECT_EQ(ZipTextStore::decodeArchive(flipped), "");
}

TEST_F(ZipTextStoreTest, EntriesBeyondTheCapAreRefusedBeforeAllocating) {
    // An honest entry of 2 MiB under a cap of 1 MiB.
    ZipTextStore::setMaxEntryBytes(1 << 20);
    Bytes big = ZipTextStore::saveZipText(std::string(1600000, 'a'), std::nullopt, "x.zrk").value();
    EXPECT_EQ(ZipTextStore::decodeArchive(big), "");
    ZipTextStore::setMaxEntryBytes(ZipTextStore::DEFAULT_MAX_ENTRY_BYTES);
    EXPECT_EQ(ZipTextStore::decodeArchive(big).size(), 1600000u);

    // A small archive whose directory claims 100 MiB: above the archive cap, below the platform's.
    Bytes lying = ZipTextStore::saveZipText("[1]", std::nullopt, "x.zrk").value();
    std::size_t cd = get32(lying, lying.size() - 22 + 16);
    put32(lying, cd + 24, 100u << 20);
    vindrel::test::AllocProbe probe;
    EXPECT_EQ(ZipTextStore::decodeArchive(lying), "");
    EXPECT_LT(probe.largest(), std::size_t(1) << 20);
}
