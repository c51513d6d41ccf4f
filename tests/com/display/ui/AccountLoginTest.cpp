// The account service: login, registration with its avatar, the forgotten password, logout and the
// one cookie store.
#include "AccountFixture.h"

#include "codec/Image.h"
#include "com/manager/EffectManager.h"
#include "com/manager/GameSoundManager.h"
#include "com/manager/aniManager/AniManager.h"
#include "com/util/LangUtil.h"
#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "media/SoundBackend.h"
#include "olbrek/framework/animotion/BmpPlayer.h"
#include "support/ShellSkins.h"
#include "tavrin/framework/manager/Tavrin_Load.h"

namespace accounttest {
namespace {

class AccountLoginTest : public AccountFixture {
protected:
    rt::Record loginForm(const std::string& email, const std::string& password) {
        return rt::Record{{"emailStr", rt::Value(email)}, {"passStr", rt::Value(password)}};
    }
    rt::Record registration(rt::Value avatar = {}) {
        return rt::Record{{"login_name", rt::Value("painter@example.com")}, {"login_pwd", rt::Value("abc")},
                          {"login_pwd2", rt::Value("abc")}, {"nick_name", rt::Value("新画家")},
                          {"sex", rt::Value(0)}, {"avatar", avatar}};
    }
    static std::shared_ptr<rt::BitmapData> picture() {
        auto p = std::make_shared<rt::BitmapData>(60, 50, true, 0xFF3366CCu);
        p->fillRect(rt::Rectangle(10, 10, 20, 20), 0x80FF0000u);
        return p;
    }
};

TEST_F(AccountLoginTest, PasswordsGoAsTheMd5OfTheirUtf8Bytes) {
    server.onAct(kAccount, "login", json(refusal("密码错误")));
    account().login(loginForm("a@b.cn", "abc"));
    account().login(loginForm("a@b.cn", "密码"));
    settle();
    auto sent = requestsTo(kAccount);
    ASSERT_EQ(sent.size(), 2u);
    std::vector<std::string> digests{sent[0].formValue("login_pwd"), sent[1].formValue("login_pwd")};
    std::sort(digests.begin(), digests.end());
    EXPECT_EQ(digests, (std::vector<std::string>{"900150983cd24fb0d6963f7d28e17f72", "a8105204604a0b11e916f3879aae3b0b"}));
    EXPECT_EQ(sent[0].formValue("login_name"), "a@b.cn");
    EXPECT_EQ(sent[0].formValue("appVersion"), "2.4.0");
}

TEST_F(AccountLoginTest, ALoginTellsItsListenersBeforeTheFlagIsSet) {
    server.onAct(kAccount, "login", json(accountAnswer("登录成功", "c1")));
    GameVO::I()->logining = true;
    std::string before = UserVO::I()->emails;
    account().login(loginForm("Test@Example.com", "123456"));
    settle();
    EXPECT_EQ(timeline(), (std::vector<std::string>{"toast 登录成功", MyEvent::HIDE_BOX, Account::LOGIN_SUCCESS}));
    ASSERT_EQ(seen.size(), 2u);
    // The code and the profile are in before the box closes.
    EXPECT_EQ(seen[0].code.toString(), "c1");
    EXPECT_EQ(seen[0].nickName, "小画家");
    EXPECT_FALSE(seen[0].data.isNullish());
    EXPECT_FALSE(seen[1].loggedIn);
    EXPECT_EQ(seen[1].emails, before);
    EXPECT_TRUE(config().isLoingSussces);
    EXPECT_EQ(UserVO::I()->emails, "Test@Example.com") << "the typed e-mail, not LoginName";
    EXPECT_EQ(UserVO::I()->birthday, "2008-05-01");
    EXPECT_EQ(UserVO::I()->ActTime, 1433116800);
    EXPECT_EQ(storedCode().toString(), "c1");
    EXPECT_FALSE(GameVO::I()->logining);
}

TEST_F(AccountLoginTest, ARefusedLoginShowsTheMessageAndUnlocksTheBox) {
    server.onAct(kAccount, "login", json(refusal("密码错误")));
    GameVO::I()->logining = true;
    account().login(loginForm("test@example.com", "x"));
    settle();
    EXPECT_EQ(timeline(), std::vector<std::string>{"toast 密码错误"});
    EXPECT_FALSE(GameVO::I()->logining);
    EXPECT_FALSE(config().isLoingSussces);
    EXPECT_TRUE(config().code.isUndefined());
}

TEST_F(AccountLoginTest, AnswersThatCannotBeReadUnlockTheBoxAndSaySo) {
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i ? "registration" : "login");
        alerts.clearHistory();
        server.onAct(kAccount, i ? "reg" : "login", Answer{.body = "<html>busy</html>", .contentType = "text/html"});
        GameVO::I()->logining = true;
        if (i) account().registerAccount(registration());
        else account().login(loginForm("test@example.com", "123456"));
        settle();
        EXPECT_FALSE(GameVO::I()->logining);
        EXPECT_EQ(toasts(), std::vector<std::string>{com::util::LangUtil::I()->TIPS_NOT_CONNECT});
    }
}

TEST_F(AccountLoginTest, LoginAndRegistrationThatCannotReachTheServerSaySo) {
    GlobalConstants::setServerRoot("http://127.0.0.1:" + std::to_string(vindrel::test::ScriptedServer::refusedPort()) + "/");
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i ? "registration" : "login");
        alerts.clearHistory();
        GameVO::I()->logining = true;
        GameVO::I()->isVerifying = true;
        if (i) account().registerAccount(registration());
        else account().login(loginForm("test@example.com", "123456"));
        settle();
        EXPECT_FALSE(GameVO::I()->logining);
        EXPECT_FALSE(GameVO::I()->isVerifying);
        EXPECT_EQ(toasts(), std::vector<std::string>{com::util::LangUtil::I()->TIPS_NOT_CONNECT});
    }
    // Other requests stay silent.
    alerts.clearHistory();
    account().forgetPass(rt::Record{{"f_email", rt::Value("a@b.cn")}});
    account().exitLogin();
    settle();
    EXPECT_TRUE(toasts().empty());
}

class AccountRegistrationTest : public AccountLoginTest {
protected:
    void SetUp() override {
        AccountLoginTest::SetUp();
        shelltest::installShellSkins();
        stage->addChild(effects);
        com::manager::EffectManager::I()->container = effects;
    }
    void TearDown() override {
        AccountLoginTest::TearDown();
        stage->removeChildren();
        olbrek::framework::animotion::BmpPlayer::Instance().clearAllPools();
        com::manager::aniManager::AniManager::destory();
        com::manager::GameSoundManager::destory();
        com::manager::EffectManager::I()->container = nullptr;
        rt::SoundMixer::shutdown();
        shelltest::removeShellSkins();
    }
    std::string registered(int reward) {
        return R"({"ok":1,"message":"注册成功","gold_reward":)" + std::to_string(reward) + R"(,"data":{"code":"r1","user":)" +
               userJson("新画家") + "}}";
    }

    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(2048, 1536);
    std::shared_ptr<rt::Sprite> effects = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::RecordingSoundBackend> sounds = rt::SoundMixer::record();
};

TEST_F(AccountRegistrationTest, ARegistrationRewardsTheNewMember) {
    server.onAct(kAccount, "reg", json(registered(10)));
    GameVO::I()->logining = true;
    rt::Value form(registration());
    account().registerAccount(form);
    settle();
    auto reg = only(kAccount, "reg");
    EXPECT_EQ(reg.formValue("login_pwd"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(reg.formValue("login_pwd2"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(reg.formValue("nick_name"), "新画家");
    EXPECT_EQ(reg.formValue("sex"), "0");
    EXPECT_EQ(timeline(), (std::vector<std::string>{"toast 恭喜注册成功", MyEvent::HIDE_BOX, Account::REGISTER_COMPLETE}));
    EXPECT_TRUE(seen[0].loggedIn);
    EXPECT_EQ(UserVO::I()->gold_reward, 10);
    EXPECT_EQ(sounds->playedNames(), std::vector<std::string>{"money"});
    EXPECT_EQ(effects->numChildren(), 1);
    EXPECT_EQ(UserVO::I()->nickName, "新画家");
    EXPECT_EQ(UserVO::I()->UserType, 1);
    EXPECT_EQ(storedCode().toString(), "r1");
    EXPECT_FALSE(GameVO::I()->logining);
    // Without an avatar nothing is uploaded and the form stays.
    EXPECT_EQ(requestsTo(kAccount).size(), 1u);
    EXPECT_TRUE(account().tempObj.isRecord());
}

TEST_F(AccountRegistrationTest, TheAvatarOfARegistrationGoesUpAsRawPng) {
    server.onAct(kAccount, "reg", json(registered(20)));
    server.onAct(kAccount, "edit", json(accountAnswer("头像上传成功", "r2",
                                                      R"({"Nickname":"新画家","Avatar":"http://127.0.0.1:1/h/9_2.png"})")));
    auto avatar = picture();
    account().registerAccount(registration(rt::Value(std::make_shared<rt::Bitmap>(avatar))));
    settle();
    auto up = only(kAccount, "edit");
    EXPECT_EQ(up.rawQuery, "act=edit&app_id=210&avatar=binary");
    EXPECT_EQ(up.contentType, "application/octet-stream");
    EXPECT_TRUE(up.form.empty());
    auto png = rt::codec::decodePng(rt::codec::ByteView(reinterpret_cast<const std::uint8_t*>(up.body.data()), up.body.size()));
    ASSERT_TRUE(png.ok()) << png.error();
    EXPECT_EQ(png->width, 60);
    EXPECT_EQ(png->height, 50);
    EXPECT_EQ(png->argb, avatar->getVector(avatar->rect()));
    EXPECT_EQ(timeline(), (std::vector<std::string>{"toast 恭喜注册成功", MyEvent::HIDE_BOX, Account::REGISTER_COMPLETE,
                                                    "toast 头像上传成功", Account::EDIT_HEAD_COMPLETE}));
    EXPECT_TRUE(logged("上传头像成功"));
    EXPECT_EQ(UserVO::I()->Avatar, "http://127.0.0.1:1/h/9_2.png");
    EXPECT_EQ(storedCode().toString(), "r2");
    EXPECT_TRUE(account().tempObj.isUndefined());
}

TEST_F(AccountRegistrationTest, ARefusedAvatarIsToldAndChangesNothing) {
    server.onAct(kAccount, "reg", json(registered(20)));
    server.onAct(kAccount, "edit", json(refusal("图片格式错误")));
    account().registerAccount(registration(rt::Value(picture())));
    settle();
    EXPECT_EQ(timeline(), (std::vector<std::string>{"toast 恭喜注册成功", MyEvent::HIDE_BOX, Account::REGISTER_COMPLETE,
                                                    "toast 图片格式错误"}));
    EXPECT_EQ(UserVO::I()->Avatar, "") << "a registration copies no avatar";
    EXPECT_EQ(storedCode().toString(), "r1");
}

TEST_F(AccountRegistrationTest, ARefusedRegistrationShowsTheMessage) {
    server.onAct(kAccount, "reg", json(refusal("该邮箱已注册")));
    account().registerAccount(registration(rt::Value(picture())));
    settle();
    EXPECT_EQ(timeline(), std::vector<std::string>{"toast 该邮箱已注册"});
    EXPECT_FALSE(config().isLoingSussces);
    EXPECT_TRUE(sounds->playedNames().empty());
    EXPECT_EQ(requestsTo(kAccount).size(), 1u);
}

TEST_F(AccountLoginTest, AForgottenPasswordIsAnsweredByAToast) {
    struct Case {
        std::string body;
        std::string toast;
    } cases[] = {{R"({"ok":1,"message":"x"})", "已发送至你邮箱"}, {refusal("该邮箱未注册"), "该邮箱未注册"}};
    for (const auto& c : cases) {
        alerts.clearHistory();
        server.onAct(kAccount, "forget", json(c.body));
        account().forgetPass(rt::Record{{"f_email", rt::Value("who@example.com")}});
        settle();
        EXPECT_EQ(toasts(), std::vector<std::string>{c.toast});
    }
    EXPECT_EQ(requestsTo(kAccount)[0].formValue("reg_name"), "who@example.com");
}

TEST_F(AccountLoginTest, ALogoutDropsTheProfileOnlyWhenTheServerEndedTheSession) {
    UserVO::I()->nickName = "小画家";
    config().isLoingSussces = true;
    account().saveLocalCode("c1");
    server.onAct(kAccount, "logout", json(refusal("请先登录")));
    account().exitLogin();
    settle();
    EXPECT_EQ(timeline(), std::vector<std::string>{"toast 请先登录"});
    EXPECT_EQ(UserVO::I()->nickName, "小画家");
    EXPECT_TRUE(config().isLoingSussces);
    EXPECT_EQ(storedCode().toString(), "c1");

    server.onAct(kAccount, "logout", json(R"({"ok":1,"message":"退出登录成功"})"));
    account().exitLogin();
    settle();
    EXPECT_EQ(requestsTo(kAccount)[1].form, Account::getCommonUrl().pairs());
    EXPECT_EQ(timeline(), (std::vector<std::string>{"toast 请先登录", "toast 退出登录成功", Account::EXIT_COMPLETE}));
    // The listeners find the profile reset and the code gone.
    EXPECT_EQ(seen.back().nickName, "");
    EXPECT_FALSE(seen.back().loggedIn);
    EXPECT_EQ(seen.back().code.toString(), "没有登录");
    EXPECT_EQ(storedCode().toString(), "没有登录");
}

TEST_F(AccountLoginTest, OneCookieStoreServesTheAccountAndTheShellLoader) {
    server.onAct(kAccount, "guest_reg", json(accountAnswer("已为你创建游客账户", "g", userJson("游客1", 2)),
                                             {"SID=0123456789abcdef0123456789abcdef; Path=/; HttpOnly"}));
    server.onAct(kAccount, "forget", json(refusal("该邮箱未注册")));
    server.on("/app_Oskendar/handscroll.php", json("{\"ok\":1}"));
    account().qingqiuYouke();
    settle();
    bool done = false;
    tavrin::framework::manager::Tavrin_Load::I().load(server.url("/app_Oskendar/handscroll.php?&app_id=210"), nullptr,
                                                      nullptr, [&](const rt::Value&) { done = true; });
    account().forgetPass(rt::Record{{"f_email", rt::Value("x@y.cn")}});
    ASSERT_TRUE(runUntil([&] { return done; }));
    settle();
    EXPECT_EQ(requestsTo("/app_Oskendar/handscroll.php").at(0).cookie("SID"), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(only(kAccount, "forget").cookie("SID"), "0123456789abcdef0123456789abcdef");
}

} // namespace
} // namespace accounttest
