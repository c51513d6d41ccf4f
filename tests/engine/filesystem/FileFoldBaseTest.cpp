// Local files by handle: both forms of every operation, the single callback of the asynchronous
// ones and the trace lines of the failures.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/Log.h"
#include "engine/filesystem/FileFoldBase.h"
#include "fs/File.h"
#include "fs/Testing.h"
#include "runtime/Runtime.h"
#include "support/TempFolders.h"

using engine::filesystem::FileFoldBase;
using Bytes = FileFoldBase::Bytes;

namespace {

// The folders are made first because an output stream creates only the file itself. The stream is
// a temporary, so it is flushed and closed at the end of its statement and the content is on disk
// when this returns.
void writeText(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}
// Gives "" for a file that cannot be opened as well as for an empty one, so a test that must tell
// them apart checks for existence separately.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The asynchronous calls make progress only while the runtime runs frames, so a test starts an
// operation, checks that codes has not grown, calls frames() and then reads codes.
struct FileFoldBaseTest : ::testing::Test {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    vindrel::test::TempFolders folders;
    rt::log::Capture log;
    std::vector<int> codes;
    // Holds a pointer to this fixture, so an operation started with it has to end within the test.
    FileFoldBase::Callback record = [this](int code) { codes.push_back(code); };

    // The write failure is set through free functions and would outlast the fixture. Clearing it
    // in the destructor also covers a test that an ASSERT ended early.
    ~FileFoldBaseTest() override { rt::fs::testing::clearWriteFailure(); }

    std::string path(const std::string& name) const { return folders.documents + "/" + name; }
    std::shared_ptr<rt::File> file(const std::string& name) const { return rt::File::at(path(name)); }
    std::vector<std::string> traces() const { return log.lines(rt::LogLevel::Trace); }
    // Time is given as a number of frames and converted with the runtime's own interval, so the
    // count keeps its meaning at another frame rate.
    void frames(int n = 10) { runtime.advance(n * runtime.frameIntervalMs()); }
};

} // namespace

TEST_F(FileFoldBaseTest, AsynchronousSaveCreatesTheFolderAndCallsBackLater) {
    FileFoldBase::saveFile("a\xC3\xA9", file("new/sub/a.txt"), record);
    // Nothing may be reported inside the call, so the caller can finish its own set-up before the
    // callback comes.
    EXPECT_TRUE(codes.empty());
    frames();
    EXPECT_EQ(codes, std::vector<int>{1});
    // Characters up to U+00FF become a single byte: C3 A9 is the UTF-8 form of U+00E9, so the file
    // holds 61 E9.
    EXPECT_EQ(readText(path("new/sub/a.txt")), "a\xE9");
    // Above U+00FF the character's UTF-8 bytes are written, not "?".
    FileFoldBase::saveFile("a\xE4\xB8\xAD", file("new/sub/b.txt"));
    // No frames are run here: the form without a callback has finished writing when it returns.
    EXPECT_EQ(readText(path("new/sub/b.txt")), "a\xE4\xB8\xAD");
    EXPECT_TRUE(traces().empty());
}

TEST_F(FileFoldBaseTest, SaveBytesReplacesALongerFile) {
    // The old file is longer than the new content, so a save that did not shorten it would leave
    // 97 of the x bytes behind the first three.
    writeText(path("f.bin"), std::string(100, 'x'));
    FileFoldBase::saveBytes(Bytes{1, 2, 3}, file("f.bin"), record);
    frames();
    EXPECT_EQ(codes, std::vector<int>{1});
    EXPECT_EQ(readText(path("f.bin")), std::string("\x01\x02\x03"));
    FileFoldBase::saveBytes(Bytes{9}, file("f.bin"));
    EXPECT_EQ(readText(path("f.bin")), std::string("\x09"));
}

TEST_F(FileFoldBaseTest, ReadFileContentInBothForms) {
    writeText(path("empty.bin"), "");
    writeText(path("some.bin"), "abc");
    // Without a callback the result itself tells the cases apart: null for a missing file, an
    // empty array for an empty one.
    auto missing = FileFoldBase::readFileContent(file("missing.bin"));
    EXPECT_EQ(missing, nullptr);
    ASSERT_EQ(traces().size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test and the rest of
    // the message stays open.
    EXPECT_EQ(traces()[0].rfind("FileFoldBase.readFileContent():出现错误:Error #3003", 0), 0u) << traces()[0];
    auto empty = FileFoldBase::readFileContent(file("empty.bin"));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->empty());

    // The trace of the missing file above is dropped, so that the last check of this test sees the
    // asynchronous reads alone.
    log.clear();
    std::vector<std::pair<int, std::shared_ptr<Bytes>>> got;
    auto onRead = [&](int code, std::shared_ptr<Bytes> bytes) { got.emplace_back(code, bytes); };
    // With a callback the returned array is still empty and is filled on a later frame. The
    // callback then receives this same array, not a second one.
    auto array = FileFoldBase::readFileContent(file("some.bin"), onRead);
    ASSERT_NE(array, nullptr);
    EXPECT_TRUE(array->empty());
    EXPECT_TRUE(got.empty());
    // The returned pointer is not null even though the file is missing. In this form only the
    // callback tells of the failure, with code 0 and a null array.
    auto none = FileFoldBase::readFileContent(file("missing.bin"), onRead);
    EXPECT_NE(none, nullptr);
    frames();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].first, 1);
    EXPECT_EQ(got[0].second, array);
    EXPECT_EQ(*array, (Bytes{'a', 'b', 'c'}));
    EXPECT_EQ(got[1].first, 0);
    EXPECT_EQ(got[1].second, nullptr);
    // A failure reported later by the stream writes no trace line.
    EXPECT_TRUE(traces().empty());
}

TEST_F(FileFoldBaseTest, DeletingAMissingFileIsNoFailure) {
    EXPECT_TRUE(FileFoldBase::deleteFile(file("missing.txt")));
    EXPECT_TRUE(FileFoldBase::deleteFile(file("missing.txt"), record));
    // No frame has run yet: with nothing to delete, the callback comes inside the call.
    EXPECT_EQ(codes, std::vector<int>{1});
    EXPECT_TRUE(traces().empty());

    writeText(path("a.txt"), "a");
    writeText(path("b.txt"), "b");
    EXPECT_TRUE(FileFoldBase::deleteFile(file("a.txt")));
    EXPECT_FALSE(std::filesystem::exists(path("a.txt")));
    EXPECT_TRUE(FileFoldBase::deleteFile(file("b.txt"), record));
    // For a file that exists the report waits for a later frame, so codes still holds just the 1
    // from the missing file. Callers have to cope with both timings.
    EXPECT_EQ(codes.size(), 1u);
    frames();
    EXPECT_EQ(codes, (std::vector<int>{1, 1}));
    EXPECT_FALSE(std::filesystem::exists(path("b.txt")));
}

TEST_F(FileFoldBaseTest, ListFilesGivesFilesOnly) {
    writeText(path("dir/one.txt"), "1");
    writeText(path("dir/two.txt"), "2");
    writeText(path("dir/sub/three.txt"), "3");
    auto listed = FileFoldBase::listFiles(file("dir"));
    std::vector<std::string> names;
    for (auto& f : listed) names.push_back(f->name());
    // The folder sub and the file inside it are left out. The comparison also fixes the order,
    // one.txt before two.txt.
    EXPECT_EQ(names, (std::vector<std::string>{"one.txt", "two.txt"}));
    // A missing folder, a plain file and a null handle all give an empty list, the same as a
    // folder without files.
    EXPECT_TRUE(FileFoldBase::listFiles(file("nowhere")).empty());
    EXPECT_TRUE(FileFoldBase::listFiles(file("dir/one.txt")).empty());
    EXPECT_TRUE(FileFoldBase::listFiles(nullptr).empty());
}

TEST_F(FileFoldBaseTest, CopyReplacesOnlyWithoutACallback) {
    writeText(path("from.txt"), "new");
    writeText(path("to.txt"), "old");
    EXPECT_TRUE(FileFoldBase::copyFile(file("from.txt"), file("to.txt")).ok());
    EXPECT_EQ(readText(path("to.txt")), "new");

    writeText(path("to.txt"), "old");
    // The target exists again, and the form with a callback refuses to replace it: it reports 0
    // and leaves "old" in place. The second copy goes to a new name and reports 1.
    FileFoldBase::copyFile(file("from.txt"), file("to.txt"), record);
    FileFoldBase::copyFile(file("from.txt"), file("fresh.txt"), record);
    EXPECT_TRUE(codes.empty());
    frames();
    EXPECT_EQ(codes, (std::vector<int>{0, 1}));
    EXPECT_EQ(readText(path("to.txt")), "old");
    EXPECT_EQ(readText(path("fresh.txt")), "new");

    auto refused = FileFoldBase::copyFile(file("missing.txt"), file("to.txt"));
    EXPECT_FALSE(refused.ok());
    EXPECT_NE(refused.error().find("FileFoldBase.copyFile(" + path("missing.txt")), std::string::npos) << refused.error();
}

TEST_F(FileFoldBaseTest, AsynchronousFailuresCallBackZeroOnceWithoutATrace) {
    writeText(path("plain.txt"), "x");
    // A folder that is a file: the stream's open fails on a later frame.
    FileFoldBase::saveFile("a", file("plain.txt/a.txt"), record);
    FileFoldBase::saveBytes(Bytes{1}, file("plain.txt/b.bin"), record);
    // Set after the two saves above, whose target folder is really a file. The third save has a
    // proper path and fails at the writing instead.
    rt::fs::testing::failWritesAfter(0);
    FileFoldBase::saveFile("abc", file("plain.txt"), record);
    EXPECT_TRUE(codes.empty());
    frames(30);
    EXPECT_EQ(codes, (std::vector<int>{0, 0, 0}));
    // The failed save went to this very file, and its former content has to survive.
    EXPECT_EQ(readText(path("plain.txt")), "x");
    EXPECT_TRUE(traces().empty());
    // No partly written or temporary file may stay behind in the folder either.
    EXPECT_EQ(vindrel::test::TempFolders::names(folders.documents), std::vector<std::string>{"plain.txt"});
}

TEST_F(FileFoldBaseTest, SynchronousSaveFailuresAreTraced) {
    writeText(path("kept.txt"), "kept");
    rt::fs::testing::failWritesAfter(0);
    FileFoldBase::saveFile("new", file("kept.txt"));
    // Set again for the second save, so the test does not depend on whether the first failure used
    // it up.
    rt::fs::testing::failWritesAfter(0);
    FileFoldBase::saveBytes(Bytes{1}, file("kept.txt"));
    ASSERT_EQ(traces().size(), 2u);
    EXPECT_EQ(traces()[0].rfind("FileFoldBase.saveFile:Error:Error #", 0), 0u) << traces()[0];
    // The byte form traces under the name saveFile too, but without the error text that the text
    // form adds.
    EXPECT_EQ(traces()[1], "FileFoldBase.saveFile:Error");
    EXPECT_EQ(readText(path("kept.txt")), "kept");

    // A folder where no file may be made: a read-only one, or for root (who writes anywhere else)
    // the kernel's /sys.
    log.clear();
    std::string denied = "/sys";
    if (geteuid() != 0) {
        denied = path("locked");
        std::filesystem::create_directories(denied);
        ::chmod(denied.c_str(), 0500);
    }
    FileFoldBase::saveFile("a", rt::File::at(denied + "/a.txt"));
    FileFoldBase::saveBytes(Bytes{1}, rt::File::at(denied + "/b.bin"));
    // The permission is given back before the assertions, because a failed ASSERT would leave the
    // test with a locked folder that cannot be emptied.
    if (geteuid() != 0) ::chmod(denied.c_str(), 0700);
    ASSERT_EQ(traces().size(), 2u);
    // A refused permission has a prefix of its own, SecurityError, where the failed writes above
    // gave Error.
    EXPECT_EQ(traces()[0], "FileFoldBase.saveFile:SecurityError:Error #3001: File or directory access denied.");
    EXPECT_EQ(traces()[1], "FileFoldBase.saveFile:SecurityError");
}
