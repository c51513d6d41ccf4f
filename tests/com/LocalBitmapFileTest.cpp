// Bitmaps kept as raw pixels: the file format, and files that must be refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "codec/Zlib.h"
#include "com/LocalBitmapFile.h"
#include "display/BitmapData.h"
#include "runtime/Runtime.h"
#include "support/TempFolders.h"

using com::LocalBitmapFile;
using Bytes = std::vector<std::uint8_t>;

namespace {

struct LocalBitmapFileTest : ::testing::Test {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    vindrel::test::TempFolders folders;

    // Writes the file as a zlib stream of `raw`.
    void store(const std::string& name, const Bytes& raw) {
        // Goes round LocalBitmapFile::save, so a test can store contents that save would not
        // produce.
        auto packed = rt::codec::zlibCompress(raw, 1);
        std::ofstream(folders.storage + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(packed.data()), std::streamsize(packed.size()));
    }
};

TEST_F(LocalBitmapFileTest, ARedAndBluePairIsTheWidthWordAndTwoArgbPixels) {
    auto bitmap = std::make_shared<rt::BitmapData>(2, 1, true, 0xFFFF0000);
    bitmap->setPixel32(1, 0, 0xFF0000FF);
    LocalBitmapFile file("skins/pair.bmpz");
    ASSERT_TRUE(file.save(bitmap));
    // A big-endian width of 2, then the pixels as A, R, G, B. No height is stored; it follows from
    // the length: 8 pixel bytes over 2 * 4 bytes per row is one row.
    const Bytes expected = {0x00, 0x00, 0x00, 0x02, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF};
    std::ifstream in(folders.storage + "/skins/pair.bmpz", std::ios::binary);
    Bytes packed{std::istreambuf_iterator<char>(in), {}};
    // Inflated with the codec directly, so the bytes on disk are checked and not just a round trip
    // through the class.
    auto inflated = rt::codec::zlibUncompress(packed);
    ASSERT_TRUE(inflated.ok()) << inflated.error();
    EXPECT_EQ(*inflated, expected);
    EXPECT_EQ(LocalBitmapFile("skins/pair.bmpz").read(), expected);
}

TEST_F(LocalBitmapFileTest, BrokenOrLyingFilesReadAsNothing) {
    Bytes word2 = {0, 0, 0, 2};
    Bytes partRow = word2;
    // A row of width 2 takes 8 bytes; 7 leave it one byte short.
    partRow.resize(4 + 7, 0xAB);
    // One row of this width would need about 16 GiB, yet only four bytes follow the width.
    Bytes hugeWidth = {0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4};
    // Zeros beyond the cap: a width of 1 and whole rows, refused only for its size.
    Bytes tooLarge(LocalBitmapFile::MAX_INFLATED + 8, 0);
    tooLarge[3] = 1;
    store("width0", {0, 0, 0, 0, 1, 2, 3, 4});
    store("partrow", partRow);
    store("hugewidth", hugeWidth);
    // Three bytes cannot even hold the width word.
    store("short", {0, 0, 2});
    store("toolarge", tooLarge);
    tooLarge.clear();
    // clear() alone keeps the capacity; this asks for the large buffer to be given back before the
    // reads.
    tooLarge.shrink_to_fit();
    std::ofstream(folders.storage + "/notzlib", std::ios::binary) << "plain text";
    for (const char* name : {"width0", "partrow", "hugewidth", "short", "toolarge", "notzlib", "missing",
                             "../outside"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(LocalBitmapFile(name).read(), std::nullopt);
    }
    // Just within the rules: width 2 and one whole row.
    Bytes ok = word2;
    ok.resize(4 + 8, 0x11);
    store("ok", ok);
    EXPECT_EQ(LocalBitmapFile("ok").read(), ok);
}

TEST_F(LocalBitmapFileTest, AFailedSaveKeepsTheOldFile) {
    auto bitmap = std::make_shared<rt::BitmapData>(3, 3, true, 0xFF00FF00);
    LocalBitmapFile file("keep.bmpz");
    ASSERT_TRUE(file.save(bitmap));
    auto before = file.read();
    // Two refusals: a path climbing out of the storage folder, and a null bitmap on the object
    // whose file already exists. Neither may change what was saved first.
    EXPECT_FALSE(LocalBitmapFile("../keep.bmpz").save(bitmap));
    EXPECT_FALSE(file.save(nullptr));
    EXPECT_EQ(file.read(), before);
}

} // namespace
