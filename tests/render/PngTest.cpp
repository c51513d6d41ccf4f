// PNG files of surfaces.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "render/Png.h"

using namespace rt::render;
namespace fs = std::filesystem;

namespace {

// The process id keeps test programs running at the same time apart. Tests within one process
// share the folder, which is why each removes it at the end: they count its entries.
fs::path tempDir() {
    fs::path d = fs::temp_directory_path() / ("render-png-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
}

} // namespace

TEST(Png, WriteThenReadGivesTheSamePixels) {
    fs::path dir = tempDir();
    Surface s = Surface::create(7, 5);
    // Alpha runs from 0 to 240 across and red from 0 to 200 down, so swapped axes or channels
    // would show. Partly transparent pixels also exercise the conversion between cairo's
    // premultiplied form and the straight colour of PNG.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) s.setPixel32(x, y, (uint32_t(x * 40) << 24) | (uint32_t(y * 50) << 16) | 0x2080);
    const std::string path = (dir / "shot.png").string();
    std::string error;
    ASSERT_TRUE(writePng(s, path, &error)) << error;
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1); // no temporary beside it
    Surface back = readPng(path, &error);
    ASSERT_TRUE(back.valid()) << error;
    EXPECT_EQ(back.width(), 7);
    EXPECT_EQ(back.height(), 5);
    // Compares with the surface as stored, so the rounding already done by setPixel32 does not
    // count as a difference.
    EXPECT_TRUE(back.samePixels(s)) << "max difference " << back.maxChannelDifference(s);
    // Writing again replaces the file whole.
    s.fillRect(s.rect(), 0xFF00FF00);
    // The path exists by now, so this covers replacing a file, and also leaving out the error
    // pointer.
    ASSERT_TRUE(writePng(s, path));
    EXPECT_EQ(readPng(path).getPixel32(3, 3), 0xFF00FF00u);
    fs::remove_all(dir);
}

TEST(Png, FailuresAreReportedAndLeaveNothing) {
    fs::path dir = tempDir();
    std::string error;
    Surface s = Surface::create(2, 2);
    // A folder that cannot be made: its name is taken by a file.
    std::ofstream((dir / "plain").string()) << "x";
    const std::string badTarget = (dir / "plain" / "x.png").string();
    EXPECT_FALSE(writePng(s, badTarget, &error));
    EXPECT_FALSE(error.empty());
    // The one entry is the file "plain" itself, so the failed write left no partial output behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    EXPECT_FALSE(writePng(Surface(), (dir / "null.png").string()));

    EXPECT_FALSE(readPng((dir / "none.png").string(), &error).valid());
    EXPECT_NE(error.find("no such file"), std::string::npos);

    const std::string junk = (dir / "junk.png").string();
    std::ofstream(junk) << "not a picture at all, just some words";
    // Empties the text of the previous failure, which would otherwise satisfy the check below even
    // if readPng reported nothing.
    error.clear();
    EXPECT_FALSE(readPng(junk, &error).valid());
    EXPECT_FALSE(error.empty());

    // A header that claims a huge picture is refused before decoding.
    const unsigned char huge[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                  0, 0, 0x7F, 0xFF, 0, 0, 0x7F, 0xFF, 8, 6, 0, 0, 0};
    const std::string big = (dir / "big.png").string();
    // Binary mode and an explicit length are needed because the data contains zero bytes and
    // line-break characters.
    std::ofstream(big, std::ios::binary).write(reinterpret_cast<const char*>(huge), sizeof huge);
    EXPECT_FALSE(readPng(big, &error).valid());
    // The file stops after the header, so it would fail to decode anyway. Checking the message
    // shows that the size test came first.
    EXPECT_NE(error.find("too large"), std::string::npos);
    fs::remove_all(dir);
}
