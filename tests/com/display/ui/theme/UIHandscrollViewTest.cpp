// The handscroll viewer on the shipped skin against the scripted server and a scripted engine:
// the cards of a payload, the opening position, the picture queue, the viewer stack, leaving and
// coming back, and the placement of a replay.
#include <gtest/gtest.h>

#include "../ViewerFixture.h"
#include "com/display/ui/theme/UIHandscrollView.h"

using com::display::ui::cards::BoxCard;
using com::display::ui::theme::UIHandscrollView;
using com::vo::PageStackVO;

namespace browsingtest {
namespace {

struct UIHandscrollViewTest : ViewerFixture {
    std::shared_ptr<UIHandscrollView> screen;
    std::vector<rt::Value> places;
    std::size_t from = 0; // requests before this one are not counted

    UIHandscrollViewTest() {
        screen = rt::ui::build<UIHandscrollView>();
        root->addChild(screen);
        MyEventDispatcher::I()->addEventListener(BoxCard::BIG_CARD_BOFANG, rt::Listener(this, [this](rt::Event& e) {
            places.push_back(dynamic_cast<MyEvent&>(e).data);
        }, 35));
    }
    ~UIHandscrollViewTest() override {
        MyEventDispatcher::I()->removeEventListener(BoxCard::BIG_CARD_BOFANG, rt::Listener(this, {}, 35));
        screen->destory();
    }

    rt::Record payload(bool isC, int total, int id, int records, const std::string& title = "春天的故事") {
        rt::Array keys;
        for (int i = 0; i < records; ++i) {
            keys.push(bigRecord(100 + i));
            server.on("/i/" + std::to_string(100 + i) + ".png", picture(2048, 1536, 0xFF000000u + std::uint32_t(i * 40), 30));
        }
        return rt::Record{{"isC", isC}, {"total_qishu", total}, {"ID", id}, {"keyArr", keys}, {"title", title}};
    }
    void open(const rt::Value& data) {
        screen->setData(data);
        screen->initFun();
    }
    double offset() const { return screen->strip()->draggableContainer()->scrollX(); }
    std::vector<int> pictureOrder() const {
        std::vector<int> out;
        const auto all = server.requests();
        for (std::size_t i = from; i < all.size(); ++i)
            if (const auto& r = all[i]; r.path.rfind("/i/", 0) == 0) out.push_back(std::stoi(r.path.substr(3)) - 100);
        return out;
    }
    bool loaded() {
        return pump([&] {
            return screen->pictures() && screen->pictures()->waiting() == 0 && screen->pictures()->inFlight() == 0;
        });
    }
};

TEST_F(UIHandscrollViewTest, CardsOpeningPositionAndPictureOrder) {
    struct Case {
        bool isC;
        int total, id, records;
        std::size_t cards;
        const char* at; // "max", "0" or "inner"
        std::vector<int> order;
    } cases[] = {
        {true, 4, 4, 5, 5, "max", {4, 0, 1, 2, 3}},
        {false, 2, 0, 4, 2, "0", {0, 1}},
        {false, 5, 2, 5, 5, "inner", {2, 0, 1, 3, 4}},
        // More asked than given, and an id past the end: the records given, the last card.
        {false, 6, 9, 3, 3, "max", {2, 0, 1}},
    };
    for (const auto& k : cases) {
        from = server.requests().size();
        open(payload(k.isC, k.total, k.id, k.records));
        ASSERT_EQ(screen->arr1.size(), k.cards);
        const double w = screen->boxCardwidth;
        for (std::size_t i = 0; i < k.cards; ++i) {
            EXPECT_EQ(screen->arr1[i]->currCardIndex, int(k.cards - i - 1));
            EXPECT_EQ(screen->arr1[i]->x(), double(i) * w + 1);
            EXPECT_EQ(screen->arr1[i]->nickname->text(), "作者" + std::to_string(100 + i));
        }
        EXPECT_FALSE(screen->strip()->visible());
        host.advance(190);
        EXPECT_TRUE(pictureOrder().empty());
        host.advance(20);
        EXPECT_TRUE(screen->strip()->visible());
        auto strip = screen->strip()->draggableContainer();
        const double want = std::string(k.at) == "max" ? strip->maxScroll() : std::string(k.at) == "0" ? 0 : k.id * w - 350;
        EXPECT_NEAR(offset(), want, 0.5) << k.records;
        ASSERT_TRUE(loaded());
        EXPECT_EQ(pictureOrder(), k.order);
        for (auto& c : screen->arr1) {
            EXPECT_FALSE(c->_bar->parent());
            EXPECT_EQ(c->_bar->currentFrame(), c->_bar->totalFrames());
            // Fitted to the picture area.
            ASSERT_EQ(c->_sub->numChildren(), 2);
            EXPECT_NEAR(c->_sub->getChildAt(1)->width(), 1440, 0.5);
            EXPECT_NEAR(c->_sub->getChildAt(1)->height(), 1080, 0.5);
        }
        screen->tearDown();
    }
}

TEST_F(UIHandscrollViewTest, OnePictureAtATimeAndAFailedOneKeepsItsBar) {
    auto data = payload(false, 3, 0, 3, "");
    server.on("/i/101.png", Answer{.status = 404, .body = "no"});
    open(data);
    EXPECT_EQ(screen->title_txt->text(), "xx主题");
    host.advance(200);
    std::size_t most = 0;
    ASSERT_TRUE(pump([&] {
        most = std::max(most, screen->pictures()->inFlight());
        return screen->pictures()->waiting() == 0 && screen->pictures()->inFlight() == 0;
    }));
    EXPECT_EQ(most, 1u);
    EXPECT_FALSE(screen->arr1[0]->_bar->parent());
    EXPECT_TRUE(screen->arr1[1]->_bar->parent());
    EXPECT_FALSE(screen->arr1[2]->_bar->parent());
}

TEST_F(UIHandscrollViewTest, TheStackHoldsTheOpenViewersPayload) {
    auto a = payload(false, 4, 2, 4, "A");
    open(a);
    host.advance(200);
    ASSERT_TRUE(loaded());
    ASSERT_EQ(PageStackVO::I()->drawDataArray.size(), 1u);
    // The screen keeps no data of its own: a return reads the stack.
    EXPECT_FALSE(screen->data().isRecord());
    const double at = offset();

    // Left for an author's page, and back.
    send(MyEvent::CLOSE_UI);
    EXPECT_FALSE(screen->built());
    EXPECT_EQ(PageStackVO::I()->drawDataArray.size(), 1u);
    // Torn down: neither a placement request nor a late step does anything.
    send(BoxCard::BOFANG_GUNDONG, 0);
    EXPECT_TRUE(places.empty());
    screen->initFun();
    EXPECT_EQ(screen->arr1.size(), 4u);
    EXPECT_EQ(screen->title_txt->text(), "A");
    host.advance(200);
    EXPECT_NEAR(offset(), at, 0.5);
    EXPECT_EQ(PageStackVO::I()->drawDataArray.size(), 1u);

    // Another viewer from the author's page, then back twice: A's cards again.
    send(MyEvent::CLOSE_UI);
    open(payload(false, 2, 0, 2, "B"));
    EXPECT_EQ(PageStackVO::I()->drawDataArray.size(), 2u);
    tapOn(screen->backbtn);
    EXPECT_EQ(count(MyEvent::PREV_UI), 1u);
    EXPECT_FALSE(screen->built());
    EXPECT_EQ(PageStackVO::I()->drawDataArray.size(), 1u);
    screen->initFun();
    EXPECT_EQ(screen->title_txt->text(), "A");
    EXPECT_EQ(screen->arr1.size(), 4u);
    tapOn(screen->backbtn);
    EXPECT_TRUE(PageStackVO::I()->drawDataArray.empty());
    // Nothing on the stack and no data: nothing is built.
    screen->initFun();
    EXPECT_FALSE(screen->built());
}

TEST_F(UIHandscrollViewTest, BackBeforeTheFirstStepLeavesNothingRunning) {
    open(payload(false, 3, 1, 3));
    auto cards = screen->arr1;
    host.advance(100);
    tapOn(screen->backbtn);
    host.advance(300);
    pumpFor(100);
    EXPECT_TRUE(pictureOrder().empty());
    EXPECT_FALSE(screen->pictures());
    for (auto& c : cards) EXPECT_TRUE(c->destoryed());
}

TEST_F(UIHandscrollViewTest, PicturesGoWithTheViewer) {
    open(payload(false, 3, 0, 3));
    host.advance(200);
    ASSERT_TRUE(loaded());
    std::vector<std::weak_ptr<rt::BitmapData>> pixels;
    for (auto& c : screen->arr1)
        if (auto b = std::dynamic_pointer_cast<rt::Bitmap>(c->_sub->getChildAt(1))) pixels.push_back(b->bitmapData());
    ASSERT_EQ(pixels.size(), 3u);
    tapOn(screen->backbtn);
    pumpFor(50);
    for (auto& p : pixels) EXPECT_TRUE(p.expired());
}

TEST_F(UIHandscrollViewTest, AReplayIsPlacedWhereItsCardStands) {
    open(payload(false, 5, 2, 5));
    host.advance(200);
    auto strip = screen->strip()->draggableContainer();
    const double w = screen->boxCardwidth;
    ASSERT_GT(strip->maxScroll(), 0);
    // Card 0 (index 4 from the end): the strip scrolls to 0.
    send(BoxCard::BOFANG_GUNDONG, 4);
    EXPECT_TRUE(places.empty());
    for (int i = 0; i < 40 && places.empty(); ++i) host.advance(50);
    ASSERT_EQ(places.size(), 1u);
    EXPECT_NEAR(offset(), 0, 0.5);
    EXPECT_NEAR(places[0]["x"].toNumber(), 1, 0.5);
    EXPECT_EQ(places[0]["y"].toNumber(), 200);
    EXPECT_EQ(places[0]["w"].toNumber(), w);
    // The last card: the largest offset.
    send(BoxCard::BOFANG_GUNDONG, 0);
    for (int i = 0; i < 40 && places.size() < 2; ++i) host.advance(50);
    ASSERT_EQ(places.size(), 2u);
    EXPECT_NEAR(offset(), strip->maxScroll(), 0.5);
    EXPECT_NEAR(places[1]["x"].toNumber(), 2048 - w, 0.5);
    // Already there: at once.
    send(BoxCard::BOFANG_GUNDONG, 0);
    EXPECT_EQ(places.size(), 3u);
    EXPECT_FALSE(com::vo::GameVO::I()->isTweening);
    screen->tearDown();

    // The single card of the soliciting screen.
    auto one = payload(false, 1, 0, 1);
    one.set("p", rt::Record{{"x", 300}, {"y", 200}});
    open(one);
    host.advance(200);
    send(BoxCard::BOFANG_GUNDONG, 0);
    ASSERT_EQ(places.size(), 4u);
    EXPECT_EQ(places[3]["x"].toNumber(), 301);
    EXPECT_EQ(places[3]["y"].toNumber(), 200);
}

TEST_F(UIHandscrollViewTest, AReplayTapRunsOnTheViewer) {
    open(payload(false, 1, 0, 1));
    host.advance(200);
    tapOn(screen->arr1[0]->bofang, 50, 50);
    ASSERT_EQ(places.size(), 1u);
    EXPECT_TRUE(root->mouseChildren());
    EXPECT_EQ(engineCalls("startPlayBoard"),
              (std::vector<std::string>{"startPlayBoard(1,200,1440,1080," + server.url("/r/100.rec") + ",host)"}));
    EXPECT_EQ(engine->playHost, screen);
    tapOn(screen->backbtn);
    EXPECT_EQ(engineCalls("stop").size(), 1u);
}

} // namespace
} // namespace browsingtest
