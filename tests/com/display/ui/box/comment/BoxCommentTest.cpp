// The older comment box against the scripted comment service: its rows and lines, the refresh
// control, reply targets, sends and their failures, the emoji panel, and a close.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../../dialog/CommentFixture.h"
#include "com/display/ui/box/comment/BoxComment.h"
#include "com/display/ui/dialog/EmojiAddress.h"
#include "com/util/LangUtil.h"
#include "com/vo/AppVO.h"
#include "display/MouseEvent.h"

using com::display::ui::box::comment::BoxComment;
using com::display::ui::box::comment::ItemMsg;
using com::display::ui::box::comment::MessageRow;
using vindrel::test::Answer;

namespace {

namespace fs = std::filesystem;

// Runs a real BoxComment under a stage against scripted answers. SetUp gives it a copied emoji
// folder, publishes root as AppVO::ROOT and scripts three comments as the default answer. A test
// changes the scripted answer first, then calls show() or dispatches a click, then calls
// settleBox() before it reads rows, toasts or recorded requests. Checks placed between the click
// and settleBox() look at the box while its request is still running.
class BoxCommentTest : public commenttest::CommentFixture {
protected:
    void SetUp() override {
        CommentFixture::SetUp();
        const char* assets = std::getenv("VINDREL_ASSETS");
        const std::string emoji = folders->application + "/com.tavrin/emoji";
        fs::create_directories(emoji);
        // The copy needs the recursive option to take subfolders along, and create_directories has
        // to come first because fs::copy does not make missing parent folders.
        fs::copy(std::string(assets) + "/com.tavrin/emoji", emoji, fs::copy_options::recursive);
        server.on("/app_Selvane/comment/emoji/7.png", Answer{.body = commenttest::png(96, 96, 0xFFFFAA00), .contentType = "image/png"});
        root = std::make_shared<rt::Sprite>();
        stage->addChild(root);
        com::vo::AppVO::ROOT = root;
        box = rt::ui::build<BoxComment>();
        root->addChild(box);
        list(comments(3));
    }
    // Undoes SetUp in reverse: the box is destroyed and released while ROOT is still set, then
    // ROOT is dropped, and the base fixture goes last.
    void TearDown() override {
        box->destory();
        box.reset();
        com::vo::AppVO::ROOT.reset();
        CommentFixture::TearDown();
    }

    // n comments, newest first, each with `replies` text replies; the first is 345 by 阿木.
    std::string comments(int n, int replies = 0, const std::string& firstContent = "第0条") const {
        std::string data;
        for (int i = 0; i < n; ++i) {
            std::string content = i == 0 ? firstContent : "第" + std::to_string(i) + "条";
            // Ids are 345 for the first comment and 400 + i for the rest, so comments(3) yields
            // 345, 401 and 402. AddTime 1428451200 is the start of 8 April 2015 in UTC, which the
            // rows show as 2015-4-8.
            data += std::string(i ? "," : "") + R"({"Id":)" + std::to_string(i == 0 ? 345 : 400 + i) + R"(,"NickName":")" +
                    (i == 0 ? std::string("阿木") : "用户" + std::to_string(i)) + R"(","AddTime":1428451200,"Avatar":")" +
                    head() + R"(","Content":")" + content + "\"";
            // With no replies the Reply key is left out altogether rather than sent as an empty
            // array.
            if (replies) {
                data += R"(,"Reply":[)";
                for (int r = 0; r < replies; ++r) data += std::string(r ? "," : "") + R"({"Content":"回复)" + std::to_string(r) + "\"}";
                data += "]";
            }
            data += "}";
        }
        return R"({"ok":1,"data":[)" + data + "]}";
    }
    // Scripts the answer for later comment_get requests. A new call replaces the answer before it,
    // which is how a test overrides the default from SetUp.
    void list(const std::string& body) {
        server.onAct(commenttest::kComment, "comment_get", Answer{.body = body, .contentType = "application/json"});
    }
    void submitAnswer(const std::string& body) {
        server.onAct(commenttest::kComment, "comment_submit", Answer{.body = body, .contentType = "application/json"});
    }
    // The record has to be set before initFun(), since its Id is what the query sends as
    // drawingId.
    void show() {
        box->setData(rt::Record{{"Id", 1254}});
        box->initFun();
    }
    // Until no request of the box runs and its rows are laid out (or it gave up on them).
    void settleBox() {
        // A timeout here is recorded as a failure but leaves only this helper, so the test body
        // still runs on.
        ASSERT_TRUE(pumpUntil([&] { return !box->querying() && !box->submitting() && !box->checking(); }));
        // The condition can't come true, so this spends its full limit of 30 and gives the rows
        // time to be laid out after the last request ends.
        pumpUntil([] { return false; }, 30);
    }
    std::vector<vindrel::test::RecordedRequest> acts(const std::string& act) const {
        std::vector<vindrel::test::RecordedRequest> out;
        for (auto& r : requestsTo(commenttest::kComment))
            if (r.queryValue("act") == act) out.push_back(r);
        return out;
    }
    void type(const std::string& text) { box->_wb->setText(text); }
    std::string names() const {
        // Joins the names in row order, so one string comparison catches a changed author as well
        // as a changed order.
        std::string out;
        for (auto& row : box->messageList) out += (out.empty() ? "" : ",") + row->_name->text();
        return out;
    }

    std::shared_ptr<rt::Sprite> root;
    std::shared_ptr<BoxComment> box;
};

TEST_F(BoxCommentTest, TwentyRowsWithAllTheirRepliesStackedLinesFiveAndRowsTenApart) {
    // The answer holds 25 comments so that the cut to 20 rows shows, and three replies apiece so
    // that a row has four lines.
    list(comments(25, 3));
    show();
    // Nothing has been pumped since show(), so this is the waiting state: list hidden, input off
    // and the loading clip attached to the box.
    EXPECT_FALSE(box->list()->visible());
    EXPECT_FALSE(box->mouseChildren());
    ASSERT_TRUE(box->loadingClip());
    EXPECT_EQ(box->loadingClip()->parentPtr(), box.get());
    settleBox();
    EXPECT_TRUE(box->list()->visible());
    EXPECT_TRUE(box->mouseChildren());
    // The clip is taken off the display but still held by the box, hence the check on its parent
    // rather than on the clip.
    EXPECT_FALSE(box->loadingClip()->parentPtr());
    ASSERT_EQ(box->messageList.size(), 20u);
    EXPECT_EQ(box->count, 0);
    EXPECT_EQ(box->list()->y(), 115.75);
    // Adds up the expected position from real heights, as these depend on the text. A row 80 high
    // at 0 would put the next one at 90.
    double rowY = 0;
    for (std::size_t i = 0; i < 20; ++i) {
        auto row = box->messageList[i];
        EXPECT_DOUBLE_EQ(row->y(), rowY) << i;
        rowY += row->height() + 10;
        EXPECT_EQ(row->_data->text(), "2015-4-8");
        ASSERT_EQ(row->lines().size(), 4u);
        EXPECT_FALSE(row->lines()[0]->isBo);
        EXPECT_FALSE(row->lines()[0]->marker());
        EXPECT_EQ(row->lines()[0]->textField()->x(), 0);
        double lineY = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            auto line = row->lines()[k];
            EXPECT_DOUBLE_EQ(line->y(), lineY);
            lineY += line->height() + 5;
            if (k == 0) continue;
            ASSERT_TRUE(line->marker());
            EXPECT_EQ(line->holder()->getChildIndex(line->marker()), 0);
            EXPECT_DOUBLE_EQ(line->textField()->x(), line->marker()->width() + 5);
            EXPECT_EQ(line->textField()->text(), "回复" + std::to_string(k - 1));
        }
    }
    EXPECT_EQ(box->messageList[0]->Id, 345);
    EXPECT_EQ(box->messageList[0]->_name->text(), "阿木");
    // The box's own requests: a POST with nothing of the shell's.
    auto get = acts("comment_get");
    ASSERT_EQ(get.size(), 1u);
    EXPECT_EQ(get[0].method, "POST");
    EXPECT_EQ(get[0].queryValue("drawingId"), "1254");
    // The query carries drawingId in the address and leaves the form empty, while a send puts its
    // drawingId in the form.
    EXPECT_TRUE(get[0].form.empty());
}

TEST_F(BoxCommentTest, OnlyTheServersEmojiFolderLoadsAsAPicture) {
    // This address would deliver a valid picture, so the missing request at the end shows that the
    // box did not ask, not that loading failed.
    server.on("/a.png", Answer{.body = commenttest::png(10, 10, 0xFF000000), .contentType = "image/png"});
    struct Case {
        std::string content;
        bool picture;
    } cases[] = {
        {emojiAddress(7), true},
        {server.url("/a.png"), false},
        {"http://example.com/a.png", false},
        {"ftp://example.com/a.png", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.content);
        list(comments(1, 0, c.content));
        show();
        settleBox();
        ASSERT_EQ(box->messageList.size(), 1u);
        auto line = box->messageList[0]->lines()[0];
        EXPECT_EQ(bool(line->picture()), c.picture);
        // A line has either a picture or a text field. An address that is not accepted as a
        // picture is shown as plain text.
        EXPECT_EQ(!line->textField(), c.picture);
        if (line->textField()) {
            EXPECT_EQ(line->textField()->text(), c.content);
        }
        if (line->picture()) {
            EXPECT_EQ(line->picture()->width(), 96);
        }
        // Ends this showing, because show() on a box that is still open makes no new query and the
        // next case would see the old rows.
        box->_X->dispatchEvent(rt::MouseEvent(rt::MouseEvent::CLICK));
    }
    EXPECT_TRUE(requestsTo("/a.png").empty());
}

TEST_F(BoxCommentTest, RefreshAfterARefusalAndAnEmptyListAtOnce) {
    list(R"({"ok":0,"message":"x"})");
    show();
    settleBox();
    // A refused query leaves the control on frame 2, where a click queries again, and it raises no
    // toast.
    EXPECT_EQ(box->_refresh->currentFrame(), 2);
    EXPECT_TRUE(box->messageList.empty());
    EXPECT_TRUE(toasts().empty());
    list(R"({"ok":1,"data":[]})");
    box->_refresh->dispatchEvent(rt::MouseEvent(rt::MouseEvent::CLICK));
    settleBox();
    EXPECT_EQ(acts("comment_get").size(), 2u);
    // An empty list is a successful answer: the list is shown although it has no rows.
    EXPECT_TRUE(box->list()->visible());
    EXPECT_TRUE(box->messageList.empty());
    // Frame 1 is inactive.
    box->_refresh->gotoAndStop(1);
    box->_refresh->dispatchEvent(rt::MouseEvent(rt::MouseEvent::CLICK));
    settleBox();
    EXPECT_EQ(acts("comment_get").size(), 2u);
}

TEST_F(BoxCommentTest, AReplyTargetHoldsUntilTheSendIsAnswered) {
    show();
    settleBox();
    auto row = box->messageList[0];
    row->_btn->dispatchEvent(rt::MouseEvent(rt::MouseEvent::CLICK, true));
    EXPECT_TRUE(box->_wb_di->visible());
    EXPECT_EQ(box->_wb_di->text(), "@阿木:");
    // The row's button switches the box from ROOT to SON and stores the row's Id, 345, as the
    // reply target.
    EXPECT_EQ(box->_type, BoxComment::SON);
    EXPECT_EQ(box->currReplyID, 345);
    box->_wb->dispatchEvent(rt::MouseEvent(rt::MouseEvent::CLICK, true));
    // Clicking the input clears the "@阿木:" prompt only. The target has to survive, or the reply
    // would go out as a new comment.
    EXPECT_EQ(box->_wb_di->text(), "");
    EXPECT_EQ(box->_type, BoxComment::SON);

    // A tap elsewhere on a row chooses nothing.
    box->messageList[1]->_name->dispatchEvent(rt::MouseEvent(rt::MouseEvent::CLICK, true));
    // The second row's Id is 401, so an unchanged 345 shows that its name did not act as a reply
    // button.
    EXPECT_EQ(box->currReplyID, 345);

    submitAnswer(R"({"ok":1})");
    type("谢谢");
    box->send->dispatchEvent(rt::MouseEvent(rt::MouseEvent::CLICK));
    settleBox();
    auto sent = acts("comment_submit");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].formValue("replyId"), "345");
    // A text reply is sent as type 1, whereas an emoji reply goes as type 2.
    EXPECT_EQ(sent[0].formValue("type"), "1");
    EXPECT_EQ(sent[0].formValue("content"), "谢谢");
    EXPECT_EQ(sent[0].formValue("drawingId"), "1254");
    EXPECT_EQ(sent[0].formValue("app_id"), "");
    // Once the send is answered the target is given up, so the next send is a root comment again.
    EXPECT_EQ(box->_type, BoxComment::ROOT);
}

TEST_F(BoxCommentTest, EmptySendsAndRefusedSendsChangeNothing) {
    show();
    settleBox();
    box->send->dispatchEvent(rt::MouseEvent(rt::MouseEvent::CLICK));
    EXPECT_EQ(toasts(), std::vector<std::string>{BoxComment::EMPTY_TEXT});
    EXPECT_TRUE(acts("comment_submit").empty());

    // Four forms of refusal that must end alike: ok of zero, a negative ok, no ok at all, and a
    // body that is not JSON.
    for (const char* answer : {R"({"ok":0})", R"({"ok":-1})", R"({"message":"x"})", "<html>"}) {
        SCOPED_TRACE(answer);
        const std::string before = names();
        submitAnswer(answer);
        type("好看");
        box->send->dispatchEvent(rt::MouseEvent(rt::MouseEvent::CLICK));
        // While the send runs, input is blocked on the whole root, the loading timer runs and the
        // input field is already empty.
        EXPECT_FALSE(root->mouseChildren());
        EXPECT_TRUE(com::vo::GameVO::I()->loadingTimer()->running());
        EXPECT_EQ(box->_wb->text(), "");
        settleBox();
        EXPECT_TRUE(root->mouseChildren());
        EXPECT_FALSE(com::vo::GameVO::I()->loadingTimer()->running());
        EXPECT_EQ(toasts().back(), BoxComment::SEND_FAILED);
        // The text is put back after a failure so that the user does not have to write it again.
        EXPECT_EQ(box->_wb->text(), "好看");
        EXPECT_EQ(names(), before);
        box->_wb->setText("");
    }
    // The one query is the one from show(); a refused send does not fetch the list again.
    EXPECT_EQ(acts("comment_get").size(), 1u);
}

TEST_F(BoxCommentTest, AfterASendTheRowsComeFromTheFreshAnswer) {
    show();
    settleBox();
    // Someone else posts before our re-query: each comment keeps its author.
    submitAnswer(R"({"ok":1})");
    std::string fresh = comments(3);
    // The first bracket in the body opens the data array, so both comments go in at its head, each
    // with a trailing comma before comment 345.
    fresh.replace(fresh.find("[") + 1, 0,
                  R"({"Id":901,"NickName":"别人","AddTime":1428451300,"Avatar":")" + head() + R"(","Content":"他们的"},)" +
                      R"({"Id":900,"NickName":"小画家","AddTime":1428451290,"Avatar":")" + head() + R"(","Content":"好看"},)");
    list(fresh);
    type("好看");
    box->send->dispatchEvent(rt::MouseEvent(rt::MouseEvent::CLICK));
    settleBox();
    ASSERT_EQ(box->messageList.size(), 5u);
    // Our comment comes second because the other one is ten seconds newer. Putting the sent text
    // on top of the old rows would give the wrong order and credit the wrong author.
    EXPECT_EQ(names(), "别人,小画家,阿木,用户1,用户2");
    EXPECT_EQ(box->messageList[0]->lines()[0]->textField()->text(), "他们的");
    EXPECT_EQ(box->messageList[1]->lines()[0]->textField()->text(), "好看");
    EXPECT_EQ(box->messageList[1]->Id, 900);
    EXPECT_TRUE(box->list()->visible());
    EXPECT_TRUE(box->mouseChildren());
}

TEST_F(BoxCommentTest, AnEmojiWithAReplyTargetGoesAsAnEmojiReply) {
    show();
    settleBox();
    // The emoji panel fills on its own schedule, which settleBox() does not wait for.
    ASSERT_TRUE(pumpUntil([&] { return box->emojiScroll() != nullptr; }, 10000));
    EXPECT_EQ(box->emojiScroll()->draggableContainer()->numChildren(), 23);
    box->biaoqing->dispatchEvent(rt::MouseEvent(rt::MouseEvent::CLICK));
    EXPECT_TRUE(box->panelShown());
    EXPECT_FALSE(box->biaoqing->enabled());
    // The panel shows over the list.
    auto* layer = box->list()->parentPtr();
    ASSERT_EQ(box->biaoqingku->parentPtr(), layer);
    // A higher child index is drawn later, so the panel covers the list.
    EXPECT_GT(layer->getChildIndex(box->biaoqingku), layer->getChildIndex(box->list()));
    box->messageList[0]->_btn->dispatchEvent(rt::MouseEvent(rt::MouseEvent::CLICK, true));
    submitAnswer(R"({"ok":1})");
    // The index in the array is not the emoji's id: entry 2 is sent below as emoji_id 7.
    auto cell = std::dynamic_pointer_cast<rt::DisplayObject>(com::vo::GameVO::I()->emojiArry.get(2).asObjectOrNull());
    ASSERT_TRUE(cell);
    cell->dispatchEvent(rt::MouseEvent(rt::MouseEvent::CLICK));
    // Tapping an emoji sends it without a click on send, and closes the panel before the answer is
    // in.
    EXPECT_FALSE(box->panelShown());
    EXPECT_TRUE(box->biaoqing->enabled());
    settleBox();
    auto sent = acts("comment_submit");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].formValue("type"), "2");
    EXPECT_EQ(sent[0].formValue("emoji_id"), "7");
    EXPECT_EQ(sent[0].formValue("replyId"), "345");
    EXPECT_FALSE(box->emojiMode());
}

TEST_F(BoxCommentTest, ADroppedQueryClosesTheBox) {
    server.onAct(commenttest::kComment, "comment_get", Answer{.body = comments(3), .dropAfter = 5});
    show();
    settleBox();
    EXPECT_EQ(toasts(), std::vector<std::string>{com::util::LangUtil::I()->TIPS_NOT_CONNECT});
    EXPECT_TRUE(com::vo::GameVO::I()->tiping);
    EXPECT_NE(std::find(trace.begin(), trace.end(), com::event::MyEvent::HIDE_BOX), trace.end());
    EXPECT_FALSE(box->ui);
    // Input, turned off for the query, has to come back on failure too, or the box would be dead
    // when shown again.
    EXPECT_TRUE(box->mouseChildren());

    // A failed re-query after a send closes it too, with the latch already set: no second toast.
    list(comments(3));
    show();
    settleBox();
    // Forgets the first HIDE_BOX, so the one found below must come from the second close.
    trace.clear();
    submitAnswer(R"({"ok":1})");
    server.onAct(commenttest::kComment, "comment_get", Answer{.body = comments(3), .dropAfter = 5});
    type("好看");
    box->send->dispatchEvent(rt::MouseEvent(rt::MouseEvent::CLICK));
    settleBox();
    EXPECT_NE(std::find(trace.begin(), trace.end(), com::event::MyEvent::HIDE_BOX), trace.end());
    EXPECT_EQ(toasts().size(), 1u);
}

TEST_F(BoxCommentTest, FailedPicturesAndAvatars) {
    server.on("/head/gone.png", Answer{.status = 404, .body = "no"});
    std::string body = comments(4, 0, emojiAddress(99));
    // The second avatar fails: the pass ends there.
    const std::string good = head(), bad = head("gone");
    // Searching from one past the first match finds the second comment's avatar, and only that
    // address is replaced.
    body.replace(body.find(good, body.find(good) + 1), good.size(), bad);
    list(body);
    show();
    settleBox();
    ASSERT_EQ(box->messageList.size(), 4u);
    EXPECT_TRUE(box->list()->visible());
    auto first = box->messageList[0]->lines()[0];
    // A failed emoji still counts as ready, so the row can be laid out and the list shown without
    // the picture.
    EXPECT_TRUE(first->ready());
    EXPECT_FALSE(first->picture());
    EXPECT_NE(notes().find(ItemMsg::EMOJI_ERROR), std::string::npos);
    // Avatars load after the rows are up, so they need a wait of their own.
    ASSERT_TRUE(pumpUntil([&] { return !box->loadingAvatars(); }));
    pumpUntil([] { return false; }, 50);
    EXPECT_NE(notes().find(BoxComment::AVATAR_FAILED), std::string::npos);
    EXPECT_EQ(box->messageList[0]->_head->numChildren(), 2);
    // Rows 2 and 3 have the same good address as row 0, yet stay at one child because the pass
    // stopped at row 1.
    for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(box->messageList[i]->_head->numChildren(), 1) << i;
    EXPECT_TRUE(com::vo::GameVO::I()->imageDictionary().count(good));
}

TEST_F(BoxCommentTest, CloseThenShowAgainStartsAfresh) {
    show();
    settleBox();
    // Opens the panel and picks a reply target first, so that the close has both to undo.
    box->biaoqing->dispatchEvent(rt::MouseEvent(rt::MouseEvent::CLICK));
    box->messageList[0]->_btn->dispatchEvent(rt::MouseEvent(rt::MouseEvent::CLICK, true));
    box->_X->dispatchEvent(rt::MouseEvent(rt::MouseEvent::CLICK));
    EXPECT_NE(std::find(trace.begin(), trace.end(), com::event::MyEvent::HIDE_BOX), trace.end());
    EXPECT_TRUE(box->messageList.empty());
    EXPECT_EQ(box->rows()->numChildren(), 0);
    EXPECT_EQ(box->_type, BoxComment::ROOT);
    EXPECT_EQ(box->currReplyID, -1);
    EXPECT_FALSE(box->ui);
    show();
    // Checked before settling: the panel left open earlier must not reappear even while the new
    // query runs.
    EXPECT_FALSE(box->panelShown());
    settleBox();
    EXPECT_EQ(acts("comment_get").size(), 2u);
    EXPECT_EQ(box->messageList.size(), 3u);
    // Shown again without a close: no query.
    show();
    settleBox();
    EXPECT_EQ(acts("comment_get").size(), 2u);
}

} // namespace
