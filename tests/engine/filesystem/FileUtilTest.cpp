// Local files by relative path: the path rule, the configuration reader, and failures that come
// back as results.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Log.h"
#include "engine/filesystem/FileUtil.h"
#include "support/TempFolders.h"

using engine::filesystem::FileUtil;
using Bytes = FileUtil::Bytes;

namespace {

// Binary mode keeps the "\r\n" line ends and the single ISO-8859-1 bytes of the test data exactly
// as given.
void writeText(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// There is no runtime here: each FileUtil call gives its outcome as its return value, so no frames
// have to run.
struct FileUtilTest : ::testing::Test {
    vindrel::test::TempFolders folders;
    rt::log::Capture log;
};

} // namespace

TEST_F(FileUtilTest, ReadConfigKeepsKeyValueLinesOnly) {
    writeText(folders.documents + "/conf/app.ini",
              "name = value ; a comment\r\n"
              "[section]\r\n"
              "=nokey\r\n"
              "plain=text\r\n"
              "pair=between=after\r\n"
              "no equals sign\r\n");
    auto table = FileUtil::readConfig("conf/app.ini");
    // Spaces around key and value are trimmed and the text from ";" on is cut, so the first line
    // gives name and value. Lines without "=" or with nothing before it are dropped. Of
    // "pair=between=after" only the part between the two signs is kept.
    EXPECT_EQ(table, (FileUtil::Config{{"name", "value"}, {"plain", "text"}, {"pair", "between"}}));
    EXPECT_EQ(FileUtil::readConfig("/conf/app.ini"), table);
    EXPECT_TRUE(log.records().empty());
    // ISO-8859-1: one character per byte.
    writeText(folders.documents + "/latin.ini", "k=caf\xE9\n");
    // The byte E9 is read as U+00E9 and handed back as UTF-8, C3 A9.
    EXPECT_EQ(FileUtil::readConfig("latin.ini").at("k"), "caf\xC3\xA9");
}

TEST_F(FileUtilTest, ReadConfigOfAMissingFileIsAnEmptyTable) {
    EXPECT_TRUE(FileUtil::readConfig("missing.ini").empty());
    auto traces = log.lines(rt::LogLevel::Trace);
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0].rfind("FileUtil.readConfig():出现错误:", 0), 0u) << traces[0];
    // A path that climbs out of the documents folder gives an empty table as well, not an
    // exception.
    EXPECT_TRUE(FileUtil::readConfig("../outside.ini").empty());
}

TEST_F(FileUtilTest, PathsWithAndWithoutALeadingSlashNameOneFile) {
    // The write creates the missing folders new and sub. It is an ASSERT because the reads below
    // need the file.
    ASSERT_TRUE(FileUtil::writeDocument(Bytes{'d'}, "new/sub/a").ok());
    EXPECT_TRUE(std::filesystem::exists(folders.documents + "/new/sub/a"));
    EXPECT_EQ(FileUtil::readDocument("new/sub/a").value(), Bytes{'d'});
    EXPECT_EQ(FileUtil::readDocument("/new/sub/a").value(), Bytes{'d'});
    // More than one leading slash is dropped too, so the path stays relative to the documents
    // folder.
    EXPECT_EQ(FileUtil::readDocument("//new/sub/a").value(), Bytes{'d'});

    // The application files follow the same slash rule under a root of their own.
    ASSERT_TRUE(FileUtil::writeAppFile(Bytes{'p'}, "/a").ok());
    EXPECT_EQ(FileUtil::readAppFile("a").value(), Bytes{'p'});
    EXPECT_TRUE(std::filesystem::exists(folders.application + "/a"));
}

TEST_F(FileUtilTest, FailuresComeBackAsResults) {
    struct Case {
        const char* what;
        // A copy of the text, since the result it comes from is a temporary that is gone once the
        // table is built.
        std::string error;
        const char* operation;
        const char* path;
    };
    // Has to exist before the table is built: it puts a file where "plain/x" needs a folder.
    writeText(folders.documents + "/plain", "x");
    // The calls run while this table is initialised, so the loop below only compares their errors.
    Case cases[] = {
        {"missing document", FileUtil::readDocument("missing").error(), "FileUtil.readDocument(", "missing): "},
        {"missing app file", FileUtil::readAppFile("missing").error(), "FileUtil.readAppFile(", "missing): "},
        {"climbing read", FileUtil::readDocument("../x").error(), "FileUtil.readDocument(", "../x): "},
        {"climbing write", FileUtil::writeDocument(Bytes{1}, "a/../../x").error(), "FileUtil.writeDocument(", "a/../../x): "},
        {"write under a file", FileUtil::writeDocument(Bytes{1}, "plain/x").error(), "FileUtil.writeDocument(", "plain/x): "},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.error.empty()) << c.what;
        EXPECT_EQ(c.error.rfind(c.operation, 0), 0u) << c.what << ": " << c.error;
        EXPECT_NE(c.error.find(c.path), std::string::npos) << c.what << ": " << c.error;
    }
    // From the documents folder "a/../../x" goes into a, back, up once more and then to x, which
    // would land beside that folder.
    EXPECT_FALSE(std::filesystem::exists(folders.root + "/x"));
    // These functions leave the reporting to the caller: none of the five failures writes a log
    // line.
    EXPECT_TRUE(log.records().empty());
}
