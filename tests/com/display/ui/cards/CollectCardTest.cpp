// The grid card on the shipped skin against the scripted server: pictures, the tap rule, what a
// tap opens by face, and the tear-down.
#include <gtest/gtest.h>

#include "../BrowsingFixture.h"
#include "com/display/ui/cards/CollectCard.h"
#include "com/display/ui/theme/UIHandscrollView.h"
#include "core/Json.h"
#include "display/Sprite.h"

using com::display::ui::cards::CollectCard;
using com::display::ui::theme::UIHandscrollView;
using com::vo::GameVO;

namespace browsingtest {
namespace {

// The script that answers a tap made in the personal centre. Tests for the other faces never
// script it, since the card opens from its own record there.
const std::string kView = "/app_Oskendar/handscroll.php";

// Puts cards on a plain list that stands in for the scrolling one. A card at the default 100,100
// lies under a press at 150,150, which is the point most tests here use.
struct CollectCardTest : BrowsingFixture {
    std::shared_ptr<rt::Sprite> list = std::make_shared<rt::Sprite>();

    CollectCardTest() { stage->addChild(list); }

    // Paths become addresses on the scripted server, except the avatar "0", which is passed on as
    // it is and means that there is none to load.
    rt::Value record(int id, const std::string& thumb, const std::string& avatar = "0") {
        return rt::json::parse(R"({"Id":)" + std::to_string(id) + R"(,"ThumbImage":")" + server.url(thumb) +
                               R"(","Avatar":")" + (avatar == "0" ? std::string("0") : server.url(avatar)) +
                               R"(","PraiseTotal":17,"TagImage":""})")
            .value;
    }
    // The card is placed and on the stage before initImage starts its loads, so a picture taken
    // from the cache can be checked as soon as this returns.
    std::shared_ptr<CollectCard> card(const rt::Value& item, double x = 100, double y = 100) {
        auto c = rt::ui::build<CollectCard>();
        c->setX(x);
        c->setY(y);
        list->addChild(c);
        c->initImage(item);
        c->initTaoxin(item);
        return c;
    }
    // Null until a picture has been added, so tests can use it both as a wait condition and as
    // proof that nothing was shown.
    static std::shared_ptr<rt::Bitmap> thumbOf(const CollectCard& c) {
        return c.ImageLayer && c.ImageLayer->numChildren() ? std::dynamic_pointer_cast<rt::Bitmap>(c.ImageLayer->getChildAt(0))
                                                          : nullptr;
    }
    std::size_t requests(const std::string& path) const {
        std::size_t n = 0;
        for (const auto& r : server.requests()) n += r.path == path;
        return n;
    }
    // The move before the release matters: it gives the card a real drag to judge, where
    // host.click presses and lets go at one point.
    void press(double x, double y, double toX, double toY) {
        host.mouseDown(x, y);
        host.mouseMove(toX, toY);
        host.mouseUp(toX, toY);
    }
};

TEST_F(CollectCardTest, ShowsThumbnailAvatarAndCount) {
    server.on("/t/1.png", picture(300, 225, 0xFF3366CC));
    server.on("/h/1.png", picture(90, 90, 0xFFCC3333));
    auto c = card(record(1, "/t/1.png", "/h/1.png"));
    auto txt = std::dynamic_pointer_cast<rt::TextField>(c->_taoxin->getChildByName("_txt"));
    ASSERT_TRUE(txt);
    EXPECT_EQ(txt->text(), "17");
    // The wait is on the avatar alone and the thumbnail is checked right after it, so the test
    // counts on the thumbnail being in place by then.
    ASSERT_TRUE(pump([&] { return c->headLayer() && c->headLayer()->numChildren() == 1; }));
    auto thumb = thumbOf(*c);
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->x(), 0);
    EXPECT_EQ(thumb->y(), 0);
    // The thumbnail keeps its own 300 by 225 at the origin, while the 90 by 90 avatar is scaled to
    // the bounds of its holder.
    EXPECT_EQ(thumb->width(), 300);
    EXPECT_EQ(thumb->height(), 225);
    // The avatar is stretched to the holder, above its own first child, and masked.
    EXPECT_EQ(c->_head->getChildIndex(c->headLayer().get()), 1);
    const auto box = c->_head->getBounds(c->_head.get());
    EXPECT_NEAR(c->headLayer()->width(), box.width, 0.5);
    EXPECT_EQ(c->_head->mask(), c->_head_zhezhao);
    EXPECT_TRUE(GameVO::I()->imageDictionary().count(server.url("/t/1.png")));
}

TEST_F(CollectCardTest, ASecondCardOfTheSameThumbnailUsesTheCache) {
    server.on("/t/1.png", picture(300, 225, 0xFF3366CC));
    auto a = card(record(1, "/t/1.png"));
    ASSERT_TRUE(pump([&] { return thumbOf(*a) != nullptr; }));
    // Placed at 500 so that it does not lie over the first card, which starts at 100 and shows a
    // picture 300 wide.
    auto b = card(record(2, "/t/1.png"), 500);
    // From the cache at once, no avatar (Avatar "0"), no request.
    ASSERT_TRUE(thumbOf(*b));
    EXPECT_EQ(requests("/t/1.png"), 1u);
    EXPECT_NE(thumbOf(*a), thumbOf(*b));
    // The cards have separate bitmaps over the same pixel data. That sharing is why a card must
    // not dispose of its thumbnail when it is torn down.
    EXPECT_EQ(thumbOf(*a)->bitmapData(), thumbOf(*b)->bitmapData());
    EXPECT_FALSE(b->headLayer());
}

TEST_F(CollectCardTest, ATagIsLoadedButNotShownAndAFailedPictureIsSilent) {
    server.on("/tag.png", picture(40, 40, 0xFFFFC000));
    // Built by hand because the tag load has to start before the card's picture, an order that the
    // card() helper does not offer.
    auto c = rt::ui::build<CollectCard>();
    list->addChild(c);
    c->loadRuXuan(server.url("/tag.png"));
    c->initImage(record(1, "/missing.png"));
    // The two loads end on their own, one well and one badly, so the wait needs both signs before
    // anything is checked.
    ASSERT_TRUE(pump([&] { return c->_ruxuan->numChildren() == 1 && GameVO::I()->tiping; }));
    EXPECT_FALSE(c->_ruxuan->parent());
    EXPECT_FALSE(thumbOf(*c));
    EXPECT_TRUE(alerts.shown().empty());
}

TEST_F(CollectCardTest, TheTapRuleMeasuresThePointerOnTheScreen) {
    server.on("/t/1.png", picture(300, 225, 0xFF3366CC));
    struct Case {
        double dx, dy;
        // Each axis is judged separately with a limit of 10, inclusive. A move of 10 both ways
        // covers about 14 units and still opens, while 11 on one axis does not.
        bool opens;
    } cases[] = {{0, 0, true}, {10, -10, true}, {11, 0, false}, {0, 11, false}, {-10, 10, true}};
    for (const auto& k : cases) {
        bus.clear();
        auto c = card(record(1, "/t/1.png"));
        press(150, 150, 150 + k.dx, 150 + k.dy);
        EXPECT_EQ(nextsTo(UIHandscrollView::staticClass()).size(), k.opens ? 1u : 0u) << k.dx << "," << k.dy;
        // Torn down each turn, so the card of an earlier case cannot answer the next press.
        c->de_fun();
    }
}

TEST_F(CollectCardTest, CloseOpenDragsAndStrayReleases) {
    auto c = card(record(1, "/t/1.png"));
    // close() and open() switch the taps off and on without tearing the card down, so the same
    // card answers again afterwards.
    c->close();
    host.click(150, 150);
    EXPECT_TRUE(bus.empty());
    c->open();
    host.click(150, 150);
    EXPECT_EQ(bus.size(), 1u);
    bus.clear();

    // A drag that the list follows: the card stays under the finger, yet it is no tap.
    host.mouseDown(150, 150);
    // List and pointer both move left by 10 a step, 300 in total, so the pointer stays at the same
    // point of the card. Measured inside the card the travel would be 0; measured on the screen it
    // is 300, far over the limit.
    for (int i = 1; i <= 30; ++i) {
        list->setX(-10.0 * i);
        host.mouseMove(150 - 10.0 * i, 150);
    }
    host.mouseUp(-150, 150);
    EXPECT_TRUE(bus.empty());

    // A press elsewhere, released over the card.
    host.mouseDown(1500, 1200);
    // The list now stands at -300, so the card's point 50,50 is at -150,150 on the stage; it is
    // worked out here instead of reusing 150,150. A release counts only if the press began on the
    // card.
    host.mouseUp(c->localToGlobal({50, 50}).x, c->localToGlobal({50, 50}).y);
    EXPECT_TRUE(bus.empty());
}

TEST_F(CollectCardTest, OutsideTheCentreATapOpensTheOneDrawing) {
    // None of these faces is the personal centre, so the tap opens at once from the card's own
    // record and no pump is needed.
    for (const char* face : {"0", "UICurrTheme", "CollectTheme"}) {
        bus.clear();
        GameVO::I()->currFace = face;
        auto item = record(8, "/t/8.png");
        auto c = card(item);
        host.click(150, 150);
        auto nexts = nextsTo(UIHandscrollView::staticClass());
        ASSERT_EQ(nexts.size(), 1u) << face;
        const rt::Value d = nexts[0];
        EXPECT_EQ(d["isC"], rt::Value(false));
        EXPECT_EQ(d["total_qishu"].toNumber(), 1);
        EXPECT_EQ(d["ID"].toNumber(), 0);
        ASSERT_EQ(d["keyArr"].asArray().size(), 1u);
        // The same record object is passed on, not a copy, so what the next page changes in it is
        // also seen by the list that owns it.
        EXPECT_TRUE(d["keyArr"][0].asRecord().sameAs(item.asRecord()));
        EXPECT_EQ(d["p"]["x"].toNumber(), 300);
        EXPECT_EQ(d["p"]["y"].toNumber(), 200);
        EXPECT_EQ(d["title"].toString(), "征集主题");
        auto vo = bus[0].second.as<com::event::vo::ShowUIEventVO>();
        EXPECT_EQ(vo->showType, 1);
        c->de_fun();
    }
}

TEST_F(CollectCardTest, FromTheCentreATapOpensTheWholeChain) {
    GameVO::I()->currFace = "PersonCenter";
    struct Case {
        // A refusal shows the server's message. An answer that cannot be parsed and an ok with an
        // empty chain open nothing and stay silent.
        std::string answer;
        std::size_t nexts;
        std::vector<std::string> toasts;
    } cases[] = {
        {R"({"ok":1,"theme_title":"春天的故事","data":[{"Id":1},{"Id":2},{"Id":3}]})", 1, {}},
        {R"({"ok":0,"message":"作品不存在"})", 0, {"作品不存在"}},
        {R"(<html>)", 0, {}},
        {R"({"ok":1,"theme_title":"空","data":[]})", 0, {}},
    };
    for (const auto& k : cases) {
        bus.clear();
        server.on(kView, json(k.answer));
        // Alerts and requests pile up over the loop, so both counts are taken first and the checks
        // look at what was added since.
        const std::size_t before = server.requestCount(), shown = alerts.shown().size();
        auto c = card(record(1254, "/t/1.png"));
        host.click(150, 150);
        ASSERT_TRUE(pump([&] { return !tavrin::framework::manager::Tavrin_Load::I().isLoading(); }));
        auto r = requestsTo(kView);
        ASSERT_GT(server.requestCount(), before);
        EXPECT_EQ(r.back().formValue("drawing_id"), "1254");
        EXPECT_EQ(r.back().queryValue("type"), "view");
        auto nexts = nextsTo(UIHandscrollView::staticClass());
        ASSERT_EQ(nexts.size(), k.nexts) << k.answer;
        if (k.nexts) {
            EXPECT_EQ(nexts[0]["isC"], rt::Value(false));
            EXPECT_EQ(nexts[0]["total_qishu"].toNumber(), 3);
            // The page opens at the last drawing of the chain: three entries give the index 3 - 1
            // = 2.
            EXPECT_EQ(nexts[0]["ID"].toNumber(), 2);
            EXPECT_EQ(nexts[0]["keyArr"].asArray().size(), 3u);
            EXPECT_EQ(nexts[0]["title"].toString(), "春天的故事");
        }
        std::vector<std::string> newToasts;
        for (std::size_t i = shown; i < alerts.shown().size(); ++i) newToasts.push_back(alerts.shown()[i].message);
        EXPECT_EQ(newToasts, k.toasts) << k.answer;
        c->de_fun();
    }
}

TEST_F(CollectCardTest, WithoutAnIdTheOwnersDrawingIsAsked) {
    GameVO::I()->currFace = "PersonCenter";
    // The answer is held back by 300 so that the second tap falls while the first request is still
    // open.
    server.on(kView, json(R"({"ok":1,"theme_title":"t","data":[{"Id":1}]})", 300));
    auto item = rt::json::parse(R"({"ThumbImage":"","Avatar":0})").value;
    auto c = card(item);
    // With no Id in the record, drawID has to name the drawing in the request.
    c->drawID = 777;
    // Two taps before the answer: the second request replaces the first.
    host.click(150, 150);
    host.click(150, 150);
    ASSERT_TRUE(pump([&] { return !tavrin::framework::manager::Tavrin_Load::I().isLoading(); }));
    // Pumping for longer than the delay gives an answer to the first request time to arrive, so a
    // second page would show up in the count.
    pumpFor(400);
    EXPECT_EQ(nextsTo(UIHandscrollView::staticClass()).size(), 1u);
    EXPECT_EQ(requestsTo(kView).back().formValue("drawing_id"), "777");
}

TEST_F(CollectCardTest, NoAnswerLeavesEverythingAsItWas) {
    GameVO::I()->currFace = "PersonCenter";
    // The connection is cut after 10 of 4000 bytes. The tap then ends with no page, no event and
    // no alert.
    server.on(kView, Answer{.body = std::string(4000, 'x'), .dropAfter = 10});
    auto c = card(record(5, "/t/1.png"));
    host.click(150, 150);
    ASSERT_TRUE(pump([&] { return !tavrin::framework::manager::Tavrin_Load::I().isLoading(); }));
    EXPECT_TRUE(bus.empty());
    EXPECT_TRUE(alerts.shown().empty());
}

TEST_F(CollectCardTest, TornDownWhileLoadingItAddsAndCachesNothing) {
    server.on("/t/slow.png", picture(300, 225, 0xFF3366CC, 300));
    auto c = card(record(1, "/t/slow.png"));
    // The tear-down must come while the load is running: the server has the request by now, but
    // holds the picture back by 300.
    ASSERT_TRUE(pump([&] { return server.requestCount() >= 1; }));
    c->de_fun();
    pumpFor(700);
    EXPECT_FALSE(thumbOf(*c));
    // The cache is filled by the card's own load handler, so a card that is gone leaves no entry,
    // even though the wait of 700 outlasts the answer.
    EXPECT_TRUE(GameVO::I()->imageDictionary().empty());
    // A second tear-down must be harmless, because an owner may repeat it.
    EXPECT_NO_THROW(c->de_fun());
}

TEST_F(CollectCardTest, TearDownFreesTheAvatarButNotTheCachedThumbnail) {
    server.on("/t/1.png", picture(300, 225, 0xFF3366CC));
    server.on("/h/1.png", picture(90, 90, 0xFFCC3333));
    server.on("/tag.png", picture(40, 40, 0xFFFFC000));
    auto a = rt::ui::build<CollectCard>();
    list->addChild(a);
    a->loadRuXuan(server.url("/tag.png"));
    a->initImage(record(1, "/t/1.png", "/h/1.png"));
    a->initTaoxin(record(1, "/t/1.png", "/h/1.png"));
    ASSERT_TRUE(pump([&] { return a->headLayer()->numChildren() == 1 && a->_ruxuan->numChildren() == 1; }));
    // The pixel data is held here because the card lets go of its layers in de_fun; without these
    // pointers there would be nothing left to ask.
    auto avatar = std::dynamic_pointer_cast<rt::Bitmap>(a->headLayer()->getChildAt(0))->bitmapData();
    auto tag = std::dynamic_pointer_cast<rt::Bitmap>(a->_ruxuan->getChildAt(0))->bitmapData();
    auto b = card(record(2, "/t/1.png"), 500);
    a->de_fun();
    EXPECT_TRUE(avatar->disposed());
    EXPECT_TRUE(tag->disposed());
    ASSERT_TRUE(thumbOf(*b));
    // Avatar and tag pixels belong to the card and are disposed of with it. The thumbnail's belong
    // to the cache, and the second card is still showing them.
    EXPECT_FALSE(thumbOf(*b)->bitmapData()->disposed());
    EXPECT_EQ(a->numChildren(), 0);
}

TEST_F(CollectCardTest, ClosedLoadsStopAtTheirNextProgressReport) {
    // Sent in pieces of 200 bytes with pauses of 20, so the load lasts long enough for closeLoad
    // to land in the middle of it.
    server.on("/t/trickle.png", Answer{.body = png(600, 450, 0xFF3366CC), .contentType = "image/png", .chunkBytes = 200,
                                       .chunkPauseMs = 20});
    auto c = card(record(1, "/t/trickle.png"));
    ASSERT_TRUE(pump([&] { return server.requestCount() >= 1; }));
    c->closeLoad();
    // Long enough for further pieces to arrive after the close, so a load that ignored it would
    // have a chance to finish and be caught by the checks below.
    pumpFor(1500);
    EXPECT_FALSE(thumbOf(*c));
    EXPECT_TRUE(GameVO::I()->imageDictionary().empty());
}

} // namespace
} // namespace browsingtest
