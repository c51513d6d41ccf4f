// The handscroll screen's lower half on the shipped skin against the scripted server: the period
// buttons, the candidate grid with its pages and footer, the list buttons and the candidates' taps.
#include <gtest/gtest.h>

#include "../BrowsingFixture.h"
#include "com/display/ui/theme/UICurrTheme.h"
#include "com/manager/DrawManager_w.h"
#include "core/Json.h"
#include "display/Sprite.h"
#include "support/ScriptedQuilletView.h"

using com::display::ui::NperContainer;
using com::display::ui::cards::UICard;
using com::display::ui::theme::UICurrTheme;
using com::manager::DrawManager_w;

namespace browsingtest {
namespace {

const std::string kScript = "/app_Oskendar/handscroll.php";
// Each id is the parent of the one after it, and open(L) takes the first L. With L = 4 the last
// link is 1254, which is also the parent that page() writes into its candidates.
const int kChain[] = {1201, 1220, 1240, 1254, 1270};

// open() returns once the strip stands, while the candidate list may still be loading, so a test
// waits with idle() before it reads the grid.
struct UICurrThemeGridTest : BrowsingFixture {
    std::shared_ptr<rt::Sprite> root = std::make_shared<rt::Sprite>();
    std::shared_ptr<UICurrTheme> screen;
    std::shared_ptr<vindrel::test::ScriptedQuilletView> engine = std::make_shared<vindrel::test::ScriptedQuilletView>();

    UICurrThemeGridTest() {
        stage->addChild(root);
        // The factory goes in before init() so that the manager can take its facade from the
        // scripted engine.
        DrawManager_w::setFacadeFactory([this] { return engine; });
        DrawManager_w::I()->init();
        screen = rt::ui::build<UICurrTheme>();
        root->addChild(screen);
    }
    ~UICurrThemeGridTest() override {
        // The screen lets go of its content while the manager still exists. The factory lambda
        // captures this, so it has to be replaced before the fixture is gone.
        screen->clean();
        DrawManager_w::destory();
        DrawManager_w::setFacadeFactory({});
    }

    // A tag address gives the record a tag picture; the period test passes one for the candidate
    // it expects to be chosen.
    std::string record(int id, int parent, const std::string& tag = "") {
        return R"({"Id":)" + std::to_string(id) + R"(,"ParentId":)" + std::to_string(parent) + R"(,"ThumbImage":")" +
               server.url("/t/" + std::to_string(id) + ".png") + R"(","Avatar":0,"PraiseTotal":3,"Praise_state":0,"TagImage":")" +
               tag + R"("})";
    }
    // n = 0 gives a valid answer with an empty data array. A different firstId keeps the ids of
    // two pages apart: page(45, 6000) covers 6000 to 6044.
    std::string page(int n, int firstId = 5000) {
        std::string out = R"({"ok":1,"data":[)";
        for (int i = 0; i < n; ++i) out += (i ? "," : "") + record(firstId + i, 1254);
        return out + "]}";
    }
    // Both answers are registered before initFun() starts the loading. An Answer without a body
    // means the default list of 7. A failing ASSERT leaves only this helper, so the calling test
    // runs on.
    void open(int L, bool past = false, const Answer& first = {}) {
        std::string chain = R"({"ok":1,"data":[)";
        for (int i = 0; i < L; ++i) chain += (i ? "," : "") + record(kChain[i], i ? kChain[i - 1] : 0);
        server.onAct(kScript, "handscroll", json(chain + "]}"));
        server.onAct(kScript, "list", first.body.empty() ? json(page(7)) : first);
        rt::Record theme{{"Id", 21}, {"Title", "春天的故事"}};
        if (past) theme.set("currUIID", 9);
        screen->setData(theme);
        screen->initFun();
        ASSERT_TRUE(pump([&] { return screen->strip() != nullptr; }));
    }
    // Kept in order of arrival and not reset by the screen's clean(), so tests compare with an
    // earlier size or look at back().
    std::vector<vindrel::test::RecordedRequest> lists() const {
        std::vector<vindrel::test::RecordedRequest> out;
        for (const auto& r : server.requests())
            if (r.path == kScript && r.queryValue("act") == "list") out.push_back(r);
        return out;
    }
    // If the loader never comes to rest, the short circuit gives false. Otherwise the comma
    // operator pumps a little longer and yields true, leaving time for what follows the last load.
    bool idle() {
        return pump([] { return !tavrin::framework::manager::Tavrin_Load::I().isLoading(); }) && (pumpFor(20), true);
    }
    void send(const char* type, const rt::Value& data = {}) {
        MyEvent e(type, data);
        MyEventDispatcher::I()->dispatchEvent(e);
    }
    // Dispatches the refresh event on the container directly instead of dragging. The grid has to
    // exist, which it does not after an ok 0 first page.
    void pull() {
        ASSERT_TRUE(screen->grid());
        MyEvent e(MyEvent::REFRESH_LOADING, 1);
        screen->grid()->draggableContainer()->dispatchEvent(e);
    }
    // A missing grid, a hidden text and a hidden top layer all read as the empty string, so one
    // comparison checks both wording and visibility.
    std::string footer() const {
        auto txt = screen->grid() ? screen->grid()->endText() : nullptr;
        return txt && txt->visible() && screen->grid()->topLayer->visible() ? txt->text() : "";
    }
    // parent is the id of the link whose candidates are asked for. pageNo counts from 1 and is
    // sent with the suffix joined on, so page 2 goes out as 2分页.
    void expectList(const vindrel::test::RecordedRequest& r, const char* type, int parent, int pageNo) {
        EXPECT_EQ(r.queryValue("type"), type);
        EXPECT_EQ(r.queryValue("theme_id"), "21");
        EXPECT_EQ(r.queryValue("parent_id"), std::to_string(parent));
        EXPECT_EQ(r.queryValue("page_index"), std::to_string(pageNo) + "分页");
    }
};

TEST_F(UICurrThemeGridTest, PeriodButtonsAndTheFirstPage) {
    open(4);
    ASSERT_TRUE(idle());
    ASSERT_EQ(screen->nperButtons.size(), 4u);
    const double w = screen->nperButtons[0]->width();
    for (int i = 0; i < 4; ++i) {
        const auto& b = screen->nperButtons[std::size_t(i)];
        EXPECT_EQ(b->y(), 685);
        // Neighbours overlap by 25, so the step is one width less 25. qishu() on a button counts
        // from 1 while curr_qishu counts from 0: the last of four periods is 4 on its button and 3
        // on the screen.
        EXPECT_NEAR(b->x(), 143 + i * (w - 25), 1e-9);
        EXPECT_EQ(b->selected(), i == 3);
        EXPECT_EQ(b->qishu(), i + 1);
    }
    ASSERT_EQ(lists().size(), 1u);
    expectList(lists()[0], "new", 1254, 1);
    EXPECT_EQ(screen->curr_qishu, 3);
    ASSERT_TRUE(screen->grid());
    EXPECT_EQ(screen->grid()->y(), 780);
    EXPECT_EQ(screen->grid()->width(), 2048);
    EXPECT_EQ(screen->grid()->height(), 766);
    screen->clean();

    // Past themes: one period fewer; a chain of one has none and asks no list.
    open(5, true);
    ASSERT_TRUE(idle());
    EXPECT_EQ(screen->nperButtons.size(), 4u);
    screen->clean();
    // Taken before reopening, because the server's record still holds the earlier lists. There is
    // no event to wait for, so a fixed time has to pass before the missing request means anything.
    const auto before = lists().size();
    open(1, true);
    pumpFor(100);
    EXPECT_TRUE(screen->nperButtons.empty());
    EXPECT_EQ(lists().size(), before);
}

TEST_F(UICurrThemeGridTest, PagesFooterAndPulls) {
    // A page shows 40 cards at most: of 45 records 40 appear and the footer offers more. An empty
    // list still builds a grid with the end text, whereas ok 0 builds none.
    struct Case {
        const char* name;
        std::string first;
        std::size_t cards;
        const char* footer;
        bool grid;
    } cases[] = {
        {"45 records", page(45), 40, UICurrTheme::MORE_TEXT, true},
        {"7 records", page(7), 7, UICurrTheme::END_TEXT, true},
        {"ok 0", R"({"ok":0,"message":"无"})", 0, "", false},
        {"empty", R"({"ok":1,"data":[]})", 0, UICurrTheme::END_TEXT, true},
    };
    for (const auto& k : cases) {
        open(4, false, json(k.first));
        ASSERT_TRUE(idle()) << k.name;
        EXPECT_EQ(bool(screen->grid()), k.grid) << k.name;
        EXPECT_EQ(screen->candidateCount(), k.cards) << k.name;
        EXPECT_EQ(footer(), k.footer) << k.name;
        // cards[0] supplies the measures, so cases without cards skip this block. Four columns
        // fill row by row: card 5 sits in column 1 of row 1, at x = 35.6 + cw + 46 and y = ch +
        // 60.6.
        if (k.cards) {
            const auto& cards = screen->dir_arrPage[0];
            const double cw = cards[0]->width(), ch = cards[0]->height();
            for (std::size_t c = 0; c < cards.size(); ++c) {
                EXPECT_NEAR(cards[c]->x(), 35.6 + double(c % 4) * (cw + 46), 1e-9) << k.name << c;
                EXPECT_NEAR(cards[c]->y(), double(c / 4) * (ch + 60.6), 1e-9) << k.name << c;
                EXPECT_EQ(cards[c]->skinName(), "ui_card");
                EXPECT_TRUE(cards[c]->isCanCloneBit);
            }
            // The division rounds up to whole rows: 40 cards give 43 / 4 = 10 and 7 cards give 10
            // / 4 = 2. The footer layer lies 80 below the bottom edge of the last row.
            EXPECT_NEAR(screen->grid()->topLayer->y(), 80 + double((k.cards + 3) / 4 - 1) * (ch + 60.6) + ch, 1.5);
            EXPECT_EQ(screen->grid()->topLayer->x(), 1024);
        }
        if (k.grid) {
            // Page 2, answered ok 0: the page stays, the footer ends, and no more pages are asked.
            server.onAct(kScript, "list", json(R"({"ok":0,"message":"没有了"})"));
            // The end text alone does not stop paging: with 7 or 0 records the first pull still
            // asks for page 2. Only after the ok 0 answer must a further pull leave this count
            // unchanged.
            const auto before = lists().size();
            pull();
            ASSERT_TRUE(pump([&] { return lists().size() == before + 1; })) << k.name;
            expectList(lists().back(), "new", 1254, 2);
            ASSERT_TRUE(idle());
            EXPECT_EQ(screen->candidateCount(), k.cards) << k.name;
            EXPECT_EQ(footer(), UICurrTheme::END_TEXT) << k.name;
            pull();
            pumpFor(50);
            EXPECT_EQ(lists().size(), before + 1) << k.name;
        }
        screen->clean();
    }
}

TEST_F(UICurrThemeGridTest, APullWhileAPageIsOnItsWayAsksNothing) {
    open(4, false, json(page(45)));
    ASSERT_TRUE(idle());
    // The delay of 300 keeps page 2 on its way during both pulls, so the second one meets a
    // pending request. The two lists counted below are the opening one and this one.
    server.onAct(kScript, "list", json(page(45, 6000), 300));
    pull();
    pull();
    ASSERT_TRUE(idle());
    EXPECT_EQ(lists().size(), 2u);
    EXPECT_EQ(screen->candidateCount(), 80u);
    // Cards are placed relative to their own page's container, so the first cards of both pages
    // share the same y. The second container starts below 40 cards, which is 40 / 4 = 10 row
    // steps.
    EXPECT_EQ(screen->dir_arrPage[1][0]->y(), screen->dir_arrPage[0][0]->y());
    EXPECT_NEAR(screen->dir_arrPage[1][0]->parent()->y(), 10 * (screen->dir_arrPage[0][0]->height() + 60.6), 1e-6);
}

TEST_F(UICurrThemeGridTest, PeriodsChooseTheChainsNextLink) {
    open(4);
    ASSERT_TRUE(idle());
    // Candidates of period 2 hang on the second link, 1220, and the third link, 1240, is the one
    // that continues the chain. That record also carries the tag; 1239 has neither.
    std::string answer = R"({"ok":1,"data":[)" + record(1239, 1220) + "," + record(1240, 1220, server.url("/tag.png")) + "]}";
    server.onAct(kScript, "list", json(answer));
    server.on("/tag.png", picture(40, 40, 0xFFFFD700));
    for (const char* t : {"/t/1239.png", "/t/1240.png"}) server.on(t, picture(300, 225, 0xFF336699));
    // qishu counts from 1 in this event, so 2 asks for the children of kChain[1].
    send(MyEvent::NPER_CHANGE_EVENT, rt::Record{{"qishu", 2}});
    ASSERT_TRUE(idle());
    expectList(lists().back(), "new", 1220, 1);
    EXPECT_EQ(screen->currQishuRuxuanId, 1240);
    ASSERT_EQ(screen->candidateCount(), 2u);
    auto chosen = screen->dir_arrPage[0][1];
    EXPECT_FALSE(screen->dir_arrPage[0][0]->ruxuan);
    EXPECT_TRUE(chosen->ruxuan);
    // The pictures load on their own after the list, so the test waits until the layer holds both
    // the thumbnail and the tag.
    ASSERT_TRUE(pump([&] { return chosen->_ruxuan && chosen->_ruxuan->numChildren() == 1 && chosen->ImageLayer->numChildren() == 2; }));
    EXPECT_EQ(chosen->_ruxuan->parent(), chosen->ImageLayer);

    // The open period has no chosen candidate; the id stays.
    server.onAct(kScript, "list", json(page(7)));
    send(MyEvent::NPER_CHANGE_EVENT, rt::Record{{"qishu", 4}});
    ASSERT_TRUE(idle());
    EXPECT_EQ(screen->currQishuRuxuanId, 1240);
    for (auto& card : screen->dir_arrPage[0]) EXPECT_FALSE(card->ruxuan);
}

TEST_F(UICurrThemeGridTest, ListButtonsAndPeriodBodies) {
    open(4);
    ASSERT_TRUE(idle());
    // A preview in the strip, dimming what follows.
    auto& c = screen->arr1[1];
    c->addCardBit(std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(10, 10, true, 0xFF00FF00)));
    screen->arr1[2]->onMengceng();
    screen->hasBo = true;

    // Here qishu counts from 0, unlike in NPER_CHANGE_EVENT: 3 means the fourth link, 1254.
    send(MyEvent::SHOW_LIST_CONTENT, rt::Record{{"qishu", 3}, {"name", "popBtn"}});
    ASSERT_TRUE(idle());
    expectList(lists().back(), "hot", 1254, 1);
    EXPECT_EQ(screen->curr_sign, 2);
    EXPECT_TRUE(c->hasCardBit());
    // Paging keeps the type chosen last, so page 2 must be asked as hot and not as new.
    pull();
    ASSERT_TRUE(idle());
    expectList(lists().back(), "hot", 1254, 2);

    // The body of a period: the newest list again, and the strip clear.
    auto& btn = screen->nperButtons[3];
    const auto p = btn->localToGlobal({20, 20});
    host.click(p.x, p.y);
    ASSERT_TRUE(idle());
    expectList(lists().back(), "new", 1254, 1);
    EXPECT_EQ(screen->curr_sign, 1);
    for (auto& card : screen->arr1) EXPECT_FALSE(card->dimmed() || card->hasCardBit());
    EXPECT_FALSE(screen->hasBo);
}

TEST_F(UICurrThemeGridTest, OnlyTheLastTappedCandidateShowsItsHeart) {
    open(4);
    ASSERT_TRUE(idle());
    auto a = screen->dir_arrPage[0][0], b = screen->dir_arrPage[0][1];
    auto tap = [&](const std::shared_ptr<UICard>& card) {
        const auto p = card->localToGlobal({150, 100});
        host.click(p.x, p.y);
    };
    // Each tap flies a preview into the strip; the screen takes taps again once it has landed.
    auto land = [&] {
        // The bound of 200 steps keeps a flight that never ends from hanging the test.
        for (int i = 0; i < 200 && screen->flying(); ++i) host.advance(50);
    };
    tap(a);
    EXPECT_TRUE(a->TopLayer->visible());
    land();
    tap(b);
    EXPECT_FALSE(a->TopLayer->visible());
    EXPECT_TRUE(b->TopLayer->visible());
    // Tapping b arms a again, so the earlier card can be picked anew, while b stays disarmed as
    // long as it is the current choice.
    EXPECT_TRUE(a->tapArmed());
    EXPECT_FALSE(b->tapArmed());
    for (auto& card : screen->dir_arrPage[0])
        if (card != b) {
            EXPECT_FALSE(card->TopLayer->visible());
        }
    land();
    EXPECT_TRUE(screen->arr1.back()->hasCardBit() || screen->crossCard->hasCardBit());
}

TEST_F(UICurrThemeGridTest, AnUploadOrANewShowingReloadsTheNewestList) {
    open(4);
    ASSERT_TRUE(idle());
    // Moves away from both defaults, to index 2 (link 1240) and the hot list. The reload must then
    // reset the type but keep the period.
    send(MyEvent::SHOW_LIST_CONTENT, rt::Record{{"qishu", 2}, {"name", "popBtn"}});
    ASSERT_TRUE(idle());
    screen->arr1[3]->addCardBit(std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(10, 10, true, 0xFF00FF00)));
    send(DrawManager_w::DAWR_SUCCESUP_LOAD);
    ASSERT_TRUE(idle());
    expectList(lists().back(), "new", 1240, 1);
    EXPECT_TRUE(screen->arr1[3]->hasCardBit());
    screen->initFun();
    ASSERT_TRUE(idle());
    // The opening, the hot list, the upload and the new showing make four. Seven cards at the end
    // show that a reload replaces the grid's content instead of adding to it.
    EXPECT_EQ(lists().size(), 4u);
    expectList(lists().back(), "new", 1240, 1);
    EXPECT_TRUE(screen->arr1[3]->hasCardBit());
    EXPECT_EQ(screen->candidateCount(), 7u);
}

} // namespace
} // namespace browsingtest
