// The people lists against the local server: pages of 42 laid out seven to a row, pulls, the
// picture cache, failing pictures, a list torn down mid-load, and a tap that visits.
#include "com/display/ui/pcenter/CentreFixture.h"

#include "com/display/ui/pcenter/Attentions.h"
#include "com/display/ui/pcenter/Fans.h"
#include "com/display/ui/pcenter/OtherPersonalCenter.h"
#include "com/display/ui/pcenter/VisitedUserRecord.h"

namespace centretest {
namespace {

using namespace com::display::ui::pcenter;

// Feeds lists of people, taken from real visit answers, to a Fans list and checks the cells it
// builds. make starts the first page, whose pictures load from the server, and built waits for
// that page; pull then asks for the next one. Cells can be read only after built, except when
// every picture is already cached. Results are judged by the cells, the toasts, the server's log
// and the bus events that the base fixture collects.
class OtherListTest : public CentreFixture {
protected:
    void SetUp() override {
        CentreFixture::SetUp();
        login();
    }
    void TearDown() override {
        // Cleaned before the base teardown, which clears the shared cache and waits for the
        // transfers to end.
        if (list) list->clean();
        list.reset();
        CentreFixture::TearDown();
    }
    // The people of a user, as the visit answer lists them.
    rt::Value people(int id, const char* field) {
        std::string text;
        rt::URLVariables form("visit_id=" + std::to_string(id));
        com::display::ui::pcenter::PanelRequest r;
        // The callback writes into a local by reference, so the wait below has to see the request
        // end before this function returns.
        r.post(GlobalConstants::AccessPage, form, [&](const std::string& t) { text = t; });
        EXPECT_TRUE(runUntil([&] { return !r.running(); }, 10000));
        return rt::Value::fromJsonText(text)[field];
    }
    void make(const rt::Value& who) {
        list = std::make_shared<Fans>(layer);
        // The list gets its own copy, so a test can build twice from the same value. Anything that
        // is not an array becomes an empty list.
        list->init(rt::Value(who.isArray() ? who.asArray().copy() : rt::Array()));
    }
    void built() { ASSERT_TRUE(runUntil([&] { return !list->building(); }, 20000)); }
    std::shared_ptr<OtherList::Cell> cell(std::size_t page, int n) const {
        // n counts the cells on the page, not the people: a person whose picture fails has no
        // cell, and those after move up. A child of another type gives null.
        return std::dynamic_pointer_cast<OtherList::Cell>(list->layers[page]->getChildAt(n));
    }
    void pull() {
        // Sends the refresh event straight to the scroll area's container, which asks for the next
        // page without simulating a drag.
        MyEvent e(MyEvent::REFRESH_LOADING, 1);
        list->scroll->draggableContainer()->dispatchEvent(e);
    }

    std::shared_ptr<rt::Sprite> layer = std::make_shared<rt::Sprite>();
    std::shared_ptr<OtherList> list;
};

TEST_F(OtherListTest, PagesOfFortyTwoSevenToARow) {
    make(people(1002, "fan"));
    // 45 people make a full page of 42 and a second one of 3.
    EXPECT_EQ(list->pageCount, 2);
    EXPECT_EQ(list->scroll->x(), 486);
    built();
    ASSERT_EQ(list->layers.size(), 1u);
    ASSERT_EQ(list->layers[0]->numChildren(), 42);
    // The first cell, one in the second row and the last. Cell 8 is at column 1, row 1, so (220,
    // 220); cell 41 is at column 6, row 5, so (1320, 1100).
    for (int n : {0, 8, 41}) {
        auto c = cell(0, n);
        EXPECT_EQ(c->x(), 220 * (n % 7)) << n;
        EXPECT_EQ(c->y(), 220 * (n / 7)) << n;
        auto picture = c->getChildAt(0);
        EXPECT_EQ(picture->width(), 120);
        EXPECT_EQ(picture->height(), 120);
        auto name = std::dynamic_pointer_cast<rt::TextField>(c->getChildAt(1));
        EXPECT_EQ(name->y(), 140);
        EXPECT_EQ(name->x(), 0);
        EXPECT_EQ(name->defaultTextFormat().size.value_or(0), 28);
    }
    // Read before the pull, because the second page makes the content higher. That page starts 72
    // below this old end.
    const double end = list->content->height();
    pull();
    built();
    ASSERT_EQ(list->layers.size(), 2u);
    EXPECT_EQ(list->layers[1]->numChildren(), 3);
    EXPECT_EQ(list->layers[1]->y(), end + 72);
    pull(); // past the last page: nothing more
    built();
    EXPECT_EQ(list->layers.size(), 2u);
}

TEST_F(OtherListTest, EightPeopleGiveTwoRowsAndAReopenUsesTheCache) {
    const rt::Value follows = people(1001, "follow");
    ASSERT_EQ(follows.asArray().size(), 8u);
    make(follows);
    built();
    EXPECT_EQ(cell(0, 6)->y(), 0);
    // Index 7 opens the second row: 7 % 7 = 0 and 7 / 7 = 1, so (0, 220).
    EXPECT_EQ(cell(0, 7)->x(), 0);
    EXPECT_EQ(cell(0, 7)->y(), 220);
    list->clean();
    // Taken after the first build, so any picture fetched again by the reopened list would raise
    // it.
    const std::size_t fetched = count("download");
    make(follows);
    EXPECT_FALSE(list->building()); // every picture from the cache, at once
    ASSERT_TRUE(quiet());
    EXPECT_EQ(count("download"), fetched);
    auto name = std::dynamic_pointer_cast<rt::TextField>(cell(0, 3)->getChildAt(1));
    // The name is centred on x = 50: one 80 wide starts at 10.
    EXPECT_NEAR(name->x() + name->width() / 2, 50, 1e-9);
}

TEST_F(OtherListTest, FailingPicturesAreLeftOutWithAToastEach) {
    rt::Array who = people(1001, "follow").asArray().copy();
    for (int i : {1, 3, 5}) {
        // The array and each changed person are copied before they are written to, so the parsed
        // answer stays as it was.
        rt::Record p = who.get(std::size_t(i)).asRecord().copy();
        p.set("Avatar", local->root() + "TarnibCommunity/head/missing_" + std::to_string(i) + ".png");
        who.set(std::size_t(i), rt::Value(p));
    }
    const std::size_t shown = toasts().size();
    make(rt::Value(who));
    built();
    // Three of the eight pictures fail, which leaves five cells and adds three toasts to those
    // already shown.
    EXPECT_EQ(list->layers[0]->numChildren(), 5);
    const auto all = toasts();
    ASSERT_EQ(all.size(), shown + 3);
    EXPECT_EQ(all.back(), "部分用户头像不完整.请稍后再试");
}

TEST_F(OtherListTest, ACleanDuringALoadDropsTheLatePicture) {
    make(people(1002, "fan"));
    // There is no wait for built here, so the clean falls while pictures are still loading. The
    // transfers then end and 500 ms pass, which gives a late picture its chance to add something.
    list->clean();
    ASSERT_TRUE(quiet());
    runtime.advance(500);
    EXPECT_TRUE(list->layers.empty());
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_EQ(list->gameLayer, nullptr);
}

TEST_F(OtherListTest, ATapVisitsThenOpensThePage) {
    make(people(1001, "follow"));
    built();
    // The first person that 1001 follows is 1002, the id expected in the request.
    tap(cell(0, 0));
    EXPECT_TRUE(list->visiting());
    ASSERT_TRUE(runUntil([&] { return !list->visiting(); }, 10000));
    const auto visits = entries("PR8");
    ASSERT_FALSE(visits.empty());
    EXPECT_EQ(visits.back()["form"], lstest::Json::parse(R"([["visit_id","1002"]])"));
    // The order matters: the current page is closed first, then the new one is asked for.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].type, MyEvent::CLOSE_UI);
    EXPECT_EQ(sent[1].type, MyEvent::SHOW_MUST_UI);
    // The event carries the request to show a page, and that in turn carries the visited user's
    // record for the page.
    auto vo = sent[1].data.as<com::event::vo::ShowUIEventVO>();
    ASSERT_NE(vo, nullptr);
    EXPECT_EQ(vo->uiClass, OtherPersonalCenter::staticClass());
    EXPECT_EQ(vo->showType, 2);
    auto record = vo->data.as<VisitedUserRecord>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->idText(), "1002");
    EXPECT_FALSE(com::vo::GameVO::I()->loadingTimer() && com::vo::GameVO::I()->loadingTimer()->running());
    // A refusal is toasted and the list stays.
    local->setSwitch("fault:PR8:ok0", true);
    const std::size_t shown = toasts().size();
    tap(cell(0, 1));
    ASSERT_TRUE(runUntil([&] { return !list->visiting(); }, 10000));
    EXPECT_EQ(toasts().size(), shown + 1);
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_EQ(list->layers[0]->numChildren(), 8);
}

} // namespace
} // namespace centretest
