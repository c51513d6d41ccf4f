// The personal centre's own boxes in the running app against the local server: drafts saved on
// the app's board shown in the drafts tab, a share of an own drawing from the uploads tab, a
// login and a registration typed into the box over the centre, the same under the routes'
// faults, and no password (or its digest) anywhere afterwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LocalServer.h"
#include "codec/Image.h"
#include "com/display/ui/box/share/ShareBox.h"
#include "com/display/ui/login/LoginBox.h"
#include "com/display/ui/pcenter/Drafts.h"
#include "com/display/ui/pcenter/InformationPanel.h"
#include "com/display/ui/pcenter/PersonalCenter.h"
#include "com/display/ui/pcenter/WasUpload.h"
#include "com/manager/DrawManager_w.h"
#include "com/manager/EffectManager.h"
#include "com/vo/GameVO.h"
#include "com/vo/UserVO.h"
#include "core/Log.h"
#include "device/ShareExtension.h"
#include "display/Bitmap.h"
#include "engine/TVQQuilletViewMain.h"
#include "engine/common/SMainWindow.h"
#include "engine/view/board/DrawBoard.h"
#include "engine/view/board/DrawPanel.h"
#include "gpu/Texture.h"
#include "support/AppHarness.h"
#include "support/HandscrollWalk.h"
#include "support/LoginWalk.h"
#include "support/PixelCompare.h"
#include "support/SecretScan.h"
#include "tavrin/framework/manager/Tavrin_Load.h"

namespace {

using com::display::ui::box::share::ShareBox;
using com::display::ui::login::LoginBox;
using com::display::ui::pcenter::Drafts;
using com::display::ui::pcenter::PersonalCenter;
using com::display::ui::pcenter::WasUpload;
using com::vo::UserVO;
using vindrel::test::AppHarness;
using vindrel::test::colourGap;
using vindrel::test::designPixel;
using vindrel::test::LoginWalk;

// The share extension keeps its handler and its list of calls outside any one app, so both are
// cleared before and after a test; otherwise shares of one test would be counted in the next. The
// helpers are static and work on the harness they are given.
struct DraftsShareCentreApp : ::testing::Test {
    // The share extension's stand-in completes every share.
    DraftsShareCentreApp() {
        rt::ShareExtension::reset();
        rt::ShareExtension::setHandler([](const rt::ShareCall& c) -> std::optional<rt::ShareResult> {
            // Calls of another kind get no result from this handler. Shares come back with the
            // platform they were asked for.
            if (c.kind != rt::ShareCall::Kind::Share) return std::nullopt;
            rt::ShareResult r;
            r.platform = c.platform;
            return r;
        });
    }
    ~DraftsShareCentreApp() override { rt::ShareExtension::reset(); }

    template <class T>
    static std::shared_ptr<T> view(AppHarness& h) {
        return vindrel::test::shownView<T>(h);
    }
    static void home(AppHarness& h) { ASSERT_TRUE(vindrel::test::HandscrollWalk::settledHome(h)) << h.currentScreen(); }
    static void settle(AppHarness& h) {
        h.advance(600);
        h.settleNetwork();
        h.advance(200);
        h.settleNetwork();
    }
    // The home's head opens the centre with the login box over it.
    static std::shared_ptr<LoginBox> centreBox(AppHarness& h) {
        EXPECT_TRUE(h.tapName("user_head"));
        EXPECT_TRUE(h.runUntil([&] { return h.currentScreen() == "PersonalCenter"; }, 3000)) << h.currentScreen();
        settle(h);
        // A helper that returns a value cannot use ASSERT, so a box that did not appear is noted
        // by EXPECT and returned as null for the caller to assert.
        auto box = view<LoginBox>(h);
        EXPECT_NE(box, nullptr);
        if (box) {
            // Layer 3 is the login and layer 1 the registration; the tests below tell the box's
            // faces apart by these numbers.
            EXPECT_EQ(box->shownLayer(), 3);
        }
        return box;
    }
    // The centre with 1001 logged in through its box.
    static std::shared_ptr<PersonalCenter> loggedIn(AppHarness& h) {
        auto box = centreBox(h);
        if (!box) return nullptr;
        EXPECT_EQ(LoginWalk::login(h, box, "test@example.com", "123456"), "登录成功");
        settle(h);
        return view<PersonalCenter>(h);
    }
    static void tab(AppHarness& h, const std::string& name) {
        ASSERT_TRUE(h.tapName(name)) << name;
        settle(h);
    }
    // Tab 2 in share mode: the first card's overlay opens the share box for its drawing.
    static std::shared_ptr<ShareBox> shareBoxOfFirstCard(AppHarness& h, const std::shared_ptr<PersonalCenter>& c) {
        tab(h, "b2");
        auto uploads = std::dynamic_pointer_cast<WasUpload>(c->currUI);
        EXPECT_TRUE(uploads && uploads->cardCount() > 0);
        // Each step that could leave nothing to tap returns null, so a failure shows up as the
        // noted expectation and not as a crash on an empty list.
        if (!uploads || uploads->cardCount() == 0) return nullptr;
        EXPECT_TRUE(h.tapName("share_up"));
        h.advance(100);
        // Frame 2 is the button's look in share mode. In that mode there is one overlay for each
        // card, so the two counts have to match.
        EXPECT_EQ(c->share_up->currentFrame(), 2);
        EXPECT_EQ(uploads->shareArr.size(), uploads->cardCount());
        if (uploads->shareArr.empty()) return nullptr;
        LoginWalk::tapOn(h, uploads->shareArr[0]);
        h.advance(500);
        auto box = view<ShareBox>(h);
        EXPECT_NE(box, nullptr);
        if (box) {
            // dir_arrPage goes by page and then by card, so [0][0] is the card under the overlay
            // just tapped. The share box must carry that drawing's id and not its position.
            EXPECT_EQ(box->data().toInt(), uploads->dir_arrPage[0][0]->drawID.toInt());
        }
        return box;
    }
    static int shares(int platform) {
        int n = 0;
        // The condition is a bool and adds 1 for a matching share and 0 for anything else.
        for (const auto& call : rt::ShareExtension::calls()) n += call.kind == rt::ShareCall::Kind::Share && call.platform == platform;
        return n;
    }
    static int sh1Requests(AppHarness& h) {
        int n = 0;
        const std::string log = h.serverLog();
        // Counts by plain text search, so the pattern has to match the log's writing to the
        // character, with no space after the colon. Going on from at + 1 finds the next occurrence
        // and ends at npos.
        for (std::size_t at = log.find(R"("route":"SH1")"); at != std::string::npos; at = log.find(R"("route":"SH1")", at + 1)) ++n;
        return n;
    }

    // A stroke across the app's board at y, then the draft saved through the board's leave prompt.
    static void saveDraft(AppHarness& h, const std::string& theme, const std::string& parent, double y) {
        auto bridge = com::manager::DrawManager_w::I();
        // The board may be started only when the engine is ready, and that takes a while after the
        // app's start.
        ASSERT_TRUE(h.runUntil([&] { return bridge->ready(); }, 10000)) << "the engine starts";
        bridge->startDrawBoard(theme, parent);
        h.advance(100);
        h.settleNetwork();
        // A guest is asked whether to go on as a guest.
        ASSERT_TRUE(h.runUntil([&] { return h.alert() != nullptr; }, 3000));
        EXPECT_EQ(h.alert()->message, "要使用游客帐号上传作品吗？");
        h.answerAlert(0);
        h.advance(300);
        // The panel is looked up by its name after the board has opened. A failed ASSERT here
        // leaves saveDraft() with the board still open, and the caller's next steps then fail too.
        auto panel = std::dynamic_pointer_cast<engine::view::board::DrawPanel>(
            engine::common::SMainWindow::instance()->getChildByName(engine::TVQQuilletViewMain::DRAW_VIEW));
        ASSERT_NE(panel, nullptr);
        auto gpu = engine::TVQQuilletViewMain::instance->gpuStage();
        ASSERT_NE(gpu, nullptr);
        auto board = panel->drawboard;
        board->useBrush(rt::gpu::Texture::fromColor(16, 16, 0xFFFFFFFF), "B001b", 4, 1);
        gpu->touch(1, rt::gpu::TouchPhase::Began, 300, y);
        // The finger goes down at x 300 and moves to 400, 500, 600 and 700 at the same y. The
        // stroke therefore covers x 500, the column in which the drafts test later looks for it.
        for (int i = 1; i <= 4; ++i) gpu->touch(1, rt::gpu::TouchPhase::Moved, 300 + 100 * i, y);
        gpu->touch(1, rt::gpu::TouchPhase::Ended, 700, y);
        h.advance(100);
        // Leaving the board with an unsaved stroke brings up the question whether to save. Answer
        // 0 saves, and the notice of success is a second alert that needs its own answer.
        board->useToolBack();
        ASSERT_TRUE(h.runUntil([&] { return h.alert() != nullptr; }, 3000));
        EXPECT_EQ(h.alert()->message, "你的画作还没保存哦，要保存吗？");
        h.answerAlert(0);
        ASSERT_TRUE(h.runUntil([&] { return h.alert() != nullptr; }, 10000));
        EXPECT_EQ(h.alert()->message, "保存草稿成功");
        h.answerAlert(0);
        // Back in the shell; the next save gets a save name of a later second.
        ASSERT_TRUE(h.runUntil([&] { return h.currentScreen() == "UIThemeHome" && h.find("user_head").has_value(); }, 3000));
        h.advance(1200);
    }
    static std::string counter(const std::shared_ptr<talb::myTools::ui::TouchScreenButton>& tab) {
        auto t = std::dynamic_pointer_cast<rt::TextField>(tab->skinChild("_txt"));
        return t ? t->text() : "<none>";
    }
};

TEST_F(DraftsShareCentreApp, DraftsFromTheBoardAndAShareThroughTheCentre) {
    // Declared before the harness, so it holds the app's log from the start and still exists for
    // the search at the end.
    rt::log::Capture log;
    AppHarness h;
    home(h);
    // Both drafts are made before anyone logs in. The strokes lie at different heights, 400 and
    // 1000, so that a card showing the other draft's picture is noticed.
    saveDraft(h, "21", "1254", 400);
    saveDraft(h, "22", "2201", 1000);

    auto box = centreBox(h);
    ASSERT_NE(box, nullptr);
    const auto face = h.shot("centre_login", 657.95, 404.6, 1076, 860);
    EXPECT_GT(face.share(0xFFFDF6), 0.3);
    EXPECT_GT(face.inkOn(0xFFFDF6), 0.05);
    // The wrong password goes first: the very same box has to stay open and then accept the right
    // one.
    EXPECT_EQ(LoginWalk::login(h, box, "test@example.com", "wrong1"), "密码错误");
    EXPECT_EQ(view<LoginBox>(h), box) << "the box stays";
    EXPECT_EQ(LoginWalk::login(h, box, "test@example.com", "123456"), "登录成功");
    EXPECT_EQ(view<LoginBox>(h), nullptr) << "closed";
    settle(h);
    auto c = view<PersonalCenter>(h);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(h.showsText("小画家"));
    // Index 2 is the tab "b3". The drafts were saved as a guest and are counted for 1001 all the
    // same.
    EXPECT_EQ(counter(c->btnList[2]), "2") << "the drafts counted at the login";

    // Tab 3: one card per saved draft, each showing its saved canvas.
    tab(h, "b3");
    auto drafts = std::dynamic_pointer_cast<Drafts>(c->currUI);
    ASSERT_NE(drafts, nullptr);
    // The cards come in over time, so their number is waited for before they are looked at.
    ASSERT_TRUE(h.runUntil([&] { return drafts->dir_arr.size() == 2; }, 5000));
    h.advance(300);
    EXPECT_EQ(drafts->dir_arr.size(), 2u);
    for (const auto& card : drafts->dir_arr) {
        const rt::Value entry = card->data();
        SCOPED_TRACE(entry["themeID"].toString());
        // The file on disk is found through the card's own savename, so each card is compared with
        // its own draft whatever order the cards are in.
        const std::string jpeg = h.folders().documents + "/tempImage/quillettemp/zp_" + entry["savename"].toString() + ".jpg";
        std::ifstream in(jpeg, std::ios::binary);
        // The saved file is the measure for the card: first it must hold the stroke, then the card
        // must look like it. The pixels are taken at design positions, so the two pictures need
        // not be the same size.
        auto saved = rt::codec::decodeJpeg(rt::codec::asBytes(std::string{std::istreambuf_iterator<char>(in), {}}));
        ASSERT_TRUE(saved.ok()) << jpeg;
        auto picture = std::dynamic_pointer_cast<rt::Bitmap>(card->getChildAt(0));
        ASSERT_NE(picture, nullptr);
        const rt::codec::Pixels shown = picture->bitmapData()->toCodecPixels();
        // Theme 21 was drawn at 400, the other at 1000. Neither stroke comes near 150, which makes
        // (500, 150) the blank point to compare with.
        const double y = entry["themeID"].toString() == "21" ? 400 : 1000;
        // A gap above 40 tells the stroke from the blank paper. Below 40 counts as the same
        // colour, which leaves room for small differences between the file and the picture on the
        // card.
        EXPECT_GT(colourGap(designPixel(saved.value(), 500, y), designPixel(saved.value(), 500, 150)), 40) << "the stroke is saved";
        EXPECT_LT(colourGap(designPixel(shown, 500, y), designPixel(saved.value(), 500, y)), 40) << "and shown";
        EXPECT_LT(colourGap(designPixel(shown, 500, 150), designPixel(saved.value(), 500, 150)), 40);
    }
    // The two white canvases in the drafts area.
    EXPECT_GT(h.shot("centre_drafts", 456, 208, 1534, 800).share(0xFFFFFF, 2), 0.2);

    // Tab 2 in share mode: a card's drawing shared to WeChat moments, with the first share's gold.
    auto share = shareBoxOfFirstCard(h, c);
    ASSERT_NE(share, nullptr);
    const auto targets = h.shot("centre_share", 524, 468, 1000, 600);
    EXPECT_GT(targets.share(0xFFFDF6), 0.3);
    EXPECT_GT(targets.inkOn(0xFFFDF6), 0.05);
    const auto effects = com::manager::EffectManager::I()->container;
    // Counted before the share, because other effects may already be in the container. The check
    // afterwards asks for more than this number and not for a fixed one.
    const int effectsBefore = effects ? effects->numChildren() : 0;
    ASSERT_TRUE(h.tapName("weChat"));
    EXPECT_EQ(LoginWalk::answer(h), ShareBox::SHARED);
    EXPECT_EQ(sh1Requests(h), 1);
    // Written as the log writes the form: for a drawing with id 1300 the text is
    // ["act","wechat"],["drawing_id","1300"]. It fails if the order of the two fields changes.
    const std::string asked = R"(["act","wechat"],["drawing_id",")" + std::to_string(share->data().toInt()) + R"("]])";
    EXPECT_NE(h.serverLog().find(asked), std::string::npos) << asked;
    // One request to the server and one call to the extension: the single tap must not share
    // twice.
    EXPECT_EQ(shares(23), 1);
    EXPECT_FALSE(rt::ShareExtension::calls().back().params.get("title").toString().empty());
    EXPECT_EQ(UserVO::I()->gold_reward, 5);
    ASSERT_NE(effects, nullptr);
    EXPECT_GT(effects->numChildren(), effectsBefore) << "the gold animation";
    ASSERT_TRUE(h.tapName("exit"));
    h.advance(500);
    EXPECT_EQ(view<ShareBox>(h), nullptr);

    // A masked value has to be in the log. This shows that the logins were recorded there, so the
    // empty results below do not come from a log without them.
    EXPECT_NE(h.serverLog().find("***"), std::string::npos);
    for (const char* s : {"wrong1", "123456", "e10adc3949ba59abbe56e057f20f883e", "563b9ab8b16c5c96be563348975b9783"})
        EXPECT_EQ(vindrel::test::placesHolding(h, log, s), std::vector<std::string>{}) << s;
}

TEST_F(DraftsShareCentreApp, ANewcomerRegistersInTheCentreAndLogsInOnTheNextRun) {
    rt::log::Capture log;
    // The folder lives in the test and not in a harness, so it outlasts the first app and its
    // server. The account made in the first run is still there for the second.
    vindrel::test::TempFolders kept;
    const std::string serverData = kept.root + "/server";
    {
        // The inner block ends this app before the next harness is built on the same server data.
        AppHarness h({.serverData = serverData});
        home(h);
        auto box = centreBox(h);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(h.tapName("register"));
        h.advance(100);
        ASSERT_EQ(box->shownLayer(), 1);
        LoginWalk::fill(h, box->nickName, "新画友");
        LoginWalk::fill(h, box->r_email, "newbie@example.com");
        LoginWalk::fill(h, box->r_pass, "abc12345");
        // ok sends the layer that is shown, so the layer is checked and the three fields are
        // filled before the tap.
        LoginWalk::tapOn(h, box->ok);
        EXPECT_EQ(LoginWalk::answer(h), "恭喜注册成功");
        settle(h);
        EXPECT_EQ(view<LoginBox>(h), nullptr);
        auto c = view<PersonalCenter>(h);
        ASSERT_NE(c, nullptr);
        // The gold of 20 is checked again after the login in the second run, where it can only
        // come from the server's kept data.
        EXPECT_EQ(UserVO::I()->gold, 20);
        EXPECT_TRUE(h.showsText("新画友"));
        // The newcomer lands on the messages page without having tapped a tab.
        EXPECT_NE(std::dynamic_pointer_cast<com::display::ui::pcenter::InformationPanel>(c->currUI), nullptr);
        EXPECT_GT(h.shot("centre_registered", 0, 0, 2048, 1536).inkOn(0xF3EEE6, 8), 0.05);
        // Searched while the first app still exists, so its own folders are covered too. The
        // server's folder is passed along because here it lies outside the harness.
        for (const char* s : {"abc12345", "d6b0ab7f1c8ab8f514db9a6d85de160a"})
            EXPECT_EQ(vindrel::test::placesHolding(h, log, s, serverData), std::vector<std::string>{}) << s;
    }
    // Only the server's data is handed on, so the new run opens with the login box again and has
    // to log in.
    AppHarness h({.serverData = serverData});
    home(h);
    auto box = centreBox(h);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(LoginWalk::login(h, box, "newbie@example.com", "abc12345"), "登录成功");
    settle(h);
    ASSERT_NE(view<PersonalCenter>(h), nullptr);
    EXPECT_TRUE(h.showsText("新画友"));
    EXPECT_EQ(UserVO::I()->gold, 20);
    // The login typed the password once more, so the search is repeated for this run's log and
    // folders.
    for (const char* s : {"abc12345", "d6b0ab7f1c8ab8f514db9a6d85de160a"})
        EXPECT_EQ(vindrel::test::placesHolding(h, log, s, serverData), std::vector<std::string>{}) << s;
}

TEST_F(DraftsShareCentreApp, TheCentresBoxesUnderTheirRoutesFailing) {
    for (const std::string fault : {"fault:AC3:drop", "fault:AC3:nonjson", "fault:AC4:ok0", "fault:IN1:http500",
                                    "fault:IN1:stall", "fault:SH1:drop", "fault:SH1:stall", "fault:SH1:nonjson"}) {
        SCOPED_TRACE(fault);
        // "fault:" takes 6 characters, the route 3 and the colon 1. "fault:AC3:drop" gives "AC3"
        // from position 6 and "drop" from position 10, so a route's name must have exactly three
        // characters.
        const std::string route = fault.substr(6, 3);
        const std::string kind = fault.substr(10);
        // A stall of 600000 outlasts any wait in this test, so what ends it is the app's own
        // timeout and not a late answer.
        AppHarness h({.switches = {fault}, .stallMs = 600000});
        home(h);
        if (route == "SH1") {
            auto c = loggedIn(h);
            ASSERT_NE(c, nullptr);
            auto share = shareBoxOfFirstCard(h, c);
            ASSERT_NE(share, nullptr);
            ASSERT_TRUE(h.tapName("weChat"));
            // The stand-in stays silent longer than the loader waits (by the app's clock).
            if (kind == "stall") h.advance(6000);
            const std::string told = LoginWalk::answer(h);
            // The text is fixed only for the stall. For the other kinds the answer is taken, so
            // that no alert is left, and the checks below tell whether the failure was handled.
            if (kind == "stall") {
                EXPECT_EQ(told, "网络超时");
            }
            // The server is asked before the extension is called, so a failed SH1 must leave no
            // share behind. Calls of other kinds are allowed.
            for (const auto& call : rt::ShareExtension::calls()) EXPECT_NE(call.kind, rt::ShareCall::Kind::Share) << "nothing shared";
            auto game = com::vo::GameVO::I();
            EXPECT_FALSE(game->loadingClip() && game->loadingClip()->stage()) << "the loading clip is gone";
            EXPECT_EQ(view<ShareBox>(h), share) << "the box stays for another try";
            continue;
        }
        auto box = centreBox(h);
        ASSERT_NE(box, nullptr);
        if (route == "AC3") {
            // A dropped answer and one that is no JSON lead to the same message. logining has to
            // be false again, and the second login through the same box, with the fault cleared,
            // shows that it takes another try.
            EXPECT_EQ(LoginWalk::login(h, box, "test@example.com", "123456"), "网络连接失败！");
            EXPECT_FALSE(com::vo::GameVO::I()->logining);
            EXPECT_EQ(view<LoginBox>(h), box);
            h.server()->clearSwitches();
            EXPECT_EQ(LoginWalk::login(h, box, "test@example.com", "123456"), "登录成功");
            settle(h);
            EXPECT_EQ(view<LoginBox>(h), nullptr);
            EXPECT_TRUE(h.showsText("小画家"));
            continue;
        }
        ASSERT_TRUE(h.tapName("register"));
        h.advance(100);
        ASSERT_EQ(box->shownLayer(), 1);
        if (route == "AC4") {
            LoginWalk::fill(h, box->nickName, "新画友");
            LoginWalk::fill(h, box->r_email, "newbie@example.com");
            LoginWalk::fill(h, box->r_pass, "abc12345");
            LoginWalk::tapOn(h, box->ok);
            // The refusal leaves the box on the registration layer, not on the login, and logining
            // is cleared so that the newcomer can send again.
            EXPECT_EQ(LoginWalk::answer(h), "服务器繁忙，请稍后再试");
            EXPECT_EQ(view<LoginBox>(h), box);
            EXPECT_EQ(box->shownLayer(), 1);
            EXPECT_FALSE(com::vo::GameVO::I()->logining);
            continue;
        }
        // The terms: a failed or frozen request gives the registration layer back, with input.
        ASSERT_TRUE(h.tapName("fuwuxieyi"));
        h.advance(100);
        if (kind == "stall") {
            EXPECT_FALSE(box->mouseChildren()) << "no input while the terms load";
            // The terms' own timeout is run down on the app's clock. Waiting for the network would
            // not help here, as the stalled request does not end; the failing kind below does end
            // and is simply waited for.
            h.advance(LoginBox::TERMS_TIMEOUT_MS);
        } else {
            h.settleNetwork();
        }
        h.advance(100);
        EXPECT_FALSE(box->termsLoading());
        // Both kinds have to meet in the same state: loading over, layer 1 shown and input open.
        // The tap on the back button then proves the input by a real touch, which leads from layer
        // 1 to 3.
        EXPECT_EQ(box->shownLayer(), 1);
        EXPECT_TRUE(box->mouseChildren());
        EXPECT_GT(h.shot("terms_" + kind, 657.95, 404.6, 1076, 860).inkOn(0xFFFDF6), 0.05);
        ASSERT_TRUE(h.tapName("fwxyBackBtn"));
        h.advance(100);
        EXPECT_EQ(box->shownLayer(), 3) << "the box takes taps again";
    }
}

} // namespace
