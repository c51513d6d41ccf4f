// The board's prompts and its draft save: what each prompt offers and does, the save name, the
// files and the index entry, the busy time, failures reported once with the index untouched.
#include "DraftFixture.h"

#include "codec/Image.h"
#include "core/Json.h"
#include "engine/display/LoadingBuffer.h"
#include "engine/filesystem/ZipTextStore.h"
#include "fs/File.h"
#include "fs/Testing.h"

using namespace drafttest;

namespace {

struct DrawBoardDraftTest : DraftFixture {
    ~DrawBoardDraftTest() override { rt::fs::testing::clearWriteFailure(); }

    // Back with something drawn, "保存", and the save run to its result.
    void save() {
        alerts.script().answerNext(0);
        board->useToolBack();
        ASSERT_TRUE(runUntil([&] { return board->busy(); }));
        ASSERT_TRUE(untilIdle());
    }
};

} // namespace

TEST_F(DrawBoardDraftTest, ThePromptsOfferWhatTheyDo) {
    // Nothing drawn: Back leaves at once, Finish does nothing.
    board->useToolBack();
    board->useToolFinish();
    EXPECT_EQ(panel->goBacks, 1);
    EXPECT_TRUE(alerts.shown().empty());

    stroke();
    alerts.script().answerNext(1);
    board->useToolBack();
    runtime.advance(100);
    EXPECT_EQ(panel->goBacks, 2) << "返回主题 leaves without saving";
    alerts.script().answerNext(1);
    board->useToolFinish();
    runtime.advance(100);
    EXPECT_EQ(alertTexts(), (std::vector<std::string>{"你的画作还没保存哦，要保存吗？|保存|返回主题", "要上传吗？|上传|取消"}));
    EXPECT_FALSE(board->busy());
    EXPECT_EQ(server.requestCount(), 0u);

    // A prompt closed unanswered by the Back key leaves nothing waiting: the next Back asks again.
    alerts.script().cancelNext();
    board->useToolBack();
    runtime.advance(100);
    EXPECT_FALSE(board->busy());
    board->useToolBack();
    EXPECT_EQ(alerts.shown().size(), 4u);
    EXPECT_EQ(alerts.shown().back().message, "你的画作还没保存哦，要保存吗？");
}

TEST_F(DrawBoardDraftTest, TheCustomBackgroundPromptUploadsOrLeaves) {
    board->enterCustomSkinMode();
    stroke();
    alerts.script().answerNext(1);
    board->useToolBack();
    runtime.advance(100);
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"上传自定义背景吗？|上传|退出"});
    EXPECT_EQ(panel->goBacks, 1);
    // "上传" without a network: the failure alert, nothing sent, nothing locked.
    alerts.script().answerNext(0);
    board->useToolBack();
    runtime.advance(100);
    EXPECT_EQ(alertTexts().back(), "上传失败|确定");
    EXPECT_FALSE(board->busy());
    EXPECT_FALSE(board->locked());
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(DrawBoardDraftTest, ASaveWritesPictureArchiveAndEntryAfterTheBusyDelay) {
    panel->ssid = 351;
    stroke();
    alerts.script().answerNext(0);
    board->useToolBack();
    ASSERT_TRUE(runUntil([&] { return board->busy(); }));
    // The overlay and the toast come at once, the work 400 ms later.
    ASSERT_TRUE(board->busyOverlay);
    EXPECT_EQ(board->busyOverlay->parent(), engine::common::TopWindow::instance());
    EXPECT_EQ(engine::display::ToastTip::textField()->text(), "机器正在努力工作，请耐心等待片刻");
    runtime.advance(300);
    EXPECT_FALSE(std::filesystem::exists(draftPath("zp_20150111100000.jpg")));
    // Back and Finish do nothing meanwhile.
    board->useToolBack();
    board->useToolFinish();
    ASSERT_TRUE(untilIdle());
    EXPECT_EQ(board->busyOverlay->parent(), nullptr);

    EXPECT_EQ(board->saveName, "20150111100000");
    auto jpeg = rt::codec::decodeJpeg(rt::codec::asBytes(readText(draftPath("zp_20150111100000.jpg"))));
    ASSERT_TRUE(jpeg.ok());
    EXPECT_EQ(jpeg.value().width, 2048);
    EXPECT_EQ(jpeg.value().height, 1536);
    EXPECT_NE(engine::filesystem::ZipTextStore::readZipTextFile(rt::File::at(draftPath("20150111100000.zrk"))), "");
    EXPECT_EQ(readText(indexPath()),
              R"({"20150111100000":{"drawing_id":351,"themeID":"21","parentID":"125","savename":"20150111100000"}})");
    EXPECT_TRUE(panel->draftcnt.asRecord().has("20150111100000"));

    runtime.advance(100);
    EXPECT_EQ(alertTexts().back(), "保存草稿成功|确定");
    EXPECT_EQ(panel->saves, 0) << "the exit waits for the answer";
    alerts.script().answerNext(0);
    runtime.advance(100);
    EXPECT_EQ(panel->saves, 1);
}

TEST_F(DrawBoardDraftTest, SaveNamesArePaddedAndStepAroundOtherDrafts) {
    struct Case {
        int month, day;
        bool heldByOther;
        const char* name;
    } cases[] = {{0, 11, false, "20150111100000"},
                 {10, 1, false, "20151101100000"},
                 {10, 1, true, "20151101100000_1"},
                 {10, 1, true, "20151101100000_2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        board->release();
        board = std::make_shared<DrawBoard>(2048, 1536, 6);
        board->drawpanel = panel;
        gpuStage->addChild(board);
        setWall(2015, c.month, c.day, 10, 0, 0);
        // Each draft of its own theme and parent, so none replaces another.
        panel->parentID = c.name;
        panel->currentdraftk.reset();
        stroke();
        alerts.script().answerAll(0);
        save();
        EXPECT_EQ(board->saveName, c.name);
        EXPECT_TRUE(std::filesystem::exists(draftPath(std::string("zp_") + c.name + ".jpg")));
    }
    EXPECT_EQ(panel->draftcnt.asRecord().size(), 4u);
}

TEST_F(DrawBoardDraftTest, ResavingAResumedDraftKeepsItsFilesAndKey) {
    stroke();
    alerts.script().answerAll(0);
    save();
    const std::string first = board->saveName;
    // As the panel finds it again: the same key, the same files, the earlier entry in its place.
    panel->currentdraftk = first;
    panel->draftcnt.asRecord().set("other", rt::Record{{"themeID", "9"}, {"parentID", ""}, {"savename", "other"}});
    setWall(2015, 5, 5, 5, 5, 5);
    stroke(600);
    save();
    EXPECT_EQ(board->saveName, first);
    auto index = rt::json::parse(readText(indexPath())).value.asRecord();
    EXPECT_EQ(index.keys(), (std::vector<std::string>{first, "other"}));
    EXPECT_EQ(index.get(first).asRecord().get("savename").asString(), first);
}

TEST_F(DrawBoardDraftTest, AFailedWriteIsReportedOnceAndLeavesTheIndexAsItWas) {
    stroke();
    alerts.script().answerAll(0);
    save();
    runtime.advance(200);
    panel->saves = 0;
    const std::string index = readText(indexPath());
    const auto before = alerts.shown().size();

    struct Case {
        const char* what;
        std::function<void()> arm, disarm;
    } cases[] = {
        {"archive", [] { rt::fs::testing::failWritesAfter(0); }, [] { rt::fs::testing::clearWriteFailure(); }},
        // A folder where the picture goes.
        {"picture",
         [&] {
             board->saveName += "_x";
             std::filesystem::create_directories(draftPath("zp_" + board->saveName + ".jpg"));
         },
         [] {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.arm();
        stroke(800);
        save();
        c.disarm();
        runtime.advance(200);
        EXPECT_EQ(readText(indexPath()), index);
        EXPECT_EQ(panel->saves, 0);
        EXPECT_FALSE(board->released());
    }
    std::vector<std::string> texts = alertTexts();
    texts.erase(texts.begin(), texts.begin() + long(before));
    EXPECT_EQ(texts, (std::vector<std::string>{"你的画作还没保存哦，要保存吗？|保存|返回主题", "保存草稿失败|确定",
                                               "你的画作还没保存哦，要保存吗？|保存|返回主题", "保存草稿失败|确定"}));
    // The next save stands on its own.
    std::filesystem::remove_all(draftPath("zp_" + board->saveName + ".jpg"));
    save();
    runtime.advance(200);
    EXPECT_EQ(alertTexts().back(), "保存草稿成功|确定");
    EXPECT_EQ(panel->saves, 1);
}
