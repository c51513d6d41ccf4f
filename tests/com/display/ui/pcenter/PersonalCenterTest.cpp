// The own centre against the local server: the login gate, the profile after the refresh, the
// tabs and their panels, the custom background, and every way out.
#include "com/display/ui/pcenter/CentreFixture.h"

#include "com/display/ui/login/LoginBox.h"
#include "com/display/ui/pcenter/Attentions.h"
#include "com/display/ui/pcenter/Drafts.h"
#include "com/display/ui/pcenter/Favourite.h"
#include "com/display/ui/pcenter/InformationPanel.h"
#include "com/display/ui/pcenter/PersonalCenter.h"
#include "com/display/ui/pcenter/SetSystem.h"
#include "com/display/ui/pcenter/WasUpload.h"
#include "com/manager/DrawManager_w.h"
#include "display/BitmapData.h"
#include "com/LocalFile.h"

#include <fstream>

namespace centretest {
namespace {

using namespace com::display::ui::pcenter;
using com::manager::DrawManager_w;

// Each test runs a single centre at a time. The helpers count tabs from 1 while btnList counts
// from 0, so tab 4 is btnList[3].
class PersonalCenterTest : public CentreFixture {
public:
    // The centre is taken down before the base fixture, because destory still works on the
    // dispatcher and runtime that the fixture closes afterwards. The null check covers a test that
    // has already dropped its centre, as the login gate test does after each round.
    void TearDown() override {
        if (centre) centre->destory();
        centre.reset();
        CentreFixture::TearDown();
    }
    // A failed ASSERT here returns from this helper only, so initFun is skipped but the calling
    // test goes on.
    void open() {
        centre = rt::ui::build<PersonalCenter>(rt::ui::Skin(PersonalCenter::SKIN));
        ASSERT_EQ(centre->btnList.size(), 7u);
        centre->initFun();
    }
    // Logged in and refreshed.
    void member() {
        // The login comes before the page is built, so initFun finds a member and no login box is
        // asked for.
        login();
        open();
        // Both the model and the text field are awaited: the name in UserVO alone would not prove
        // that the centre has already drawn it.
        ASSERT_TRUE(runUntil([&] { return UserVO::I()->nickName == "小画家" && centre->nickname->text() == "小画家"; }, 10000));
        ASSERT_TRUE(quiet());
        settle();
    }
    // Taps a tab by its 1-based number and runs 400 ms of frames. The new panel is built only when
    // the slide has ended, so a check of currUI straight after the tap would still see the old
    // one.
    void choose(int tab) {
        tap(centre->btnList[std::size_t(tab - 1)]);
        runtime.advance(400);
    }
    std::string counter(int tab) const { return textOf(centre->btnList[std::size_t(tab - 1)]->content(), "_txt"); }
    bool dot(int tab) const { return visibleChild(centre->btnList[std::size_t(tab - 1)]->content(), "redPoint"); }
    // Gives null both when no panel is current and when the current one is of another type, so one
    // check against nullptr proves presence and kind together.
    template <class T>
    std::shared_ptr<T> panel() const { return std::dynamic_pointer_cast<T>(centre->currUI); }

    std::shared_ptr<PersonalCenter> centre;
};

// Three kinds of user go through the same steps in a fixed order, since the state carries over:
// nobody, then the guest made by qingqiuYouke, then a member logged in on top of the guest. Each
// round builds a centre of its own and destroys it at the end.
TEST_F(PersonalCenterTest, OnlyAMemberGetsThePage) {
    enum class Who { Nobody, Guest, Member };
    for (Who who : {Who::Nobody, Who::Guest, Who::Member}) {
        SCOPED_TRACE(int(who));
        if (who == Who::Guest) {
            account().qingqiuYouke();
            settle();
            ASSERT_EQ(UserVO::I()->UserType, 2);
        }
        if (who == Who::Member) login();
        // A balance that is not zero makes the later check tell something: the gated page must
        // show 0 even though UserVO holds 55.
        UserVO::I()->gold = 55;
        // The event log is emptied and the request log's length noted, so the checks below see
        // only what this round's opening causes.
        sent.clear();
        const std::size_t from = routes().size();
        open();
        EXPECT_EQ(com::vo::GameVO::I()->currFace, "PersonCenter");
        if (who != Who::Member) {
            // This must stop the test on failure, because the next line reads sent[0].
            ASSERT_EQ(sentCount(MyEvent::SHOW_BOX), 1u);
            auto box = sent[0].data.as<com::event::vo::ShowBoxEventVO>();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->boxClass, com::display::ui::login::LoginBox::staticClass());
            EXPECT_EQ(box->data.toNumber(), 3);
            EXPECT_EQ(box->point->x, 657.95);
            EXPECT_EQ(box->point->y, 404.6);
            EXPECT_TRUE(box->black);
            EXPECT_FALSE(box->tween);
            EXPECT_EQ(textOf(centre->coins, "_txt"), "0");
            for (int t = 1; t <= 6; ++t) EXPECT_EQ(counter(t), "0") << t;
            EXPECT_EQ(centre->sexButton->currentFrame(), 2);
            // With the login box asked for, the game layer takes no mouse input and no panel is
            // built, yet the back button still leads out.
            EXPECT_FALSE(centre->gameLayer->mouseChildren());
            EXPECT_EQ(centre->currUI, nullptr);
            tap(centre->backbtn);
            EXPECT_EQ(sentCount(MyEvent::PREV_UI), 1u);
            EXPECT_FALSE(centre->ui);
            // Shows the same centre again after it was left, to try the second way out. The log is
            // not emptied in between, so the count of PREV_UI goes from 1 to 2.
            centre->initFun();
            MyEvent cancel(MyEvent::BACK_CURR_THEME);
            MyEventDispatcher::I()->dispatchEvent(cancel);
            EXPECT_EQ(sentCount(MyEvent::PREV_UI), 2u);
        } else {
            EXPECT_EQ(sentCount(MyEvent::SHOW_BOX), 0u);
            EXPECT_NE(panel<InformationPanel>(), nullptr);
            EXPECT_EQ(centre->lastUI, 0);
            EXPECT_TRUE(centre->gameLayer->mouseChildren());
            ASSERT_TRUE(quiet());
            settle();
            auto asked = routes(from);
            // Picture downloads may fall anywhere between the other requests, so they are taken
            // out before the exact order of the three refresh requests is compared.
            asked.erase(std::remove(asked.begin(), asked.end(), "download"), asked.end());
            EXPECT_EQ(asked, (std::vector<std::string>{"PR1", "MS1", "PR7"}));
        }
        centre->destory();
        centre.reset();
    }
}

TEST_F(PersonalCenterTest, TheRefreshFillsTheProfile) {
    member();
    EXPECT_EQ(textOf(centre->coins, "_txt"), "120");
    EXPECT_EQ(centre->nickname->text(), "小画家");
    // Frame 1 comes from the refreshed profile; the gated page in the test above stands on frame
    // 2.
    EXPECT_EQ(centre->sexButton->currentFrame(), 1);
    EXPECT_EQ(centre->per_page_txt->text(), "小画家的画廊");
    EXPECT_EQ(counter(1), "6");
    EXPECT_TRUE(dot(1));
    EXPECT_EQ(counter(2), "14");
    EXPECT_EQ(counter(4), "9");
    EXPECT_EQ(counter(5), "8");
    EXPECT_EQ(counter(6), "12");
    EXPECT_TRUE(centre->btnList[0]->selected());
    // The bar marks the selected tab by standing 9 units above the top of its button.
    EXPECT_EQ(centre->itemBar->y(), centre->btnList[0]->y() - 9);
    // The settings form goes to the account unchanged; an edit shows only what changed.
    UserVO::I()->PageStr = "";
    // Only the name gets a new value while PageStr is empty. After EDIT_COMPLETE the title must
    // keep its old text rather than go blank, and the name must change.
    UserVO::I()->nickName = "新名字";
    MyEvent edited(Account::EDIT_COMPLETE);
    MyEventDispatcher::I()->dispatchEvent(edited);
    EXPECT_EQ(centre->per_page_txt->text(), "小画家的画廊");
    EXPECT_EQ(centre->nickname->text(), "新名字");
}

TEST_F(PersonalCenterTest, ALoginThroughTheBoxRecountsTheDraftsARegistrationDoesNot) {
    auto index = com::LocalFile::resolve(com::LocalFile::DRAFTS_INDEX, false);
    fs::create_directories(fs::path(index->nativePath()).parent_path());
    // The index holds one key for each draft, so these three keys must give a count of 3. It is
    // written before the login, since that is when the count is taken.
    std::ofstream(index->nativePath()) << R"({"1_0":{},"2_0":{},"3_0":{}})";
    // Opened before the login on purpose: the gate is up, and the login is then heard by a page
    // already waiting for it.
    open();
    login();
    ASSERT_TRUE(runUntil([&] { return centre->nickname->text() == "小画家"; }, 10000));
    EXPECT_EQ(UserVO::I()->draft_num, 3);
    EXPECT_EQ(counter(3), "3");
    ASSERT_TRUE(quiet());
    settle();
    // Without the index the count stays.
    fs::remove(index->nativePath());
    // Leaving, setting UserType back to 2 (the guest's value) and calling initFun puts the page
    // behind the gate again, so that the next login is again one made through the box.
    tap(centre->backbtn);
    UserVO::I()->UserType = 2;
    centre->initFun();
    // Cleared after initFun, so a value other than 0 could come only from what the login does.
    UserVO::I()->draft_num = 0;
    login();
    EXPECT_EQ(UserVO::I()->draft_num, 0);
    ASSERT_TRUE(quiet());
    settle();
    // A registration: the logged-in path without a recount.
    std::ofstream(index->nativePath()) << R"({"1_0":{}})";
    // The index now lists one draft, so a recount would give 1. The 0 expected below proves that a
    // registration makes none, while the panel shows that the page was still built.
    tap(centre->backbtn);
    UserVO::I()->UserType = 2;
    centre->initFun();
    MyEvent registered(Account::REGISTER_COMPLETE);
    MyEventDispatcher::I()->dispatchEvent(registered);
    EXPECT_EQ(UserVO::I()->draft_num, 0);
    EXPECT_NE(panel<InformationPanel>(), nullptr);
    ASSERT_TRUE(quiet());
    settle();
}

TEST_F(PersonalCenterTest, ATabSlidesThenCleansTheOldPanelBeforeBuildingItsOwn) {
    member();
    // Holding the old panel here keeps the object alive after the centre drops it, so its cleaned
    // state can be read later.
    auto messages = panel<InformationPanel>();
    ASSERT_NE(messages, nullptr);
    tap(centre->btnList[0]); // the selected tab
    runtime.advance(400);
    EXPECT_EQ(centre->currUI, messages);
    // A bare tap instead of choose, because choose would run past the slide and hide the state in
    // between: mouse input off and the old panel still current.
    tap(centre->btnList[3]);
    EXPECT_FALSE(centre->mouseChildren());
    EXPECT_EQ(centre->currUI, messages);
    runtime.advance(400);
    EXPECT_TRUE(centre->mouseChildren());
    EXPECT_EQ(centre->itemBar->y(), centre->btnList[3]->y() - 9);
    EXPECT_EQ(messages->mc, nullptr); // cleaned
    EXPECT_NE(panel<Favourite>(), nullptr);
    EXPECT_EQ(centre->lastUI, 4);
    // The share button goes with tab 2 here: hidden on tab 4, shown on tab 2 and hidden again on
    // tab 5.
    EXPECT_FALSE(centre->share_up->visible());
    choose(2);
    EXPECT_NE(panel<WasUpload>(), nullptr);
    EXPECT_TRUE(centre->share_up->visible());
    choose(5);
    EXPECT_FALSE(centre->share_up->visible());
    ASSERT_NE(panel<Attentions>(), nullptr);
    // The eight followed accounts fit on a single page.
    EXPECT_EQ(panel<Attentions>()->pages.size(), 1u);
    ASSERT_TRUE(UserVO::I()->follow.isArray());
    EXPECT_EQ(UserVO::I()->follow.asArray().size(), 8u);
    // An empty list builds nothing, and the tab still counts as built.
    UserVO::I()->fan = rt::Array();
    // currUI ends up null while lastUI becomes 6, so an empty currUI must not be read as "no tab
    // chosen".
    choose(6);
    EXPECT_EQ(centre->currUI, nullptr);
    EXPECT_EQ(centre->lastUI, 6);
}

TEST_F(PersonalCenterTest, PanelEventsAreHeardOnlyWhileTheirPanelIsCurrent) {
    member();
    choose(5);
    ASSERT_NE(panel<Attentions>(), nullptr);
    // One event object is sent twice. With Attentions current it closes the panel but leaves
    // lastUI at 5; with Favourite current it must change nothing.
    MyEvent close(MyEvent::CLOSE_UI);
    MyEventDispatcher::I()->dispatchEvent(close);
    EXPECT_EQ(centre->currUI, nullptr);
    EXPECT_EQ(centre->lastUI, 5);
    choose(4);
    auto favourites = panel<Favourite>();
    MyEventDispatcher::I()->dispatchEvent(close);
    EXPECT_EQ(centre->currUI, favourites);
    choose(3);
    EXPECT_NE(panel<Drafts>(), nullptr);
    // Moving on from the drafts to the settings must end the drafts' hold on the upload event. The
    // same event sent with the drafts current closes the page, as the "draft uploaded" case of the
    // next test shows.
    choose(7);
    EXPECT_NE(panel<SetSystem>(), nullptr);
    MyEvent uploaded(DrawManager_w::DAWR_SUCCESUP_LOAD);
    MyEventDispatcher::I()->dispatchEvent(uploaded);
    EXPECT_TRUE(centre->ui);
    EXPECT_EQ(sentCount(MyEvent::PREV_UI), 0u);
}

// Every case must end in the same state: page down, no panel, no mask on the head button and
// exactly one PREV_UI. Running them all on one centre also shows that no listener of an earlier
// exit answers a later one, which would raise the count to 2.
TEST_F(PersonalCenterTest, EveryWayOutLeavesOnceAndCleanly) {
    struct Case {
        const char* name;
        std::function<void(PersonalCenterTest&)> leave;
    } cases[] = {
        {"back", [](PersonalCenterTest& t) { tap(t.centre->backbtn); }},
        {"cancelled box", [](PersonalCenterTest&) {
             MyEvent e(MyEvent::BACK_CURR_THEME);
             MyEventDispatcher::I()->dispatchEvent(e);
         }},
        {"draft uploaded", [](PersonalCenterTest& t) {
             t.choose(3);
             MyEvent e(DrawManager_w::DAWR_SUCCESUP_LOAD);
             MyEventDispatcher::I()->dispatchEvent(e);
         }},
        {"logout", [](PersonalCenterTest& t) {
             t.choose(7);
             MyEvent ask(MyEvent::EXIT_LOGIN_EVENT);
             MyEventDispatcher::I()->dispatchEvent(ask);
             MyEvent done(Account::EXIT_COMPLETE);
             MyEventDispatcher::I()->dispatchEvent(done);
         }},
    };
    // Logged out first: the box's cancel is heard from the first gate that showed it on, and the
    // login through the box builds the page.
    open();
    login();
    ASSERT_TRUE(runUntil([&] { return centre->nickname->text() == "小画家"; }, 10000));
    EXPECT_NE(panel<InformationPanel>(), nullptr);
    ASSERT_TRUE(quiet());
    settle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        // The first case finds the page open. Each later one finds it closed by the case before,
        // and perhaps logged out, so it logs in and shows the page again.
        if (!centre->ui) {
            login();
            centre->initFun();
            ASSERT_TRUE(quiet());
            settle();
        }
        c.leave(*this);
        EXPECT_FALSE(centre->ui);
        EXPECT_EQ(centre->currUI, nullptr);
        EXPECT_EQ(centre->headButton->mask(), nullptr);
        EXPECT_EQ(sentCount(MyEvent::PREV_UI), 1u);
        ASSERT_TRUE(quiet());
        settle();
    }
}

TEST_F(PersonalCenterTest, AReturnShowsTheSameTabWithoutARefresh) {
    member();
    choose(4);
    const std::size_t asked = count("PR1");
    // initFun runs again on the same centre, without a destory. lastUI brings tab 4 back, and the
    // count of PR1 must not grow.
    centre->initFun();
    EXPECT_EQ(centre->lastUI, 4);
    EXPECT_NE(panel<Favourite>(), nullptr);
    ASSERT_TRUE(quiet());
    EXPECT_EQ(count("PR1"), asked);
}

// Each case sets up the cache, the picture on show and the UseCustomSkin flag, then runs
// jianchaBg. "removed" says that the old picture goes, "loaded" that a new one takes its place.
// With a 4 x 4 picture shown, the 1002 picture cached and use at 1, both are true; with use at 0
// the old one goes and nothing replaces it.
TEST_F(PersonalCenterTest, TheCustomBackgroundFollowsTheCache) {
    member();
    const std::string url = local->root() + "app_Oskendar/pic/skin/1002_1.jpg";
    auto& cache = rt::ui::Framework::cache();
    struct Case {
        const char* name;
        bool cached, shown, same;
        int use;
        bool removed, loaded;
    } cases[] = {
        {"cached, shown, same", true, true, true, 1, false, false},
        {"cached, shown, other", true, true, false, 0, true, false},
        {"cached, shown, other, in use", true, true, false, 1, true, true},
        {"cached, not shown", true, false, false, 1, false, false},
        {"not cached, shown", false, true, false, 0, true, false},
        {"not cached, in use", false, false, false, 1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        while (centre->bg->numChildren() > 1) centre->bg->removeChildAt(1);
        // Emptied for each case, so that the picture is cached only when the case loads it below.
        cache.clear();
        UserVO::I()->CustomSkinImg = url;
        UserVO::I()->UseCustomSkin = c.use;
        std::shared_ptr<rt::BitmapData> pixels;
        if (c.cached) {
            cache.load(url, [&](const std::shared_ptr<rt::BitmapData>& p) { pixels = p; });
            ASSERT_TRUE(runUntil([&] { return pixels != nullptr; }, 10000));
        }
        std::shared_ptr<rt::Bitmap> old;
        if (c.shown) {
            // "same" wraps the very pixels the cache handed out and "other" a fresh 4 x 4 picture,
            // so the two differ in their pixel object and not only in looks.
            old = std::make_shared<rt::Bitmap>(c.same ? pixels : std::make_shared<rt::BitmapData>(4, 4));
            centre->bg->addChild(old);
        }
        centre->jianchaBg();
        // The load runs over several frames; reading the picture earlier would see a state that is
        // not final.
        ASSERT_TRUE(runUntil([&] { return !centre->loadingBackground(); }, 10000));
        auto now = centre->shownBackground();
        if (c.shown) {
            EXPECT_EQ(now == old, !c.removed);
        }
        // When nothing was shown before, old is null, so a case with loaded false demands that
        // there is no picture at all. "cached, not shown" is such a case, even with use at 1.
        EXPECT_EQ(now != nullptr && now != old, c.loaded);
        if (c.loaded) {
            // Index 1 is right above the base child, which stays at 0. The picture is stretched to
            // the full stage whatever its own size.
            EXPECT_EQ(centre->bg->getChildIndex(now), 1);
            EXPECT_EQ(now->width(), 2048);
            EXPECT_EQ(now->height(), 1536);
        }
    }
    // A picture that cannot be had changes nothing.
    while (centre->bg->numChildren() > 1) centre->bg->removeChildAt(1);
    UserVO::I()->CustomSkinImg = local->root() + "app_Oskendar/pic/skin/none.jpg";
    UserVO::I()->UseCustomSkin = 1;
    centre->jianchaBg();
    // Waiting for the load to end makes sure that the single child is the result of the failure
    // and not of a request still under way.
    ASSERT_TRUE(runUntil([&] { return !centre->loadingBackground(); }, 10000));
    EXPECT_EQ(centre->bg->numChildren(), 1);
}

} // namespace
} // namespace centretest
