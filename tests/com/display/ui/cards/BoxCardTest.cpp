// The big card on the shipped skin against the scripted server and a scripted engine: filling,
// the like button, the comment counter, the replay in place, the avatar and the author's page.
#include <gtest/gtest.h>

#include "../ViewerFixture.h"
#include "com/display/ui/cards/BoxCard.h"
#include "com/display/ui/dialog/PinglunDialog.h"
#include "com/display/ui/pcenter/OtherPersonalCenter.h"
#include "com/display/ui/pcenter/VisitedUserRecord.h"
#include "jorvTools/debug/DebugText.h"

using com::display::ui::cards::BoxCard;
using com::manager::DrawManager_w;
using com::vo::GameVO;
using com::vo::UserVO;

namespace browsingtest {
namespace {

// Each test plays the viewer's side of the replay handshake. The fixture records what the card
// asks for and, unless told to hold back, replies with placeAt. Cards are added to a strip under
// root, so switching off root's mouse children cuts them off from taps as well.
struct BoxCardTest : ViewerFixture {
    std::shared_ptr<rt::Sprite> strip = std::make_shared<rt::Sprite>();
    rt::Value placeAt = rt::Record{{"x", 301}, {"y", 200}, {"w", 1460}};
    // Set to false when a test must look at the state between the request and the reply; the test
    // then sends BIG_CARD_BOFANG itself, or lets the wait run out.
    bool answerPlace = true;
    std::vector<rt::Value> asked;

    BoxCardTest() {
        root->addChild(strip);
        // Stands in for the viewer: answers a replay request at once.
        MyEventDispatcher::I()->addEventListener(BoxCard::BOFANG_GUNDONG, rt::Listener(this, [this](rt::Event& e) {
            // The reply is sent from inside the request's own listener, so the card can be
            // answered before its tap handler has returned. The request is recorded first so that
            // asked is complete either way.
            asked.push_back(dynamic_cast<MyEvent&>(e).data);
            if (answerPlace) send(BoxCard::BIG_CARD_BOFANG, placeAt);
        }, 33));
    }
    // The listener captures this, so it must go before the fixture does. The removal passes an
    // empty callback, which means the match rests on the owner and the number 33; both must stay
    // the same as in the constructor.
    ~BoxCardTest() override {
        MyEventDispatcher::I()->removeEventListener(BoxCard::BOFANG_GUNDONG, rt::Listener(this, {}, 33));
        // The debug text is a singleton that several tests create, so it is destroyed here to keep
        // one test's log out of the next.
        jorvTools::debug::DebugText::I().destroy();
    }

    // The key, index and host are in place before initData, which fills the card from them. The
    // strip holds a reference too, so a card stays on it after the returned pointer goes, until it
    // is taken off.
    std::shared_ptr<BoxCard> card(const rt::Value& key, int index = 0) {
        auto c = rt::ui::build<BoxCard>();
        c->key = key;
        c->currCardIndex = index;
        c->playHost = strip;
        strip->addChild(c);
        c->initData();
        return c;
    }
    // Waits for settled(), then pumps for another 20 so that handlers of the last answer can run.
    // The comma expression makes the second half true, so the result is false only when the first
    // wait fails.
    bool countsSettled() { return pump([&] { return settled(); }) && (pumpFor(20), true); }
    bool liked(const BoxCard& c) const { return c.zan->selected(); }
    bool touchable(const BoxCard& c) const { return c.zan->mouseEnabled(); }
};

TEST_F(BoxCardTest, FillsTheCardAndCountsItsComments) {
    // The answer is held back by 100, which leaves time to read the starting "0" before the real
    // total of 12 arrives.
    server.onAct(kComment, "comment_get", json(R"({"ok":1,"total_num":12})", 100));
    auto c = card(bigRecord(1254));
    EXPECT_EQ(c->playNum->text(), "回放");
    EXPECT_EQ(c->xiaoxiNum->text(), "0");
    EXPECT_EQ(c->nickname->text(), "作者1254");
    EXPECT_EQ(c->taoxinNum->text(), "4");
    ASSERT_TRUE(countsSettled());
    EXPECT_EQ(c->xiaoxiNum->text(), "12");
    const auto sent = requestsTo(kComment);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].queryValue("drawingId"), "1254");
    // The drawing's id travels in the query and the form stays empty, unlike the author request,
    // which posts its id.
    EXPECT_TRUE(sent[0].form.empty());
    EXPECT_EQ(c->touxiang->mask(), c->zhezhao);

    // Only this drawing's comments count.
    send(com::display::ui::dialog::PinglunDialog::CHANGE_MESSAGE_N, 1254);
    // The id is accepted as a number and as text, so the first two messages add one each and the
    // one for 1201 adds none: 12 + 1 + 1 = 14.
    send(com::display::ui::dialog::PinglunDialog::CHANGE_MESSAGE_N, "1254");
    send(com::display::ui::dialog::PinglunDialog::CHANGE_MESSAGE_N, 1201);
    EXPECT_EQ(c->xiaoxiNum->text(), "14");

    // An answer that is not JSON and a plain refusal both leave the counter at "0", and neither is
    // reported to the user.
    for (const char* answer : {"<html>busy</html>", R"({"ok":0,"message":"无"})"}) {
        server.onAct(kComment, "comment_get", json(answer));
        auto d = card(bigRecord(1201));
        ASSERT_TRUE(countsSettled());
        EXPECT_EQ(d->xiaoxiNum->text(), "0") << answer;
    }
    EXPECT_TRUE(alerts.shown().empty());
}

TEST_F(BoxCardTest, PraiseStateSetsTheLikeButton) {
    // Just the state 0 leaves the button open to a tap. A null must behave like 1, lit and locked,
    // so turning it into the number 0 before the check would break the last case.
    struct Case {
        const char* state;
        bool touchable, liked;
    } cases[] = {{R"(,"Praise_state":-1)", false, false},
                 {R"(,"Praise_state":0)", true, false},
                 {R"(,"Praise_state":1)", false, true},
                 {R"(,"Praise_state":null)", false, true}};
    for (const auto& k : cases) {
        auto c = card(bigRecord(1254, k.state));
        EXPECT_EQ(touchable(*c), k.touchable) << k.state;
        EXPECT_EQ(liked(*c), k.liked) << k.state;
        // The cards are built at the same place on the strip, so each is destroyed before the next
        // one is made.
        c->destroy();
    }
}

TEST_F(BoxCardTest, ALikeCountsOnlyWhenTheServerDoes) {
    struct Case {
        const char* name;
        Answer answer;
        bool counted;
        // The gold expected in the user's total after the case. The ok field decides whether the
        // like counts: the first answer carries praise_state 0 and is still counted. The last
        // answer is cut off after 10 of its 4000 bytes.
        double gold;
    } cases[] = {
        {"counted", json(R"({"ok":1,"praise_state":0})"), true, 0},
        {"gold", json(R"({"ok":1,"gold_reward":3})"), true, 3},
        {"refused", json(R"({"ok":0,"message":"已赞"})"), false, 0},
        {"not json", json("<html>"), false, 0},
        {"dropped", Answer{.body = std::string(4000, 'x'), .dropAfter = 10}, false, 0},
    };
    for (const auto& k : cases) {
        server.onAct(kHandscroll, "praise", k.answer);
        // The gold total and the sound log outlive a card, so both are reset here; otherwise the
        // gold case would leak its 3 into the cases after it.
        UserVO::I()->gold_reward = 0;
        sounds->clear();
        auto c = card(bigRecord(1254));
        // The card's opening requests are finished before the tap, so the later wait covers the
        // like alone.
        ASSERT_TRUE(countsSettled());
        tapOn(c->zan, 50, 50);
        // These two checks run before anything is pumped: the button lights and locks on the tap
        // itself, ahead of the answer. A failed answer then has to undo both.
        EXPECT_TRUE(liked(*c)) << k.name;
        EXPECT_FALSE(touchable(*c)) << k.name;
        ASSERT_TRUE(countsSettled()) << k.name;
        // Requests pile up over the loop, so the newest one belongs to this case.
        const auto sent = requestsTo(kHandscroll).back();
        EXPECT_EQ(sent.queryValue("act"), "praise");
        EXPECT_EQ(sent.queryValue("id"), "1254");
        EXPECT_TRUE(sent.form.empty()) << k.name;
        EXPECT_EQ(c->taoxinNum->text(), k.counted ? "5" : "4") << k.name;
        // A like the server did not take can be given again.
        EXPECT_EQ(liked(*c), k.counted) << k.name;
        EXPECT_EQ(touchable(*c), !k.counted) << k.name;
        EXPECT_EQ(UserVO::I()->gold_reward, k.gold) << k.name;
        const auto p = played();
        // The "good" sound comes first even when the like is later refused, because it belongs to
        // the tap. The "money" sound depends on the answer and plays once if gold was paid.
        EXPECT_EQ(p.front(), "good") << k.name;
        EXPECT_EQ(std::count(p.begin(), p.end(), "money"), k.gold ? 1 : 0) << k.name;
        c->destroy();
    }
}

TEST_F(BoxCardTest, ReplayRunsInPlaceAndPausesOnTheCatcher) {
    // The card's log line with the record's address is checked further down, and it needs a text
    // box to land in.
    jorvTools::debug::DebugText::I().create(std::make_shared<rt::Sprite>());
    auto c = card(bigRecord(1254), 3);
    // While the strip moves nothing starts.
    GameVO::I()->isTweening = true;
    tapOn(c->bofang, 50, 50);
    EXPECT_TRUE(asked.empty());
    GameVO::I()->isTweening = false;

    bool rootOffWhenAsked = false;
    answerPlace = false;
    tapOn(c->bofang, 50, 50);
    // Input is off from the request until the reply, so a second tap cannot start another replay
    // in between.
    rootOffWhenAsked = !root->mouseChildren();
    ASSERT_EQ(asked.size(), 1u);
    // The request carries the card's index in the strip, 3, and not the drawing's id 1254.
    EXPECT_EQ(asked[0].toNumber(), 3);
    EXPECT_TRUE(rootOffWhenAsked);
    send(BoxCard::BIG_CARD_BOFANG, placeAt);
    EXPECT_TRUE(root->mouseChildren());
    EXPECT_FALSE(c->_sub->visible());
    // The engine is given x and y as the reply sent them, but a board of 1440 by 1080 for the
    // replied width of 1460.
    EXPECT_EQ(engineCalls("startPlayBoard"),
              (std::vector<std::string>{"startPlayBoard(301,200,1440,1080," + server.url("/r/1254.rec") + ",host)"}));
    EXPECT_EQ(engine->playHost, strip);
    EXPECT_NE(jorvTools::debug::DebugText::I().textBox()->text().find("Record::" + server.url("/r/1254.rec")), std::string::npos);

    auto catcher = GameVO::I()->getwhilee();
    ASSERT_EQ(catcher->parent(), root);
    EXPECT_EQ(catcher->y(), 100);
    // The taps alternate pause, resume, pause, which gives two pauses and one resume. The counts
    // by first letter add up to the same 3, so no other call starting with p or r came between.
    for (int i = 0; i < 3; ++i) tapOn(catcher, 500, 500);
    EXPECT_EQ(engineCalls("p").size() + engineCalls("r").size(), 3u);
    EXPECT_EQ(engineCalls("pausePlayBoard").size(), 2u);
    EXPECT_EQ(engineCalls("resumPlayBoard").size(), 1u);

    // The third tap left the replay paused, so the engine's completion arrives in that state and
    // must still take the catcher away and bring the card's controls back.
    send(DrawManager_w::DAWR_PLAYCOMPLETE);
    EXPECT_TRUE(c->_sub->visible());
    EXPECT_FALSE(catcher->parent());
    EXPECT_TRUE(c->isPause);
    // The log is emptied so that the stop counted below can only come from the second replay.
    engine->calls.clear();
    tapOn(c->bofang, 50, 50);
    send(BoxCard::BIG_CARD_BOFANG, placeAt);
    ASSERT_TRUE(catcher->parent());
    // Closing mid-replay ends it without the engine's report.
    c->destroy();
    EXPECT_EQ(engineCalls("stop").size(), 1u);
    EXPECT_FALSE(catcher->parent());
    EXPECT_TRUE(c->_sub->visible());
}

TEST_F(BoxCardTest, WithoutARecordOrAnAnswerTheReplayLeavesInputOn) {
    // An empty record address greys the replay button with a filter and takes it out of mouse
    // input. The pointer is kept past destroy to see that the filter is removed again.
    auto none = card(bigRecord(1201, R"(,"Record":"")"));
    EXPECT_FALSE(none->bofang->filters().empty());
    EXPECT_FALSE(none->bofang->mouseEnabled());
    none->destroy();
    EXPECT_TRUE(none->bofang->filters().empty());

    answerPlace = false;
    auto c = card(bigRecord(1254));
    tapOn(c->bofang, 50, 50);
    EXPECT_FALSE(root->mouseChildren());
    // The wait for an answer ends between 900 and 1100: input is still off after the first step
    // and back on after the second. Without this limit, a viewer that never replied would leave
    // the screen dead.
    host.advance(900);
    EXPECT_FALSE(root->mouseChildren());
    host.advance(200);
    EXPECT_TRUE(root->mouseChildren());
    // A late answer starts nothing.
    send(BoxCard::BIG_CARD_BOFANG, placeAt);
    // When the wait runs out the card has to stop expecting the reply; otherwise a late one would
    // start a replay after the user has regained control.
    EXPECT_TRUE(engineCalls("startPlayBoard").empty());
}

TEST_F(BoxCardTest, AvatarsComeFromTheCacheOrTheNetwork) {
    const std::string url = server.url("/h/7.png");
    server.on("/h/7.png", picture(90, 90, 0xFFCC3333));
    auto a = card(bigRecord(1, R"(,"Avatar":")" + url + "\""));
    ASSERT_TRUE(pump([&] { return a->avatarLayer() && a->avatarLayer()->numChildren() == 1; }));
    // The cache key is the full address, so the three cards share one picture although their ids
    // differ.
    EXPECT_TRUE(GameVO::I()->imageDictionary().count(url));
    EXPECT_NEAR(a->avatarLayer()->width(), a->touxiang->width(), 1);
    auto b = card(bigRecord(2, R"(,"Avatar":")" + url + "\""));
    auto d = card(bigRecord(3, R"(,"Avatar":")" + url + "\""));
    // Nothing is pumped after these two cards are built, so their avatars must come from the cache
    // within initData itself.
    EXPECT_EQ(b->avatarLayer()->numChildren(), 1);
    EXPECT_EQ(d->avatarLayer()->numChildren(), 1);
    EXPECT_EQ(requestsTo("/h/7.png").size(), 1u);

    jorvTools::debug::DebugText::I().create(std::make_shared<rt::Sprite>());
    server.on("/h/8.png", Answer{.status = 404, .body = "no"});
    auto e = card(bigRecord(4, R"(,"Avatar":")" + server.url("/h/8.png") + "\""));
    // The tiping flag is the sign that the load has failed. The failure reaches the debug text,
    // while the user sees no alert.
    ASSERT_TRUE(pump([&] { return GameVO::I()->tiping; }));
    EXPECT_FALSE(e->avatarLayer());
    EXPECT_NE(jorvTools::debug::DebugText::I().textBox()->text().find("avatar failed"), std::string::npos);
    EXPECT_TRUE(alerts.shown().empty());
}

TEST_F(BoxCardTest, TheAvatarOpensTheAuthorsPage) {
    const std::string page =
        R"({"ok":1,"UseCustomSkin":1,"PageTitle":"我的画","CustomSkinImg":"s.png","user":{"Id":77,"Nickname":"阿花"},)"
        R"("followed":0,"follow":[],"fan":[],"praised_num":9,"drawing_num":3})";
    server.onAct(kProperty, "fan", json(page));
    auto c = card(bigRecord(1254));
    // The card's own comment request is done first, so the next wait covers the author request.
    ASSERT_TRUE(countsSettled());
    std::vector<std::string> order;
    MyEventDispatcher::I()->addEventListener(MyEvent::CLOSE_UI,
                                             rt::Listener(this, [&](rt::Event&) { order.push_back("close"); }, 34));
    tapOn(c->touxiang, 50, 50);
    ASSERT_TRUE(countsSettled());
    // The listener writes to a local vector by reference, so it is taken off as soon as the order
    // has been read. Its number, 34, keeps it apart from the fixture's 33.
    MyEventDispatcher::I()->removeEventListener(MyEvent::CLOSE_UI, rt::Listener(this, {}, 34));
    const auto sent = requestsTo(kProperty);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].queryValue("type"), "visit");
    ASSERT_EQ(sent[0].form.size(), 1u);
    EXPECT_EQ(sent[0].formValue("drawing_id"), "1254");
    EXPECT_EQ(order, (std::vector<std::string>{"close"}));
    const auto nexts = nextsTo(com::display::ui::pcenter::OtherPersonalCenter::staticClass());
    ASSERT_EQ(nexts.size(), 1u);
    // The answer must be turned into the typed record before it is sent on; a plain parsed object
    // would make this cast come back empty.
    auto visited = nexts[0].as<com::display::ui::pcenter::VisitedUserRecord>();
    ASSERT_TRUE(visited) << "the centre takes only a visited user's record";
    EXPECT_EQ(visited->idText(), "77");
    EXPECT_EQ(visited->UseCustomSkin.toNumber(), 1);
    EXPECT_EQ(visited->PageTitle.toString(), "我的画");
    EXPECT_EQ(visited->CustomSkinImg.toString(), "s.png");
    EXPECT_EQ(visited->userField("Nickname").toString(), "阿花");
    EXPECT_EQ(visited->followed.toNumber(), 0);
    EXPECT_TRUE(visited->follow.isArray());
    EXPECT_TRUE(visited->fan.isArray());
    EXPECT_EQ(visited->praised_num.toNumber(), 9);
    EXPECT_EQ(visited->drawing_num.toNumber(), 3);
    for (const auto& [type, data] : bus)
        if (type == MyEvent::NEXT_UI) {
            EXPECT_EQ(data.as<com::event::vo::ShowUIEventVO>()->showType, 2);
        }

    struct Case {
        const char* name;
        Answer answer;
        // A refusal and an ok without a user both show the server's own message, while a lost
        // connection shows a fixed text. In none of the three is the current page closed or a new
        // one opened.
        std::vector<std::string> toasts;
    } cases[] = {
        {"refused", json(R"({"ok":0,"message":"用户不存在"})"), {"用户不存在"}},
        {"no user", json(R"({"ok":1,"message":"没有用户"})"), {"没有用户"}},
        {"dropped", Answer{.body = std::string(4000, 'x'), .dropAfter = 10}, {"网络连接失败！确定."}},
    };
    for (const auto& k : cases) {
        alerts.clearHistory();
        bus.clear();
        // A raised flag holds back the tip of a lost connection, so it is lowered for each case.
        // After the last case it stays up, which is why the extra tap below leaves the count at
        // one toast.
        GameVO::I()->tiping = false;
        server.onAct(kProperty, "fan", k.answer);
        tapOn(c->touxiang, 50, 50);
        ASSERT_TRUE(countsSettled()) << k.name;
        EXPECT_EQ(toasts(), k.toasts) << k.name;
        EXPECT_TRUE(nextsTo(com::display::ui::pcenter::OtherPersonalCenter::staticClass()).empty()) << k.name;
        EXPECT_EQ(count(MyEvent::CLOSE_UI), 0u);
    }
    // The tip of a lost connection shows once.
    tapOn(c->touxiang, 50, 50);
    ASSERT_TRUE(countsSettled());
    EXPECT_EQ(toasts().size(), 1u);
}

TEST_F(BoxCardTest, TheCommentButtonOpensTheDialogOnTheBoxLayer) {
    auto c = card(bigRecord(1254));
    tapOn(c->xiaoxi, 50, 50);
    ASSERT_EQ(boxes->numChildren(), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<com::display::ui::dialog::PinglunDialog>(boxes->getChildAt(0)));
    // The dialog is placed on the layer directly, so the box manager has no current box and no
    // SHOW_BOX event goes out.
    EXPECT_FALSE(com::manager::BoxManager::I()->currentBox());
    EXPECT_EQ(count(MyEvent::SHOW_BOX), 0u);
    // Takes the dialog off the layer again, so it is not left there when the fixture is torn down.
    boxes->removeChildren();
}

} // namespace
} // namespace browsingtest
