// The drafts index: matching, names from the file, the broken index kept aside, free save names,
// and the write order of a save (picture and archive before the index).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../jorvTools/TzGuard.h"
#include "core/Json.h"
#include "core/Log.h"
#include "engine/filesystem/DraftIndex.h"
#include "fs/Testing.h"
#include "runtime/Runtime.h"
#include "support/TempFolders.h"
#include "time/Date.h"

using engine::filesystem::DraftIndex;
using engine::filesystem::FileStatus;

namespace {

namespace fsys = std::filesystem;

// Runs DraftIndex on temporary folders and a virtual clock, from lookups in hand-written indexes
// to whole saves and the removal of old temporaries. The tests place and read files directly, so
// the class's own reading does not vouch for its writing. The index lies in the storage folder,
// pictures and archives in the documents folder. The fixture's save() runs frames until the
// callback comes, and the content it returns is handed to the next save.
void writeText(const std::string& path, const std::string& content) {
    fsys::create_directories(fsys::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}
// Gives "" for a missing file as well as for an empty one, so tests for absence use fsys::exists()
// instead.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct DraftIndexTest : ::testing::Test {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    vindrel::test::TempFolders folders;
    rt::log::Capture log;

    // The simulated write failure is set by free functions outside the fixture, so it is cleared
    // here even when an assertion ends a test early.
    ~DraftIndexTest() override { rt::fs::testing::clearWriteFailure(); }

    std::string indexPath() const { return folders.storage + "/tempImage/quillettemp/config_draft.txt"; }
    std::string draftPath(const std::string& name) const { return folders.documents + "/tempImage/quillettemp/" + name; }
    void frames(int n = 10) { runtime.advance(n * runtime.frameIntervalMs()); }

    // Key and save name are the same here, as for a new draft. The archive status decides whether
    // the writer leaves a .zrk file or only reports a failure.
    DraftIndex::SaveJob job(const std::string& name, FileStatus archive = FileStatus::success()) {
        DraftIndex::SaveJob j;
        j.saveName = name;
        j.key = name;
        j.entry = rt::Record{{"themeID", "21"}, {"parentID", "125"}, {"savename", name}};
        j.jpeg = {0xFF, 0xD8, 0xFF, 0xD9};
        // The captures are copies because the job is moved into save() and may be called in a
        // later frame, after job() has returned.
        j.writeArchive = [this, name, archive] {
            if (archive) writeText(draftPath(name + ".zrk"), "zip");
            return archive;
        };
        return j;
    }
    // Runs one save to its end.
    std::pair<bool, rt::Value> save(DraftIndex::SaveJob j, rt::Value content = {}) {
        std::optional<std::pair<bool, rt::Value>> result;
        DraftIndex::save(std::move(j), content, [&](bool ok, rt::Value c) { result.emplace(ok, c); });
        // Stops after 50 frames, so a callback that never comes fails the expectation below
        // instead of hanging the test.
        for (int i = 0; i < 50 && !result; ++i) frames(1);
        EXPECT_TRUE(result.has_value());
        // The fallback lets callers unpack the pair even when no result came.
        return result.value_or(std::pair<bool, rt::Value>{false, {}});
    }
};

} // namespace

TEST_F(DraftIndexTest, SaveNamesFromTheFileAreCheckedBeforeAnyPath) {
    struct Case {
        const char* name;
        bool valid;
    } cases[] = {{"20150111100000", true}, {"a_B_9", true}, {"../../x", false}, {"", false},
                 {"a b", false},           {"x.jpg", false}, {"é", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(DraftIndex::validSaveName(c.name), c.valid) << c.name;
        // A name that fails the check gives no file at all, so something like "../../x" never
        // becomes part of a path.
        EXPECT_EQ(DraftIndex::pictureFile(c.name) != nullptr, c.valid) << c.name;
        EXPECT_EQ(DraftIndex::saveNameOf(rt::Record{{"savename", c.name}}), c.valid ? c.name : "") << c.name;
    }
    // 64 characters is the longest name allowed.
    EXPECT_TRUE(DraftIndex::validSaveName(std::string(64, 'a')));
    EXPECT_FALSE(DraftIndex::validSaveName(std::string(65, 'a')));
    // A number is not turned into text: a savename of 12 counts as no name.
    EXPECT_EQ(DraftIndex::saveNameOf(rt::Record{{"savename", 12}}), "");
}

TEST_F(DraftIndexTest, MatchesFillInAMissingParentAndReadLargeIds) {
    writeText(indexPath(), R"({"a":{"themeID":"21"},"b":{"themeID":"21","parentID":"125","drawing_id":3000000000},)"
                           R"("c":{"themeID":"21","parentID":null},"d":"junk","e":{"themeID":21,"parentID":""}})");
    auto read = DraftIndex::read();
    ASSERT_EQ(read.status, DraftIndex::ReadStatus::Ok);
    auto none = DraftIndex::matches(read.content, "21", "");
    // "a" has no parentID and "c" has null, and both count as "". "d" is no record, and the
    // themeID of "e" is the number 21 and not the string, so neither matches.
    ASSERT_EQ(none.size(), 2u);
    EXPECT_EQ(none[0].key, "a");
    EXPECT_EQ(none[1].key, "c");
    auto withParent = DraftIndex::matches(read.content, "21", "125");
    ASSERT_EQ(withParent.size(), 1u);
    // 3000000000 is above 2147483647, so the id would not survive a 32-bit int.
    EXPECT_EQ(DraftIndex::drawingIdOf(withParent[0].entry), 3000000000LL);
    EXPECT_EQ(DraftIndex::drawingIdOf(rt::Record{}), -1);
    // A fraction is treated like a missing id and gives -1 instead of being cut to 1.
    EXPECT_EQ(DraftIndex::drawingIdOf(rt::Record{{"drawing_id", 1.5}}), -1);
    // The filled-in "" reaches the file with the next write.
    DraftIndex::write(read.content);
    auto again = rt::json::parse(readText(indexPath()));
    EXPECT_EQ(again.value.asRecord().get("a").asRecord().get("parentID").asString(), "");
    EXPECT_EQ(again.value.asRecord().get("c").asRecord().get("parentID").asString(), "");
}

TEST_F(DraftIndexTest, ABrokenIndexIsKeptAsideUnchangedBeforeTheNextWrite) {
    // One text that does not parse, one that is valid JSON but an array, and one empty file. All
    // three must read as NotAnObject and be kept byte for byte.
    for (const char* broken : {"{bad", "[1,2]", ""}) {
        writeText(indexPath(), broken);
        auto read = DraftIndex::read();
        EXPECT_EQ(read.status, DraftIndex::ReadStatus::NotAnObject) << broken;
        DraftIndex::write(rt::Record{{"k", rt::Record{{"themeID", "21"}}}});
        // Each pass compares with its own text, so a newer broken index takes the place of the
        // .bad file from the pass before.
        EXPECT_EQ(readText(indexPath() + ".bad"), broken);
        EXPECT_EQ(readText(indexPath()), R"({"k":{"themeID":"21"}})");
    }
    // A sound index is simply replaced.
    fsys::remove(indexPath() + ".bad");
    DraftIndex::write(rt::Record{});
    EXPECT_FALSE(fsys::exists(indexPath() + ".bad"));
    // One line for each of the three broken indexes, and none for the plain replacement.
    EXPECT_EQ(log.lines(rt::LogLevel::Trace).size(), 3u);
}

TEST_F(DraftIndexTest, TimeNamesArePaddedAndTakenNamesGetANumber) {
    // The dates are built in UTC, so the expected names hold only with the local zone set to UTC
    // too.
    jorvtest::TzGuard utc("UTC");
    // Months count from 0, so 0 is January and gives "01", while 10 in the next line is November
    // and gives "11".
    EXPECT_EQ(DraftIndex::timeName(rt::Date::UTC(2015, 0, 11, 10, 0, 0)), "20150111100000");
    EXPECT_EQ(DraftIndex::timeName(rt::Date::UTC(2015, 10, 1, 10, 0, 0)), "20151101100000");
    EXPECT_EQ(DraftIndex::timeName(rt::Date::UTC(2015, 2, 3, 9, 7, 5)), "20150303090705");

    rt::Value content = rt::Record{{"N", rt::Record{{"themeID", "9"}, {"parentID", ""}, {"savename", "N"}}}};
    EXPECT_EQ(DraftIndex::freeName("N", content, std::nullopt, ""), "N_1");
    // The key of the draft being replaced is ours.
    EXPECT_EQ(DraftIndex::freeName("N", content, std::string("N"), "N"), "N");
    // Files of someone else's draft, or left without an entry, are not overwritten.
    writeText(draftPath("zp_N_1.jpg"), "x");
    // N is taken by its entry and N_1 by a picture that has no entry, so the search goes on to 2.
    EXPECT_EQ(DraftIndex::freeName("N", content, std::nullopt, ""), "N_2");
    writeText(draftPath("M.zrk"), "x");
    EXPECT_EQ(DraftIndex::freeName("M", content, std::nullopt, ""), "M_1");
    // The last argument names the draft's own files, so the archive that blocked M in the line
    // above no longer does.
    EXPECT_EQ(DraftIndex::freeName("M", content, std::nullopt, "M"), "M");
}

TEST_F(DraftIndexTest, ASaveWritesTheIndexOnlyAfterPictureAndArchive) {
    auto [ok, content] = save(job("N"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(readText(draftPath("zp_N.jpg")), std::string("\xFF\xD8\xFF\xD9"));
    EXPECT_EQ(readText(indexPath()), R"({"N":{"themeID":"21","parentID":"125","savename":"N"}})");
    EXPECT_TRUE(content.asRecord().has("N"));
    // Each failed save below must leave the index exactly like this.
    const std::string before = readText(indexPath());

    struct Case {
        const char* what;
        bool failPicture;
        FileStatus archive;
    } cases[] = {{"picture", true, FileStatus::success()}, {"archive", false, FileStatus::failure("no room")}};
    for (const auto& c : cases) {
        // With 0 the very first write fails, which is the picture's in this case.
        if (c.failPicture) rt::fs::testing::failWritesAfter(0);
        auto [failedOk, failedContent] = save(job("M", c.archive), content);
        EXPECT_FALSE(failedOk) << c.what;
        // The content handed back after a failure must not hold the new entry either, or a caller
        // that kept it would write it out with the next save.
        EXPECT_FALSE(failedContent.asRecord().has("M")) << c.what;
        EXPECT_EQ(readText(indexPath()), before) << c.what;
        // Cleared within the loop so that in the second case the files can be written and only the
        // archive's status fails the save.
        rt::fs::testing::clearWriteFailure();
    }
    // The next save stands on its own.
    auto [again, both] = save(job("M"), content);
    EXPECT_TRUE(again);
    // The failed attempts left content as it was, so M joins N, in the order of saving.
    EXPECT_EQ(both.asRecord().keys(), (std::vector<std::string>{"N", "M"}));
}

TEST_F(DraftIndexTest, OldTemporariesGoAndFreshOnesStay) {
    // The suffix after .tmp- differs in each name, so cleaning has to go by pattern and age. The
    // index's temporary lies in the storage folder, so both folders have to be covered.
    const std::string old = draftPath(".zp_N.jpg.tmp-abc123"), fresh = draftPath(".N.zrk.tmp-def456");
    const std::string oldIndex = folders.storage + "/tempImage/quillettemp/.config_draft.txt.tmp-xyz789";
    for (const auto& p : {old, fresh, oldIndex}) writeText(p, "partial");
    // Only these two are set back by two minutes. The third keeps its time of writing, as a file
    // of a save still under way would, and must stay.
    for (const auto& p : {old, oldIndex})
        fsys::last_write_time(p, fsys::file_time_type::clock::now() - std::chrono::minutes(2));
    DraftIndex::cleanTemporaries();
    EXPECT_FALSE(fsys::exists(old));
    EXPECT_FALSE(fsys::exists(oldIndex));
    EXPECT_TRUE(fsys::exists(fresh));
}
