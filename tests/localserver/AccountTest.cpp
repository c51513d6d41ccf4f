// account.php: login check, guests, login, registration, profile and avatar, forgotten password.
#include "Harness.h"

#include "codec/Image.h"

namespace lstest {
namespace {

using Account = ServerTest;

// The act in the query picks the operation, and the form body carries its fields.
const std::string kScript = "/TarnibCommunity/account.php";

TEST_F(Account, CheckAnswersTheUserOfAKnownCode) {
    Client c(port());
    Json login = c.form(kScript + "?act=login&app_id=210", a8() + "&login_name=test%40example.com&login_pwd=" + kPwd).json();
    ASSERT_EQ(login["ok"], 1);
    EXPECT_EQ(login["message"], "登录成功");
    Json user = login["data"]["user"];
    std::vector<std::string> keys;
    // Collected in the order of the answer, so the comparison fixes the order of the fields as
    // well as their names.
    for (auto it = user.begin(); it != user.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"Nickname", "LoginName", "Birthday", "Sex", "Avatar", "UserType", "ActTime"}));
    EXPECT_EQ(user["Nickname"], "小画家");
    EXPECT_EQ(user["LoginName"], "test@example.com");
    EXPECT_EQ(user["Birthday"], "2008-05-01");
    EXPECT_EQ(user["UserType"], 1);
    EXPECT_EQ(user["Avatar"], root() + "TarnibCommunity/head/1001_1.png");
    std::string code = login["data"]["code"];

    // A new process of the app: no cookie, only the stored code.
    Client later(port());
    // The code alone identifies the user. The answer repeats the same code, and the check opens a
    // session for a client that had none.
    auto check = later.form(kScript + "?act=check&app_id=210", a8() + "&code=" + code);
    EXPECT_EQ(check.json()["data"]["code"], code);
    EXPECT_EQ(check.json()["data"]["user"]["Nickname"], "小画家");
    ASSERT_FALSE(later.sid().empty());
    std::string sid = later.sid();
    // Checking again from the same session keeps it.
    later.form(kScript + "?act=check&app_id=210", a8() + "&code=" + code);
    // A check from within a session must not replace it, or the client would be given a new
    // session id each time.
    EXPECT_EQ(later.sid(), sid);
    // This code has the usual length of 32 but belongs to nobody, so it is the lookup that fails
    // and not the form.
    EXPECT_EQ(later.form(kScript + "?act=check&app_id=210", a8() + "&code=0123456789abcdef0123456789abcdef").json()["ok"], 0);
}

TEST_F(Account, GuestsGetAnAccountOfTheirOwn) {
    Client a(port()), b(port());
    Json ga = a.form(kScript + "?act=guest_reg", a8() + "&token=" + std::string(32, 'a')).json();
    // Both guests send the same token and still get different codes and sessions: a token does not
    // lead back to an earlier account.
    Json gb = b.form(kScript + "?act=guest_reg", a8() + "&token=" + std::string(32, 'a')).json();
    ASSERT_EQ(ga["ok"], 1);
    EXPECT_EQ(ga["message"], "已为你创建游客账户");
    const Json& u = ga["data"]["user"];
    EXPECT_EQ(u["UserType"], 2);
    EXPECT_EQ(u["Sex"], 1);
    EXPECT_EQ(u["Avatar"], root() + "TarnibCommunity/head/default.png");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the rest of the name is left open.
    EXPECT_EQ(u["Nickname"].get<std::string>().rfind("游客9", 0), 0u);
    EXPECT_NE(ga["data"]["code"], gb["data"]["code"]);
    EXPECT_NE(a.sid(), b.sid());
    // A guest cannot log in by its empty login name.
    EXPECT_EQ(Client(port()).form(kScript + "?act=login&app_id=210", a8() + "&login_name=&login_pwd=").json()["message"],
              "该邮箱未注册");
}

TEST_F(Account, LoginAndRegistrationRefuseWithTheirMessages) {
    // One client goes through all the refusals, so the check for an empty session id after the
    // loop covers every one of them.
    Client c(port());
    struct Case {
        std::string act;
        std::string fields;
        const char* message;
    } cases[] = {
        {"login", "login_name=nobody%40example.com&login_pwd=" + std::string(kPwd), "该邮箱未注册"},
        {"login", "login_name=test%40example.com&login_pwd=00000000000000000000000000000000", "密码错误"},
        {"reg", "login_name=bad-mail&login_pwd=a&login_pwd2=a&nick_name=" + enc("新人") + "&sex=1", "邮箱格式错误"},
        {"reg", "login_name=TEST%40example.com&login_pwd=a&login_pwd2=a&nick_name=" + enc("新人") + "&sex=1", "该邮箱已注册"},
        {"reg", "login_name=new1%40example.com&login_pwd=a&login_pwd2=a&nick_name=" + enc("新") + "&sex=1", "昵称需要2-12个字符"},
        {"reg", "login_name=new1%40example.com&login_pwd=a&login_pwd2=a&nick_name=" + enc("一二三四五六七八九十一二三") + "&sex=1",
         "昵称需要2-12个字符"},
        {"reg", "login_name=new1%40example.com&login_pwd=a&login_pwd2=b&nick_name=" + enc("新人") + "&sex=1", "两次密码不一致"},
        {"forget", "reg_name=nobody%40example.com", "该邮箱未注册"},
    };
    for (const auto& k : cases) {
        Json j = c.form(kScript + "?act=" + k.act + "&app_id=210", a8() + "&" + k.fields).json();
        EXPECT_EQ(j["ok"], 0) << k.fields;
        EXPECT_EQ(j["message"], k.message) << k.fields;
    }
    EXPECT_TRUE(c.sid().empty());
    // Comparing the whole object also shows that the answer has no data member.
    EXPECT_EQ(c.form(kScript + "?act=forget&app_id=210", a8() + "&reg_name=test%40example.com").json(),
              Json::parse(R"({"ok":1,"message":"已发送至你邮箱"})"));
}

TEST_F(Account, RegistrationMakesAMemberWithAReward) {
    // Registration starts from a guest session so that the test can see what becomes of it.
    Client c = guest();
    std::string guestSid = c.sid();
    std::string pwd = "5f4dcc3b5aa765d61d8327deb882cf99";
    Json r = c.form(kScript + "?act=reg&app_id=210", a8() + "&login_name=painter%40example.com&login_pwd=" + pwd +
                                                        "&login_pwd2=" + pwd + "&nick_name=" + enc("新画家") + "&sex=0")
                 .json();
    ASSERT_EQ(r["ok"], 1) << r.dump();
    // The reward stands beside data at the top level, not inside it.
    EXPECT_EQ(r["gold_reward"], 20);
    EXPECT_EQ(r["data"]["user"]["UserType"], 1);
    EXPECT_EQ(r["data"]["user"]["Sex"], 0);
    EXPECT_EQ(r["data"]["user"]["Nickname"], "新画家");
    // The session id survives registration, and the queries below use it to read the new member's
    // gold and messages.
    EXPECT_EQ(c.sid(), guestSid);
    Json q = c.form("/app_Oskendar/property.php?", a8() + "&act=query").json();
    EXPECT_EQ(q["data"]["Gold"], 20);
    Json msgs = c.form("/app_Oskendar/message.php?act=list&type=transaction&app_lang=scn&app_id=210",
                       "app_ver=2&app_lang=scn&sys_ver=8.2&sys_type=ios&app_id=210")
                    .json();
    // data is an object of groups, each holding a list. The assertion makes sure there is a group
    // before the next line takes the first one.
    ASSERT_EQ(msgs["data"].size(), 1u);
    EXPECT_EQ(msgs["data"].begin().value()[0]["Message"], "注册奖励20金币");
    // The new member logs in with the same hash.
    EXPECT_EQ(Client(port()).form(kScript + "?act=login&app_id=210",
                                  a8() + "&login_name=painter%40example.com&login_pwd=" + pwd)
                  .json()["ok"],
              1);
}

TEST_F(Account, EditChangesNicknamePasswordAndAvatar) {
    Client c = member("user1005@example.com");
    // Every edit goes to this target; a picture differs by an extra query parameter and a raw body
    // instead of form fields.
    const std::string target = kScript + "?act=edit&app_id=210";
    std::string newPwd = "25d55ad283aa400af464c76d713c07ad";
    struct Case {
        std::string fields;
        const char* message;
    } refusals[] = {
        {"nick_name=" + enc("鱼"), "昵称需要2-12个字符"},
        {"nick_name=" + enc("小鱼儿") + "&old_pwd=00000000000000000000000000000000&pwd=" + newPwd + "&pwd2=" + newPwd,
         "原密码错误"},
        {"nick_name=" + enc("小鱼儿") + "&old_pwd=" + std::string(kPwd) + "&pwd=" + newPwd + "&pwd2=x", "两次密码不一致"},
    };
    // None of these may change anything. The accepted edit below still gives the first password as
    // the old one, which would fail if a refused edit had stored the new one.
    for (const auto& k : refusals) EXPECT_EQ(c.form(target, a8() + "&" + k.fields).json()["message"], k.message);
    Json ok = c.form(target, a8() + "&nick_name=" + enc("小鱼儿") + "&old_pwd=" + kPwd + "&pwd=" + newPwd + "&pwd2=" + newPwd)
                  .json();
    EXPECT_EQ(ok["message"], "修改成功");
    EXPECT_EQ(ok["data"]["user"]["Nickname"], "小鱼儿");
    EXPECT_EQ(ok["data"]["code"].get<std::string>().size(), 32u);
    // A fresh client has no session, so this login succeeds only if the new password was really
    // stored.
    EXPECT_EQ(Client(port()).form(kScript + "?act=login&app_id=210",
                                  a8() + "&login_name=user1005%40example.com&login_pwd=" + newPwd)
                  .json()["ok"],
              1);

    // Avatar: a PNG gets a new address; anything else is refused.
    auto png = rt::codec::encodePng(rt::codec::Pixels(600, 500, 0xFF00FF00u));
    // Kept as a string because it serves both as the request body and as the value the download is
    // compared with.
    std::string bytes(png->begin(), png->end());
    Json a = c.raw(target + "&avatar=binary", bytes).json();
    EXPECT_EQ(a["message"], "头像上传成功");
    std::string address = a["data"]["user"]["Avatar"];
    // The name joins the member's number with a counter, which has reached 2 here; the untouched
    // avatar of member 1001 ends in _1.
    EXPECT_EQ(address, root() + "TarnibCommunity/head/1005_2.png");
    // The address is absolute and root() ends with a slash, so cutting the root off calls for a
    // slash in front again. Equal bytes show that the picture is stored as sent, without being
    // scaled or encoded anew.
    EXPECT_EQ(c.get("/" + address.substr(root().size())).body, bytes);
    // A different image type and an empty body are refused with the same message.
    EXPECT_EQ(c.raw(target + "&avatar=binary", "GIF89a").json()["message"], "图片格式错误");
    EXPECT_EQ(c.raw(target + "&avatar=binary", "").json()["message"], "图片格式错误");
    // The bytes are a valid PNG, so the refusal comes from the missing session alone.
    EXPECT_EQ(Client(port()).raw(target + "&avatar=binary", bytes).json()["message"], "请先登录");
}

} // namespace
} // namespace lstest
