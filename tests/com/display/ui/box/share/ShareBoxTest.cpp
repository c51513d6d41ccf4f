// The share box over its shipped skin against the scripted share service and the share
// extension's stand-in: what each target asks and shares, the results the user is told, the
// pending gold reward, the album save, and the keys kept out of the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "com/display/ui/AccountFixture.h"
#include "com/display/ui/box/share/ShareBox.h"
#include "com/manager/EffectManager.h"
#include "com/manager/aniManager/AniManager.h"
#include "device/CameraRoll.h"
#include "device/DeviceSettings.h"
#include "device/ShareExtension.h"
#include "display/MouseEvent.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "media/SoundBackend.h"
#include "olbrek/framework/animotion/BmpPlayer.h"
#include "support/ShellSkins.h"
#include "tavrin/framework/manager/Tavrin_Load.h"
#include "ui/Framework.h"
#include "ui/Log.h"
#include "ui/Skins.h"

namespace accounttest {
namespace {

using com::display::ui::box::share::ShareBox;
namespace fs = std::filesystem;

const std::string kShare = "/app_Oskendar/share.php";

// Builds the service's answer. Its title, url and link come out in the share call as title,
// imageUrl and titleUrl.
std::string shareAnswer(int reward, int ok = 1) {
    return R"({"ok":)" + std::to_string(ok) + R"(,"message":"","gold_reward":)" + std::to_string(reward) +
           R"(,"title":"春天的故事","url":"http://h/p/1254.jpg","link":"http://h/v/1254.html"})";
}

// Builds a ShareBox from its skin with drawing 1254 and replaces the outside world: a scripted
// server, a handler that plays the share extension, an album folder under the test's root and a
// recording sound backend. A tap asks the server first, and the answer leads to a share call or,
// for the album, to a save. The handler then reports whatever `result` holds, so a test sets that
// before it taps.
class ShareBoxTest : public AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        const char* assets = std::getenv("VINDREL_ASSETS");
        // A fatal failure in SetUp skips the test body, but TearDown still runs and so has to cope
        // with a box that was not built.
        ASSERT_NE(assets, nullptr);
        ASSERT_TRUE(rt::ui::Skins::load(std::string(assets) + "/test/comp.skin.json").ok());
        shelltest::installShellSkins();
        stage->addChild(effects);
        com::manager::EffectManager::I()->container = effects;
        // Has to come before the box is built, because construction itself records the four
        // Configure calls that the first test counts.
        rt::ShareExtension::reset();
        rt::ShareExtension::setHandler([this](const rt::ShareCall& c) -> std::optional<rt::ShareResult> {
            // Configure calls get no result, and neither do shares while `result` is empty. Tests
            // that leave it unset therefore see the share call without a toast about its outcome.
            if (c.kind != rt::ShareCall::Kind::Share || !result) return std::nullopt;
            rt::ShareResult r;
            r.kind = *result;
            r.platform = c.platform;
            return r;
        });
        rt::DeviceSettings s;
        s.albumDir = fs::path(folders->root) / "album";
        fs::create_directories(s.albumDir);
        rt::device::configure(s);
        // Skins, effects container, handler and device settings are all in place by now, since the
        // box is built from its skin and configures the extension as it is constructed.
        box = rt::ui::build<ShareBox>(ShareBox::SKIN);
        box->setData(rt::Value(1254));
    }
    // The extension, album, device settings, animation pools, mixer and skins are shared by the
    // whole process, so they are reset here to keep one test's state out of the next. The box is
    // released first, while they are still set up.
    void TearDown() override {
        box.reset();
        rt::ShareExtension::reset();
        rt::CameraRoll::reset();
        rt::device::resetSettings();
        stage->removeChildren();
        olbrek::framework::animotion::BmpPlayer::Instance().clearAllPools();
        com::manager::aniManager::AniManager::destory();
        com::manager::EffectManager::I()->container = nullptr;
        rt::SoundMixer::shutdown();
        shelltest::removeShellSkins();
        rt::ui::Skins::clear();
        AccountFixture::TearDown();
    }
    // Returns void because googletest's fatal assertions need that. A null control ends the tap,
    // not the calling test.
    static void tap(const std::shared_ptr<rt::DisplayObject>& control) {
        ASSERT_NE(control, nullptr);
        rt::MouseEvent e(rt::MouseEvent::CLICK);
        control->dispatchEvent(e);
    }
    std::vector<rt::ShareCall> calls(rt::ShareCall::Kind kind) const {
        std::vector<rt::ShareCall> out;
        for (const auto& c : rt::ShareExtension::calls())
            if (c.kind == kind) out.push_back(c);
        return out;
    }
    // Taps the target and waits for its answer to be handled.
    void shareWith(const std::shared_ptr<rt::DisplayObject>& control) {
        // The count is taken before the tap, so earlier requests to the same address are not
        // mistaken for this one.
        const std::size_t before = requestsTo(kShare).size();
        tap(control);
        // Both conditions are needed: the request is recorded before its answer has been handled,
        // and the timer is also at rest before the tap. A test with a held-back answer calls tap()
        // instead.
        ASSERT_TRUE(runUntil([&] { return requestsTo(kShare).size() > before && !GameVO::I()->loadingTimer()->running(); }));
        runtime.runFrame();
    }
    // The loading clip is on screen and holds input.
    static bool loading() {
        // A running timer also counts as loading while no clip exists yet; once there is one, it
        // must be attached to a parent.
        auto clip = GameVO::I()->loadingClip();
        return GameVO::I()->loadingTimer()->running() && (!clip || clip->parent());
    }
    std::size_t albumFiles() const {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& f : fs::directory_iterator(fs::path(folders->root) / "album")) ++n;
        return n;
    }

    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(2048, 1536);
    std::shared_ptr<rt::Sprite> effects = std::make_shared<rt::Sprite>();
    // Records the names of sounds, so a test can check what was played and how often.
    std::shared_ptr<rt::RecordingSoundBackend> sounds = rt::SoundMixer::record();
    std::optional<rt::ShareResult::Kind> result;
    std::shared_ptr<ShareBox> box;
};

TEST_F(ShareBoxTest, ConstructionConfiguresQZoneThenTheThreeWeChatPlatforms) {
    auto configured = calls(rt::ShareCall::Kind::Configure);
    ASSERT_EQ(configured.size(), 4u);
    // The order is part of the check: the calls are compared by position.
    const int order[] = {6, 37, 22, 23};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(configured[i].platform, order[i]);
    EXPECT_EQ(configured[0].params.get("app_key").toString(), "QpVz1tHm7MqNm8Rk");
    // Starts at 1 because the first platform is checked by its app_key, while the other three
    // share one app_secret.
    for (int i = 1; i < 4; ++i) EXPECT_EQ(configured[i].params.get("app_secret").toString(), "d342a9d0b0c9c9b5713b6b5de1c13933");
    // The keys do reach the extension, as checked above, but must not turn up in the log.
    EXPECT_FALSE(logged("QpVz1tHm7MqNm8Rk"));
    EXPECT_FALSE(logged("d342a9d0b0c9c9b5713b6b5de1c13933"));
}

TEST_F(ShareBoxTest, EachTargetAsksItsActAndSharesToItsPlatform) {
    // Five targets share three acts. The two qq targets also share platform 24, whereas the two
    // wechat targets differ only in platform, 23 against 22. Email is the one target with share
    // type 1.
    server.onAct(kShare, "qq", json(shareAnswer(0)));
    server.onAct(kShare, "wechat", json(shareAnswer(0)));
    server.onAct(kShare, "email", json(shareAnswer(0)));
    const struct {
        std::shared_ptr<rt::DisplayObject> control;
        const char* act;
        int platform;
        int type;
    } cases[] = {{box->qqZone, "qq", 24, 2},   {box->qqFri, "qq", 24, 2},     {box->weChat, "wechat", 23, 2},
                 {box->weChatFri, "wechat", 22, 2}, {box->email, "email", 18, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control->name());
        // Drops the Configure calls and the previous target's share, so that exactly one share is
        // left to check.
        rt::ShareExtension::clearCalls();
        shareWith(c.control);
        auto r = requestsTo(kShare).back();
        EXPECT_EQ(r.queryValue("act"), c.act);
        EXPECT_EQ(r.queryValue("drawing_id"), "1254");
        EXPECT_EQ(box->type, c.act);
        auto shared = calls(rt::ShareCall::Kind::Share);
        ASSERT_EQ(shared.size(), 1u);
        EXPECT_EQ(shared[0].platform, c.platform);
        EXPECT_EQ(shared[0].params.get("type").toInt(), c.type);
        EXPECT_EQ(shared[0].params.get("title").toString(), "春天的故事");
        EXPECT_EQ(shared[0].params.get("imageUrl").toString(), "http://h/p/1254.jpg");
        EXPECT_EQ(shared[0].params.get("titleUrl").toString(), "http://h/v/1254.html");
    }
}

TEST_F(ShareBoxTest, ARefusingAnswerStillShares) {
    // The second argument sets ok to 0; the share goes ahead regardless of it.
    server.onAct(kShare, "wechat", json(shareAnswer(0, 0)));
    shareWith(box->weChat);
    EXPECT_EQ(calls(rt::ShareCall::Kind::Share).size(), 1u);
}

TEST_F(ShareBoxTest, TheRewardWaitsForACompletedShare) {
    server.onAct(kShare, "wechat", json(shareAnswer(5)));
    result = rt::ShareResult::Kind::Error;
    shareWith(box->weChat);
    ASSERT_TRUE(runUntil([&] { return !toasts().empty(); }));
    EXPECT_EQ(toasts(), std::vector<std::string>{ShareBox::FAILED});
    // After a failed share the 5 stays in UserVO, to be paid out when a later share completes.
    EXPECT_EQ(UserVO::I()->gold_reward, 5);

    // Closed and opened again, the reward is still pending.
    tap(box->exit);
    EXPECT_FALSE(seen.empty());
    box->setData(rt::Value(1254));
    // From here on the server grants 0, so the payout further down can only come from the 5 of the
    // first answer. It also shows that a zero reward does not wipe a pending one.
    server.onAct(kShare, "wechat", json(shareAnswer(0)));
    result = rt::ShareResult::Kind::Cancel;
    // The old toasts have to go, or the wait below would end at once on the previous message.
    alerts.clearHistory();
    shareWith(box->weChat);
    ASSERT_TRUE(runUntil([&] { return !toasts().empty(); }));
    EXPECT_EQ(toasts(), std::vector<std::string>{ShareBox::CANCELLED});

    result = rt::ShareResult::Kind::Complete;
    alerts.clearHistory();
    shareWith(box->weChat);
    ASSERT_TRUE(runUntil([&] { return !toasts().empty(); }));
    EXPECT_EQ(toasts(), std::vector<std::string>{ShareBox::SHARED});
    // The completed share pays out: one "money" sound and one animation in the effects container.
    EXPECT_EQ(sounds->playedNames(), std::vector<std::string>{"money"});
    EXPECT_EQ(effects->numChildren(), 1) << "the gold animation";

    // A second completion without a new reward only says so.
    alerts.clearHistory();
    shareWith(box->weChat);
    ASSERT_TRUE(runUntil([&] { return !toasts().empty(); }));
    EXPECT_EQ(toasts(), std::vector<std::string>{ShareBox::SHARED});
    // The total is still one, so the reward was used up by the first completion and is not paid
    // twice.
    EXPECT_EQ(sounds->playedNames().size(), 1u);
    EXPECT_TRUE(box->gold_reward.isNullish() || box->gold_reward.toNumber() == 0);
}

TEST_F(ShareBoxTest, TheAlbumSavesTheSnapshotIfItCanFreesItAndAlwaysCloses) {
    server.onAct(kShare, "save", json(shareAnswer(0)));
    const struct {
        const char* name;
        bool snapshot;
        bool album;
        const char* failure;
        bool saved;
    } cases[] = {{"saved", true, true, "", true},
                 {"no snapshot", false, true, "", false},
                 {"no album", true, false, "", false},
                 {"album refuses", true, true, "the album is full", false}};
    // Counts over all cases, as the album folder is not emptied between them: it becomes 1 in the
    // first case and must stay there.
    std::size_t files = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rt::CameraRoll::reset();
        rt::CameraRoll::setSupported(true, c.album);
        rt::CameraRoll::setAddFailure(c.failure);
        alerts.clearHistory();
        seen.clear();
        rt::ui::Framework::log()->clear();
        auto snapshot = c.snapshot ? std::make_shared<rt::BitmapData>(40, 30, false, 0xFF336699u) : nullptr;
        // The box takes the picture from this shared slot. The test keeps its own pointer, so it
        // can still ask afterwards whether the bitmap was disposed.
        GameVO::I()->saveJietu = snapshot;

        shareWith(box->localAlbum);
        if (c.saved) ++files;
        EXPECT_EQ(albumFiles(), files);
        EXPECT_EQ(toasts(), c.saved ? std::vector<std::string>{ShareBox::SAVED} : std::vector<std::string>{});
        // A refused save is no success: it is logged, not told.
        const auto warnings = logLines("[warn] share: the album refused the picture");
        // Only a refusal by the album is logged with this warning; a missing snapshot or an
        // unsupported album leaves none.
        ASSERT_EQ(warnings.size(), *c.failure ? 1u : 0u);
        if (*c.failure) {
            EXPECT_NE(warnings[0].find(c.failure), std::string::npos);
        }
        if (snapshot) {
            // The bitmap is freed whether or not it was saved, and the slot is cleared with it.
            EXPECT_TRUE(snapshot->disposed());
        }
        EXPECT_EQ(GameVO::I()->saveJietu, nullptr);
        // Exactly one event in all four cases: the box closes once, also when nothing was saved.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].type, MyEvent::HIDE_BOX);
        EXPECT_TRUE(calls(rt::ShareCall::Kind::Share).empty());
    }
}

TEST_F(ShareBoxTest, WithoutAReadableAnswerNothingIsShared) {
    const struct {
        const char* name;
        Answer answer;
    } cases[] = {{"not json", Answer{.body = "<html>", .contentType = "text/html"}},
                 {"dropped", Answer{.body = shareAnswer(5), .dropAfter = 3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.onAct(kShare, "qq", c.answer);
        shareWith(box->qqFri);
        EXPECT_FALSE(GameVO::I()->loadingTimer()->running());
        EXPECT_TRUE(calls(rt::ShareCall::Kind::Share).empty());
    }
    // The dropped answer would have granted 5, so an unset reward shows that nothing was taken
    // from the part that arrived.
    EXPECT_TRUE(box->gold_reward.isNullish());
}

TEST_F(ShareBoxTest, AStalledAnswerTimesOutAndSharesNothing) {
    server.onAct(kShare, "wechat", Answer{.body = shareAnswer(5), .contentType = "application/json", .delayMs = 3000});
    tap(box->weChat);
    // The request must have reached the server before time is moved on, otherwise the timeout
    // would not be tested against a pending answer.
    ASSERT_TRUE(pumpUntil([&] { return requestsTo(kShare).size() == 1; }));
    EXPECT_TRUE(loading());
    // Moves past the loading limit while the answer is still held back, which brings the timeout
    // toast and hides the clip.
    runtime.advance(5100);
    EXPECT_EQ(toasts(), std::vector<std::string>{"网络超时"});
    EXPECT_FALSE(loading());
    EXPECT_TRUE(calls(rt::ShareCall::Kind::Share).empty());

    // The answer that comes after all is not taken.
    ASSERT_TRUE(server.waitForAnswers(1, 8000));
    // The server has sent its late answer by now, and these 500 give the box time to act on it if
    // it were still listening.
    runtime.advance(500);
    EXPECT_TRUE(calls(rt::ShareCall::Kind::Share).empty());
    EXPECT_TRUE(box->gold_reward.isNullish());
    EXPECT_EQ(toasts().size(), 1u);
}

TEST_F(ShareBoxTest, ARequestClosedByALaterOneLeavesTheClipToItsOwnLimit) {
    server.onAct(kShare, "qq", Answer{.body = shareAnswer(5), .contentType = "application/json", .delayMs = 2000});
    server.on("/other", json("{}"));
    tap(box->qqZone);
    ASSERT_TRUE(pumpUntil([&] { return requestsTo(kShare).size() == 1; }));
    bool otherDone = false;
    // Goes through the same shared loader as the box, so this load closes the pending share
    // request.
    tavrin::framework::manager::Tavrin_Load::I().load(server.url("/other"), nullptr, nullptr,
                                                      [&](const rt::Value&) { otherDone = true; });
    ASSERT_TRUE(pumpUntil([&] { return otherDone; }));
    EXPECT_TRUE(loading()) << "no answer comes to hide it";
    // The closed request reports nothing back, so the clip is removed by its time limit alone.
    runtime.advance(5100);
    EXPECT_FALSE(loading());
    ASSERT_TRUE(server.waitForAnswers(2, 8000));
    runtime.advance(500);
    EXPECT_TRUE(calls(rt::ShareCall::Kind::Share).empty());
    // Unlike a stalled answer, a request closed this way ends without a timeout toast.
    EXPECT_TRUE(toasts().empty());
}

} // namespace
} // namespace accounttest
