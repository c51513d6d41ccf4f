// The settings panel against the local server, logged in as test@example.com: a confirm with a
// wrong old password, the logout and its refusal, the custom background's upload chain and a
// background that cannot be fetched.
#include "com/display/ui/pcenter/SetSystemFixture.h"

#include "com/manager/DrawManager_w.h"
#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "localserver/Harness.h"
#include "support/ScriptedQuilletView.h"
#include "ui/Framework.h"
#include "ui/ResourceCache.h"

namespace settingstest {
namespace {

using com::manager::DrawManager_w;

// Runs the same panel against a server working on its own temporary copy of the data, so a changed
// password or background does not reach the next test.
class SetSystemServerTest : public SetSystemFixture {
protected:
    void SetUp() override {
        SetSystemFixture::SetUp();
        base = lstest::makeTempDir();
        local = lstest::serveCopy(base);
        // The root has to point at the local server before the login, or the request would go
        // elsewhere.
        GlobalConstants::setServerRoot(local->root());
        account().login(rt::Record{{"emailStr", rt::Value("test@example.com")}, {"passStr", rt::Value("123456")}});
        settle();
        // Every test here relies on being logged in, so a failed login stops it at once.
        ASSERT_TRUE(config().isLoingSussces);
        UserVO::I()->nickName = "小画家";
    }
    // The base goes first, since it cleans the panel and waits for open transfers, which still
    // need the server. The server is stopped before its folder is deleted.
    void TearDown() override {
        SetSystemFixture::TearDown();
        DrawManager_w::destory();
        DrawManager_w::setFacadeFactory({});
        rt::ui::Framework::cache().clear();
        local.reset();
        std::error_code ignored;
        std::filesystem::remove_all(base, ignored);
    }

    // The routes the server answered, in order, from `from` on.
    std::vector<std::string> routes(std::size_t from = 0) const {
        return lstest::routesIn(lstest::readAll(base / "requests.log"), from);
    }
    std::size_t logouts() const {
        auto all = routes();
        return std::size_t(std::count(all.begin(), all.end(), "AC8"));
    }
    // Toasts are one-button alerts: a question waits behind them, so they are closed first.
    void closeToasts() {
        // Each pass answers one alert and waits until that answer is used up. Closing one may
        // bring up the next, so the loop runs until none is current.
        while (alerts.current()) {
            alerts.script().answerNext(0);
            ASSERT_TRUE(runUntil([&] { return alerts.script().empty(); }, 1000));
        }
    }
    // Frames for the logout question's scripted answer and the logout it sends.
    void loggedOut() {
        // The count is taken first and the wait is for it to grow, so logouts made earlier in the
        // test do not end the wait.
        const std::size_t before = logouts();
        ASSERT_TRUE(runUntil([&] { return logouts() > before; }, 5000));
        settle();
    }
    bool toasted(const std::string& text) const {
        auto all = toasts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }

    std::filesystem::path base;
    std::unique_ptr<localserver::LocalServer> local;
};

TEST_F(SetSystemServerTest, AWrongOldPasswordIsToastedAndTheRightOneChangesIt) {
    // The form has to reach the account here, because the toast and the request both come from its
    // edit.
    handToAccount = true;
    make();
    struct Row {
        const char* old;
        const char* toast;
    };
    // The order matters: the wrong password must be tried while 123456 is still valid, and the
    // second row then replaces it with abcdef.
    for (const Row row : {Row{"654321", "原密码错误"}, Row{"123456", "修改成功"}}) {
        SCOPED_TRACE(row.old);
        panel->oldPass->setText(row.old);
        panel->newPass->setText("abcdef");
        panel->newPass1->setText("abcdef");
        const auto before = routes();
        tap(panel->gou);
        settle();
        EXPECT_TRUE(toasted(row.toast));
        // Reading from the earlier length on gives only this confirm's requests. Even the wrong
        // password costs one AC6, so it is the server that refuses it.
        const auto after = routes(before.size());
        EXPECT_EQ(std::count(after.begin(), after.end(), "AC6"), 1);
    }
    // The new password is the one the server keeps.
    lstest::Client check(local->port());
    auto again = check.form("/TarnibCommunity/account.php?act=login&app_id=210",
                            lstest::a8() + "&login_name=test%40example.com&login_pwd=e80b5017098950fc58aad83c8c14978e");
    EXPECT_EQ(again.json()["ok"], 1) << again.body;
}

TEST_F(SetSystemServerTest, TheLogoutGoesOnlyWhenTheServerAgrees) {
    make();
    // With this switch on, the server refuses the logout; the user must then stay logged in with
    // the name untouched.
    local->setSwitch("fault:AC8:ok0", true);
    closeToasts();
    // The answer is scripted before the tap. Were a toast still open it would take this answer,
    // which is why the toasts are closed first.
    alerts.script().answerNext(0);
    tap(panel->exit);
    loggedOut();
    EXPECT_TRUE(toasted("服务器繁忙，请稍后再试"));
    EXPECT_EQ(UserVO::I()->nickName, "小画家");
    EXPECT_TRUE(config().isLoingSussces);

    local->setSwitch("fault:AC8:ok0", false);
    // The refused logout may already have raised the event, so only the growth by one is checked.
    const int before = exits;
    closeToasts();
    alerts.script().answerNext(0);
    tap(panel->exit);
    loggedOut();
    EXPECT_EQ(exits, before + 1);
    EXPECT_TRUE(toasted("退出登录成功"));
    EXPECT_FALSE(config().isLoingSussces);
    EXPECT_EQ(storedCode().toString(), Account::LOGGED_OUT);

    const std::size_t sent = logouts();
    closeToasts();
    // Answer 1 declines. The second of frames and the settle below leave time for a request, so an
    // unchanged count means that none was sent.
    alerts.script().answerNext(1);
    tap(panel->exit);
    runtime.advance(1000);
    settle();
    EXPECT_EQ(logouts(), sent) << "no request for the other answer";
}

TEST_F(SetSystemServerTest, TheCustomBackgroundIsDrawnUploadedRefreshedAndShown) {
    auto engine = std::make_shared<vindrel::test::ScriptedQuilletView>();
    // The scripted engine has to be in place before the manager is initialised, and INITCOMPLETE
    // is fired by hand to report it ready.
    DrawManager_w::setFacadeFactory([engine] { return engine; });
    DrawManager_w::I()->init();
    engine->fire(engine::TVQQuilletViewMain::INITCOMPLETE);
    // Drops the calls made while starting up, so that the setCustomDraw found below comes from the
    // tap.
    engine->calls.clear();
    make();
    // The tap does two things: it puts the board into custom drawing and makes the panel listen
    // for the end of the upload, which the event below needs.
    tap(panel->customBtn);
    EXPECT_NE(std::find(engine->calls.begin(), engine->calls.end(), "setCustomDraw()"), engine->calls.end());

    // What the board's upload leaves on the server: a background of the user's.
    account().editBG(std::make_shared<rt::BitmapData>(64, 48, false, 0xFF3366CC));
    settle();
    ASSERT_TRUE(toasted("修改背景成功"));
    const std::size_t from = routes().size();
    MyEvent uploaded(DrawManager_w::DAWR_SUCCESUP_LOAD);
    MyEventDispatcher::I()->dispatchEvent(uploaded);
    // Two children are the base and the new picture, so this waits for the whole chain: the upload
    // event, the refresh, the download and the drawing.
    ASSERT_TRUE(runUntil([&] { return bg->numChildren() == 2; }));
    auto chain = routes(from);
    chain.erase(std::remove(chain.begin(), chain.end(), "download"), chain.end());
    EXPECT_EQ(chain, (std::vector<std::string>{"PR1", "MS1", "PR7"}));
    ASSERT_TRUE(UserVO::I()->CustomSkinImg);
    // rfind from position 0 equals 0 only when the address begins with the local server's root.
    EXPECT_EQ(UserVO::I()->CustomSkinImg->rfind(local->root(), 0), 0u) << *UserVO::I()->CustomSkinImg;
    auto skin = std::dynamic_pointer_cast<rt::Bitmap>(bg->getChildAt(1));
    ASSERT_NE(skin, nullptr);
    // The pixels keep the uploaded 64 x 48 and only the display is stretched, by 32 both ways: 64
    // x 32 = 2048 and 48 x 32 = 1536.
    EXPECT_EQ(skin->bitmapData()->width(), 64);
    EXPECT_DOUBLE_EQ(skin->width(), 2048);
    EXPECT_DOUBLE_EQ(skin->height(), 1536);

    // Once more, with the picture gone from the server: only the first child stays.
    local->setSwitch("fault:download:http404", true);
    // Tapped again because the upload listener is dropped once it has been used; without the tap
    // the event would find nobody.
    tap(panel->customBtn);
    MyEventDispatcher::I()->dispatchEvent(uploaded);
    settle();
    // Extra frames so that a late picture would show up before the count is checked.
    runtime.advance(2000);
    EXPECT_EQ(bg->numChildren(), 1);
}

} // namespace
} // namespace settingstest
