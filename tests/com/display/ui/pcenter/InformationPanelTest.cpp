// The messages panel: the overview from UserVO, opening a category (its counts, its request and
// its list), the list's rows, and answers that are no list.
#include "com/display/ui/pcenter/CentreFixture.h"

#include <cstdlib>

#include "com/display/ui/pcenter/InformationPanel.h"
#include "com/util/TimeUtil.h"

namespace centretest {
namespace {

using namespace com::display::ui::pcenter;

// Drives the messages panel over two shipped skins, the overview of categories and the tab button
// that carries the total. Counts and texts come from the shared UserVO, which a test fills before
// make. Tapping a category takes its count off the total, shows the detail page and asks the
// server for the list; completeHandler turns the answer into rows, and some tests call it directly
// with their own text. Opening advances virtual time only, so a test must wait for requesting() to
// end before it reads a list that came from the server.
class InformationPanelTest : public CentreFixture {
protected:
    void SetUp() override {
        CentreFixture::SetUp();
        login();
        overview = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(rt::ui::Skins::create("ui_information"));
        ASSERT_NE(overview, nullptr);
        layer->addChild(overview);
        tab1 = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(rt::ui::Skins::create("centre_tab_1_7"));
        ASSERT_NE(tab1, nullptr);
    }
    void TearDown() override {
        // The panel goes before the base fixture clears timers and tweens and waits for the
        // transfers to end.
        if (panel) panel->clean();
        panel.reset();
        CentreFixture::TearDown();
    }
    void make() { panel = std::make_shared<InformationPanel>(overview, tab1); }
    void open(int k) {
        tap(overview->getChildByName("a" + std::to_string(k)));
        // 600 ms carries the change of page to its end. The answer may still be on its way when
        // this returns.
        runtime.advance(600);
    }
    // Valid only while the panel has a list; after a failed request list is null. Fetch it again
    // after each answer, since a new answer brings new content.
    std::shared_ptr<rt::DisplayObjectContainer> rows() const { return panel->list->draggableContainer()->content(); }

    std::shared_ptr<rt::Sprite> layer = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::DisplayObjectContainer> overview;
    std::shared_ptr<rt::DisplayObjectContainer> tab1;
    std::shared_ptr<InformationPanel> panel;
};

TEST_F(InformationPanelTest, TheOverviewShowsTheCountsTextsAndDates) {
    auto u = UserVO::I();
    u->msg = 6;
    u->sys_msg_num = 3;
    u->transaction_msg_num = 0;
    u->latest_sys_msg = "新主题";
    u->latest_sys_msg_addtime = 1433116800; // 2015-06-01 00:00 UTC+8
    make();
    EXPECT_EQ(panel->mc->x(), 443.35);
    EXPECT_EQ(panel->detail->y(), 179.15);
    EXPECT_EQ(panel->detail->parent(), layer);
    EXPECT_FALSE(panel->detail->visible());
    EXPECT_EQ(textOf(tab1, "_txt"), "6");
    EXPECT_EQ(textOf(overview, "title_txt1"), "3");
    EXPECT_TRUE(visibleChild(overview, "redPoint1"));
    EXPECT_EQ(textOf(overview, "title_txt2"), "0");
    EXPECT_FALSE(visibleChild(overview, "redPoint2"));
    EXPECT_EQ(textOf(overview, "_txt1"), "新主题");
    EXPECT_EQ(textOf(overview, "date_txt1"), com::util::TimeUtil::unix2ASDate(1433116800));
    EXPECT_FALSE(visibleChild(overview, "p1"));
}

TEST_F(InformationPanelTest, OpeningACategoryTakesItsCountOffTheTab) {
    // The tab total falls by the category's count but not below zero: 5 - 3 leaves "2" and the
    // dot, while 2 - 3 is shown as "0" and the dot goes.
    struct Case {
        double counter, count;
        const char* after;
        bool dot;
    } cases[] = {{5, 3, "2", true}, {2, 3, "0", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        if (panel) panel->clean();
        // Each round gets a fresh overview, but tab1 is kept, so the second round must overwrite
        // the text and dot left by the first.
        overview = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(rt::ui::Skins::create("ui_information"));
        layer->addChild(overview);
        UserVO::I()->msg = c.counter;
        UserVO::I()->transaction_msg_num = c.count;
        make();
        // The server's log covers the whole test, so the count before opening is the baseline: one
        // opening must add exactly one MS3 request.
        const std::size_t asked = count("MS3");
        open(2);
        EXPECT_EQ(textOf(tab1, "_txt"), c.after);
        EXPECT_EQ(visibleChild(tab1, "redPoint"), c.dot);
        EXPECT_EQ(textOf(overview, "title_txt2"), "0");
        EXPECT_FALSE(visibleChild(overview, "redPoint2"));
        EXPECT_EQ(UserVO::I()->transaction_msg_num, 0);
        EXPECT_EQ(textOf(panel->detail, "_txt"), "金币消息");
        EXPECT_TRUE(panel->detail->visible());
        EXPECT_FALSE(overview->visible());
        ASSERT_TRUE(quiet());
        // This local list of requests hides the fixture's member of the same name, which holds bus
        // events.
        const auto sent = entries("MS3");
        ASSERT_EQ(sent.size(), asked + 1);
        EXPECT_EQ(sent.back()["form"], lstest::Json::parse(
                                           R"([["app_ver","2"],["app_lang","scn"],["sys_ver","8.2"],["sys_type","ios"],["app_id","210"]])"));
    }
}

TEST_F(InformationPanelTest, TheListTakesTheSectionsFromTheLastAndBoxesEachMessage) {
    make();
    open(1);
    // The real answer has to be dealt with first, or it could arrive later and replace the list
    // built from the text below.
    ASSERT_TRUE(runUntil([&] { return !panel->requesting(); }, 10000));
    // Sections are taken from the last to the first. C is no array and gives nothing; B gives its
    // title and "y", dropping the number 7 and the empty object; A gives its title and "x". That
    // makes the four rows B, y, A, x.
    panel->completeHandler(R"({"data":{"A":[{"Message":"x"}],"B":[{"Message":"y"},{"Message":7},{}],"C":"no"}})");
    ASSERT_NE(panel->list, nullptr);
    EXPECT_EQ(panel->list->parent(), panel->detail);
    EXPECT_EQ(panel->list->y(), 105);
    auto content = rows();
    ASSERT_EQ(content->numChildren(), 4);
    const char* texts[] = {"B", "y", "A", "x"};
    double stacked = 0;
    for (int i = 0; i < 4; ++i) {
        auto row = content->getChildAt(i);
        EXPECT_EQ(textOf(row, "_txt1"), texts[i]) << i;
        const bool message = i % 2 == 1;
        // stacked is the lower edge of the row before, measured in the content. A title starts
        // right there, a message 100 below it.
        EXPECT_NEAR(row->y(), stacked + (message ? 100 : 0), 1e-9) << i;
        const auto b = row->getBounds(content.get());
        stacked = b.y + b.height;
        auto field = std::dynamic_pointer_cast<rt::TextField>(std::dynamic_pointer_cast<rt::DisplayObjectContainer>(row)->getChildByName("_txt1"));
        if (message) {
            EXPECT_NEAR(field->height(), field->textHeight() + 26, 1e-9);
            EXPECT_FALSE(visibleChild(row, "fg_line"));
            auto bounds = std::dynamic_pointer_cast<rt::Sprite>(row)->graphics().bounds();
            // The box starts at 58.05 and is 1440 wide; its bounds reach 1 further on every side,
            // hence the -1 and +2. For a text 30 high the field is 56, the box 66 and the bounds
            // 68.
            EXPECT_NEAR(bounds.x, 58.05 - 1, 1e-6);
            EXPECT_NEAR(bounds.w, 1440 + 2, 1e-6);
            EXPECT_NEAR(bounds.h, field->height() + 10 + 2, 1e-6);
        } else {
            // A title is centred by the width of its text, not by that of its field.
            EXPECT_NEAR(field->x() + field->textWidth() / 2, panel->detail->width() / 2, 1e-9);
        }
    }
    // Not an object: no list.
    panel->completeHandler(R"({"data":[{"Message":"x"}]})");
    // An answer of the wrong shape leaves a list without rows, unlike a failed request, which
    // leaves no list at all.
    EXPECT_EQ(rows()->numChildren(), 0);
    panel->completeHandler("<html>");
    EXPECT_EQ(rows()->numChildren(), 0);
}

TEST_F(InformationPanelTest, ASecondCategoryReplacesTheFirstAndBackRewritesTheTexts) {
    make();
    open(1);
    tap(panel->detail->getChildByName("subBack"));
    runtime.advance(600);
    EXPECT_TRUE(overview->visible());
    EXPECT_FALSE(panel->detail->visible());
    // The overview is not bound to UserVO: this text appears on it only after the next way back,
    // checked further down.
    UserVO::I()->latest_sys_msg = "更新了";
    open(3);
    open(2); // before the answer of 3
    ASSERT_TRUE(runUntil([&] { return !panel->requesting(); }, 10000));
    EXPECT_EQ(textOf(panel->detail, "_txt"), "金币消息");
    ASSERT_NE(panel->list, nullptr);
    // Row 0 is a section title, so row 1 is the first message. Either word shows that the rows
    // belong to category 2 and not to the late answer of 3.
    EXPECT_EQ(textOf(rows()->getChildAt(1), "_txt1").find("金币") != std::string::npos ||
                  textOf(rows()->getChildAt(1), "_txt1").find("奖励") != std::string::npos,
              true);
    tap(panel->detail->getChildByName("subBack"));
    runtime.advance(600);
    EXPECT_EQ(textOf(overview, "_txt1"), "更新了");
    // A failed list: the title, no list.
    local->setSwitch("fault:MS4:http500", true);
    // MS4 is the route behind category 3, and it now answers with HTTP 500. The title is set on
    // opening, so it appears without a list.
    open(3);
    ASSERT_TRUE(runUntil([&] { return !panel->requesting(); }, 10000));
    EXPECT_EQ(textOf(panel->detail, "_txt"), "喜欢");
    EXPECT_EQ(panel->list, nullptr);
}

} // namespace
} // namespace centretest
