// The handscroll screen's strip half on the shipped skin against the scripted server: the chain
// strip, the fly preview and its dimming, the viewer and board hand-overs, and the lifecycle.
#include <gtest/gtest.h>

#include "../BrowsingFixture.h"
#include "com/display/ui/pcenter/PersonalCenter.h"
#include "com/display/ui/theme/UICurrTheme.h"
#include "com/display/ui/theme/UIHandscrollView.h"
#include "com/manager/DrawManager_w.h"
#include "core/Json.h"
#include "display/Sprite.h"
#include "support/ScriptedQuilletView.h"

using com::display::ui::cards::UICard;
using com::display::ui::theme::UICurrTheme;
using com::display::ui::theme::UIHandscrollView;
using com::manager::DrawManager_w;
using com::vo::GameVO;

namespace browsingtest {
namespace {

const std::string kScript = "/app_Oskendar/handscroll.php";

// No candidate list is scripted in this fixture. Tests set curr_qishu by hand and dispatch fly
// payloads themselves, so the strip is exercised without any grid card.
struct UICurrThemeTest : BrowsingFixture {
    std::shared_ptr<rt::Sprite> root = std::make_shared<rt::Sprite>();
    std::shared_ptr<UICurrTheme> screen;
    std::shared_ptr<vindrel::test::ScriptedQuilletView> engine = std::make_shared<vindrel::test::ScriptedQuilletView>();

    UICurrThemeTest() {
        stage->addChild(root);
        // The lambda hands out the fixture's own engine, so a test can fire engine events and read
        // the recorded calls through the same object.
        DrawManager_w::setFacadeFactory([this] { return engine; });
        DrawManager_w::I()->init();
        screen = rt::ui::build<UICurrTheme>();
        root->addChild(screen);
    }
    // clean() comes first so that the screen drops its content while the manager is still there.
    // Resetting the factory afterwards removes the lambda that points at this fixture.
    ~UICurrThemeTest() override {
        screen->clean();
        DrawManager_w::destory();
        DrawManager_w::setFacadeFactory({});
    }

    // Ids run from 1201 and each record names the one before it as parent: i = 2 gives Id 1203
    // with ParentId 1202, and the first has parent 0. n = 0 yields a valid, empty chain.
    std::string chainJson(int n) {
        std::string out = R"({"ok":1,"data":[)";
        for (int i = 0; i < n; ++i) {
            const std::string id = std::to_string(1201 + i);
            // The std::string around the separator is needed, since two plain character literals
            // cannot be joined with +.
            out += std::string(i ? "," : "") + R"({"Id":)" + id + R"(,"ParentId":)" + (i ? std::to_string(1200 + i) : "0") +
                   R"(,"ThumbImage":")" + server.url("/t/" + id + ".png") + R"(","Image":")" + server.url("/i/" + id + ".jpg") +
                   R"(","BgColor":"#3a7bd5","Avatar":0,"PraiseTotal":3,"TagImage":""})";
        }
        return out + "]}";
    }
    // Only the thumbnails get a picture here; the Image addresses are merely compared as text in
    // the board calls.
    void serveChain(int n) {
        server.onAct(kScript, "handscroll", json(chainJson(n)));
        for (int i = 0; i < n; ++i) server.on("/t/" + std::to_string(1201 + i) + ".png", picture(300, 225, 0xFF336699));
    }
    // Each comparison adds 0 or 1. Tests use the total to tell whether a showing asked for the
    // chain again or kept what was built.
    std::size_t chainRequests() const {
        std::size_t k = 0;
        for (const auto& r : server.requests()) k += r.path == kScript && r.queryValue("act") == "handscroll";
        return k;
    }
    // The answers have to be in place before initFun(). An empty chain also gets a strip, so the
    // wait ends for n = 0 too, but it would not end for a failed answer.
    void open(int n, bool past = false, const std::string& title = "春天的故事") {
        serveChain(n);
        rt::Record theme{{"Id", 21}, {"Title", title}};
        if (past) theme.set("currUIID", 9);
        screen->setData(theme);
        screen->initFun();
        ASSERT_TRUE(pump([&] { return screen->strip() != nullptr; }));
    }
    // Parsed from JSON so that the key is a record like those of a loaded chain. The same value is
    // kept by the test and later recognised by identity in the viewer's array.
    rt::Value candidate(int id) {
        return rt::json::parse(R"({"Id":)" + std::to_string(id) + R"(,"ThumbImage":"k.png","Image":"k.jpg","BgColor":"#000000"})")
            .value;
    }
    // A candidate's fly payload: a 100 x 80 snapshot and its 60 x 40 thumbnail.
    rt::Record payload(const rt::Value& key, bool chosen, double x = 1000, double y = 1000) {
        // The two pictures differ in colour and size, so a pixel of the finished preview tells
        // which of them it came from. stageX and stageY are the point on the stage on which the
        // snapshot is centred.
        return rt::Record{{"image", std::make_shared<rt::BitmapData>(100, 80, true, 0xFF00FF00)},
                          {"oriImage", std::make_shared<rt::BitmapData>(60, 40, true, 0xFFFF0000)},
                          {"stageX", x},
                          {"stageY", y},
                          {"ruxuan", chosen},
                          {"key", key}};
    }
    void fly(const rt::Record& data) {
        MyEvent e(MyEvent::CARD_CLONE_EVENT, data);
        MyEventDispatcher::I()->dispatchEvent(e);
    }
    // Advances the host clock by at most 200 x 50, so a flight that never ends shows up in a later
    // check instead of as a hang.
    void land() {
        for (int i = 0; i < 200 && screen->flying(); ++i) host.advance(50);
    }
    // The click goes through the host at a stage position, so the card has to lie in view. The new
    // slot of a four-link chain does so only after the strip is scrolled.
    void tapCard(const std::shared_ptr<UICard>& card) {
        const auto p = card->localToGlobal({200, 200});
        host.click(p.x, p.y);
    }
    // rfind with position 0 tests for a prefix. Calls beginning with initapp come from starting
    // the engine and would otherwise shift the indexes the tests check.
    std::vector<std::string> boardCalls() const {
        std::vector<std::string> out;
        for (const auto& c : engine->calls)
            if (c.rfind("initapp", 0) != 0) out.push_back(c);
        return out;
    }
};

TEST_F(UICurrThemeTest, TheStripHoldsTheChainAndTheNewSlot) {
    open(4);
    EXPECT_EQ(GameVO::I()->currFace, "UICurrTheme");
    EXPECT_EQ(screen->title_txt->text(), "春天的故事");
    EXPECT_EQ(screen->strip()->y(), UICurrTheme::STRIP_Y);
    EXPECT_EQ(screen->strip()->width(), 2048);
    EXPECT_EQ(screen->strip()->height(), 480);
    ASSERT_EQ(screen->arr1.size(), 4u);
    // Four widths of about 554 exceed the strip's 2048, so the new slot at 4 * w starts out of
    // view.
    const double w = screen->cardWidth();
    EXPECT_NEAR(w, 554, 4);
    for (int i = 0; i < 4; ++i) {
        const auto& c = screen->arr1[std::size_t(i)];
        EXPECT_EQ(c->skinName(), "ui_Npercard");
        EXPECT_EQ(c->x(), i * w);
        EXPECT_EQ(c->ID, i);
        // maxID separates the two kinds of card: a chain link has -1, while the new slot repeats
        // its own ID.
        EXPECT_EQ(c->maxID, -1);
        EXPECT_TRUE(c->ruxuan);
    }
    ASSERT_TRUE(screen->crossCard);
    EXPECT_EQ(screen->crossCard->skinName(), "ui_newCard");
    EXPECT_EQ(screen->crossCard->x(), 4 * w);
    EXPECT_EQ(screen->crossCard->ID, 4);
    EXPECT_EQ(screen->crossCard->maxID, 4);
    EXPECT_TRUE(screen->crossCard->visible());
    EXPECT_TRUE(screen->user_head->visible());
    EXPECT_TRUE(screen->paint->visible());
    EXPECT_EQ(screen->curr_qishu, 3);
    // Each link shows its picture at 553 x 415.1.
    ASSERT_TRUE(pump([&] {
        for (auto& c : screen->arr1)
            if (c->ImageLayer->numChildren() == 0) return false;
        return true;
    }));
    // The served picture is 300 x 225. Scaling it in proportion to width 553 would give a height
    // of 414.75, so 415.1 shows that both sides are set on their own.
    EXPECT_NEAR(screen->arr1[0]->ImageLayer->getChildAt(0)->width(), 553, 0.01);
    EXPECT_NEAR(screen->arr1[0]->ImageLayer->getChildAt(0)->height(), 415.1, 0.01);
}

TEST_F(UICurrThemeTest, PastModeShowsTheChainClosed) {
    open(3, true, "");
    EXPECT_EQ(screen->title_txt->text(), "xx主题");
    EXPECT_FALSE(screen->user_head->visible());
    EXPECT_FALSE(screen->paint->visible());
    EXPECT_EQ(screen->arr1.size(), 3u);
    EXPECT_FALSE(screen->crossCard->visible());
    // The last link of a past theme has no period of its own: three links leave periods 0 and 1,
    // and the later one is current.
    EXPECT_EQ(screen->curr_qishu, 1);
}

TEST_F(UICurrThemeTest, AFailedChainLeavesTitleAndButtonsWithoutAStrip) {
    struct Case {
        const char* name;
        Answer answer;
    } cases[] = {
        {"ok0", json(R"({"ok":0,"message":"主题不存在"})")},
        {"nonjson", json("<html>busy</html>")},
        {"drop", Answer{.body = std::string(4000, 'x'), .dropAfter = 10}},
    };
    for (const auto& k : cases) {
        server.onAct(kScript, "handscroll", k.answer);
        screen->setData(rt::Record{{"Id", 21}, {"Title", "春天的故事"}});
        screen->initFun();
        // The strip never appears in these cases, so the wait watches the loader instead. The drop
        // case breaks off after 10 of 4000 bytes.
        ASSERT_TRUE(pump([&] { return !tavrin::framework::manager::Tavrin_Load::I().isLoading(); })) << k.name;
        pumpFor(50);
        EXPECT_FALSE(screen->strip()) << k.name;
        EXPECT_EQ(screen->title_txt->text(), "春天的故事");
        EXPECT_TRUE(screen->backBtn && screen->paint->visible());
        EXPECT_TRUE(alerts.shown().empty()) << k.name;
        screen->clean();
    }
}

TEST_F(UICurrThemeTest, AStalledChainToastsOnceAndAnAnswerAfterCleanIsIgnored) {
    // The answer trickles in, 8 bytes at a time with long pauses, so the request is still open
    // when the clock is moved past the time limit by hand.
    server.onAct(kScript, "handscroll", Answer{.body = chainJson(4), .chunkBytes = 8, .chunkPauseMs = 1500});
    screen->setData(rt::Record{{"Id", 21}, {"Title", "t"}});
    screen->initFun();
    ASSERT_TRUE(pump([&] { return server.requestCount() >= 1; }));
    host.advance(5100);
    EXPECT_EQ(toasts(), (std::vector<std::string>{"网络超时"}));
    EXPECT_FALSE(screen->strip());
    screen->clean();

    // The answer is held back by 300 and clean() runs before it comes. Pumping for 700 outlasts
    // the delay, so a late answer has had its chance to build something.
    server.onAct(kScript, "handscroll", json(chainJson(4), 300));
    screen->initFun();
    ASSERT_TRUE(pump([&] { return server.requestCount() >= 2; }));
    screen->clean();
    pumpFor(700);
    EXPECT_FALSE(screen->strip());
    EXPECT_TRUE(screen->arr1.empty());
    EXPECT_EQ(toasts().size(), 1u);
}

TEST_F(UICurrThemeTest, FlyPreviewDimsAndHandsOver) {
    open(4);
    const double w = screen->cardWidth();
    engine->fire("INITCOMPLETE");
    auto K = candidate(9001);

    // A candidate of period 1 that is not the chosen one.
    screen->curr_qishu = 0;
    fly(payload(K, false, 1000, 1000));
    ASSERT_TRUE(screen->flying());
    EXPECT_FALSE(screen->mouseChildren());
    ASSERT_EQ(screen->flyLayer()->numChildren(), 1);
    auto picture = screen->flyLayer()->getChildAt(0);
    // The 100 x 80 snapshot is centred on the given point: 1000 - 50 = 950 and 1000 - 40 = 960.
    EXPECT_EQ(picture->x(), 950);
    EXPECT_EQ(picture->y(), 960);
    host.advance(190);
    EXPECT_NEAR(picture->x(), 1 * w, 3);
    EXPECT_NEAR(picture->y(), UICurrTheme::STRIP_Y, 3);
    EXPECT_NEAR(picture->width(), w - 1, 3);
    land();
    EXPECT_TRUE(screen->mouseChildren());
    EXPECT_EQ(screen->flyLayer()->numChildren(), 0);
    EXPECT_EQ(played(), (std::vector<std::string>{"fly"}));
    ASSERT_TRUE(screen->arr1[1]->hasCardBit());
    auto shown = std::dynamic_pointer_cast<rt::Bitmap>(screen->arr1[1]->crossLayer->getChildAt(0))->bitmapData();
    EXPECT_EQ(shown->width(), 100);
    // The thumbnail is laid over the top left of the snapshot. Point (10, 10) lies inside its 60 x
    // 40 and is red, while (80, 60) lies outside and keeps the snapshot's green.
    EXPECT_EQ(shown->getPixel32(10, 10), 0xFFFF0000u);
    EXPECT_EQ(shown->getPixel32(80, 60), 0xFF00FF00u);
    EXPECT_FALSE(screen->arr1[0]->dimmed() || screen->arr1[1]->dimmed());
    EXPECT_TRUE(screen->arr1[2]->dimmed() && screen->arr1[3]->dimmed() && screen->crossCard->dimmed());
    // Links 0 and 1 stay lit and count as 2. What follows was built on the replaced link, so links
    // 2 and 3 and the new slot are dimmed.
    EXPECT_EQ(screen->count, 2);
    EXPECT_TRUE(screen->hasBo);
    tapCard(screen->arr1[0]);
    auto nexts = nextsTo(UIHandscrollView::staticClass());
    ASSERT_EQ(nexts.size(), 1u);
    EXPECT_EQ(nexts[0]["isC"], rt::Value(false));
    EXPECT_EQ(nexts[0]["total_qishu"].toNumber(), 2);
    EXPECT_EQ(nexts[0]["ID"].toNumber(), 0);
    // The array keeps all four keys, with the previewed candidate in place of link 1, while
    // total_qishu limits the viewer to 2. It is a separate array, not the screen's own tempArr.
    ASSERT_EQ(nexts[0]["keyArr"].asArray().size(), 4u);
    EXPECT_TRUE(nexts[0]["keyArr"][1].asRecord().sameAs(K.asRecord()));
    EXPECT_FALSE(nexts[0]["keyArr"].asArray().sameAs(screen->tempArr));
    // A dimmed link takes no tap.
    tapCard(screen->arr1[2]);
    EXPECT_EQ(nextsTo(UIHandscrollView::staticClass()).size(), 1u);

    // The chosen candidate of the same period: the dimming goes.
    fly(payload(K, true));
    land();
    for (auto& c : screen->arr1) EXPECT_FALSE(c->dimmed());
    EXPECT_FALSE(screen->crossCard->dimmed());
    // A chosen candidate is the link the chain really took, so the full length counts again and
    // hasBo goes back to false.
    EXPECT_EQ(screen->count, 4);
    EXPECT_FALSE(screen->hasBo);
    auto strip = screen->strip()->draggableContainer();
    // Without this the new slot lies beyond the visible strip and the tap would miss it.
    strip->setScrollX(strip->maxScroll());
    tapCard(screen->crossCard);
    auto calls = boardCalls();
    ASSERT_EQ(calls.size(), 4u);
    // The board continues from the last link, 1204, and takes its sample image and colour from
    // there. The view list still has the candidate's k.png in the second place, and #3a7bd5 gains
    // a full alpha byte.
    EXPECT_EQ(calls[0], "startDrawBoard(21,1204)");
    EXPECT_EQ(calls[1], "setSampleImage(" + server.url("/i/1204.jpg") + ")");
    EXPECT_EQ(calls[2], "setViewImage(" + server.url("/t/1201.png") + ",k.png," + server.url("/t/1203.png") + "," +
                            server.url("/t/1204.png") + ")");
    EXPECT_EQ(calls[3], "setDrawColor(0xFF3A7BD5)");

    // The open period: the new slot at the end of the scrollable strip.
    screen->curr_qishu = 3;
    fly(payload(K, false));
    EXPECT_EQ(screen->flyLayer()->numChildren(), 0);  // waits for the strip
    land();
    // The strip is moved to its end before the picture flies, because the new slot is the target.
    // Nothing is dimmed, since no link follows that slot.
    EXPECT_NEAR(strip->scrollX(), strip->maxScroll(), 0.5);
    EXPECT_TRUE(screen->crossCard->hasCardBit());
    for (auto& c : screen->arr1) EXPECT_FALSE(c->dimmed());
    EXPECT_EQ(screen->count, 4);
    EXPECT_TRUE(screen->hasBo);
    // Drops the viewer request of the first part, so the count below covers this tap alone.
    bus.clear();
    tapCard(screen->crossCard);
    nexts = nextsTo(UIHandscrollView::staticClass());
    ASSERT_EQ(nexts.size(), 1u);
    EXPECT_EQ(nexts[0]["isC"], rt::Value(true));
    // The chain still counts 4, although keyArr now holds 5 entries with the candidate last. The
    // new slot's ID, 4, is the index of that entry.
    EXPECT_EQ(nexts[0]["total_qishu"].toNumber(), 4);
    EXPECT_EQ(nexts[0]["ID"].toNumber(), 4);
    ASSERT_EQ(nexts[0]["keyArr"].asArray().size(), 5u);
    EXPECT_TRUE(nexts[0]["keyArr"][4].asRecord().sameAs(K.asRecord()));
    EXPECT_EQ(nexts[0]["title"].toString(), "春天的故事");

    // The paint button continues the chain as loaded, whatever the preview.
    engine->calls.clear();
    host.click(screen->paint->localToGlobal({20, 20}).x, screen->paint->localToGlobal({20, 20}).y);
    calls = boardCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], "startDrawBoard(21,1204)");
    // A result other than npos means the text was found: the view list ends with the candidate's
    // thumbnail, though the board itself still starts from link 1204.
    EXPECT_NE(calls[2].find(",k.png)"), std::string::npos);
}

TEST_F(UICurrThemeTest, AFlyToTheEndWaitsForTheStripEvenWhenItIsThere) {
    open(4);
    auto strip = screen->strip()->draggableContainer();
    strip->setScrollX(strip->maxScroll());
    fly(payload(candidate(1), false));
    land();
    EXPECT_TRUE(screen->crossCard->hasCardBit());
    EXPECT_TRUE(screen->mouseChildren());

    // Without the strip's report, input comes back after a second.
    screen->crossCard->removeCardBit();
    fly(payload(candidate(2), false));
    // Killing the scroll tween means the strip never reports its arrival. After 900 the input is
    // still locked, and at 1100 in total the one-second fallback has released it.
    rt::tween::Tween::killTweensOf(screen->strip()->draggableContainer()->content());
    host.advance(900);
    EXPECT_FALSE(screen->mouseChildren());
    host.advance(200);
    EXPECT_TRUE(screen->mouseChildren());
    EXPECT_FALSE(screen->flying());
}

TEST_F(UICurrThemeTest, AtHalfScaleThePictureStartsUnderTheFinger) {
    root->setScaleX(0.5);
    root->setScaleY(0.5);
    open(4);
    screen->curr_qishu = 0;
    fly(payload(candidate(1), false, 500, 400));
    ASSERT_EQ(screen->flyLayer()->numChildren(), 1);
    // Stage point (500, 400) is (1000, 800) inside the half-size root. Taking off half the
    // snapshot, 50 and 40, gives 950 and 760.
    EXPECT_EQ(screen->flyLayer()->getChildAt(0)->x(), 950);
    EXPECT_EQ(screen->flyLayer()->getChildAt(0)->y(), 760);
    land();
}

TEST_F(UICurrThemeTest, TheBoardWaitsForTheEngineAndNeedsALink) {
    open(4);
    // INITCOMPLETE has not been fired yet, so neither the paint button nor the empty new slot may
    // reach the board.
    host.click(screen->paint->localToGlobal({20, 20}).x, screen->paint->localToGlobal({20, 20}).y);
    auto strip = screen->strip()->draggableContainer();
    strip->setScrollX(strip->maxScroll());
    tapCard(screen->crossCard);
    EXPECT_TRUE(boardCalls().empty());
    screen->clean();

    // Now the engine is ready but the chain is empty. The new slot moves to x = 0, and with no
    // link to continue from both ways in stay without effect.
    engine->fire("INITCOMPLETE");
    open(0);
    EXPECT_TRUE(screen->arr1.empty());
    EXPECT_EQ(screen->crossCard->x(), 0);
    host.click(screen->paint->localToGlobal({20, 20}).x, screen->paint->localToGlobal({20, 20}).y);
    tapCard(screen->crossCard);
    EXPECT_TRUE(boardCalls().empty());
}

TEST_F(UICurrThemeTest, AShowWhileBuiltKeepsThePreview) {
    open(4);
    screen->curr_qishu = 0;
    fly(payload(candidate(5), false));
    land();
    // A second showing without clean() keeps the built strip: the chain is not asked for again,
    // and preview, dimming and hasBo remain.
    screen->initFun();
    EXPECT_EQ(chainRequests(), 1u);
    EXPECT_TRUE(screen->arr1[1]->hasCardBit());
    EXPECT_TRUE(screen->arr1[2]->dimmed());
    EXPECT_TRUE(screen->hasBo);
}

TEST_F(UICurrThemeTest, BackAndTheAvatarLetTheContentGo) {
    open(4);
    // A copy of the list holds on to the cards, because leaving empties the screen and they could
    // not be checked afterwards.
    auto cards = screen->arr1;
    cards.push_back(screen->crossCard);
    host.click(screen->backBtn->localToGlobal({20, 20}).x, screen->backBtn->localToGlobal({20, 20}).y);
    EXPECT_EQ(count(MyEvent::PREV_UI), 1u);
    for (auto& c : cards) EXPECT_TRUE(c->destoryed());
    EXPECT_FALSE(screen->strip());
    // No handler of the screen runs any more.
    fly(payload(candidate(1), false));
    EXPECT_FALSE(screen->flying());
    // No card is left to click, so the tap event is dispatched by hand. A handler still registered
    // would answer it by opening the viewer.
    MyEvent tap(MyEvent::SEQUENCER_UI, rt::Record{{"ID", 0}, {"maxID", -1}});
    MyEventDispatcher::I()->dispatchEvent(tap);
    EXPECT_TRUE(nextsTo(UIHandscrollView::staticClass()).empty());

    // Built again, then the avatar: the centre opens, and the return builds anew.
    screen->initFun();
    ASSERT_TRUE(pump([&] { return screen->strip() != nullptr; }));
    host.click(screen->user_head->localToGlobal({60, 60}).x, screen->user_head->localToGlobal({60, 60}).y);
    EXPECT_FALSE(screen->strip());
    EXPECT_EQ(nextsTo(com::display::ui::pcenter::PersonalCenter::staticClass()).size(), 1u);
    screen->initFun();
    ASSERT_TRUE(pump([&] { return screen->strip() != nullptr; }));
    // One request each for the opening, the return after back and the return after the avatar.
    EXPECT_EQ(chainRequests(), 3u);
    // Three builds: each event reaches the screen once.
    bus.clear();
    // Handlers left over from the earlier builds would each open the viewer for this one event,
    // giving up to three instead of one.
    MyEventDispatcher::I()->dispatchEvent(tap);
    EXPECT_EQ(nextsTo(UIHandscrollView::staticClass()).size(), 1u);
}

} // namespace
} // namespace browsingtest
