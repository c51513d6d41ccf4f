// The comment dialog against the scripted comment service: the list, sending texts and replies,
// the emoji panel, the shared loader's cancellations, and closing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CommentFixture.h"
#include "com/display/ui/dialog/PinglunDialog.h"
#include "com/event/MyEventDispatcher.h"
#include "core/Json.h"

using com::display::ui::dialog::MsgCard;
using com::display::ui::dialog::PinglunDialog;
using tavrin::framework::manager::Tavrin_Load;
using vindrel::test::Answer;

namespace {

// Every dialog opened here is for this drawing, so the requests must carry 1254 as drawingId and
// the change event must carry it as its data.
constexpr int kDrawing = 1254;

class PinglunDialogTest : public commenttest::CommentFixture {
protected:
    // The base fixture has to be up before list() can script its server. Every test therefore
    // starts with a list of three comments unless it calls list() again before open().
    void SetUp() override {
        CommentFixture::SetUp();
        com::event::MyEventDispatcher::I()->addEventListener(PinglunDialog::CHANGE_MESSAGE_N, changes);
        list(comments(3));
    }
    // The listener captures this fixture and is registered on a dispatcher reached through I(), so
    // it is taken off before the fixture goes. Removing it first also keeps the closing of the
    // dialog out of `changed`.
    void TearDown() override {
        com::event::MyEventDispatcher::I()->removeEventListener(PinglunDialog::CHANGE_MESSAGE_N, changes);
        if (dialog && !dialog->closed()) dialog->close("close");
        dialog.reset();
        CommentFixture::TearDown();
    }

    // n comments, newest first; the first is 345 by 阿木.
    std::string comments(int n) const {
        // Ids run 345, 401, 402 and so on, and each AddTime is 60 less than the one before. With
        // three comments the nicknames are 阿木, 用户1 and 用户2.
        std::string data;
        for (int i = 0; i < n; ++i) {
            std::string nick = i == 0 ? "阿木" : "用户" + std::to_string(i);
            data += std::string(i ? "," : "") + R"({"Id":)" + std::to_string(i == 0 ? 345 : 400 + i) + R"(,"NickName":")" +
                    nick + R"(","AddTime":)" + std::to_string(1428451200 - i * 60) + R"(,"Avatar":")" + head() +
                    R"(","Type":1,"Content":"第)" + std::to_string(i) + "条\"";
            // Indexes 1, 5, 9 and so on carry one reply, which makes their entries taller. In the
            // default list of three that is only 用户1.
            if (i % 4 == 1)
                data += R"(,"Reply":[{"NickName":"小画家","Avatar":")" + head() + R"(","Type":1,"Content":"谢谢"}])";
            data += "}";
        }
        return R"({"ok":1,"message":"","total_num":)" + std::to_string(n) + R"(,"data":[)" + data + "]}";
    }
    void list(const std::string& body, int delayMs = 0) {
        // Tests call this again in mid-run to change what the next comment_get receives; delayMs
        // keeps that load open long enough to interrupt it.
        server.onAct(commenttest::kComment, "comment_get",
                     Answer{.body = body, .contentType = "application/json", .delayMs = delayMs});
    }
    // SetUp scripts no answer for comment_submit, so a test that sends something sets one here
    // before the tap.
    void submitAnswer(const std::string& body, int delayMs = 0) {
        server.onAct(commenttest::kComment, "comment_submit",
                     Answer{.body = body, .contentType = "application/json", .delayMs = delayMs});
    }
    // Loading begins with the opening, so the list answer must be scripted before this call. Tests
    // that open several dialogs in a loop close the previous one first, because the pointer is
    // simply replaced.
    void open() {
        dialog = std::make_shared<PinglunDialog>(kDrawing);
        stage->addChild(dialog);
    }
    // Waits on the loader that the list, the text sends and the emoji sends share. It returns at
    // once if nothing is loading, and a timeout is recorded as a failure but leaves only this
    // helper, not the calling test.
    void idle() { ASSERT_TRUE(pumpUntil([] { return !Tavrin_Load::I().isLoading(); })); }
    // Focus comes first because it clears a reply prompt out of the box; the injected text then
    // stands alone.
    void type(const std::string& text) {
        dialog->text->focus();
        stage->injectText(text);
    }
    // Listing and submitting go to the same address and differ only in the act query value, so
    // that value separates them.
    std::vector<vindrel::test::RecordedRequest> acts(const std::string& act) const {
        std::vector<vindrel::test::RecordedRequest> out;
        for (auto& r : requestsTo(commenttest::kComment))
            if (r.queryValue("act") == act) out.push_back(r);
        return out;
    }
    // Looks for the field's name, so a field sent with an empty value still counts as sent. The
    // tests use it to show that a plain comment has no replyId at all.
    static bool has(const vindrel::test::RecordedRequest& r, const std::string& field) {
        for (const auto& [k, v] : r.form)
            if (k == field) return true;
        return false;
    }
    std::uint32_t boxColour() const { return dialog->text->format().color.value_or(0); }
    // Gives the first entry with this nickname, or null if none is shown. Callers use the result
    // directly, so the list must be loaded; looking it up afresh also avoids holding an entry from
    // before a reload.
    std::shared_ptr<MsgCard> entry(const std::string& nick) const {
        for (auto& e : dialog->entries())
            if (e->nickName->text() == nick) return e;
        return nullptr;
    }

    std::shared_ptr<PinglunDialog> dialog;
    std::vector<rt::Value> changed;
    // An event that is not a MyEvent is stored as a default value instead of being skipped, so the
    // size of `changed` is the number of announcements.
    rt::Listener changes{[this](rt::Event& e) {
        auto* my = dynamic_cast<com::event::MyEvent*>(&e);
        changed.push_back(my ? my->data : rt::Value());
    }};
};

TEST_F(PinglunDialogTest, TheListShowsTheFirstThirtyStackedInAnswerOrder) {
    // The answer holds 45 comments, more than the dialog shows, so the limit of thirty is what
    // decides the count below.
    list(comments(45));
    open();
    EXPECT_TRUE(spinning());
    EXPECT_EQ(com::manager::AniEffectManager::I()->loading()->x(), 924);
    EXPECT_EQ(com::manager::AniEffectManager::I()->loading()->y(), 668);
    idle();
    EXPECT_FALSE(spinning());
    ASSERT_EQ(dialog->entries().size(), 30u);
    // The expected position is the running sum of the real heights, since entries differ: eight of
    // the thirty (1, 5, 9 up to 29) have a reply.
    double y = 0;
    for (std::size_t i = 0; i < 30; ++i) {
        auto e = dialog->entries()[i];
        EXPECT_EQ(e->nickName->text(), i == 0 ? "阿木" : "用户" + std::to_string(i));
        EXPECT_DOUBLE_EQ(e->y(), y) << i;
        EXPECT_EQ(e->parentPtr(), dialog->listLayer().get());
        y += e->height();
    }
    EXPECT_GT(dialog->entries()[1]->height(), 160);  // with its reply
    // The controller keeps whole units.
    EXPECT_DOUBLE_EQ(dialog->scrollController()->contentRect().height, std::trunc(y));
    EXPECT_EQ(dialog->listArea(), rt::Rectangle(494, 302, 1064, 620));
    EXPECT_EQ(dialog->listContainer()->x(), 494);
    // The visible window starts at 0,0 in the layer's own coordinates, while the container carries
    // the offset of 494 on the stage.
    EXPECT_EQ(dialog->listLayer()->scrollRect(), rt::Rectangle(0, 0, 1064, 620));
    auto get = acts("comment_get");
    ASSERT_EQ(get.size(), 1u);
    // The drawing id travels in the query and app_id in the form, so the two are read differently.
    EXPECT_EQ(get[0].queryValue("drawingId"), "1254");
    EXPECT_EQ(get[0].formValue("app_id"), "210");
    EXPECT_TRUE(toasts().empty());
}

// The first case shows that the loop can see entries at all; the other six must give none. Even
// the refusal that brings a message stays without a toast, unlike a refused submit.
TEST_F(PinglunDialogTest, RefusedEmptyOrMissingListsShowNothingAndNoMessage) {
    struct Case {
        const char* what;
        Answer answer;
        std::size_t entries;
    } cases[] = {
        {"three", Answer{.body = comments(3), .contentType = "application/json"}, 3},
        {"ok 1, empty", Answer{.body = R"({"ok":1,"message":"","data":[]})"}, 0},
        {"ok 0", Answer{.body = R"({"ok":0,"message":"不给看"})"}, 0},
        {"not JSON", Answer{.body = "<html>"}, 0},
        {"data not a list", Answer{.body = R"({"ok":1,"data":{"Id":1}})"}, 0},
        {"dropped", Answer{.body = comments(3), .dropAfter = 10}, 0},
        {"HTTP 500", Answer{.status = 500, .body = "x"}, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case replaces the list answer before open(), because opening sends the request.
        server.onAct(commenttest::kComment, "comment_get", c.answer);
        open();
        idle();
        EXPECT_FALSE(spinning());
        EXPECT_EQ(dialog->entries().size(), c.entries);
        EXPECT_TRUE(toasts().empty());
        dialog->close("close");
    }
}

// One dialog goes through the whole sequence, so the request, toast and announcement counts add up
// from section to section.
TEST_F(PinglunDialogTest, SendingTextsAndReplies) {
    open();
    idle();
    ASSERT_EQ(dialog->entries().size(), 3u);

    // A plain comment.
    submitAnswer(R"({"ok":1,"message":"评论成功"})");
    type("好看");
    tapMiddle(dialog->sendBtn);
    // The box is emptied by the tap itself, before any answer has come.
    EXPECT_EQ(dialog->text->text(), "");
    idle();
    auto submits = acts("comment_submit");
    ASSERT_EQ(submits.size(), 1u);
    EXPECT_EQ(submits[0].formValue("drawingId"), "1254");
    EXPECT_EQ(submits[0].formValue("type"), "1");
    EXPECT_EQ(submits[0].formValue("content"), "好看");
    EXPECT_EQ(submits[0].formValue("app_id"), "210");
    EXPECT_FALSE(has(submits[0], "replyId"));
    EXPECT_EQ(toasts(), std::vector<std::string>{"评论成功"});
    // One comment_get belongs to the opening and the second to the reload after the accepted
    // comment.
    EXPECT_EQ(acts("comment_get").size(), 2u);
    EXPECT_EQ(changed, std::vector<rt::Value>{rt::Value(kDrawing)});
    EXPECT_EQ(dialog->entries().size(), 3u);

    // The reply button of 345 by 阿木 puts its prompt in grey.
    tapMiddle(entry("阿木")->huifu_btn);
    // A target of 2 means the next send is a reply to currReplay; 1 means a plain comment, as the
    // end of this test shows.
    EXPECT_EQ(dialog->huifuTarget, 2);
    EXPECT_EQ(dialog->currReplay, 345);
    EXPECT_EQ(dialog->text->text(), "回复阿木:");
    EXPECT_EQ(boxColour(), PinglunDialog::PROMPT_COLOR);
    // The box holds visible text here, but it is only the prompt. Sending must treat that as
    // empty: it shows EMPTY_TEXT and makes no request.
    tapMiddle(dialog->sendBtn);
    EXPECT_EQ(toasts().back(), PinglunDialog::EMPTY_TEXT);
    EXPECT_EQ(acts("comment_submit").size(), 1u);

    // Focus clears the prompt; the empty box sends nothing.
    dialog->text->focus();
    EXPECT_EQ(dialog->text->text(), "");
    EXPECT_EQ(boxColour(), PinglunDialog::TEXT_COLOR);
    tapMiddle(dialog->sendBtn);
    EXPECT_EQ(acts("comment_submit").size(), 1u);

    // Refused, then dropped: the text comes back in black, the target stays.
    const std::size_t shown = toasts().size();
    submitAnswer(R"({"ok":0,"message":"服务器繁忙，请稍后再试"})");
    type("谢谢");
    tapMiddle(dialog->sendBtn);
    idle();
    EXPECT_EQ(toasts().size(), shown + 1);
    EXPECT_EQ(toasts().back(), "服务器繁忙，请稍后再试");
    EXPECT_EQ(dialog->text->text(), "谢谢");
    EXPECT_EQ(boxColour(), PinglunDialog::TEXT_COLOR);
    EXPECT_EQ(dialog->huifuTarget, 2);
    EXPECT_EQ(acts("comment_submit").back().formValue("replyId"), "345");
    // A refused reply does not reload the list, so the count stays at the two from before.
    EXPECT_EQ(acts("comment_get").size(), 2u);

    // The body would say ok 1, but the connection ends after two bytes, so the send counts as
    // failed. Nothing is typed again: the text put back by the refusal is what goes out.
    server.onAct(commenttest::kComment, "comment_submit", Answer{.body = R"({"ok":1,"message":"x"})", .dropAfter = 2});
    tapMiddle(dialog->sendBtn);
    idle();
    EXPECT_EQ(dialog->text->text(), "谢谢");
    EXPECT_EQ(dialog->huifuTarget, 2);
    EXPECT_EQ(changed.size(), 1u);

    // Accepted: the next send is plain again.
    submitAnswer(R"({"ok":1,"message":"回复成功"})");
    // This is the third try with the same text and target. Only its acceptance resets the target
    // to 1 and adds the second announcement.
    tapMiddle(dialog->sendBtn);
    idle();
    EXPECT_EQ(acts("comment_submit").back().formValue("replyId"), "345");
    EXPECT_EQ(dialog->huifuTarget, 1);
    EXPECT_EQ(dialog->text->text(), "");
    EXPECT_EQ(changed.size(), 2u);
    type("再见");
    tapMiddle(dialog->sendBtn);
    idle();
    EXPECT_FALSE(has(acts("comment_submit").back(), "replyId"));
}

// The limit counts characters, not bytes: seventy of these take 210 bytes in UTF-8 and still fit,
// and the next one is dropped without changing the rest.
TEST_F(PinglunDialogTest, TheBoxRefusesTheSeventyFirstCharacter) {
    open();
    idle();
    std::string seventy;
    for (int i = 0; i < 70; ++i) seventy += "画";
    type(seventy);
    type("多");
    EXPECT_EQ(dialog->text->text(), seventy);
}

TEST_F(PinglunDialogTest, ASendWhileTheListLoadsStopsTheSpinnerAndLoadsTheListAfterItsAnswer) {
    // Both answers are tried because the interrupted list has to be loaded whether the comment was
    // accepted or refused.
    for (const char* answer : {R"({"ok":0,"message":"失败"})", R"({"ok":1,"message":"成功"})"}) {
        SCOPED_TRACE(answer);
        // The delay of 400 keeps the list request open when the send is tapped; sending uses the
        // same loader and so cuts that load short.
        list(comments(3), 400);
        submitAnswer(answer);
        open();
        ASSERT_TRUE(spinning());
        type("好看");
        tapMiddle(dialog->sendBtn);
        EXPECT_FALSE(spinning());
        EXPECT_TRUE(dialog->sending());
        // The follow-up load gets an undelayed answer. Setting it only after the tap leaves the
        // first request with its delay.
        list(comments(3));
        idle();
        // The loader being idle does not by itself prove that the follow-up list was built, so the
        // entries are waited for as well.
        ASSERT_TRUE(pumpUntil([&] { return dialog->entries().size() == 3u; }));
        EXPECT_FALSE(spinning());
        dialog->close("close");
    }
}

TEST_F(PinglunDialogTest, AReplyTapOnAGlidingListOnlyStopsIt) {
    // Thirty comments give the list enough length to keep gliding after the finger lifts.
    list(comments(30));
    open();
    idle();
    auto target = dialog->entries()[2];
    auto b = target->huifu_btn->getBounds(stage.get());
    const double x = b.x + b.width / 2, y0 = b.y + b.height / 2;
    stage->injectTouch(1, rt::TouchPhase::Down, x, y0);
    // Four moves of 30 units, 20 ms apart, drag the list up by 120 units in 80 ms, fast enough to
    // leave it moving on release.
    for (int i = 1; i <= 4; ++i) {
        runtime.advance(20);
        stage->injectTouch(1, rt::TouchPhase::Move, x, y0 - 30 * i);
    }
    stage->injectTouch(1, rt::TouchPhase::Up, x, y0 - 120);
    runtime.advance(20);
    // Without remaining speed the next touch would be an ordinary tap and the test would prove
    // nothing, so it stops here in that case.
    ASSERT_NE(dialog->scrollController()->speed().y, 0);
    // A finger's tap lasts a few frames.
    auto now = target->huifu_btn->getBounds(stage.get());
    stage->injectTouch(1, rt::TouchPhase::Down, now.x + now.width / 2, now.y + now.height / 2);
    runtime.advance(50);
    stage->injectTouch(1, rt::TouchPhase::Up, now.x + now.width / 2, now.y + now.height / 2);
    runtime.advance(100);
    // The touch was used up by stopping the glide: the target is still 1 and no prompt stands in
    // the box, although the finger was on the reply button.
    EXPECT_EQ(dialog->scrollController()->speed().y, 0);
    EXPECT_EQ(dialog->huifuTarget, 1);
    EXPECT_FALSE(dialog->prompting());
}

// ---- the emoji panel and closing -----------------------------------------------------------------

class PinglunDialogPanelTest : public PinglunDialogTest {
protected:
    // Emoji ids start at 1 and the pictures at index 0, so id 12 is picture 11. The panel must
    // have been opened before, since the position comes from its picture.
    void tapEmoji(int id) {
        auto p = dialog->emojiDialog()->pictures()[std::size_t(id - 1)];
        auto at = p->localToGlobal(rt::Point(48, 48));
        tap(at.x, at.y);
    }
};

TEST_F(PinglunDialogPanelTest, EmojiCommentsAndRepliesReloadAndAnnounce) {
    open();
    idle();
    submitAnswer(R"({"ok":1,"message":"评论成功"})");
    tapMiddle(dialog->emojiBtn);
    auto panel = dialog->emojiDialog();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->visible());
    EXPECT_EQ(panel->x(), 496);
    EXPECT_EQ(panel->y(), 1143);
    tapEmoji(12);
    idle();
    ASSERT_TRUE(pumpUntil([&] { return dialog->entries().size() == 3u; }));
    auto sent = acts("comment_submit");
    ASSERT_EQ(sent.size(), 1u);
    // An emoji comment is type 2 and carries emoji_id, where a text comment is type 1 with
    // content.
    EXPECT_EQ(sent[0].formValue("type"), "2");
    EXPECT_EQ(sent[0].formValue("emoji_id"), "12");
    EXPECT_FALSE(has(sent[0], "replyId"));
    EXPECT_EQ(acts("comment_get").size(), 2u);
    EXPECT_EQ(changed, std::vector<rt::Value>{rt::Value(kDrawing)});

    // Choosing a reply hides the panel; opened again it answers that comment.
    tapMiddle(dialog->emojiBtn);
    ASSERT_TRUE(panel->visible());
    tapMiddle(entry("阿木")->huifu_btn);
    EXPECT_FALSE(panel->visible());
    tapMiddle(dialog->emojiBtn);
    // The panel has its own copy of the target and the comment id. Opening it again must bring
    // over the dialog's 2 and 345, or the emoji would go out as a plain comment.
    EXPECT_EQ(panel->huifuTarget, 2);
    EXPECT_EQ(panel->currReplayID, 345);
    tapEmoji(3);
    idle();
    // Waiting for the third comment_get as well as for an idle loader covers the gap between the
    // end of the submit and the start of the reload.
    ASSERT_TRUE(pumpUntil([&] { return acts("comment_get").size() == 3u && !Tavrin_Load::I().isLoading(); }));
    EXPECT_EQ(acts("comment_submit").back().formValue("replyId"), "345");
    // An accepted emoji reply resets the target in both places; if either kept 2, a later send
    // could still answer 345.
    EXPECT_EQ(dialog->huifuTarget, 1);
    EXPECT_EQ(panel->huifuTarget, 1);
    EXPECT_EQ(changed.size(), 2u);

    // Refused: the panel's toast, no reload.
    submitAnswer(R"({"ok":0,"message":"服务器繁忙，请稍后再试"})");
    tapMiddle(dialog->emojiBtn);
    tapEmoji(4);
    idle();
    // The condition is never true, so this runs for its full limit and gives an unwanted reload
    // time to show up before the counts are checked.
    pumpUntil([] { return false; }, 100);
    EXPECT_EQ(toasts().back(), "服务器繁忙，请稍后再试");
    EXPECT_EQ(acts("comment_get").size(), 3u);
    EXPECT_EQ(changed.size(), 2u);
}

TEST_F(PinglunDialogPanelTest, AnEmojiSendMendsWhatItCutShort) {
    // The list's load: the spinner stops and the list comes after the refused send.
    list(comments(3), 400);
    submitAnswer(R"({"ok":0,"message":"失败"})");
    open();
    tapMiddle(dialog->emojiBtn);
    tapEmoji(5);
    // Nothing is pumped between the tap and this check, so the spinner must stop as part of the
    // tap.
    EXPECT_FALSE(spinning());
    list(comments(3));
    ASSERT_TRUE(pumpUntil([&] { return dialog->entries().size() == 3u; }));
    EXPECT_FALSE(spinning());

    // A text send under way: its text comes back, the target unchanged.
    submitAnswer(R"({"ok":1,"message":"x"})", 400);
    tapMiddle(entry("阿木")->huifu_btn);
    type("谢谢");
    tapMiddle(dialog->sendBtn);
    // The box has to be empty here, so that the text found after the emoji tap can only have been
    // put back by the interruption.
    ASSERT_EQ(dialog->text->text(), "");
    tapMiddle(dialog->emojiBtn);
    tapEmoji(6);
    EXPECT_EQ(dialog->text->text(), "谢谢");
    EXPECT_EQ(boxColour(), PinglunDialog::TEXT_COLOR);
    EXPECT_EQ(dialog->huifuTarget, 2);
}

TEST_F(PinglunDialogPanelTest, ClosingByButtonOrCoverLeavesNothingRunning) {
    server.on("/head/slow.png", Answer{.body = commenttest::png(120, 120, 0xFF00FF00), .contentType = "image/png",
                                       .delayMs = 400});
    const std::string slowList = [&] {
        std::string body = comments(3);
        std::string from = head(), to = head("slow");
        // Each pass replaces one avatar address. The loop ends only because `to` does not contain
        // `from`; otherwise it would find its own replacement again.
        for (std::size_t at; (at = body.find(from)) != std::string::npos;) body.replace(at, from.size(), to);
        return body;
    }();
    // Both ways of closing must clean up alike, each during the list load and again during the
    // avatar loads.
    for (const char* way : {"button", "cover"}) {
        SCOPED_TRACE(way);
        auto closeIt = [&] {
            if (std::string(way) == "button")
                tapMiddle(dialog->closeBtn);
            else
                tap(100, 100);
        };
        // While the list loads, with the panel made.
        list(comments(3), 300);
        open();
        tapMiddle(dialog->emojiBtn);
        auto panel = dialog->emojiDialog();
        // The panel and the controller are held here so that they can still be examined once the
        // dialog has let go of them.
        auto controller = dialog->scrollController();
        closeIt();
        EXPECT_TRUE(dialog->closed());
        EXPECT_FALSE(dialog->isOpen());
        EXPECT_FALSE(spinning());
        EXPECT_FALSE(Tavrin_Load::I().isLoading());
        EXPECT_FALSE(panel->gridLayer());
        EXPECT_FALSE(panel->isOpen());
        EXPECT_FALSE(controller->attached());
        // Waiting 500 outlasts the list's delay of 300, so a late answer would have had time to
        // fill the closed dialog.
        pumpUntil([] { return false; }, 500);
        EXPECT_TRUE(dialog->entries().empty());

        // Loaded, with the avatars still coming.
        list(slowList);
        open();
        idle();
        // This is a copy of the list, which keeps the three entries alive after closing empties
        // the dialog's own.
        auto entries = dialog->entries();
        ASSERT_EQ(entries.size(), 3u);
        // The avatars are delayed by 400 and must still be on their way, or closing would have
        // nothing to cancel.
        ASSERT_TRUE(entries[0]->avatar().loading());
        closeIt();
        EXPECT_TRUE(dialog->entries().empty());
        for (auto& e : entries) {
            EXPECT_FALSE(e->parentPtr());
            EXPECT_FALSE(e->avatar().loading());
            EXPECT_TRUE(e->comment().isUndefined());
            EXPECT_FALSE(e->hasEventListener(rt::Event::REMOVED_FROM_STAGE));
        }
        // Again longer than the delay: a picture arriving late would have added a second child to
        // the head.
        pumpUntil([] { return false; }, 600);
        for (auto& e : entries) EXPECT_EQ(e->head->numChildren(), 1);
    }
}

} // namespace
