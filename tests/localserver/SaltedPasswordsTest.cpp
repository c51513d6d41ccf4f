// Passwords are kept salted: the same password of two members is stored under different salts
// and hashes, and the digest the client sent is nowhere in the database file.
#include "Db.h"
#include "Harness.h"

namespace lstest {
namespace {

using SaltedPasswords = ServerTest;

TEST_F(SaltedPasswords, TheSamePasswordIsStoredDifferentlyAndNeverAsSent) {
    const std::string pwd = "e10adc3949ba59abbe56e057f20f883e";
    for (const char* mail : {"one%40example.com", "two%40example.com"}) {
        Json r = guest().form("/TarnibCommunity/account.php?act=reg&app_id=210",
                              a8() + "&login_name=" + mail + "&login_pwd=" + pwd + "&login_pwd2=" + pwd +
                                  "&nick_name=" + enc("画友") + "&sex=1")
                     .json();
        ASSERT_EQ(r["ok"], 1) << r.dump();
    }
    server().stop();
    localserver::Db db;
    db.open(dir() / "data" / "localserver.db");
    auto salt1 = db.string("SELECT pwd_salt FROM users WHERE login_name = ?1", std::string("one@example.com"));
    auto salt2 = db.string("SELECT pwd_salt FROM users WHERE login_name = ?1", std::string("two@example.com"));
    auto hash1 = db.string("SELECT pwd_hash FROM users WHERE login_name = ?1", std::string("one@example.com"));
    auto hash2 = db.string("SELECT pwd_hash FROM users WHERE login_name = ?1", std::string("two@example.com"));
    ASSERT_TRUE(salt1 && salt2 && hash1 && hash2);
    EXPECT_FALSE(salt1->empty());
    EXPECT_NE(*salt1, *salt2);
    EXPECT_NE(*hash1, *hash2);
    EXPECT_NE(*hash1, pwd);
    db.close();
    for (const auto& f : std::filesystem::recursive_directory_iterator(dir()))
        if (f.is_regular_file()) {
            EXPECT_EQ(readAll(f.path()).find(pwd), std::string::npos) << f.path();
        }
}

} // namespace
} // namespace lstest
