// The board's upload against the local server as user 1001: the drawing lands in the chain and
// the lists with its recording byte for byte and one reward, and each injected fault ends as the
// user should see it.
#include "DraftFixture.h"

#include <chrono>

#include "../../loader/LocalServerSession.h"

using namespace drafttest;

namespace {

// Runs whole uploads from the finish button to the last alert against a private copy of the local
// server, then asks that server through a separate client what it stored. The fault switches act
// on one step each: HS16 on the picture, HS17 on the recording and HS18 on the custom background.
// A test turns a switch on, calls upload(), turns it off and then compares lists, gold and the
// panel's counters. T and P have to match the theme and parent written out in newest().
constexpr const char* T = "22";
constexpr const char* P = "2201";

struct DrawBoardServerTest : DraftFixture {
    // A stalled answer comes 5.2 s late.
    enginetest::LocalServerCopy copy{5200};
    // Points into copy, which owns the server, so copy must stay declared before it.
    localserver::LocalServer* local = copy.server.get();

    // The server's address is in place before network() and login(), so the first request already
    // finds it.
    void SetUp() override {
        DraftFixture::SetUp();
        engine::common::EngineGlobals::serverRoot = local->root();
        panel->themeID = T;
        panel->parentID = P;
        network();
        login();
    }
    void login() {
        // Hands over runUntil() so that the helper can keep the runtime turning while it waits for
        // its answers.
        enginetest::loginThroughRuntime(local->root(), [&](const std::function<bool()>& until) { return runUntil(until); });
    }
    lstest::Client me() { return enginetest::testUser(local->port()); }
    // Asks the server instead of the panel. Tests compare differences, so the starting balance
    // does not matter.
    int gold() { return me().form("/app_Oskendar/property.php?", lstest::a8() + "&act=query").json()["data"]["Gold"]; }
    // Newest first, which is why tests read list[0]. Only page 1 is fetched, so the size
    // comparisons need the list to fit on it.
    lstest::Json newest() {
        return me()
            .form("/app_Oskendar/handscroll.php?&app_id=210&act=list&type=new&theme_id=22&parent_id=2201&first_id=0&page_index=1" +
                      lstest::enc("分页"),
                  lstest::l6())
            .json()["data"];
    }
    // Finish, "上传", and the whole upload; the last alert's text.
    std::string upload() {
        alerts.script().answerNext(0);
        board->useToolFinish();
        // Waits for the start first, because an idle check made too early could pass before the
        // upload has begun.
        EXPECT_TRUE(runUntil([&] { return board->busy(); }));
        EXPECT_TRUE(untilIdle(120000));
        runtime.advance(100);
        // Read before the alert is answered, since the answer lets the board go on to its exit.
        std::string last = alertTexts().back();
        alerts.script().answerNext(0);
        runtime.advance(100);
        return last;
    }
    // Sets ssid to -1 so the next upload counts as a new drawing, and draws a stroke because
    // finish prompts only with one. The panel's uploads counter is not reset and adds up over a
    // test.
    void freshBoard() {
        board->release();
        board = std::make_shared<DrawBoard>(2048, 1536, 6);
        board->drawpanel = panel;
        gpuStage->addChild(board);
        panel->ssid = -1;
        panel->deletes = 0;
        stroke();
    }
};

} // namespace

TEST_F(DrawBoardServerTest, AnUploadJoinsTheChainWithItsRecordingAndOneReward) {
    const int before = gold();
    stroke();
    EXPECT_EQ(upload(), "上传成功，获得金币奖励|确定");
    EXPECT_EQ(panel->ssid, 5001);
    EXPECT_EQ(panel->uploads, 1);
    EXPECT_DOUBLE_EQ(engine::view::board::IBoardPanel::drawjinbiNum, 10);
    EXPECT_EQ(gold(), before + 10);

    auto chain = me().form("/app_Oskendar/handscroll.php?act=handscroll&type=view", lstest::l6() + "&drawing_id=5001").json();
    ASSERT_FALSE(chain["data"].empty());
    EXPECT_EQ(chain["data"].back()["Id"], 5001);
    auto list = newest();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0]["Id"], 5001);
    const std::string record = list[0]["Record"];
    ASSERT_FALSE(record.empty());
    const auto* archive = board->rdmanager->getRecordFile();
    ASSERT_NE(archive, nullptr);
    // Record is a full address beginning with the server's root, so the root is cut off and the
    // slash put back to get a path for the client.
    EXPECT_EQ(me().get("/" + record.substr(local->root().size())).body, std::string(archive->begin(), archive->end()));
}

TEST_F(DrawBoardServerTest, FaultsOfThePictureAnswerKeepTheDraftAndSendNoRecording) {
    struct Case {
        const char* fault;
        const char* alert;
        // Tells whether the server keeps the picture although the board sees a failure: a cut or
        // incomplete answer comes after the drawing was stored.
        bool stored;
    } cases[] = {
        {"fault:HS16:ok0", "服务器繁忙，请稍后再试|确定", false}, {"fault:HS16:nonjson", "上传失败|确定", false},
        {"fault:HS16:http500", "上传失败|确定", false},          {"fault:HS16:drop", "上传失败|确定", false},
        {"fault:HS16:truncate", "上传失败|确定", true},          {"fault:HS16:missing:drawing_id", "上传失败|确定", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        freshBoard();
        const auto drawings = newest().size();
        local->setSwitch(c.fault, true);
        EXPECT_EQ(upload(), c.alert);
        local->setSwitch(c.fault, false);
        EXPECT_EQ(panel->deletes, 0);
        EXPECT_EQ(panel->uploads, 0);
        EXPECT_FALSE(board->locked());
        auto list = newest();
        EXPECT_EQ(list.size(), drawings + (c.stored ? 1 : 0));
        // Stored or not, no recording followed.
        for (const auto& d : list) EXPECT_TRUE(d["Id"] < 5001 || d["Record"] == "") << d["Id"];
    }
}

TEST_F(DrawBoardServerTest, AStalledAnswerKeepsTheBoardLockedUntilItComes) {
    stroke();
    local->setSwitch("fault:HS16:stall", true);
    alerts.script().answerNext(0);
    board->useToolFinish();
    ASSERT_TRUE(runUntil([&] { return board->locked(); }));
    const auto start = std::chrono::steady_clock::now();
    // The stall passes in real time, hence the steady clock and the very large limit.
    ASSERT_TRUE(runUntil([&] { return !board->locked(); }, 1e9));
    // 5 s against a stall of 5.2 s leaves 0.2 s for the time between sending and seeing the lock.
    EXPECT_GT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    local->setSwitch("fault:HS16:stall", false);
    ASSERT_TRUE(untilIdle());
    runtime.advance(100);
    EXPECT_EQ(alertTexts().back(), "上传成功，获得金币奖励|确定");
}

TEST_F(DrawBoardServerTest, AFailedRecordingIsSentAgainForTheSameDrawing) {
    const int before = gold();
    struct Case {
        const char* fault;
        const char* alert;
    } cases[] = {{"fault:HS17:ok0", "服务器繁忙，请稍后再试|确定"}, {"fault:HS17:drop", "上传失败|确定"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        freshBoard();
        local->setSwitch(c.fault, true);
        EXPECT_EQ(upload(), c.alert);
        local->setSwitch(c.fault, false);
        EXPECT_EQ(panel->deletes, 0);
        // The picture step succeeded, so the panel already holds the drawing's id, and the retry
        // on the same board sends it along.
        const auto id = panel->ssid;
        EXPECT_GE(id, 5001);
        // The retry replaces that drawing's picture: still one drawing, no second reward.
        const auto drawings = newest().size();
        EXPECT_EQ(upload(), "上传成功，获得金币奖励|确定");
        EXPECT_EQ(panel->ssid, id);
        EXPECT_EQ(newest().size(), drawings);
        EXPECT_DOUBLE_EQ(engine::view::board::IBoardPanel::drawjinbiNum, 0);
    }
    // Two cases at 10 gold each. The two retries added nothing.
    EXPECT_EQ(gold(), before + 20) << "one reward per drawing";

    freshBoard();
    local->setSwitch("fault:HS17:missing:message", true);
    EXPECT_EQ(upload(), "上传成功|确定");
    // Two successful retries and this upload, counted across the fresh boards.
    EXPECT_EQ(panel->uploads, 3);
}

TEST_F(DrawBoardServerTest, ABrokenBackgroundAnswerIsAFailure) {
    board->enterCustomSkinMode();
    stroke();
    local->setSwitch("fault:HS18:nonjson", true);
    EXPECT_EQ(upload(), "上传失败|确定");
    EXPECT_EQ(panel->uploads, 0);
    local->setSwitch("fault:HS18:nonjson", false);
    // The same board and stroke go again, so a failed background upload must leave the drawing
    // ready for another try.
    EXPECT_EQ(upload(), "背景上传成功|确定");
    EXPECT_EQ(panel->uploads, 1);
}
