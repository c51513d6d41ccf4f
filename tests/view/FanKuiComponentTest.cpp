// The feedback page: the form and its hint, the submission with its reward, the two lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "display/FocusEvent.h"
#include "engine/media/SoundPlayer.h"
#include "jorvTools/TzGuard.h"
#include "media/Sound.h"
#include "media/SoundBackend.h"
#include "support/ModuleFixture.h"
#include "time/Clock.h"
#include "view/fankui/FanKuiComponent.h"

namespace {

using view::fankui::FanKuiComponent;
using vindrel::test::Answer;
using vindrel::test::jsonAnswer;

// The tests play a user and a server around one feedback page. Reading the lists and sending a
// question go to the same address and differ by the act parameter, which queries() and submits()
// use to tell them apart. open() waits until the first lists have settled, then ask() focuses,
// types and taps, and the tests look at the fields, the lists, the reward clip and the recorded
// sounds. Waiting for an answer and moving the virtual clock are separate steps, so the time-out
// can be reached while an answer is still held back.
constexpr const char* EMPTY_LISTS = R"({"ok":1,"questions":[],"faqs":[]})";

struct FanKuiComponentTest : vindrel::test::ModuleViewFixture {
    void SetUp() override {
        ModuleViewFixture::SetUp();
        // The recorder takes the place of real output and is kept so that the tests can read the
        // names played.
        sound = rt::SoundMixer::record();
        engine::media::SoundPlayer::resetForTests();
    }
    void TearDown() override {
        // The player is reset before the fixture goes down, the reverse of the order in SetUp.
        engine::media::SoundPlayer::resetForTests();
        ModuleViewFixture::TearDown();
    }
    std::shared_ptr<FanKuiComponent> open(const std::string& lists = EMPTY_LISTS) {
        // The answer is registered before the page exists, so the query made on opening finds it.
        server.onAct(FEEDBACK, "query", jsonAnswer(lists));
        auto page = std::make_shared<FanKuiComponent>();
        stage->addChild(page);
        const std::size_t before = queries();
        // Both halves are needed: loading is false before a query starts as well, and a query that
        // has reached the server may still be waiting for its answer.
        EXPECT_TRUE(pumpUntil([&] { return queries() > before && !all()->famkuiDataMgr->ql.currentLoading(); }));
        return page;
    }
    std::size_t queries() const {
        std::size_t n = 0;
        // The comparison adds 1 for a query and 0 for a submission.
        for (const auto& r : requestsTo(FEEDBACK)) n += r.queryValue("act") == "query";
        return n;
    }
    std::vector<vindrel::test::RecordedRequest> submits() const {
        std::vector<vindrel::test::RecordedRequest> out;
        for (const auto& r : requestsTo(FEEDBACK))
            if (r.queryValue("act") == "submit") out.push_back(r);
        return out;
    }
    // Types a question the way a user does: focus on the input, the text, then the button.
    void ask(const std::shared_ptr<FanKuiComponent>& page, const std::string& text) {
        stage->setFocus(page->txt_Tijiao);
        page->txt_Tijiao->setText(text);
        tapOn(page->btn_Tijiao);
    }
    static std::vector<std::string> texts(const std::vector<std::shared_ptr<rt::TextField>>& lines) {
        std::vector<std::string> out;
        for (auto& l : lines) out.push_back(l->text());
        return out;
    }
    std::shared_ptr<rt::RecordingSoundBackend> sound;
};

TEST_F(FanKuiComponentTest, AQuestionReachesTheServiceAsTypedWithTheKeysInOrder) {
    auto page = open();
    EXPECT_EQ(page->txt_Tijiao->text(), FanKuiComponent::HINT_CN);
    // These characters have a meaning inside an address: unescaped, & would end the value, # would
    // cut off the rest, and + could be read back as a space.
    const std::string typed = "a&b=c#d+e%\n中";
    // The answer is held back by 200 so that the page is still sending when the second tap comes.
    server.onAct(FEEDBACK, "submit", jsonAnswer(R"({"ok":1,"message":"提交成功","gold_reward":0})", 200));
    ask(page, typed);
    EXPECT_TRUE(page->sending());
    tapOn(page->btn_Tijiao);
    ASSERT_TRUE(pumpUntil([&] { return !page->sending(); }));
    auto sent = submits();
    ASSERT_EQ(sent.size(), 1u) << "a second tap while sending sends nothing";
    EXPECT_EQ(sent[0].queryValue("question"), typed);
    std::vector<std::string> keys;
    for (auto& [k, v] : sent[0].query) keys.push_back(k);
    // Comparing whole vectors checks the order of the keys as well as their presence.
    EXPECT_EQ(keys, (std::vector<std::string>{"act", "app_id", "app_lang", "sys_ver", "device_info", "app_ver", "question"}));
    EXPECT_EQ(sent[0].queryValue("app_id"), "210");
    EXPECT_EQ(sent[0].queryValue("sys_ver"), "Linux 6.1");
    EXPECT_EQ(sent[0].queryValue("device_info"), "LNX 50,0,0,0");
    EXPECT_EQ(sent[0].queryValue("app_ver"), "1");
    EXPECT_EQ(page->txt_Tijiao->text(), "");
    EXPECT_FALSE(page->jinbiStart) << "no reward, no clip";
}

TEST_F(FanKuiComponentTest, AnAnswerThatNeverComesFreesTheButtonAfterTenSeconds) {
    auto page = open();
    // Held back far longer than the test runs, so even a stalled machine never sees it.
    server.onAct(FEEDBACK, "submit", jsonAnswer(R"({"ok":1,"gold_reward":0})", 60000));
    ask(page, "有人吗");
    // Straight to the time-out, in one frame: the answer is still on its way in real time.
    auto& clock = dynamic_cast<rt::VirtualClock&>(runtime.clock());
    // 9900 stays just short of the ten seconds; the 200 added below makes 10100, just past them.
    // One frame after each step lets the page notice the time.
    clock.advance(9900);
    runtime.runFrame();
    EXPECT_TRUE(page->sending());
    clock.advance(200);
    runtime.runFrame();
    EXPECT_FALSE(page->sending());
    EXPECT_EQ(page->txt_Tijiao->text(), "有人吗") << "kept, as after a failure";
    tapOn(page->btn_Tijiao);
    EXPECT_TRUE(page->sending()) << "the button works again";
    page->release();
}

TEST_F(FanKuiComponentTest, ABlankInputOrTheHintSendsNothingAndTheHintComesBack) {
    auto page = open();
    for (const std::string& text : {std::string(" \n  "), std::string(FanKuiComponent::HINT_CN)}) {
        ask(page, text);
        // Neither whitespace nor the hint's own wording counts as a question, and in both cases
        // the field ends up showing the hint.
        EXPECT_EQ(page->txt_Tijiao->text(), FanKuiComponent::HINT_CN);
        EXPECT_FALSE(page->sending());
    }
    runtime.advance(100);
    EXPECT_TRUE(submits().empty());
    // Gaining the focus empties the hint.
    stage->setFocus(page->txt_Tijiao);
    EXPECT_EQ(page->txt_Tijiao->text(), "");
}

TEST_F(FanKuiComponentTest, AnAcceptedQuestionWithGoldEmptiesReloadsAndPlaysTheReward) {
    const std::string one = R"({"Question":"q","QuestionTime":0,"Reply":"r","ReplyTime":0,"Replier":""})";
    auto page = open(R"({"ok":1,"questions":[)" + one + R"(],"faqs":[)" + one + "]}");
    // One record makes two lines, the question and its reply.
    ASSERT_EQ(page->qaaContentA.size(), 2u);
    server.onAct(FEEDBACK, "submit", jsonAnswer(R"({"ok":1,"message":"提交成功","gold_reward":5})"));
    // Taken before the question is sent, so that the reload after the reward shows as a higher
    // count.
    const std::size_t before = queries();
    ask(page, "怎么保存？");
    ASSERT_TRUE(pumpUntil([&] { return page->jinbiStart != nullptr; }));
    EXPECT_EQ(page->txt_Tijiao->text(), "") << "no hint until the input loses the focus";
    EXPECT_TRUE(page->qaaContentA.empty());
    EXPECT_TRUE(page->fqaContentA.empty());
    auto clip = page->jinbiStart;
    EXPECT_EQ(clip->parent(), page);
    // The last child is drawn over its siblings, so this index puts the clip above the form.
    EXPECT_EQ(page->getChildIndex(clip), page->numChildren() - 1) << "on top";
    EXPECT_EQ(clip->totalFrames(), 12);
    // Placed by its size when it starts, on its first frame.
    auto fresh = rt::ui::Skins::create("gold_mc");
    // Centred across the 2048 wide stage, and 100 above the centre of its height of 1536.
    EXPECT_DOUBLE_EQ(clip->x(), (2048 - fresh->width()) / 2);
    EXPECT_DOUBLE_EQ(clip->y(), (1536 - fresh->height()) / 2 - 100);
    EXPECT_EQ(sound->playedNames(), std::vector<std::string>{"sdJinbi"});
    ASSERT_TRUE(pumpUntil([&] { return queries() > before; }));

    // The label does not exist until the clip has played through, which is why the clip is then
    // found stopped on its last frame, 12.
    ASSERT_TRUE(runUntil([&] { return page->rewardLabel() != nullptr; }, 2000));
    auto label = page->rewardLabel();
    EXPECT_EQ(clip->currentFrame(), 12);
    EXPECT_FALSE(clip->isPlaying());
    auto amount = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(label)->getChildByName("txt_jinbinum");
    EXPECT_EQ(std::dynamic_pointer_cast<rt::TextField>(amount)->text(), "+5");
    EXPECT_DOUBLE_EQ(label->x(), 1024);
    EXPECT_DOUBLE_EQ(label->y(), 562);
    EXPECT_DOUBLE_EQ(label->alpha(), 0);
    // The label climbs 50 in each half: from 562 to 512 while it fades in, then on to 462. The
    // tolerances allow for the frame on which a step lands.
    runtime.advance(1200);
    EXPECT_NEAR(label->y(), 512, 1);
    EXPECT_NEAR(label->alpha(), 1, 0.02);
    runtime.advance(1200);
    EXPECT_NEAR(label->y(), 462, 1);
    // A little time past the second half, after which both the label and the clip have left the
    // stage.
    runtime.advance(100);
    EXPECT_EQ(label->parent(), nullptr);
    EXPECT_EQ(clip->parent(), nullptr);
    EXPECT_EQ(sound->playedNames().size(), 1u) << "played once";
}

TEST_F(FanKuiComponentTest, ARefusedOrFailedSubmissionChangesNothing) {
    const std::string one = R"({"Question":"q","QuestionTime":0,"Reply":"","ReplyTime":0,"Replier":""})";
    auto page = open(R"({"ok":1,"questions":[)" + one + R"(],"faqs":[]})");
    // Kept from before the first attempt, so every failure in the loop is compared with the
    // untouched list.
    const auto lines = texts(page->qaaContentA);
    // Three ways to fail: a proper answer that refuses, a body that is not JSON, and an HTTP
    // error.
    for (const Answer& answer : {jsonAnswer(R"({"ok":0,"message":"请输入问题"})"), jsonAnswer("not json"),
                                 Answer{.status = 500, .body = "x"}}) {
        server.onAct(FEEDBACK, "submit", answer);
        ask(page, "还在吗");
        ASSERT_TRUE(pumpUntil([&] { return !page->sending(); }));
        EXPECT_EQ(page->txt_Tijiao->text(), "还在吗");
        EXPECT_EQ(texts(page->qaaContentA), lines);
        EXPECT_FALSE(page->jinbiStart);
    }
}

TEST_F(FanKuiComponentTest, EntryLinesNumberDateAndColourTheRecords) {
    // The dates are written in local time. 1425686400 is midnight UTC on 7 March 2015, so a zone
    // west of Greenwich would show the 6th.
    jorvtest::TzGuard tz("UTC");
    auto page = open(R"({"ok":1,"questions":[
        {"Question":"How do I save?","QuestionTime":1425686400,"Reply":"Tap save","ReplyTime":1425772800,"Replier":"Support"},
        {"Question":"Undated","QuestionTime":0,"Reply":"Yes","ReplyTime":0,"Replier":""}],"faqs":[]})");
    // A time of 0 leaves out the date in brackets, and an empty Replier leaves out the name and
    // colon but keeps the space before the reply.
    EXPECT_EQ(texts(page->qaaContentA),
              (std::vector<std::string>{"1,How do I save? [2015-3-7]", "Support:Tap save [2015-3-8]", "2,Undated", " Yes"}));
    EXPECT_EQ(texts(page->fqaContentA), std::vector<std::string>{" "}) << "an empty list shows one blank line";
    auto q = page->qaaContentA[0], a = page->qaaContentA[1];
    // Each fallback differs from the colour expected, so a format without a colour fails instead
    // of passing by chance.
    EXPECT_EQ(q->defaultTextFormat().color.value_or(1), 0x000000u);
    EXPECT_EQ(a->defaultTextFormat().color.value_or(0), 0xEA6200u);
    EXPECT_DOUBLE_EQ(q->width(), 1380);
    EXPECT_GE(a->y(), q->y() + q->height() - 0.5) << "below everything in the panel";
    EXPECT_GT(page->faq->y(), page->qaa->y() + page->qaa->height()) << "the panels stack";
}

TEST_F(FanKuiComponentTest, AReleasedPageIgnoresAnAnswerStillOnItsWay) {
    auto page = open();
    server.onAct(FEEDBACK, "submit", jsonAnswer(R"({"ok":1,"gold_reward":5})", 300));
    ask(page, "问题");
    // Released while the answer, delayed by 300, is still outstanding.
    page->release();
    stage->removeChild(page);
    runtime.advance(600);
    // The predicate is never true, so this pumps for the whole time and gives the late answer its
    // chance to arrive. The result does not matter.
    pumpUntil([] { return false; }, 500);
    EXPECT_EQ(page->numChildren(), 0);
    EXPECT_FALSE(page->jinbiStart);
    EXPECT_TRUE(sound->playedNames().empty());
}

} // namespace
