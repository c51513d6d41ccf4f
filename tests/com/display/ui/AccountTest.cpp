// The account service: its common fields, the toast, the stored code, the check and the guest account.
#include "AccountFixture.h"

#include "codec/Hash.h"
#include "core/Log.h"
#include "time/Date.h"

namespace accounttest {
namespace {

using Pairs = vindrel::test::Pairs;

class AccountTest : public AccountFixture {};

// TZ pinned for the test.
class Zone {
public:
    explicit Zone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~Zone() {
        if (old_.empty()) unsetenv("TZ");
        else setenv("TZ", old_.c_str(), 1);
        tzset();
    }

private:
    std::string old_;
};

const Pairs kEight = {{"app_id", "210"},           {"appSystem", "Linux 6.1"},
                      {"applanguage", "scn"},       {"appVersion", "2.4.0"},
                      {"systemType", "LNX 50,0,0,0"}, {"systemVersion", "LNX 50,0,0,0"},
                      {"deviceType", "Linux 6.1"},  {"deviceInfo", "1920*1200"}};

Pairs with(Pairs head, const Pairs& tail = kEight) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST_F(AccountTest, CommonFieldsAreTheEightOfTheAccountService) {
    EXPECT_EQ(Account::getCommonUrl().pairs(), kEight);
    rt::URLVariables vars;
    vars.set("code", "x");
    vars.set("app_id", "9");
    rt::URLVariables& back = Account::getCommonUrl(vars);
    EXPECT_EQ(&back, &vars);
    EXPECT_EQ(vars.get("app_id"), "210");
    EXPECT_EQ(vars.get("code"), "x");
    rt::Capabilities::setLanguage("zh-TW");
    EXPECT_EQ(Account::getCommonUrl().get("applanguage"), "en");
}

TEST_F(AccountTest, AToastIsAnAlertAndTwoLogLines) {
    GameVO::I()->tiping = true;
    account().toast("你好");
    ASSERT_EQ(alerts.shown().size(), 1u);
    EXPECT_EQ(alerts.shown()[0].title, "Vindrel");
    EXPECT_EQ(alerts.shown()[0].message, "你好");
    EXPECT_EQ(alerts.shown()[0].buttons, std::vector<std::string>{"确定"});
    EXPECT_TRUE(logged("你好"));
    EXPECT_NE(notes().find("你好"), std::string::npos);
    EXPECT_TRUE(GameVO::I()->tiping);
    ASSERT_TRUE(alerts.tap(0));
    EXPECT_FALSE(GameVO::I()->tiping);
}

TEST_F(AccountTest, TheGuestTokenChangesEveryTenSeconds) {
    Zone zone("Asia/Shanghai");
    auto at = [](int second) { return Account::guestToken(rt::Date(2026, 2, 5, 14, 27, second)); };
    EXPECT_EQ(at(39), rt::codec::md5Hex("26030514273"));
    EXPECT_EQ(at(39), "5d97709c684b488ceafebd5440f3bbfa");
    EXPECT_EQ(at(30), at(39));
    EXPECT_NE(at(40), at(39));
    EXPECT_EQ(at(40), rt::codec::md5Hex("26030514274"));
}

TEST_F(AccountTest, AnEmptyStoreIsCheckedAsNoCodeAndARefusalAsksForAGuest) {
    Zone zone("Asia/Shanghai");
    runtime.setWallClock(rt::Date(2026, 2, 5, 14, 27, 39).time());
    server.onAct(kAccount, "check", json(refusal("登录已失效，请重新登录")));
    server.onAct(kAccount, "guest_reg", json(accountAnswer("已为你创建游客账户", "guestcode", userJson("游客9001", 2))));
    config().isLoingSussces = true;
    account().verifyIdInfo();
    EXPECT_TRUE(GameVO::I()->isVerifying);
    settle();

    auto check = only(kAccount, "check");
    EXPECT_EQ(check.form, with({{"code", "不存在code"}}));
    for (const char* loaderField : {"app_lang", "app_ver", "sys_ver", "device_type", "device_info"})
        EXPECT_EQ(check.formValue(loaderField), "") << loaderField;
    EXPECT_EQ(config().code.toString(), "guestcode");
    auto guest = only(kAccount, "guest_reg");
    EXPECT_EQ(guest.rawQuery, "act=guest_reg");
    EXPECT_EQ(guest.form, with({{"token", "5d97709c684b488ceafebd5440f3bbfa"}}));
    EXPECT_FALSE(GameVO::I()->isVerifying);
    EXPECT_NE(notes().find("验证失败，请重新登陆登录已失效，请重新登录"), std::string::npos);
    EXPECT_NE(notes().find("请求游客账户"), std::string::npos);
    // The guest answer: its message, its code on disk and the profile.
    EXPECT_EQ(timeline(), std::vector<std::string>{"toast 已为你创建游客账户"});
    EXPECT_EQ(storedCode().toString(), "guestcode");
    EXPECT_EQ(storeMode(), 0600u);
    EXPECT_TRUE(config().isLoingSussces);
    EXPECT_EQ(UserVO::I()->UserType, 2);
}

TEST_F(AccountTest, AGuestAccountFillsTheWholeProfileWithoutABusEvent) {
    server.onAct(kAccount, "guest_reg", json(accountAnswer("已为你创建游客账户", "c0de", userJson("游客9001", 2))));
    account().qingqiuYouke();
    settle();
    auto u = UserVO::I();
    EXPECT_EQ(u->nickName, "游客9001");
    EXPECT_EQ(u->emails, "test@example.com");
    EXPECT_EQ(u->birthday, "2008-05-01");
    EXPECT_EQ(u->sex, 1);
    EXPECT_EQ(u->Avatar, "http://127.0.0.1:1/h/1001_1.png");
    EXPECT_EQ(u->UserType, 2);
    EXPECT_EQ(u->ActTime, 1433116800);
    EXPECT_TRUE(config().isLoingSussces);
    EXPECT_EQ(storedCode().toString(), "c0de");
    EXPECT_EQ(timeline(), std::vector<std::string>{"toast 已为你创建游客账户"});
}

TEST_F(AccountTest, GuestAnswersThatCannotBeUsedAreToldAndLeaveNoTrace) {
    struct Case {
        const char* label;
        std::string body;
        std::vector<std::string> toasts;
    } cases[] = {
        {"not JSON", "<html>busy</html>", {"服务器访问出错"}},
        {"success without data.user", R"({"ok":1,"message":"好","data":{"code":"zz"}})", {"好", "服务器访问出错"}},
        {"success without data", R"({"ok":1,"message":"好"})", {"好", "服务器访问出错"}},
        {"refused", refusal("稍后再试"), {"稍后再试"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        alerts.clearHistory();
        server.onAct(kAccount, "guest_reg", json(c.body));
        account().qingqiuYouke();
        settle();
        EXPECT_EQ(toasts(), c.toasts);
        EXPECT_FALSE(config().isLoingSussces);
        EXPECT_TRUE(config().code.isUndefined());
        EXPECT_TRUE(storedCode().isUndefined());
    }
}

TEST_F(AccountTest, AnAcceptedCheckKeepsTheCodeOutOfEveryLog) {
    rt::log::Capture capture;
    account().saveLocalCode("storedsecret1");
    server.onAct(kAccount, "check", json(accountAnswer("登录成功", "answeredsecret2")));
    account().verifyIdInfo();
    settle();
    EXPECT_EQ(only(kAccount, "check").formValue("code"), "storedsecret1");
    EXPECT_EQ(timeline(), std::vector<std::string>{Account::VerifySuccess});
    EXPECT_TRUE(seen[0].data.isUndefined());
    EXPECT_TRUE(config().isLoingSussces);
    EXPECT_EQ(config().code.toString(), "answeredsecret2");
    EXPECT_EQ(storedCode().toString(), "answeredsecret2");
    EXPECT_FALSE(GameVO::I()->isVerifying);
    EXPECT_EQ(UserVO::I()->nickName, "小画家");
    EXPECT_EQ(UserVO::I()->UserType, 1);
    EXPECT_EQ(UserVO::I()->Avatar, "http://127.0.0.1:1/h/1001_1.png");
    EXPECT_EQ(UserVO::I()->birthday, "") << "the check copies three fields only";
    EXPECT_TRUE(requestsTo(kAccount).size() == 1) << "no guest request";
    for (const char* line : {"获取本地:", "验证中:", "存储本地:", "验证成功"})
        EXPECT_NE(notes().find(line), std::string::npos) << line;
    EXPECT_EQ(notes().find("secret"), std::string::npos) << notes();
    EXPECT_FALSE(logged("secret"));
    EXPECT_FALSE(capture.contains("secret"));
}

TEST_F(AccountTest, ACheckWhoseAnswerIsNoJsonStops) {
    server.onAct(kAccount, "check", json("{oops"));
    account().verifyIdInfo();
    settle();
    EXPECT_NE(notes().find("验证失败josn错误"), std::string::npos);
    EXPECT_FALSE(GameVO::I()->isVerifying);
    EXPECT_EQ(requestsTo(kAccount).size(), 1u);
    EXPECT_TRUE(alerts.shown().empty());
}

TEST_F(AccountTest, ACheckThatCannotReachTheServerOnlyClearsTheFlag) {
    GlobalConstants::setServerRoot("http://127.0.0.1:" + std::to_string(vindrel::test::ScriptedServer::refusedPort()) + "/");
    account().verifyIdInfo();
    EXPECT_TRUE(GameVO::I()->isVerifying);
    settle();
    EXPECT_FALSE(GameVO::I()->isVerifying);
    EXPECT_TRUE(alerts.shown().empty());
    EXPECT_TRUE(timeline().empty());
}

TEST_F(AccountTest, AStoreThatIsNoObjectIsStartedAgain) {
    // A store file someone else wrote: inventory is a text.
    rt::SharedObject::getLocal(Account::STORE_NAME)->data().set("inventory", rt::Value("garbage"));
    server.onAct(kAccount, "check", json(refusal("登录已失效，请重新登录")));
    server.onAct(kAccount, "guest_reg", json(refusal("稍后")));
    account().verifyIdInfo();
    settle();
    EXPECT_EQ(only(kAccount, "check").formValue("code"), "不存在code");
}

} // namespace
} // namespace accounttest
