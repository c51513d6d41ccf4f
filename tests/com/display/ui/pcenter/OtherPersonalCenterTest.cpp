// Another user's centre against the local server, as 1001 visiting 1002: the page from its
// record, tab 1 by itself after 500 ms, the record stack, and the follow toggle.
#include "com/display/ui/pcenter/CentreFixture.h"

#include "com/display/ui/pcenter/Attentions.h"
#include "com/display/ui/pcenter/O_Favourite.h"
#include "com/display/ui/pcenter/O_wasUpload.h"
#include "com/display/ui/pcenter/OtherPersonalCenter.h"
#include "com/display/ui/pcenter/PanelRequest.h"
#include "com/display/ui/pcenter/VisitedUserRecord.h"

namespace centretest {
namespace {

using namespace com::display::ui::pcenter;
using com::vo::PageStackVO;

// Shows another user's page from records fetched with real visit requests and follows it through
// tabs, back and the follow button. show does what the screen manager does: it sets the data if
// there is any, then calls initFun, which fills the page and starts the timer that opens tab 1.
// Records are kept on the shared PageStackVO, so showing a new one pushes it, back pops it, and
// showing without data uses the one on top. Timer steps run on virtual time, while requests are
// waited for until their count or flag clears.
class OtherPersonalCenterTest : public CentreFixture {
protected:
    void SetUp() override {
        CentreFixture::SetUp();
        login();
        page = rt::ui::build<OtherPersonalCenter>(rt::ui::Skin(OtherPersonalCenter::SKIN));
        ASSERT_EQ(page->btnList.size(), 4u);
    }
    void TearDown() override {
        // The page is taken down before the base fixture clears the timers, the page stack and the
        // resource cache.
        page->destory();
        page.reset();
        CentreFixture::TearDown();
    }
    std::shared_ptr<VisitedUserRecord> visit(const std::string& body) {
        PanelRequest r;
        std::string text;
        rt::URLVariables form(body);
        r.post(GlobalConstants::AccessPage, form, [&](const std::string& t) { text = t; });
        // The answer is written into a local by reference, so the request must have ended before
        // the text is parsed.
        EXPECT_TRUE(runUntil([&] { return !r.running(); }, 10000));
        return VisitedUserRecord::fromAnswer(rt::Value::fromJsonText(text));
    }
    // As the screen manager shows it: the data, then initFun.
    void show(const std::shared_ptr<VisitedUserRecord>& record) {
        // A null record stands for a return to the page: no data is set, and initFun has to find
        // the record on the stack.
        if (record) page->setData(rt::Value(record));
        page->initFun();
    }
    // Tabs count from 1 as in the skin, the list of buttons from 0.
    std::string counter(int tab) const { return textOf(page->btnList[std::size_t(tab - 1)]->content(), "_txt"); }
    std::size_t stack() const { return PageStackVO::I()->keyArray.size(); }

    std::shared_ptr<OtherPersonalCenter> page;
};

TEST_F(OtherPersonalCenterTest, ThePageComesFromItsRecordAndTabOneFollowsAlone) {
    auto record = visit("visit_id=1002");
    EXPECT_EQ(record->idText(), "1002");
    show(record);
    EXPECT_EQ(stack(), 1u);
    EXPECT_EQ(page->nickname->text(), "彩虹");
    EXPECT_EQ(page->per_page_txt->text(), "彩虹的小天地");
    EXPECT_TRUE(page->focusButton->selected());
    EXPECT_EQ(counter(1), "43");
    EXPECT_EQ(counter(2), "41");
    EXPECT_EQ(counter(3), "3");
    EXPECT_EQ(counter(4), "45");
    ASSERT_TRUE(runUntil([&] { return page->headBitmap != nullptr; }, 10000));
    EXPECT_EQ(page->headBitmap->width(), 120);
    EXPECT_EQ(page->headBitmap->height(), 120);
    // 200 ms is still inside the 500 ms delay, so no tab is open yet; the next 600 ms go past it.
    runtime.advance(200);
    EXPECT_EQ(page->currUI, nullptr);
    runtime.advance(600);
    auto uploads = std::dynamic_pointer_cast<O_wasUpload>(page->currUI);
    ASSERT_NE(uploads, nullptr);
    EXPECT_EQ(uploads->userID.toNumber(), 1002);
    // The button of the open tab is the one not selected; closed tabs read as selected.
    EXPECT_FALSE(page->btnList[0]->selected());
    ASSERT_TRUE(runUntil([&] { return uploads->isloadingSucceed; }, 10000));
    EXPECT_EQ(uploads->cardCount(), 40u);
    // The follows tab builds a list from a copy; the record keeps its own.
    tap(page->btnList[2]);
    runtime.advance(400);
    ASSERT_NE(std::dynamic_pointer_cast<Attentions>(page->currUI), nullptr);
    // The record still lists all three people after the tab has built its own list from them.
    EXPECT_EQ(record->follow.asArray().size(), 3u);
    // An empty title gives the nickname.
    record->PageTitle = "";
    show(record);
    EXPECT_EQ(page->per_page_txt->text(), "彩虹");
}

TEST_F(OtherPersonalCenterTest, ATabTappedEarlyIsReplacedAndBackCancelsTheTimer) {
    show(visit("visit_id=1002"));
    runtime.advance(100);
    tap(page->btnList[1]);
    // The tap came at 100 ms, so this is 450 ms and tab 2 is still open. The next 300 ms pass the
    // 500 ms mark: the tap did not stop the timer, and tab 1 replaces tab 2.
    runtime.advance(350);
    EXPECT_NE(std::dynamic_pointer_cast<O_Favourite>(page->currUI), nullptr);
    runtime.advance(300);
    EXPECT_NE(std::dynamic_pointer_cast<O_wasUpload>(page->currUI), nullptr);
    // Tab 2 has been closed again, so its button is back to selected.
    EXPECT_TRUE(page->btnList[1]->selected());
    // Back at 300 ms: nothing is built later.
    show(nullptr);
    runtime.advance(300);
    tap(page->backbtn);
    EXPECT_EQ(sentCount(MyEvent::PREV_UI), 1u);
    EXPECT_EQ(stack(), 0u);
    EXPECT_FALSE(page->autoPending());
    runtime.advance(1000);
    EXPECT_EQ(page->currUI, nullptr);
    EXPECT_EQ(page->headButton->mask(), nullptr);
}

TEST_F(OtherPersonalCenterTest, TheStackHoldsOneRecordPerPageOnTheWay) {
    auto a = visit("visit_id=1002");
    auto b = visit("visit_id=1003");
    show(a);
    EXPECT_EQ(stack(), 1u);
    // A second record is pushed on top of the first without a back in between, so the stack holds
    // both.
    show(b); // from the big card over the viewer
    EXPECT_EQ(stack(), 2u);
    tap(page->backbtn);
    EXPECT_EQ(stack(), 1u);
    // Back has removed b, so a is on top again. Showing without data takes a from there and pushes
    // nothing, which keeps the count at 1.
    show(nullptr); // the viewer, then back onto this page
    EXPECT_EQ(stack(), 1u);
    EXPECT_EQ(page->key, a);
    EXPECT_EQ(page->nickname->text(), "彩虹");
    tap(page->backbtn);
    EXPECT_EQ(stack(), 0u);
}

TEST_F(OtherPersonalCenterTest, FollowTogglesFlipAndPayOnlyTheFirstTime) {
    auto record = visit("visit_id=1010");
    show(record);
    // Selected means followed; 1001 does not follow 1010 yet.
    EXPECT_FALSE(page->focusButton->selected());
    tap(page->focusButton);
    // following() counts the follow requests still running, so zero means that the answer has been
    // dealt with.
    ASSERT_TRUE(runUntil([&] { return page->following() == 0; }, 10000));
    EXPECT_TRUE(page->focusButton->selected());
    EXPECT_EQ(UserVO::I()->gold_reward, 2);
    const auto follows = entries("PR9");
    ASSERT_EQ(follows.size(), 1u);
    EXPECT_EQ(follows[0]["form"], lstest::Json::parse(R"([["follow_id","1010"]])"));
    // Two quick taps: both sent, both flip.
    tap(page->focusButton);
    tap(page->focusButton);
    // The second tap does not wait for the first or cancel it. Two flips bring the button back to
    // selected.
    EXPECT_EQ(page->following(), 2u);
    ASSERT_TRUE(runUntil([&] { return page->following() == 0; }, 10000));
    EXPECT_TRUE(page->focusButton->selected());
    // A return shows the record's first state.
    show(nullptr);
    // The toggles changed the button but not the record, so the page starts from "not followed"
    // again.
    EXPECT_FALSE(page->focusButton->selected());
    // A refusal is toasted; anything else does nothing.
    for (const char* kind : {"ok0", "nonjson", "drop", "http500"}) {
        SCOPED_TRACE(kind);
        // Clears the fault of the round before, so that exactly one is active in each round.
        local->clearSwitches();
        local->setSwitch(std::string("fault:PR9:") + kind, true);
        const std::size_t shown = toasts().size();
        tap(page->focusButton);
        ASSERT_TRUE(runUntil([&] { return page->following() == 0; }, 10000));
        // No kind of failure flips the button, so every round starts from the same state.
        EXPECT_FALSE(page->focusButton->selected());
        // Only ok0, an answer that carries a refusal, adds a toast; broken text, a dropped
        // connection and an HTTP error add none.
        EXPECT_EQ(toasts().size(), shown + (std::string(kind) == "ok0" ? 1u : 0u));
    }
}

} // namespace
} // namespace centretest
