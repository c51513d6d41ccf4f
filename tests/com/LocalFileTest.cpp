// Local files of the shell: text reads, saves, picture reads into the drafts list, and where the
// files lie.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "codec/Amf3.h"
#include "codec/Image.h"
#include "codec/Zlib.h"
#include "com/LocalFile.h"
#include "com/event/MyEventDispatcher.h"
#include "com/vo/GameVO.h"
#include "core/Log.h"
#include "display/Bitmap.h"
#include "display/Sprite.h"
#include "fs/Testing.h"
#include "jorvTools/debug/DebugText.h"
#include "runtime/DecodeImage.h"
#include "runtime/Runtime.h"
#include "support/TempFolders.h"

using com::LocalFile;
using com::vo::GameVO;
using jorvTools::debug::DebugText;

namespace {

// An ofstream does not create folders, so the parents are made first. Binary mode keeps the bytes
// exactly as given.
void writeFile(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// A file that cannot be opened reads as the empty string here, so callers compare with content
// they know is not empty.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// One flat colour; the tests tell pictures apart by their size alone.
std::string jpegText(int width, int height) {
    auto b = rt::codec::encodeJpeg(rt::codec::Pixels(width, height, 0xFF3366CC)).value();
    return {b.begin(), b.end()};
}

struct LocalFileTest : ::testing::Test {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    vindrel::test::TempFolders folders;
    std::shared_ptr<rt::Sprite> debugLayer = std::make_shared<rt::Sprite>();
    rt::log::Capture log;
    int picEvents = 0;
    // At each event: the last entry's savename and its bitmap's width.
    std::vector<std::pair<std::string, int>> lastAtEvent;
    // Kept as a member so that the same listener can be added in the constructor and removed in
    // the destructor.
    rt::Listener onPic{this, [this](rt::Event&) {
                           ++picEvents;
                           // Relies on the entry being appended before the event is sent; the list
                           // is then never empty here.
                           auto last = GameVO::I()->drafPicArr.get(GameVO::I()->drafPicArr.size() - 1);
                           auto bitmap = last["bitmap"].as<rt::Bitmap>();
                           // A missing bitmap is noted as width 0 instead of being dereferenced.
                           lastAtEvent.emplace_back(last["savename"].toString(),
                                                    bitmap && bitmap->bitmapData() ? bitmap->bitmapData()->width() : 0);
                       }};

    LocalFileTest() {
        DebugText::I().create(debugLayer);
        com::event::MyEventDispatcher::I()->addEventListener(LocalFile::READ_PIC_COMPLETE, onPic);
    }
    // The dispatcher, GameVO and the debug text are shared by the whole process. Without this
    // clean-up a later event would call into a destroyed fixture, and drafts or a forced write
    // failure would leak into the next test.
    ~LocalFileTest() override {
        com::event::MyEventDispatcher::I()->removeEventListener(LocalFile::READ_PIC_COMPLETE, onPic);
        DebugText::I().destroy();
        GameVO::de_obj();
        rt::fs::testing::clearWriteFailure();
    }
    std::string storage(const std::string& name) const { return folders.storage + "/" + name; }
    std::string documents(const std::string& name) const { return folders.documents + "/" + name; }
};

TEST_F(LocalFileTest, ReadGivesTheTextTheEmptyTextOrNothing) {
    writeFile(storage(LocalFile::DRAFTS_INDEX), R"({"a":{"savename":"草稿"}})");
    writeFile(storage("empty.txt"), "");
    // The three bytes of the UTF-8 byte order mark must not reach the caller: the file holds five
    // bytes, the text two.
    writeFile(storage("bom.txt"), "\xEF\xBB\xBF{}");
    struct Case {
        const char* path;
        std::optional<std::string> text;
    } cases[] = {
        {LocalFile::DRAFTS_INDEX, R"({"a":{"savename":"草稿"}})"},
        {"empty.txt", ""},
        {"bom.txt", "{}"},
        {"missing.txt", std::nullopt},
        {"tempImage", std::nullopt}, // a folder
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.path);
        log.clear();
        EXPECT_EQ(LocalFile(c.path).read(c.path), c.text);
        // The log line appears exactly when there is no text. An empty file counts as read, so ""
        // must not be reported; log.clear() above keeps the cases apart.
        EXPECT_EQ(log.contains("file_buncuzai"), !c.text.has_value());
    }
}

TEST_F(LocalFileTest, FilesLieInTheStorageFolderOrWhenAskedTheDocumentsFolder) {
    // The same name in three folders, each with its own text, shows which folder was read; the
    // application's copy is never chosen.
    writeFile(folders.application + "/same.txt", "application");
    writeFile(storage("same.txt"), "storage");
    writeFile(documents("same.txt"), "documents");
    writeFile(storage("other.txt"), "other");
    EXPECT_EQ(LocalFile("same.txt").read("same.txt"), "storage");
    EXPECT_EQ(LocalFile("same.txt", true).read("same.txt"), "documents");
    // The argument of read does not re-address the file.
    EXPECT_EQ(LocalFile("same.txt").read("other.txt"), "storage");
}

TEST_F(LocalFileTest, PathsLeavingTheirFolderAreRefusedLikeMissingFiles) {
    writeFile(folders.root + "/outside.txt", "secret");
    writeFile(storage("in/side.txt"), "inside");
    // Three ways out: straight up, down and then up twice, and an absolute path. Each is tried
    // against both base folders.
    for (const std::string& path : std::vector<std::string>{"../outside.txt", "in/../../outside.txt", folders.root + "/outside.txt"}) {
        SCOPED_TRACE(path);
        for (bool documentsFolder : {false, true}) {
            LocalFile file(path, documentsFolder);
            EXPECT_EQ(file.file(), nullptr);
            EXPECT_EQ(file.read(), std::nullopt);
            EXPECT_FALSE(file.save(rt::Record{{"x", 1}}));
            // Has no return value to check; the event count after the loop shows that nothing was
            // sent.
            file.readImage(rt::Record{});
        }
    }
    // Gives a picture read started by mistake the time to finish and be counted.
    runtime.advance(100);
    // The refused saves must not have overwritten the file outside either.
    EXPECT_EQ(readFile(folders.root + "/outside.txt"), "secret");
    EXPECT_EQ(picEvents, 0);
    // ".." that stays inside is an ordinary path.
    EXPECT_EQ(LocalFile("in/../in/side.txt").read(), "inside");
}

TEST_F(LocalFileTest, SaveWritesZlibCompressedAmf3AndKeepsTheOldFileOnFailure) {
    rt::Value data = rt::Record{{"themeID", "21"}, {"list", rt::Array{1, "二"}}};
    LocalFile file("tempImage/saved.dat");
    ASSERT_TRUE(file.save(data));
    EXPECT_TRUE(log.contains("写入成功"));
    auto bytes = readFile(storage("tempImage/saved.dat"));
    // Decoded without LocalFile, and compared after inflating, so the test fixes the AMF3 payload
    // but not the exact compressed bytes.
    auto inflated = rt::codec::zlibUncompress(rt::codec::asBytes(bytes));
    ASSERT_TRUE(inflated.ok()) << inflated.error();
    EXPECT_EQ(*inflated, rt::codec::amf3Encode(data));

    log.clear();
    // From here writes fail until the destructor clears the failure; the plain reading below is
    // unaffected.
    rt::fs::testing::failWritesAfter(0);
    EXPECT_FALSE(file.save(rt::Record{{"other", true}}));
    EXPECT_FALSE(log.contains("写入成功"));
    // The compressed bytes are compared as they are: a failed save may not even rewrite the same
    // data.
    EXPECT_EQ(readFile(storage("tempImage/saved.dat")), bytes);
}

TEST_F(LocalFileTest, ThreePicturesArriveOnLaterFramesEachEventFindingItsOwnEntryLast) {
    // Different widths identify each picture, whatever order the decodes finish in.
    const int widths[3] = {64, 96, 128};
    std::vector<rt::Value> records;
    for (int i = 0; i < 3; ++i) {
        std::string name = "d" + std::to_string(i);
        writeFile(documents("tempImage/quillettemp/zp_" + name + ".jpg"), jpegText(widths[i], 48));
        records.push_back(rt::Record{{"savename", name}});
        // The LocalFile goes at once; its read goes on.
        LocalFile("tempImage/quillettemp/zp_" + name + ".jpg", true).readImage(records.back());
    }
    EXPECT_EQ(picEvents, 0) << "never inside the call";
    // An assertion, because lastAtEvent[i] below needs three entries.
    ASSERT_TRUE(runtime.runUntil([&] { return picEvents == 3; }, 2000));
    ASSERT_EQ(GameVO::I()->drafPicArr.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The caller's own record was given the picture.
        auto bitmap = records[i]["bitmap"].as<rt::Bitmap>();
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->bitmapData()->height(), 48);
        EXPECT_EQ(bitmap->bitmapData()->width(), widths[i]);
        auto [name, width] = lastAtEvent[i];
        // The name leads back to the index: "d2" gives 2, so the width seen at that event must be
        // 128. Had another picture's entry been last at that moment, the two would differ.
        EXPECT_EQ(width, widths[std::stoi(name.substr(1))]);
    }
    EXPECT_EQ(rt::pendingDecodes(), 0u);
}

TEST_F(LocalFileTest, AMissingFileOrANonPictureSendsNothing) {
    writeFile(documents("zp_text.jpg"), "not a picture at all");
    auto truncated = jpegText(64, 64);
    // The first third of a real JPEG: it starts like a picture, but its data breaks off.
    writeFile(documents("zp_cut.jpg"), truncated.substr(0, truncated.size() / 3));
    for (const char* path : {"zp_missing.jpg", "zp_text.jpg", "zp_cut.jpg"}) LocalFile(path, true).readImage(rt::Record{});
    runtime.advance(500);
    EXPECT_EQ(picEvents, 0);
    EXPECT_EQ(GameVO::I()->drafPicArr.size(), 0u);
    // Failed decodes must leave the pending count too, not just successful ones.
    EXPECT_EQ(rt::pendingDecodes(), 0u);
}

} // namespace
