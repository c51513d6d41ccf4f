// The recording manager: the merged text it saves, where the archive lands, a failed write, and
// undo and redo of history steps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Log.h"
#include "engine/filesystem/ZipTextStore.h"
#include "engine/player/BrushRecord.h"
#include "engine/player/ClearRecord.h"
#include "engine/player/RecordManager.h"
#include "engine/player/StickerRecord.h"
#include "fs/Testing.h"
#include "jorvTools/TzGuard.h"
#include "runtime/Runtime.h"
#include "support/TempFolders.h"
#include "time/Date.h"

using engine::filesystem::ZipTextStore;
using engine::player::BrushRecord;
using engine::player::ClearRecord;
using engine::player::RecordManager;
using engine::player::StickerRecord;

namespace {

// The exact text a ClearRecord is saved as; the expected archives are compared with it character
// by character.
const std::string kClear = R"({"tooltype":"cleardraw"})";

// Reads the bytes unchanged; a file that cannot be opened gives an empty string.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct RecordManagerTest : ::testing::Test {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    vindrel::test::TempFolders folders;
    rt::log::Capture log;
    RecordManager manager;

    // The write failure is set outside the fixture, so it is cleared here even when an assertion
    // ends the test early.
    ~RecordManagerTest() override { rt::fs::testing::clearWriteFailure(); }

    std::string savedText() const {
        auto* bytes = manager.getRecordFile();
        // The marker tells "no archive yet" apart from an archive that decodes to an empty text.
        return bytes ? ZipTextStore::decodeArchive(*bytes) : std::string("(none)");
    }
    std::string drafts(const std::string& name) const { return folders.documents + "/tempImage/quillettemp/" + name; }
};

} // namespace

TEST_F(RecordManagerTest, SaveAppendsTheListToThePreviousRecording) {
    // The previous recording is joined as text, not parsed and written again: "[ 1 , 2 ]" plus one
    // null becomes "[ 1 , 2 ,null]", with the inner spaces kept and blanks outside the brackets
    // dropped. An empty list takes no comma. A previous text that is not a list is left out with a
    // warning, and the new entries are saved alone.
    struct Case {
        std::optional<std::string> previous;
        bool clear;  // one ClearRecord, else one null
        std::string saved;
        bool logged;
    } cases[] = {
        {std::nullopt, true, "[" + kClear + "]", false},
        {"[" + kClear + "]", true, "[" + kClear + "," + kClear + "]", false},
        {"[null]", false, "[null,null]", false},
        {"[]", false, "[null]", false},
        {"  [null] \n", false, "[null,null]", false},
        {"[ 1 , 2 ]", false, "[ 1 , 2 ,null]", false},
        {R"({"a":1})", false, "[null]", true},
        {"x", false, "[null]", true},
    };
    for (const auto& c : cases) {
        // A new manager for each case, since entries pile up and a missing previous text would not
        // replace an earlier one.
        RecordManager m;
        rt::log::Capture caseLog;
        m.setPrevious(c.previous);
        m.addData(c.clear ? std::make_shared<ClearRecord>() : nullptr);
        // Without a folder the archive is only built in memory; the check after the loop confirms
        // that no file appeared.
        ASSERT_TRUE(m.save(std::nullopt, "x").ok());
        ASSERT_NE(m.getRecordFile(), nullptr);
        EXPECT_EQ(ZipTextStore::decodeArchive(*m.getRecordFile()), c.saved) << c.previous.value_or("(none)");
        EXPECT_EQ(!caseLog.lines(rt::LogLevel::Warn).empty(), c.logged) << c.previous.value_or("(none)");
    }
    EXPECT_TRUE(folders.names(folders.documents).empty());
}

TEST_F(RecordManagerTest, ASecondSaveMergesTheSamePreviousTextAgain) {
    manager.setPrevious("[null]");
    // Neither a missing nor an empty text replaces the previous recording that is already set.
    manager.setPrevious(std::nullopt);
    manager.setPrevious("");
    EXPECT_EQ(manager.prePlayerDataStr(), "[null]");
    manager.addData(std::make_shared<ClearRecord>());
    ASSERT_TRUE(manager.save(std::nullopt, "x").ok());
    EXPECT_EQ(savedText(), "[null," + kClear + "]");
    manager.addData(nullptr);
    ASSERT_TRUE(manager.save(std::nullopt, "x").ok());
    // The second save starts again from "[null]" and the whole list. Merging into the first result
    // instead would hold the clear record twice.
    EXPECT_EQ(savedText(), "[null," + kClear + ",null]");
}

TEST_F(RecordManagerTest, AnEmptyListSavesNothing) {
    // An empty list is no error: save succeeds, but makes neither bytes nor a file.
    ASSERT_TRUE(manager.save(std::string(RecordManager::DRAFTS_FOLDER), "a").ok());
    EXPECT_EQ(manager.getRecordFile(), nullptr);
    manager.addData(nullptr);
    ASSERT_TRUE(manager.save(std::nullopt, "a").ok());
    // A copy, because comparing through the manager's pointer later would compare the archive with
    // itself.
    auto earlier = *manager.getRecordFile();
    // The list is empty again, so the next save leaves the archive of the earlier one in place.
    manager.undo();
    ASSERT_TRUE(manager.save(std::string(RecordManager::DRAFTS_FOLDER), "a").ok());
    EXPECT_EQ(*manager.getRecordFile(), earlier);
    EXPECT_FALSE(std::filesystem::exists(drafts("a.zrk")));
}

TEST_F(RecordManagerTest, TheDraftsFolderHoldsTheNamedArchive) {
    manager.addData(std::make_shared<ClearRecord>());
    ASSERT_TRUE(manager.save(std::string(RecordManager::DRAFTS_FOLDER), "draft7").ok());
    std::string onDisk = readText(drafts("draft7.zrk"));
    const auto& bytes = *manager.getRecordFile();
    // The file holds the same bytes the manager keeps in memory.
    EXPECT_EQ(onDisk, std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(ZipTextStore::readZipTextFile(rt::File::at(drafts("draft7.zrk"))), "[" + kClear + "]");

    // No name: the local date and time without leading zeros.
    jorvtest::TzGuard tz("Asia/Shanghai");
    // Months count from 0, so 4 is May: the name joins 2015, 5, 9, 8, 7 and 6 to 201559876. The
    // zone is fixed first because the name uses local time.
    runtime.setWallClock(rt::Date(2015, 4, 9, 8, 7, 6).time());
    EXPECT_EQ(RecordManager::defaultName(), "recordData_201559876");
    ASSERT_TRUE(manager.save(std::string(RecordManager::DRAFTS_FOLDER), "").ok());
    EXPECT_TRUE(std::filesystem::exists(drafts("recordData_201559876.zrk")));
    // A missing name is accepted just like an empty one.
    ASSERT_TRUE(manager.save(std::string(RecordManager::DRAFTS_FOLDER), std::nullopt).ok());
}

TEST_F(RecordManagerTest, AFailedWriteKeepsTheEarlierBytesAndFile) {
    manager.addData(std::make_shared<ClearRecord>());
    ASSERT_TRUE(manager.save(std::string(RecordManager::DRAFTS_FOLDER), "d").ok());
    auto earlier = *manager.getRecordFile();
    std::string before = readText(drafts("d.zrk"));

    manager.addData(nullptr);
    // Lets the next write fail at once. It is not cleared before the last save below, which
    // succeeds, so it holds for one failure only.
    rt::fs::testing::failWritesAfter(0);
    auto saved = manager.save(std::string(RecordManager::DRAFTS_FOLDER), "d");
    EXPECT_FALSE(saved.ok());
    EXPECT_NE(saved.error().find("d.zrk"), std::string::npos) << saved.error();
    EXPECT_EQ(*manager.getRecordFile(), earlier);
    EXPECT_EQ(readText(drafts("d.zrk")), before);
    // No half-written or temporary file stays behind beside the earlier archive.
    EXPECT_EQ(folders.names(folders.documents + "/tempImage/quillettemp"), std::vector<std::string>{"d.zrk"});
    // The same list saves once the disk takes it again.
    ASSERT_TRUE(manager.save(std::string(RecordManager::DRAFTS_FOLDER), "d").ok());
    // The entry added before the failed save is still in the list.
    EXPECT_EQ(savedText(), "[" + kClear + ",null]");
}

TEST_F(RecordManagerTest, UndoAndRedoMoveEntriesBetweenListAndStack) {
    auto a = std::make_shared<BrushRecord>(), b = std::make_shared<BrushRecord>(), c = std::make_shared<BrushRecord>();
    manager.addData(a);
    manager.addData(b);
    manager.undo();
    manager.undo();
    // Adding an entry does not empty the stack of undone ones. After two undos the list is empty
    // and the stack is b, a; c then goes to the list, moves to the top of the stack, and redo
    // brings back c alone.
    manager.addData(c);
    manager.undo();
    manager.redo();
    EXPECT_EQ(manager.playerDataV(), std::vector<RecordManager::Entry>{c});
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(manager.deletePlayerDataV(), (std::vector<RecordManager::Entry>{b, a}));

    // A sticker bake adds two entries in one history step; both move together.
    auto sticker = std::make_shared<StickerRecord>();
    manager.addData(sticker);
    manager.addData(nullptr);
    // Entries move one at a time from the end: the null goes first and the sticker lands on top of
    // it. Redo takes the sticker first, which restores the original order.
    manager.undo(2);
    EXPECT_EQ(manager.playerDataV(), std::vector<RecordManager::Entry>{c});
    EXPECT_EQ(manager.deletePlayerDataV(), (std::vector<RecordManager::Entry>{b, a, nullptr, sticker}));
    manager.redo(2);
    EXPECT_EQ(manager.playerDataV(), (std::vector<RecordManager::Entry>{c, sticker, nullptr}));

    // An empty side stops the move.
    RecordManager empty;
    empty.undo();
    empty.redo(3);
    EXPECT_TRUE(empty.playerDataV().empty());
    empty.addData(a);
    // Asks for more than there is: the one entry moves and the rest of the count is ignored.
    empty.undo(5);
    EXPECT_TRUE(empty.playerDataV().empty());
    EXPECT_EQ(empty.deletePlayerDataV(), std::vector<RecordManager::Entry>{a});
}

TEST_F(RecordManagerTest, DisposeClearsTheRecordsOnBothSides) {
    auto kept = std::make_shared<BrushRecord>(), undone = std::make_shared<BrushRecord>();
    kept->drawingData = {1, 2};
    undone->paramData = {3};
    manager.addData(kept);
    // A null entry between the records, which dispose has to pass over.
    manager.addData(nullptr);
    manager.addData(undone);
    manager.undo();
    manager.setPrevious("[null]");
    ASSERT_TRUE(manager.save(std::nullopt, "x").ok());
    manager.dispose();
    // The test still holds both records, so it can see that dispose empties the records themselves
    // and not just the two lists.
    EXPECT_TRUE(kept->drawingData.empty());
    EXPECT_TRUE(undone->paramData.empty());
    EXPECT_TRUE(manager.playerDataV().empty());
    EXPECT_TRUE(manager.deletePlayerDataV().empty());
    // The archive bytes and the previous text go as well, so the manager is back to its starting
    // state.
    EXPECT_EQ(manager.getRecordFile(), nullptr);
    EXPECT_EQ(manager.prePlayerDataStr(), std::nullopt);
}
