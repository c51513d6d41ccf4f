// The handscroll viewer with the real drawing engine in the running app against the local server:
// the counters as the server counts, the replay of 1254 in place (its record fetched, its strokes
// appearing, held by the catcher, played out), the like after it, and the viewer and the grid under
// each of the stand-in's faults in turn, each working again once the fault is off.
#include <gtest/gtest.h>

#include <httplib.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LocalServer.h"
#include "com/display/ui/cards/BoxCard.h"
#include "com/display/ui/pcenter/OtherPersonalCenter.h"
#include "com/display/ui/theme/UICurrTheme.h"
#include "com/display/ui/theme/UIHandscrollView.h"
#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "com/manager/DrawManager_w.h"
#include "com/util/LangUtil.h"
#include "com/vo/AppVO.h"
#include "com/vo/GameVO.h"
#include "engine/common/MainWindow.h"
#include "engine/player/RecordPlayer.h"
#include "engine/view/player/PlayBoardView.h"
#include "support/AppHarness.h"
#include "support/HandscrollWalk.h"

namespace {

using com::display::ui::cards::BoxCard;
using com::display::ui::cards::UICard;
using com::display::ui::theme::UICurrTheme;
using com::display::ui::theme::UIHandscrollView;
using com::event::MyEvent;
using com::event::MyEventDispatcher;
using com::manager::DrawManager_w;
using vindrel::test::AppHarness;
using vindrel::test::findView;
using vindrel::test::HandscrollWalk;

// Pixels that differ between two pictures of the same region.
long changed(const vindrel::test::RegionShot& a, const vindrel::test::RegionShot& b) {
    // Sizes that differ give -1, which fails both kinds of check made with it, "more than 20" and
    // "exactly 0".
    if (a.pixels.width() != b.pixels.width() || a.pixels.height() != b.pixels.height()) return -1;
    long n = 0;
    // Compared without tolerance: the smallest difference in one channel counts the pixel once.
    for (int y = 0; y < a.pixels.height(); ++y)
        for (int x = 0; x < a.pixels.width(); ++x) n += a.pixels.getPixel32(x, y) != b.pixels.getPixel32(x, y);
    return n;
}

// Runs the app with its real engine and records two bus events, the placing of a replay and its
// end, so that tests can count them and read their data.
struct HandscrollReplayApp : ::testing::Test {
    // Bus events seen, for the replay's placement and its end.
    std::vector<std::pair<std::string, rt::Value>> seen;

    HandscrollReplayApp() {
        // The program's own engine, not a stand-in.
        DrawManager_w::setFacadeFactory({});
        // The bus is shared by the whole process and the listeners hold this, so each one added
        // here has to be removed in the destructor.
        auto bus = MyEventDispatcher::I();
        for (const char* type : {BoxCard::BIG_CARD_BOFANG, DrawManager_w::DAWR_PLAYCOMPLETE})
            bus->addEventListener(type, rt::Listener(this, [this](rt::Event& e) {
                // An event that is no MyEvent is still counted, with an empty value as its data.
                auto* me = dynamic_cast<MyEvent*>(&e);
                seen.emplace_back(e.type(), me ? me->data : rt::Value());
            }, 41));
    }
    ~HandscrollReplayApp() override {
        // The callback given here is empty, so the removal can only go by the type, the owner and
        // the 41. All three must stay equal to those in the constructor.
        auto bus = MyEventDispatcher::I();
        for (const char* type : {BoxCard::BIG_CARD_BOFANG, DrawManager_w::DAWR_PLAYCOMPLETE})
            bus->removeEventListener(type, rt::Listener(this, {}, 41));
    }

    std::size_t count(const std::string& type) const {
        std::size_t n = 0;
        for (const auto& s : seen) n += s.first == type;
        return n;
    }
    static void tapOn(AppHarness& h, const std::shared_ptr<rt::DisplayObject>& target) { h.tapCentre(target); }
    // Lines of the server's log naming every piece.
    static std::size_t logged(AppHarness& h, std::initializer_list<const char*> pieces) {
        // Reads the whole log, so a count covers everything since the server started, not just the
        // last step. A line counts once, however often a piece occurs in it.
        std::size_t n = 0;
        const std::string log = h.serverLog();
        // The last line may lack its newline: for "a\nb" the passes cover 0 to 1 and 2 to 3, then
        // at becomes 4 and the loop ends. An empty log gives no pass.
        for (std::size_t at = 0, end; at < log.size(); at = end + 1) {
            end = log.find('\n', at);
            if (end == std::string::npos) end = log.size();
            const std::string line = log.substr(at, end - at);
            bool all = true;
            for (const char* p : pieces) all = all && line.find(p) != std::string::npos;
            n += all;
        }
        return n;
    }
    // The drawing's comment count as the server answers it.
    static std::string serverTotal(AppHarness& h, const rt::Value& id) {
        // Asks the server directly, past the app, so the app's counter is compared with an
        // independent answer.
        httplib::Client client("127.0.0.1", h.server()->port());
        auto res = client.Post("/app_Oskendar/comment.php?act=comment_get&app_id=210&drawingId=" + id.toString(), "",
                               "application/x-www-form-urlencoded");
        // A failed request gives "?", which no counter shows, so the comparison fails instead of
        // passing by chance.
        if (!res || res->status != 200) return "?";
        const rt::Value answer = rt::Value::fromJsonText(res->body);
        return answer["total_num"].isNullish() ? "?" : answer["total_num"].toString();
    }
    // Messages of the native alert since the start, the guest account's notice left out.
    static std::vector<std::string> toasts(AppHarness& h) {
        // Answered alerts are included. Comparing the list with a single message therefore also
        // proves that no second one came up in between.
        std::vector<std::string> out;
        for (const auto& a : h.alerts().shown())
            if (a.message != "已为你创建游客账户") out.push_back(a.message);
        return out;
    }
    static std::shared_ptr<engine::view::player::PlayBoardView> replayView() {
        // Null until the engine's window exists and holds a replay view, so callers can poll from
        // before the replay starts.
        if (!engine::common::MainWindow::exists()) return nullptr;
        return std::dynamic_pointer_cast<engine::view::player::PlayBoardView>(
            engine::common::MainWindow::instance()->getChildByName("ppc"));
    }
    static bool playing() {
        auto v = replayView();
        return v && v->recordPlayer() && v->recordPlayer()->playing();
    }
    // Both flags are needed: with either one off, the objects under the root would get no taps.
    static bool rootTakesInput() {
        auto root = com::vo::AppVO::ROOT;
        return root && root->mouseEnabled() && root->mouseChildren();
    }

    // Home, with the engine ready, and the handscroll screen of theme 21 with its grid.
    static std::shared_ptr<UICurrTheme> theme(AppHarness& h) {
        // Returns null at the first step that fails, which the caller has to check. The real
        // engine needs time to get ready, so that is awaited before the theme opens.
        if (!HandscrollWalk::home(h)) return nullptr;
        if (!h.runUntil([] { return DrawManager_w::I()->ready(); }, 20000)) return nullptr;
        return HandscrollWalk::openTheme(h);
    }
    // The chain's last link, 1254, opens the viewer; back once the viewer stands still.
    static std::shared_ptr<UIHandscrollView> viewer(AppHarness& h, const std::shared_ptr<UICurrTheme>& screen) {
        // A null screen is passed on as null, so the result of theme() can be handed in unchecked.
        if (!screen || !screen->strip()) return nullptr;
        auto strip = screen->strip()->draggableContainer();
        // The last link has to be scrolled onto the stage before it can be tapped.
        strip->setScrollX(strip->maxScroll());
        h.advance(100);
        tapOn(h, screen->arr1[3]);
        if (!h.runUntil([&] { return h.currentScreen() == "UIHandscrollView"; }, 3000)) return nullptr;
        auto v = findView<UIHandscrollView>(h.stage().sharedAs<rt::DisplayObject>());
        // The slide-in and the 200 ms step over, the opening picture asked for.
        h.advance(1000);
        // A viewer that opened without its strip or without all four cards counts as not opened.
        if (!v || !v->strip() || !v->strip()->visible() || v->arr1.size() != 4) return nullptr;
        return v;
    }
    static bool picturesIn(const std::shared_ptr<UIHandscrollView>& v) {
        // A card's _bar stands in until its picture has come; off the display list, or gone, means
        // the picture is there.
        for (auto& c : v->arr1)
            if (c->_bar && c->_bar->parent()) return false;
        return true;
    }
};

TEST_F(HandscrollReplayApp, ReplaysTheLastLinkInPlaceAndLikesItAfter) {
    AppHarness h;
    auto v = viewer(h, theme(h));
    ASSERT_TRUE(v) << h.currentScreen();
    ASSERT_TRUE(h.settleUntil([&] { return picturesIn(v); }, 8000));
    for (auto& c : v->arr1) {
        h.settleNetwork();
        EXPECT_EQ(c->xiaoxiNum->text(), serverTotal(h, c->key["Id"])) << c->key["Id"].toString();
    }
    auto card = v->arr1[3];
    ASSERT_EQ(card->key["Id"].toNumber(), 1254);
    // "0" is also what a card shows when its count could not be fetched, so only another number
    // proves that an answer arrived.
    EXPECT_NE(card->xiaoxiNum->text(), "0");

    // The replay: placed at once (the strip stands at the last card), the record fetched.
    tapOn(h, card->bofang);
    ASSERT_EQ(count(BoxCard::BIG_CARD_BOFANG), 1u);
    const rt::Value place = seen.back().second;
    const double x = place["x"].toNumber(), y = place["y"].toNumber();
    // The strip stands at its end, so the last card's right edge meets the stage's at 2048. The
    // tolerance allows for rounding in the scroll position.
    EXPECT_NEAR(x, 2048 - v->boxCardwidth, 1.5);
    EXPECT_EQ(y, UIHandscrollView::STRIP_Y);
    // The still picture gives way to the replay drawn in its place, while the root must keep
    // taking input, or the pausing tap below would not arrive.
    EXPECT_FALSE(card->_sub->visible());
    EXPECT_TRUE(rootTakesInput());
    // Measured on the app's own clock from here, so the limit checked at the end includes fetching
    // the record.
    const double started = h.headless().runtime().clock().elapsedMs();
    ASSERT_TRUE(h.settleUntil([] { return playing(); }, 8000));
    EXPECT_EQ(logged(h, {"app_Oskendar/record/1254.zrk"}), 1u);

    // Strokes appear in the rectangle frame after frame.
    const double w = std::min(card->subWidth(), 2048 - x), hgt = card->subHeight();
    h.frames(20);
    auto a = h.shot("replay-a", x, y, w, hgt);
    h.frames(20);
    auto b = h.shot("replay-b", x, y, w, hgt);
    EXPECT_GT(changed(a, b), 20) << "the replay draws";

    // The catcher holds it, and lets it go on.
    h.tap(1024, 900);
    // Note the sense of the flag: isPause is false while the replay is held.
    ASSERT_FALSE(card->isPause) << "the first tap pauses";
    auto p1 = h.shot("replay-paused-1", x, y, w, hgt);
    h.frames(30);
    auto p2 = h.shot("replay-paused-2", x, y, w, hgt);
    // Not one pixel may change in 30 frames; the running replay above had to change more than 20
    // in as many as 20 frames.
    EXPECT_EQ(changed(p1, p2), 0) << "paused";
    h.tap(1024, 900);
    h.frames(30);
    auto r = h.shot("replay-resumed", x, y, w, hgt);
    EXPECT_GT(changed(p2, r), 20) << "resumed";

    // The end is awaited with a limit of its own, and must then have been reported exactly once.
    ASSERT_TRUE(h.runUntil([&] { return count(DrawManager_w::DAWR_PLAYCOMPLETE) > 0; }, 60000));
    EXPECT_LE(h.headless().runtime().clock().elapsedMs() - started, 60000);
    EXPECT_EQ(count(DrawManager_w::DAWR_PLAYCOMPLETE), 1u);
    // At the end all is handed back: the still picture shows again, the catcher is off the display
    // list and the root takes input.
    EXPECT_TRUE(card->_sub->visible());
    EXPECT_FALSE(com::vo::GameVO::I()->getwhilee()->parent());
    EXPECT_TRUE(rootTakesInput());
    h.advance(100);
    const auto sub = card->_sub->getBounds(&h.stage());
    // The picture has strokes on its paper colour, so it is really drawn and not just marked
    // visible.
    EXPECT_GT(h.shot("replay-after", sub.x, sub.y, std::min(400.0, 2048 - sub.x), 400).inkOn(0xF1E6D3), 0.02);

    // The like, after it.
    const double likes = rt::Value(card->taoxinNum->text()).toNumber();
    ASSERT_TRUE(card->zan->mouseEnabled());
    tapOn(h, card->zan);
    ASSERT_TRUE(h.settleUntil([&] { return rt::Value(card->taoxinNum->text()).toNumber() == likes + 1; }, 5000));
    EXPECT_TRUE(card->zan->selected());
    EXPECT_FALSE(card->zan->mouseEnabled());
    // One tap makes one request, which the log confirms on the server's side.
    EXPECT_EQ(logged(h, {R"(["act","praise"])", R"(["id","1254"])"}), 1u);
}

// Each fault alone, in a run of its own: what it ends in, then the same step with the fault off.
TEST_F(HandscrollReplayApp, EachFaultEndsAsItShouldAndPassesWhenOff) {
    // What a step works on. It lives through both passes of a case, so the pass without the fault
    // can go on from what the faulty one left; viewer stays null for the cases on the handscroll
    // screen.
    struct Run {
        HandscrollReplayApp& t;
        AppHarness& h;
        std::shared_ptr<UICurrTheme> screen;
        std::shared_ptr<UIHandscrollView> viewer;
        std::shared_ptr<UICard> candidate;
    };
    using Step = std::function<void(Run&, bool faulty)>;
    // One fault and the step that meets it. The step is run twice, first with the fault on and
    // then with it off, and tells the two apart by its flag.
    struct Case {
        const char* fault;
        bool viewer;     // on the viewer, else on the handscroll screen
        bool fromStart;  // on before the screen opens: it is opened again once the fault is off
        Step step;
    };
    // Under a fault the screen stands without its grid; after reopening, the grid must hold all 40
    // candidates.
    const Step grid = [](Run& r, bool faulty) {
        if (!faulty) {
            ASSERT_TRUE(r.screen->grid());
            EXPECT_EQ(r.screen->candidateCount(), 40u);
            return;
        }
        EXPECT_FALSE(r.screen->grid()) << "nor its footer";
    };
    // As grid, but a stalled answer must also end in exactly one timeout message. It is looked for
    // only in the faulty pass, as the list never shrinks.
    const Step stalled = [grid](Run& r, bool faulty) {
        grid(r, faulty);
        if (faulty) {
            EXPECT_EQ(toasts(r.h), std::vector<std::string>{"网络超时"});
        }
    };
    const Step heart = [](Run& r, bool faulty) {
        ASSERT_TRUE(r.screen->grid());
        // Chosen in the faulty pass and kept, so the second pass praises the same candidate. That
        // works because the failed praise must have left it unpraised.
        if (!r.candidate)
            for (auto& c : r.screen->dir_arrPage[0])
                if (c->key["Praise_state"].toNumber() == 0) {
                    r.candidate = c;
                    break;
                }
        ASSERT_TRUE(r.candidate) << "a candidate not praised yet";
        auto c = r.candidate;
        const double before = c->key["PraiseTotal"].toNumber();
        // The first tap brings up the layer with the heart. It stays up after the failed praise,
        // so the second pass taps the heart directly.
        if (faulty) {
            // Near its corner, away from the heart.
            auto b = c->getBounds(&r.h.stage());
            r.h.tap(b.x + 20, b.y + 20);
            r.h.advance(1500);
        }
        ASSERT_TRUE(c->TopLayer->visible());
        tapOn(r.h, c->TopLayer);
        r.h.settleNetwork();
        r.h.advance(100);
        // A failed praise leaves the heart at frame 1, still clickable and with its total
        // unchanged, so it can be tried again. A good one moves it to frame 2, locks it and adds
        // one.
        EXPECT_EQ(c->heartFrame(), faulty ? 1 : 2);
        EXPECT_EQ(c->isCanClickPraise, faulty);
        EXPECT_EQ(c->key["PraiseTotal"].toNumber(), faulty ? before : before + 1);
    };
    const Step like = [](Run& r, bool faulty) {
        auto card = r.viewer->arr1[3];
        ASSERT_TRUE(card->zan->mouseEnabled());
        // Read anew in each pass: the failed like must leave the number alone, the good one raises
        // it by one.
        const double before = rt::Value(card->taoxinNum->text()).toNumber();
        tapOn(r.h, card->zan);
        r.h.settleNetwork();
        r.h.advance(100);
        EXPECT_EQ(card->zan->selected(), !faulty);
        EXPECT_EQ(card->zan->mouseEnabled(), faulty);
        EXPECT_EQ(rt::Value(card->taoxinNum->text()).toNumber(), faulty ? before : before + 1);
    };
    const Step counters = [](Run& r, bool faulty) {
        r.h.settleNetwork();
        r.h.advance(100);
        // The server is asked only in the pass without the fault; its own answer would be spoilt
        // by the fault too.
        for (auto& c : r.viewer->arr1)
            EXPECT_EQ(c->xiaoxiNum->text(), faulty ? "0" : serverTotal(r.h, c->key["Id"])) << c->key["Id"].toString();
    };
    // An empty toast: the app's lost-connection tip, read once the app has its language.
    const auto visit = [](std::string toast, int taps) -> Step {
        // The text and the number of taps are copied into the step, which runs long after visit()
        // has returned.
        return [toast, taps](Run& r, bool faulty) {
            const std::string expected = toast.empty() ? com::util::LangUtil::I()->TIPS_NOT_CONNECT : toast;
            auto card = r.viewer->arr1[3];
            // With two taps the list must still hold a single message: the second failure adds
            // none. The pass without the fault taps once, as that tap already leaves the viewer.
            for (int i = 0; i < (faulty ? taps : 1); ++i) {
                tapOn(r.h, card->touxiang);
                r.h.settleNetwork();
                r.h.advance(300);
            }
            if (faulty) {
                EXPECT_EQ(toasts(r.h), std::vector<std::string>{expected});
                EXPECT_EQ(r.h.currentScreen(), "UIHandscrollView");
                EXPECT_EQ(r.viewer->arr1.size(), 4u);
                while (r.h.alert()) r.h.answerAlert(0);
                // Put back by hand once the alerts are answered, so the next pass doesn't start
                // with a tip marked as showing.
                com::vo::GameVO::I()->tiping = false;
                return;
            }
            // Taken from the card before the page changes, to compare with the name on the page
            // that opens.
            const std::string author = card->key["NickName"].toString();
            ASSERT_TRUE(r.h.runUntil([&] { return r.h.currentScreen() == "OtherPersonalCenter"; }, 5000));
            auto centre = findView<com::display::ui::pcenter::OtherPersonalCenter>(r.h.stage().sharedAs<rt::DisplayObject>());
            ASSERT_TRUE(centre && centre->nickname);
            EXPECT_EQ(centre->nickname->text(), author) << "the visited author's page";
        };
    };
    const Step pictures = [](Run& r, bool faulty) {
        // The result is left unused on purpose: under the fault the wait is expected to run out,
        // and the loop below judges both passes.
        r.h.settleUntil([&] { return picturesIn(r.viewer); }, 3000);
        for (auto& c : r.viewer->arr1) EXPECT_EQ(static_cast<bool>(c->_bar->parent()), faulty);
    };
    const auto replay = [](std::string toast) -> Step {
        return [toast](Run& r, bool faulty) {
            auto card = r.viewer->arr1[3];
            // Taken before the tap, so the wait below is for a new end and not satisfied by an
            // earlier one.
            const std::size_t ends = r.t.count(DrawManager_w::DAWR_PLAYCOMPLETE);
            tapOn(r.h, card->bofang);
            if (!faulty) {
                ASSERT_TRUE(r.h.settleUntil([] { return playing(); }, 8000));
                EXPECT_FALSE(card->_sub->visible());
                return;
            }
            // A replay that can't start reports its end like one that played out, and that end
            // gives the card and the input back.
            ASSERT_TRUE(r.h.settleUntil([&] { return r.t.count(DrawManager_w::DAWR_PLAYCOMPLETE) > ends; }, 8000));
            EXPECT_TRUE(r.h.showsText(toast));
            EXPECT_TRUE(card->_sub->visible());
            EXPECT_TRUE(rootTakesInput());
            EXPECT_FALSE(com::vo::GameVO::I()->getwhilee()->parent());
            // The engine's toast goes by itself.
            r.h.advance(4000);
        };
    };
    // The last flag depends on when the data is asked for. The grid, the comment counts and the
    // pictures are fetched as a screen opens, so their faults must be on by then; likes, visits
    // and replays wait for a tap, so theirs are switched on just before it.
    const std::vector<Case> cases = {
        {"fault:HS5:stall", false, true, stalled},
        {"fault:HS5:drop", false, true, grid},
        {"fault:HS5:ok0", false, true, grid},
        {"fault:HS13:http500", false, false, heart},
        {"fault:HS14:ok0", true, false, like},
        {"fault:HS14:drop", true, false, like},
        {"fault:CM2:nonjson", true, true, counters},
        {"fault:PR8:ok0", true, false, visit("服务器繁忙，请稍后再试", 1)},
        {"fault:PR8:drop", true, false, visit("", 2)},
        {"fault:download:http404", true, true, pictures},
        {"fault:record:drop", true, false, replay("回放加载失败")},
        // A body cut short is a failed download; a whole one that is no archive, a damaged file.
        {"fault:record:truncate", true, false, replay("回放加载失败")},
        {"fault:record:halfzip", true, false, replay("回放文件已损坏")},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.fault);
        // The fixture outlives all cases, so the events of the last one are dropped here.
        seen.clear();
        AppHarness::Options options;
        if (k.fromStart) options.switches = {k.fault};
        AppHarness h(options);
        Run r{*this, h, theme(h), nullptr, nullptr};
        ASSERT_TRUE(r.screen);
        h.settleNetwork();
        if (k.viewer) {
            r.viewer = viewer(h, r.screen);
            ASSERT_TRUE(r.viewer);
            // Only a pause, not a check: with the downloads failing from the start the pictures
            // never come, so the wait is kept shorter.
            h.settleUntil([&] { return picturesIn(r.viewer); }, k.fromStart ? 3000 : 8000);
        }
        if (!k.fromStart) h.server()->setSwitch(k.fault, true);
        k.step(r, true);
        // A failed ASSERT inside a step leaves only that step, so the test has to stop itself
        // here.
        if (HasFatalFailure()) return;
        while (h.alert()) h.answerAlert(0);
        h.server()->clearSwitches();
        // What was fetched as the viewer opened isn't asked for again while it stands, so the
        // viewer is left and opened anew. The theme screen below it was built under the same
        // fault, but the viewer is what these steps check.
        if (k.fromStart && k.viewer) {
            tapOn(h, r.viewer->backbtn);
            ASSERT_TRUE(h.runUntil([&] { return h.currentScreen() == "UICurrTheme"; }, 5000)) << "back works";
            h.advance(800);
            r.viewer = viewer(h, r.screen);
            ASSERT_TRUE(r.viewer);
            h.settleUntil([&] { return picturesIn(r.viewer); }, 8000);
        } else if (k.fromStart) {
            // For the grid it is the theme screen itself that must be opened anew, from the theme
            // home. Cases with the fault switched on later skip both branches and repeat their
            // step in place.
            tapOn(h, r.screen->backBtn);
            ASSERT_TRUE(h.runUntil([&] { return h.currentScreen() == "UIThemeHome"; }, 5000));
            h.advance(800);
            r.screen = HandscrollWalk::openTheme(h);
            ASSERT_TRUE(r.screen);
            h.settleNetwork();
        }
        k.step(r, false);
        if (HasFatalFailure()) return;
    }
}

} // namespace
