// The draw panel's drafts: which entry matches, what an entry from the file may name, the large
// ids, a broken index, deleting in one write, and loading a draft into the board.
#include "PanelFixture.h"

#include "core/Json.h"
#include "engine/filesystem/ZipTextStore.h"
#include "engine/view/board/DrawBoard.h"

using namespace paneltest;

namespace {

// Adds the two files of a draft to the shared panel fixture. The index is left to each test,
// because the cases differ in what its entries say.
struct DrawPanelDraftsTest : PanelFixture {
    std::string picture() const { return enginetest::text(enginetest::jpeg(2048, 1536)); }
    // Puts the picture at `zp_<name>.jpg` and the zipped recording at `<name>.zrk`. An index entry
    // finds them only if its savename is this same name.
    void draftFiles(const std::string& name, const std::string& recording = "[null]") {
        writeText(draftPath("zp_" + name + ".jpg"), picture());
        engine::filesystem::ZipTextStore::saveZipText(recording, std::string("tempImage/quillettemp/"), name + ".zrk");
    }
};

} // namespace

TEST_F(DrawPanelDraftsTest, EntriesMatchByThemeAndParent) {
    // Without parentID it matches the empty parent, and is written back with it.
    writeText(indexPath(), R"({"a":{"themeID":"21","savename":"a"},"b":{"themeID":"22","parentID":"","savename":"b"}})");
    open("21", "");
    EXPECT_EQ(panel->currentdraftk, std::optional<std::string>("a"));
    draftFiles("a");
    panel->deleteDraft();
    runtime.advance(200);
    EXPECT_EQ(readText(indexPath()), R"({"b":{"themeID":"22","parentID":"","savename":"b"}})");
    panel->release();

    // No draft files this time: only the index entry matters, and setting saveName by hand makes
    // the save go to the existing key "a".
    writeText(indexPath(), R"({"a":{"themeID":"21","savename":"a"}})");
    open("21", "");
    panel->drawboard->saveName = "a";
    stroke();
    // The answer is queued before the question comes up; button 0 is the one that saves.
    alerts.script().answerAll(0);
    panel->drawboard->useToolBack();
    // Waits for the save to start and then for its end. With the second wait alone, a board not
    // yet busy would pass at once and the index would be read too early.
    ASSERT_TRUE(runUntil([&] { return panel->drawboard->busy(); }));
    ASSERT_TRUE(runUntil([&] { return !panel->drawboard->busy(); }));
    EXPECT_EQ(rt::json::parse(readText(indexPath())).value.asRecord().get("a").asRecord().get("parentID").asString(), "");
}

TEST_F(DrawPanelDraftsTest, TwoEntriesOfOnePairAreFoundAsTheLaterAndDeletedTogether) {
    // x1 and x2 share the pair 21/125 with a foreign entry between them, so the deletion has to
    // pick both out by theme and parent and not by position.
    writeText(indexPath(), R"({"x1":{"themeID":"21","parentID":"125","savename":"x1"},)"
                           R"("other":{"themeID":"9","parentID":"","savename":"other"},)"
                           R"("x2":{"themeID":"21","parentID":"125","savename":"x2"}})");
    for (const char* n : {"x1", "x2", "other"}) draftFiles(n);
    open();
    EXPECT_EQ(panel->currentdraftk, std::optional<std::string>("x2"));
    panel->deleteDraft();
    runtime.advance(200);
    for (const char* n : {"x1", "x2"}) {
        EXPECT_FALSE(std::filesystem::exists(draftPath(std::string("zp_") + n + ".jpg"))) << n;
        EXPECT_FALSE(std::filesystem::exists(draftPath(std::string(n) + ".zrk"))) << n;
    }
    EXPECT_TRUE(std::filesystem::exists(draftPath("zp_other.jpg")));
    EXPECT_EQ(readText(indexPath()), R"({"other":{"themeID":"9","parentID":"","savename":"other"}})");
}

TEST_F(DrawPanelDraftsTest, ASaveNameThatIsNoPlainNameNamesNoFile) {
    // The entry still matches by theme and parent, so its id is taken and it can be deleted
    // although its name is refused. The id 3000000000 is above 2147483647, the largest signed
    // 32-bit value.
    writeText(indexPath(), R"({"k":{"themeID":"21","parentID":"125","savename":"../../x","drawing_id":3000000000}})");
    // Planted where the name would reach.
    const std::string planted = folders.documents + "/x.zrk";
    writeText(planted, "keep");
    // With the prefix the picture would be `zp_../../x.jpg`. Here `zp_..` is an ordinary folder
    // name which the following `..` cancels, so the path comes out as x.jpg in the draft folder
    // itself.
    writeText(draftPath("x.jpg"), "keep");
    open();
    panel->loadDraft();
    EXPECT_EQ(panel->drawboard->saveName, "");
    EXPECT_EQ(panel->ssid, 3000000000LL) << "ids are 64-bit";
    EXPECT_FALSE(panel->drawboard->locked());
    panel->deleteDraft();
    runtime.advance(200);
    EXPECT_EQ(readText(planted), "keep");
    EXPECT_EQ(readText(draftPath("x.jpg")), "keep");
    EXPECT_EQ(readText(indexPath()), "{}");
}

TEST_F(DrawPanelDraftsTest, ABrokenIndexLoadsNothingAndIsKeptAsideByTheNextSave) {
    writeText(indexPath(), "{bad");
    open();
    panel->loadDraft();
    EXPECT_FALSE(panel->currentdraftk);
    EXPECT_EQ(panel->drawboard->saveName, "");
    stroke();
    alerts.script().answerAll(0);
    panel->drawboard->useToolBack();
    ASSERT_TRUE(runUntil([&] { return panel->drawboard->busy(); }));
    ASSERT_TRUE(runUntil([&] { return !panel->drawboard->busy(); }));
    // The save moves the unreadable text aside and does not overwrite it; the new index then holds
    // just the entry of this save.
    EXPECT_EQ(readText(indexPath() + ".bad"), "{bad");
    auto index = rt::json::parse(readText(indexPath()));
    ASSERT_TRUE(index.ok);
    EXPECT_EQ(index.value.asRecord().size(), 1u);
}

TEST_F(DrawPanelDraftsTest, WithoutAThemeTheIndexIsNeitherReadNorWritten) {
    // The entry's empty theme and parent equal those the panel is opened with, so a plain
    // comparison would match. The missing theme itself has to stop the lookup and the deletion.
    writeText(indexPath(), R"({"a":{"themeID":"","parentID":"","savename":"a"}})");
    draftFiles("a");
    open("", "");
    panel->loadDraft();
    panel->deleteDraft();
    runtime.advance(200);
    EXPECT_FALSE(panel->currentdraftk);
    EXPECT_FALSE(panel->draftcnt.isRecord());
    EXPECT_TRUE(std::filesystem::exists(draftPath("zp_a.jpg")));
    EXPECT_EQ(readText(indexPath()), R"({"a":{"themeID":"","parentID":"","savename":"a"}})");
}

TEST_F(DrawPanelDraftsTest, LoadingADraftMergesItsRecordingAtOnceAndLocksUntilThePicture) {
    writeText(indexPath(), R"({"d":{"themeID":"21","parentID":"125","savename":"d","drawing_id":351}})");
    draftFiles("d", R"([{"tooltype":"cleardraw"}])");
    open();
    panel->loadDraft();
    EXPECT_EQ(panel->drawboard->saveName, "d");
    EXPECT_EQ(panel->ssid, 351);
    // Checked with no clock step after loadDraft, so the recording must be merged inside the call.
    // Only the picture comes later, and the lock covers that gap.
    EXPECT_EQ(panel->drawboard->rdmanager->prePlayerDataStr().value_or(""), R"([{"tooltype":"cleardraw"}])");
    EXPECT_TRUE(panel->drawboard->locked());
    ASSERT_TRUE(runUntil([&] { return !panel->drawboard->locked(); }));
    EXPECT_FALSE(panel->drawboard->hadDraw) << "a resumed draft counts as nothing drawn";

    // A missing picture: no lock, the recording and the id still taken.
    panel->release();
    std::filesystem::remove(draftPath("zp_d.jpg"));
    open();
    panel->loadDraft();
    EXPECT_FALSE(panel->drawboard->locked());
    EXPECT_EQ(panel->ssid, 351);
    EXPECT_TRUE(panel->drawboard->rdmanager->prePlayerDataStr());
}
