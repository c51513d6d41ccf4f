// The soliciting theme on the shipped skin against the scripted server: the addresses of its
// three tabs, the pages of its grid and their indicator, the paging guard, the tabs and banner,
// and the tear-down.
#include <gtest/gtest.h>

#include "../BrowsingFixture.h"
#include "com/display/ui/HeadManager.h"
#include "com/display/ui/collect/CollectTheme.h"
#include "com/display/ui/pcenter/PersonalCenter.h"
#include "com/manager/DrawManager_w.h"
#include "display/MouseEvent.h"
#include "display/TextField.h"
#include "support/ScriptedQuilletView.h"

using com::display::ui::cards::CollectCard;
using com::display::ui::collect::CollectTheme;
using com::manager::DrawManager_w;
using com::vo::GameVO;
using tavrin::framework::manager::Tavrin_Load;

namespace browsingtest {
namespace {

const std::string kScript = "/app_Oskendar/handscroll.php";

// A grid card that writes down what the screen tells it.
struct RecordingCard : CollectCard {
    explicit RecordingCard(std::vector<std::string>* log) : CollectCard(rt::ui::Skin(SKIN)), log_(log) {}
    void loadRuXuan(const std::string& url) override { log_->push_back("ruxuan " + url); }
    void initImage(const rt::Value& item) override { log_->push_back("image " + item["Id"].toString()); }
    void initTaoxin(const rt::Value& item) override { log_->push_back("taoxin " + item["Id"].toString()); }
    std::vector<std::string>* log_;
};

struct CollectThemeTest : BrowsingFixture {
    std::shared_ptr<CollectTheme> screen;
    std::vector<std::string> cardLog;
    std::shared_ptr<vindrel::test::ScriptedQuilletView> engine = std::make_shared<vindrel::test::ScriptedQuilletView>();

    CollectThemeTest() {
        for (const char* name : {"click1", "click3"}) rt::SoundLibrary::define(name, shelltest::silentWav(100));
        CollectTheme::setCardFactory([this] { return rt::ui::build<RecordingCard>(&cardLog); });
        DrawManager_w::setFacadeFactory([this] { return engine; });
        DrawManager_w::I()->init();
        com::display::ui::HeadManager::I()->cleadPerHead();
        screen = rt::ui::build<CollectTheme>();
        stage->addChild(screen);
    }
    ~CollectThemeTest() override {
        screen->destory();
        com::display::ui::HeadManager::I()->cleadPerHead();
        CollectTheme::setCardFactory({});
        DrawManager_w::destory();
        DrawManager_w::setFacadeFactory({});
        for (const char* name : {"click1", "click3"}) rt::SoundLibrary::remove(name);
    }

    static std::string records(int n, int first = 1255) {
        std::string out = R"({"ok":1,"message":"","data":[)";
        for (int i = 0; i < n; ++i) {
            const std::string id = std::to_string(first + i);
            out += std::string(i ? "," : "") + R"({"Id":)" + id + R"(,"ThumbImage":"t/)" + id +
                   R"(.png","Avatar":0,"PraiseTotal":1,"TagImage":")" + (i == 1 ? "tag.png" : "") + R"("})";
        }
        return out + "]}";
    }
    // The list requests in the order they came, as on the wire.
    std::vector<std::string> targets() const {
        std::vector<std::string> out;
        for (const auto& r : requestsTo(kScript)) out.push_back(r.target);
        return out;
    }
    void answer(const Answer& a) {
        server.onAct(kScript, "list", a);
        server.onAct(kScript, "explore", a);
    }
    bool idle() { return pump([&] { return server.requestCount() > 0 && !Tavrin_Load::I().isLoading(); }); }
    void show(const Answer& a) {
        answer(a);
        screen->initFun();
        ASSERT_TRUE(idle());
        pumpFor(20);
    }
    void pull(int step = 1) {
        MyEvent e(MyEvent::REFRESH_LOADING, step);
        screen->scrollArea()->draggableContainer()->dispatchEvent(e);
    }
    std::shared_ptr<rt::Sprite> indicator() const { return screen->scrollArea()->topLayer; }
    std::string indicatorText() const { return screen->scrollArea()->endText()->text(); }
    void click(const std::shared_ptr<rt::DisplayObject>& part) {
        const auto b = part->getBounds(stage.get());
        host.click(b.x + b.width / 2, b.y + b.height / 2);
    }
};

TEST_F(CollectThemeTest, TheAddressesOfTheThreeTabs) {
    const std::string base = "/app_Oskendar/handscroll.php?&app_id=210&act=";
    const std::string page = "%E5%88%86%E9%A1%B5";
    show(json(records(40)));
    pull();
    ASSERT_TRUE(idle());
    click(screen->popularity);
    ASSERT_TRUE(idle());
    pumpFor(20);
    pull();
    ASSERT_TRUE(idle());
    click(screen->recommend);
    ASSERT_TRUE(idle());
    pumpFor(20);
    pull();
    ASSERT_TRUE(idle());
    const std::vector<std::string> expected = {
        base + "list&type=new&theme_id=21&parent_id=1254&first_id=0&page_index=1" + page + "&app_lang=scn",
        base + "list&type=new&theme_id=21&parent_id=1254&first_id=0&page_index=2" + page + "&app_lang=scn",
        base + "list&type=hot&theme_id=21&parent_id=1254&first_id=0&page_index=1" + page + "&app_lang=scn",
        base + "list&type=hot&theme_id=21&parent_id=1254&first_id=0&page_index=2" + page + "&app_lang=scn",
        // The fixed first page: its blanks kept, no app_id in the query.
        "/app_Oskendar/handscroll.php?act=explore&theme_id=21%20&first_id=0&page_index=1%20" + page + "%20&app_lang=scn",
        base + "explore&theme_id=21&first_id=0&page_index=2" + page + "&app_lang=scn",
    };
    EXPECT_EQ(targets(), expected);
    for (const auto& r : requestsTo(kScript)) EXPECT_EQ(r.formValue("app_id"), "210") << r.target;
}

TEST_F(CollectThemeTest, PagesOfFortyAndTheIndicator) {
    show(json(records(41)));
    ASSERT_EQ(screen->pages().size(), 1u);
    const auto& cards = screen->pages()[0];
    ASSERT_EQ(cards.size(), 40u);
    const double w = cards[0]->width(), h = cards[0]->height();
    for (std::size_t c : {std::size_t(0), std::size_t(5), std::size_t(39)}) {
        EXPECT_NEAR(cards[c]->x(), 35.6 + double(c % 4) * (w + 46), 0.01) << c;
        EXPECT_NEAR(cards[c]->y(), double(c / 4) * (h + 60.6), 0.01) << c;
    }
    auto page1 = cards[0]->parent();
    EXPECT_EQ(page1->y(), 0);
    EXPECT_TRUE(indicator()->visible());
    EXPECT_EQ(indicatorText(), "加载中...");
    EXPECT_EQ(indicator()->x(), 1024);
    EXPECT_NEAR(indicator()->y(), 80 + page1->y() + page1->height(), 0.01);
    EXPECT_TRUE(screen->isloadingSucceed);
    // The cards are told card by card: the tag (only with one) and the picture, then the counts.
    ASSERT_EQ(cardLog.size(), 81u);
    EXPECT_EQ(cardLog[0], "image 1255");
    EXPECT_EQ(cardLog[1], "ruxuan tag.png");
    EXPECT_EQ(cardLog[2], "image 1256");
    EXPECT_EQ(cardLog[40], "image 1294");
    EXPECT_EQ(cardLog[41], "taoxin 1255");
    EXPECT_EQ(cardLog[80], "taoxin 1294");

    // Page 2 of 6: 60 below page 1, a row of 4 and one of 2, the list has ended.
    const double before = screen->pageContainer()->height();
    answer(json(records(6, 1295)));
    pull();
    ASSERT_TRUE(idle());
    pumpFor(20);
    ASSERT_EQ(screen->pages().size(), 2u);
    const auto& more = screen->pages()[1];
    ASSERT_EQ(more.size(), 6u);
    auto page2 = more[0]->parent();
    EXPECT_NEAR(page2->y(), 60 + before, 0.01);
    EXPECT_NEAR(more[4]->y(), h + 60.6, 0.01);
    EXPECT_NEAR(more[5]->x(), 35.6 + w + 46, 0.01);
    EXPECT_EQ(indicatorText(), "亲，已经到底了...");
    EXPECT_NEAR(indicator()->y(), 80 + page2->y() + page2->height(), 0.01);
    EXPECT_EQ(screen->cardCount(), 46u);

    // A further pull still asks; ok 0 then hides the indicator and later pulls ask nothing.
    answer(json(R"({"ok":0,"message":"没有更多了","data":[]})"));
    pull();
    ASSERT_TRUE(idle());
    pumpFor(20);
    EXPECT_EQ(targets().size(), 3u);
    EXPECT_NE(targets()[2].find("page_index=3"), std::string::npos);
    EXPECT_FALSE(indicator()->visible());
    EXPECT_EQ(screen->cardCount(), 46u);
    pull();
    pumpFor(50);
    EXPECT_EQ(targets().size(), 3u);
}

TEST_F(CollectThemeTest, AFailedPageChangesNothing) {
    for (const Answer& a : {json(R"({"ok":0,"message":"x"})"), json("<html>"), Answer{.body = std::string(4000, 'x'), .dropAfter = 10},
                            json(R"({"ok":1,"data":{}})")}) {
        show(a);
        EXPECT_TRUE(screen->pages().empty());
        EXPECT_FALSE(indicator()->visible());
        EXPECT_FALSE(screen->isloadingSucceed);
        const auto asked = server.requestCount();
        pull();
        pumpFor(30);
        EXPECT_EQ(server.requestCount(), asked);
    }
    EXPECT_TRUE(alerts.shown().empty());
}

TEST_F(CollectThemeTest, TabsLooksAndChoices) {
    show(json(records(8)));
    auto label = [](const std::shared_ptr<rt::MovieClip>& tab) {
        return std::dynamic_pointer_cast<rt::TextField>(tab->getChildByName("_txt"));
    };
    auto check = [&](int chosen) {
        const std::shared_ptr<rt::MovieClip> tabs[] = {screen->newest, screen->popularity, screen->recommend};
        for (int s = 1; s <= 3; ++s) {
            SCOPED_TRACE(s);
            auto t = label(tabs[s - 1]);
            ASSERT_TRUE(t);
            const auto f = t->getTextFormat();
            EXPECT_EQ(f.bold, true);
            EXPECT_EQ(f.size, 36);
            EXPECT_EQ(f.color, s == chosen ? 0x333333u : 0x000000u);
            EXPECT_EQ(f.underline, s != chosen);
            EXPECT_DOUBLE_EQ(t->alpha(), s == chosen ? 0.7 : 1);
            EXPECT_EQ(tabs[s - 1]->mouseEnabled(), s != chosen);
        }
    };
    check(1);
    EXPECT_EQ(GameVO::I()->currFace, "CollectTheme");
    const auto asked = server.requestCount();
    // The chosen tab: no sound, no request.
    screen->newest->dispatchEvent(rt::Event(rt::MouseEvent::CLICK));
    pumpFor(30);
    EXPECT_EQ(server.requestCount(), asked);
    EXPECT_TRUE(played().empty());

    auto oldArea = screen->scrollArea();
    answer(json(records(4, 2000)));
    click(screen->recommend);
    EXPECT_EQ(played(), (std::vector<std::string>{"click3"}));
    EXPECT_TRUE(screen->pages().empty());
    EXPECT_NE(screen->scrollArea(), oldArea);
    EXPECT_EQ(screen->page_index, 1);
    EXPECT_EQ(screen->curr_sign, 3);
    check(3);
    ASSERT_TRUE(idle());
    pumpFor(20);
    ASSERT_EQ(screen->pages().size(), 1u);

    // Each showing starts over on newest, page 1.
    answer(json(records(4)));
    screen->initFun();
    check(1);
    EXPECT_EQ(screen->curr_sign, 1);
    ASSERT_TRUE(idle());
    EXPECT_NE(targets().back().find("type=new"), std::string::npos);
    EXPECT_NE(targets().back().find("page_index=1"), std::string::npos);
}

TEST_F(CollectThemeTest, ATabChangeOrAPullDuringARequest) {
    // The newest page is slow; the popular tab chosen meanwhile is all that shows.
    server.onAct(kScript, "list", json(records(8), 400));
    screen->initFun();
    ASSERT_TRUE(pump([&] { return server.requestCount() >= 1; }));
    pull(); // no page laid out yet: nothing
    EXPECT_EQ(server.requestCount(), 1u);
    server.onAct(kScript, "list", json(records(3, 3000)));
    click(screen->popularity);
    ASSERT_TRUE(pump([&] { return screen->pages().size() == 1; }));
    pumpFor(600);
    ASSERT_EQ(screen->pages().size(), 1u);
    EXPECT_EQ(screen->pages()[0].size(), 3u);

    // A pull while the next page is on its way sends nothing more.
    server.onAct(kScript, "list", json(records(4, 4000), 300));
    pull();
    pull();
    ASSERT_TRUE(idle());
    pumpFor(20);
    EXPECT_EQ(server.requestCount(), 3u);
}

TEST_F(CollectThemeTest, BannerAvatarAndAbout) {
    show(json(records(4)));
    engine->fire("INITCOMPLETE");
    click(screen->banner);
    EXPECT_EQ(played(), (std::vector<std::string>{"click1"}));
    ASSERT_FALSE(engine->calls.empty());
    EXPECT_EQ(engine->calls.back(), "startDrawBoard(21,1254)");

    bus.clear();
    click(screen->about);
    EXPECT_TRUE(bus.empty());
    GameVO::I()->isVerifying = true;
    click(screen->user_head);
    ASSERT_EQ(nextsTo(com::display::ui::pcenter::PersonalCenter::staticClass()).size(), 1u);
}

TEST_F(CollectThemeTest, TheAvatarGoesIntoTheHeadOnEveryShowing) {
    server.on("/h/a.png", picture(120, 120, 0xFF00AA00));
    com::vo::UserVO::I()->Avatar = server.url("/h/a.png");
    const int own = screen->user_head->numChildren();
    show(json(records(4)));
    show(json(records(4)));
    ASSERT_TRUE(pump([&] { return screen->user_head->numChildren() == own + 2; }));
    const auto a = screen->user_head->getChildAt(own);
    EXPECT_EQ(a->x(), 30);
    EXPECT_EQ(a->y(), 30);
    EXPECT_EQ(a->width(), 60);
    EXPECT_EQ(a->height(), 60);
}

TEST_F(CollectThemeTest, AfterDestoryNothingAnswersAndTwiceIsSafe) {
    server.onAct(kScript, "list", json(records(8), 300));
    screen->initFun();
    ASSERT_TRUE(pump([&] { return server.requestCount() >= 1; }));
    screen->destory();
    screen->destory();
    pumpFor(700);
    EXPECT_TRUE(screen->pages().empty());
    EXPECT_FALSE(screen->scrollArea());
    EXPECT_TRUE(cardLog.empty());
}

} // namespace
} // namespace browsingtest
