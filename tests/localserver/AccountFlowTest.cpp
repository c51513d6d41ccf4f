// The app's account service against the local server: check, guest, login, refresh and logout with
// the seeded member 1001, as a first start of the app goes.
#include "Harness.h"

#include "com/display/ui/AccountFixture.h"
#include "net/Net.h"

namespace accounttest {
namespace {

class AccountFlow : public AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        dir = lstest::copyOfTemplate();
        localserver::Options o;
        o.port = 0;
        o.dataDir = dir;
        local = std::make_unique<localserver::LocalServer>(o);
        local->start();
        GlobalConstants::setServerRoot(local->root());
    }
    void TearDown() override {
        AccountFixture::TearDown();
        local.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    // Runs until the event has come (and every request has its answer).
    void until(const char* type) {
        ASSERT_TRUE(runUntil([&] {
            return std::any_of(seen.begin(), seen.end(), [&](const Seen& s) { return s.type == type; }) &&
                   Account::I().runningRequests() == 0;
        })) << type;
    }

    std::filesystem::path dir;
    std::unique_ptr<localserver::LocalServer> local;
};

TEST_F(AccountFlow, CheckGuestLoginRefreshLogout) {
    // First start: nothing stored, so the check is refused and a guest account made.
    account().verifyIdInfo();
    settle();
    ASSERT_EQ(toasts(), std::vector<std::string>{"已为你创建游客账户"});
    EXPECT_TRUE(config().isLoingSussces);
    EXPECT_EQ(UserVO::I()->UserType, 2);
    EXPECT_EQ(UserVO::I()->nickName.rfind("游客9", 0), 0u) << UserVO::I()->nickName;
    std::string guestCode = storedCode().toString();
    EXPECT_EQ(guestCode.size(), 32u);
    EXPECT_FALSE(rt::net::cookieLines().empty()) << "the guest has a session";

    // Login with the seeded member.
    GameVO::I()->logining = true;
    account().login(rt::Record{{"emailStr", rt::Value("test@example.com")}, {"passStr", rt::Value("123456")}});
    until(Account::LOGIN_SUCCESS);
    EXPECT_FALSE(GameVO::I()->logining);
    EXPECT_EQ(UserVO::I()->nickName, "小画家");
    EXPECT_EQ(UserVO::I()->UserType, 1);
    EXPECT_EQ(UserVO::I()->emails, "test@example.com");
    EXPECT_EQ(UserVO::I()->birthday, "2008-05-01");
    std::string memberCode = storedCode().toString();
    EXPECT_EQ(memberCode.size(), 32u);
    EXPECT_NE(memberCode, guestCode);

    // A later start: the stored code alone (no cookie) is accepted.
    rt::net::clearCookies();
    UserVO::deVO();
    account().verifyIdInfo();
    until(Account::VerifySuccess);
    EXPECT_EQ(UserVO::I()->nickName, "小画家");
    EXPECT_EQ(UserVO::I()->UserType, 1);

    // The refresh chain with the session of that check.
    account().refreshData();
    until(Account::REFRESH_COMPLETE);
    auto u = UserVO::I();
    EXPECT_EQ(u->gold, 120);
    EXPECT_EQ(u->PageStr, "小画家的画廊");
    EXPECT_EQ(u->UseCustomSkin, 0);
    EXPECT_EQ(u->drawing_num, 14);
    EXPECT_EQ(u->favorite_num, 9);
    EXPECT_EQ(u->attention_num, 8);
    EXPECT_EQ(u->fans_num, 12);
    EXPECT_EQ(u->follow.asArray().size(), 8u);
    EXPECT_EQ(u->msg, u->new_msg_num);
    EXPECT_EQ(u->new_msg_num, u->sys_msg_num + u->transaction_msg_num + u->praised_msg_num);
    EXPECT_FALSE(u->latest_sys_msg.empty());

    // Logout: the profile goes and the placeholder is stored.
    account().exitLogin();
    until(Account::EXIT_COMPLETE);
    EXPECT_FALSE(config().isLoingSussces);
    EXPECT_EQ(storedCode().toString(), "没有登录");
    EXPECT_EQ(UserVO::I()->nickName, "");
    EXPECT_EQ(UserVO::I()->gold, 0);

    // The session is over on the server: the refresh stops at its query.
    seen.clear();
    account().refreshData();
    settle();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(UserVO::I()->gold, 0);

    // The next start sends the placeholder, is refused and gets a new guest.
    alerts.clearHistory();
    account().verifyIdInfo();
    settle();
    EXPECT_EQ(toasts(), std::vector<std::string>{"已为你创建游客账户"});
    EXPECT_EQ(UserVO::I()->UserType, 2);
    EXPECT_NE(storedCode().toString(), guestCode);
}

} // namespace
} // namespace accounttest
