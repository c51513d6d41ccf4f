// The board's upload against a scripted server: the three addresses, the picture and record
// requests in turn, every kind of answer, the lock, the gold and the exits.
#include "DraftFixture.h"

#include "core/Json.h"

using namespace drafttest;
using vindrel::test::Answer;

namespace {

// Lets the board upload to a server whose answers are written by the test, then reads back the
// requests it received. upload() confirms the finish prompt, waits for the picture's request,
// swaps in the record's answer and runs until the board is idle; the closing alert is left for the
// test to read and answer. The panel's ssid, deletes and uploads show how far the sequence got.
// SetUp() brings up the network and draws a stroke, without which finish would not prompt.
struct DrawBoardUploadTest : DraftFixture {
    // Finish, "上传", and the picture's answer; the record's answer, when given, is put in place
    // while the picture's is on its way (it is held back a little for that).
    void upload(Answer picture, std::optional<Answer> record = std::nullopt) {
        picture.delayMs = 150;
        // Picture and record requests both carry act=upload, so they share one scripted answer,
        // and the record's can only go in once the picture's request has arrived.
        server.onAct(PHP, "upload", picture);
        // Taken before the tap, because the wait below looks for the first request beyond this
        // count.
        const auto before = server.requestCount();
        alerts.script().answerNext(0);
        board->useToolFinish();
        ASSERT_TRUE(runUntil([&] { return server.requestCount() > before; }));
        // The lock has to be on while the answer is still outstanding, or the user could draw into
        // a picture already sent.
        EXPECT_TRUE(board->locked());
        if (record) server.onAct(PHP, "upload", *record);
        ASSERT_TRUE(untilIdle());
        settle(server.requestCount());
    }
    // Keeps the order of arrival, so a picture comes just before its record. Requests with another
    // act are left out of the counts.
    std::vector<vindrel::test::RecordedRequest> uploads() const {
        std::vector<vindrel::test::RecordedRequest> out;
        for (auto& r : server.requests())
            if (r.queryValue("act") == "upload") out.push_back(r);
        return out;
    }
    void SetUp() override {
        DraftFixture::SetUp();
        network();
        stroke();
    }
};

Answer json(const std::string& body) { return Answer{.body = body}; }

} // namespace

TEST(DrawBoardUploadUrls, FollowTheServersOrder) {
    // The globals are static and shared by all tests in the program, so they are reset here and
    // again at the end.
    engine::common::EngineGlobals::resetForTests();
    engine::common::EngineGlobals::serverRoot = "http://h/";
    // The shared parameters begin with "&", so they can be appended anywhere. Their place differs:
    // the picture's drawing_id follows them, the record's comes before them.
    const std::string s = engine::common::EngineGlobals::requestParams();
    ASSERT_EQ(s.rfind("&app_id=", 0), 0u);
    const std::string up = "http://h/app_Oskendar/handscroll.php?act=upload";
    // An empty parent or an id of -1 drops its parameter altogether. Values are escaped, so "a&b"
    // becomes a%26b and cannot start a new parameter, and 3000000000 shows that ids may exceed 32
    // signed bits.
    struct Case {
        std::string url, expected;
    } cases[] = {
        {DrawBoard::pictureUploadUrl("21", "125", "K", -1), up + "&type=drawing&theme_id=21&parent_id=125&token=K" + s},
        {DrawBoard::pictureUploadUrl("21", "", "K", -1), up + "&type=drawing&theme_id=21&token=K" + s},
        {DrawBoard::pictureUploadUrl("21", "125", "K", 351), up + "&type=drawing&theme_id=21&parent_id=125&token=K" + s + "&drawing_id=351"},
        {DrawBoard::pictureUploadUrl("2 1", "a&b", "K", 3000000000LL),
         up + "&type=drawing&theme_id=2%201&parent_id=a%26b&token=K" + s + "&drawing_id=3000000000"},
        {DrawBoard::recordUploadUrl("K2", 351), up + "&type=record&token=K2&drawing_id=351" + s},
        {DrawBoard::customSkinUploadUrl(), up + "&type=custom_skin" + s},
    };
    for (const auto& c : cases) EXPECT_EQ(c.url, c.expected);
    engine::common::EngineGlobals::resetForTests();
}

TEST_F(DrawBoardUploadTest, PictureThenRecordThenTheDraftGoesAndTheExit) {
    upload(json(R"({"ok":1,"drawing_id":351,"gold_reward":5})"), json(R"({"ok":1,"message":"m"})"));
    auto sent = uploads();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].queryValue("type"), "drawing");
    EXPECT_EQ(sent[0].queryValue("theme_id"), "21");
    EXPECT_EQ(sent[0].queryValue("parent_id"), "125");
    EXPECT_EQ(sent[0].contentType, "application/octet-stream");
    // FF D8 are the first two bytes of a JPEG.
    EXPECT_EQ(sent[0].body.substr(0, 2), "\xFF\xD8");
    EXPECT_EQ(sent[1].queryValue("type"), "record");
    EXPECT_EQ(sent[1].queryValue("drawing_id"), "351");
    // "PK" is how a ZIP archive begins, so the recording travels packed.
    EXPECT_EQ(sent[1].body.substr(0, 2), "PK");
    // Each request brings its own token of 11 characters, and the record must not reuse the
    // picture's.
    const std::string k1 = sent[0].queryValue("token"), k2 = sent[1].queryValue("token");
    EXPECT_EQ(k1.size(), 11u);
    EXPECT_EQ(k2.size(), 11u);
    EXPECT_NE(k1, k2);

    EXPECT_EQ(panel->ssid, 351);
    EXPECT_EQ(panel->deletes, 1);
    EXPECT_FALSE(board->locked());
    EXPECT_DOUBLE_EQ(engine::view::board::IBoardPanel::drawjinbiNum, 5) << "the record answer has no reward";
    runtime.advance(100);
    EXPECT_EQ(alertTexts().back(), "m|确定");
    // The exit waits for the alert to be answered, so the counter only rises after the next
    // advance.
    EXPECT_EQ(panel->uploads, 0);
    alerts.script().answerNext(0);
    runtime.advance(100);
    EXPECT_EQ(panel->uploads, 1);
    ASSERT_FALSE(sound->plays().empty());
    EXPECT_NE(sound->plays().back().file.find("ok.mp3"), std::string::npos);
}

TEST_F(DrawBoardUploadTest, ARecordAnswerWithoutMessageStillCompletes) {
    // ok and drawing_id arrive as text here and must count the same as numbers.
    upload(json(R"({"ok":"1","drawing_id":"351"})"), json(R"({"ok":1,"gold_reward":7})"));
    runtime.advance(100);
    EXPECT_EQ(alertTexts().back(), "上传成功|确定");
    // A reward in the record's answer is taken too, not only one in the picture's.
    EXPECT_DOUBLE_EQ(engine::view::board::IBoardPanel::drawjinbiNum, 7);
    alerts.script().answerNext(0);
    runtime.advance(100);
    EXPECT_EQ(panel->uploads, 1);
}

TEST_F(DrawBoardUploadTest, EveryFailureUnlocksKeepsTheDraftAndSaysWhy) {
    // One request means the sequence stopped at the picture, two that it failed at the record. The
    // server's message is shown when there is one, otherwise the general text.
    struct Case {
        const char* what;
        Answer picture;
        std::optional<Answer> record;
        const char* alert;
        std::size_t requests;
    } cases[] = {
        {"refused", json(R"({"ok":0,"message":"x"})"), std::nullopt, "x|确定", 1},
        {"refused, no message", json(R"({"ok":0})"), std::nullopt, "上传失败|确定", 1},
        {"500", Answer{.status = 500, .body = R"({"ok":1})"}, std::nullopt, "上传失败|确定", 1},
        {"no JSON", json("<html>"), std::nullopt, "上传失败|确定", 1},
        {"a JSON text", json("1"), std::nullopt, "上传失败|确定", 1},
        {"no drawing id", json(R"({"ok":1,"message":"ok"})"), std::nullopt, "上传失败|确定", 1},
        {"record refused", json(R"({"ok":1,"drawing_id":351})"), json(R"({"ok":0,"message":"作品不存在"})"),
         "作品不存在|确定", 2},
        {"record dropped", json(R"({"ok":1,"drawing_id":351})"), Answer{.body = R"({"ok":1})", .dropAfter = 2},
         "上传失败|确定", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The record cases leave 351 behind, so without this a later case would replace a drawing
        // instead of sending a new one.
        panel->ssid = -1;
        const auto before = uploads().size();
        upload(c.picture, c.record);
        EXPECT_EQ(uploads().size() - before, c.requests);
        EXPECT_FALSE(board->locked());
        EXPECT_FALSE(board->busy());
        EXPECT_EQ(panel->deletes, 0);
        runtime.advance(100);
        EXPECT_EQ(alertTexts().back(), c.alert);
        // Closes the alert, so the next case does not start underneath it.
        alerts.script().answerNext(0);
        runtime.advance(100);
        EXPECT_EQ(panel->uploads, 0);
    }
    // After a failed record step the picture goes again with the server's id.
    upload(json(R"({"ok":1,"drawing_id":351})"), json(R"({"ok":1})"));
    const auto sent = uploads();
    // The record is the last request, so the picture is the one before it. Its 351 was kept from
    // the last failing case, where the picture had been accepted.
    EXPECT_EQ(sent[sent.size() - 2].queryValue("drawing_id"), "351");
    EXPECT_EQ(panel->deletes, 1);
}

TEST_F(DrawBoardUploadTest, NothingIsSentWithoutANetworkOrATheme) {
    // Takes away the network that SetUp() brought up. The upload must end in an alert without
    // staying busy or locked.
    engine::net::NetMonitor::release();
    alerts.script().answerNext(0);
    board->useToolFinish();
    runtime.advance(600);
    EXPECT_EQ(alertTexts().back(), "上传失败|确定");
    EXPECT_FALSE(board->locked());
    EXPECT_FALSE(board->busy());
    alerts.script().answerNext(0);
    runtime.advance(100);

    network();
    panel->themeID = "";
    alerts.script().answerNext(0);
    board->useToolFinish();
    ASSERT_TRUE(untilIdle());
    // After the busy toast's turn.
    runtime.advance(4000);
    // A missing theme is reported by a toast and not by an alert.
    EXPECT_EQ(engine::display::ToastTip::textField()->text(), "缺少参数，无法上传");
    EXPECT_FALSE(board->locked());
    EXPECT_TRUE(uploads().empty());
}

TEST_F(DrawBoardUploadTest, WithoutARecordingOrForTheBackgroundNoRecordIsSent) {
    board->release();
    board = std::make_shared<DrawBoard>(2048, 1536, 6);
    board->drawpanel = panel;
    gpuStage->addChild(board);
    // Set by hand, since this new board has no strokes and finish would otherwise not prompt. The
    // recording stays empty, so the picture's answer completes the upload.
    board->hadDraw = true;
    upload(json(R"({"ok":1,"drawing_id":352})"));
    EXPECT_EQ(uploads().size(), 1u);
    EXPECT_EQ(panel->deletes, 1);
    runtime.advance(100);
    EXPECT_EQ(alertTexts().back(), "上传成功|确定");
    alerts.script().answerNext(0);
    runtime.advance(100);

    board->enterCustomSkinMode();
    stroke();
    upload(json(R"({"ok":1,"message":"背景上传成功"})"));
    const auto sent = uploads();
    // One request from each part. The background's stroke was recorded, yet only the custom_skin
    // request goes out, and it carries no token.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].queryValue("type"), "custom_skin");
    EXPECT_EQ(sent[1].queryValue("token"), "");
    EXPECT_EQ(panel->deletes, 1) << "the background is no draft";
    runtime.advance(100);
    EXPECT_EQ(alertTexts().back(), "背景上传成功|确定");
}
