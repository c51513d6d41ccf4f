// TarnibCommunity/account.php: accounts, login codes and sessions.
#include "Model.h"
#include "Pictures.h"

namespace localserver {

namespace {

// The common success answer: data.code holds the login code the client presents to check() later,
// data.user the account. reg() builds the same shape itself because it adds gold_reward.
Json accountAnswer(State& s, const char* message, const User& u, const std::string& code) {
    Json a = okAnswer(message);
    a["data"] = Json{{"code", code}, {"user", accountUser(s, u)}};
    return a;
}

// Both limits are inclusive and apply to utf8Length(), not to the byte size.
bool nicknameFits(const std::string& nick) {
    std::size_t n = utf8Length(nick);
    return n >= 2 && n <= 12;
}

void touch(State& s, std::int64_t userId) {
    s.db.run("UPDATE users SET act_time = ?2 WHERE id = ?1", userId, nowSeconds());
}

// Resumes a login from a code issued earlier. Unlike the other sign-in calls it issues no new code
// but returns the given one in lower case.
Json check(State& s, Call& c) {
    auto userId = userOfLoginCode(s, c.params.get("code"));
    if (!userId) return failAnswer("登录已失效，请重新登录");
    touch(s, *userId);
    auto user = findUser(s, *userId);
    // A code can still resolve while its user row is gone; the client gets the same answer as for
    // an unknown code.
    if (!user) return failAnswer("登录已失效，请重新登录");
    bindSession(s, c, *userId, SessionMode::KeepSameUser);
    return accountAnswer(s, "登录成功", *user, lower(c.params.get("code")));
}

Json guestReg(State& s, Call& c) {
    // Guests are numbered above 9000. With 9004 as the highest such id the next is 9005; the floor
    // of 9000 makes the first one 9001.
    std::int64_t id = std::max<std::int64_t>(9000, s.db.count("SELECT MAX(id) FROM users WHERE id > 9000")) + 1;
    s.db.run("INSERT INTO users(id, nickname, login_name, birthday, sex, user_type, avatar_v, act_time, gold) "
             "VALUES(?1, ?2, '', '', 1, 2, 0, ?3, 0)",
             id, "游客" + std::to_string(id), nowSeconds());
    bindSession(s, c, id, SessionMode::ReplaceUser);
    return accountAnswer(s, "已为你创建游客账户", *findUser(s, id), issueLoginCode(s, id));
}

Json login(State& s, Call& c) {
    auto user = findUserByLogin(s, c.params.get("login_name"));
    if (!user) return failAnswer("该邮箱未注册");
    std::string pwd = c.params.get("login_pwd");
    // An account without a salt has no password to compare with, so it is refused before any
    // hashing.
    if (user->pwdSalt.empty() || !sameText(passwordHash(pwd, user->pwdSalt), user->pwdHash))
        return failAnswer("密码错误");
    touch(s, user->id);
    bindSession(s, c, user->id, SessionMode::ReplaceUser);
    return accountAnswer(s, "登录成功", *findUser(s, user->id), issueLoginCode(s, user->id));
}

// All checks come before the first write, so a refused registration leaves no row behind.
Json reg(State& s, Call& c) {
    std::string email = c.params.get("login_name");
    std::string nick = c.params.get("nick_name");
    std::string pwd = c.params.get("login_pwd");
    if (!isValidEmail(email)) return failAnswer("邮箱格式错误");
    // NOCASE makes addresses that differ only in ASCII case count as the same account.
    if (s.db.count("SELECT COUNT(*) FROM users WHERE login_name = ?1 COLLATE NOCASE", email) > 0)
        return failAnswer("该邮箱已注册");
    if (!nicknameFits(nick)) return failAnswer("昵称需要2-12个字符");
    if (pwd.empty()) return failAnswer("密码不能为空");
    if (pwd != c.params.get("login_pwd2")) return failAnswer("两次密码不一致");
    // Only an exact "0" is stored as 0; a missing or different value becomes 1.
    std::int64_t sex = c.params.get("sex") == "0" ? 0 : 1;
    // Registered users count up below 9001, apart from the guests. Once 9000 is taken the result
    // is 9001, which may be a guest's, so the id then follows the highest of all: with a top id of
    // 9017 it is 9018.
    std::int64_t id = s.db.count("SELECT MAX(id) FROM users WHERE id < 9001") + 1;
    if (id >= 9001) id = s.db.count("SELECT MAX(id) FROM users") + 1;
    std::string salt = randomHex(16);
    s.db.run("INSERT INTO users(id, nickname, login_name, birthday, sex, user_type, avatar_v, act_time, gold, "
             "pwd_salt, pwd_hash) VALUES(?1, ?2, ?3, '', ?4, 1, 0, ?5, 0, ?6, ?7)",
             id, nick, email, sex, nowSeconds(), salt, passwordHash(pwd, salt));
    // The row starts with 0 gold and the reward is added here, before the user is read back for
    // the answer. The amount must match gold_reward below.
    addGold(s, id, 20, "注册奖励20金币");
    bindSession(s, c, id, SessionMode::ReplaceUser);
    Json a = okAnswer("注册成功");
    a["gold_reward"] = 20;
    a["data"] = Json{{"code", issueLoginCode(s, id)}, {"user", accountUser(s, *findUser(s, id))}};
    return a;
}

Json avatarUpload(State& s, Call& c) {
    if (!c.user) return needLogin();
    if (c.body.empty() || !pictures::checkPng(c.body)) return failAnswer("图片格式错误");
    // Each upload gets the next version, which goes into both the address and the file name: after
    // version 3 comes head_<id>_4.png. The file is stored before avatar_v moves on, so the row
    // does not name a version whose file is still to be stored.
    std::int64_t version = s.db.count("SELECT avatar_v FROM users WHERE id = ?1", *c.user) + 1;
    std::string address = avatarAddress(s, *c.user, version);
    s.storeFile(relativeOf(s, address), "head_" + std::to_string(*c.user) + "_" + std::to_string(version) + ".png",
                c.body, "image/png");
    s.db.run("UPDATE users SET avatar_v = ?2 WHERE id = ?1", *c.user, version);
    return accountAnswer(s, "头像上传成功", *findUser(s, *c.user), issueLoginCode(s, *c.user));
}

// Changes the nickname, the password or both. A missing nick_name keeps the current one, and an
// empty pwd means no password change. The old password, the repeat and the nickname are all
// checked before the first UPDATE, so a refused request changes nothing.
Json edit(State& s, Call& c) {
    if (!c.user) return needLogin();
    auto user = findUser(s, *c.user);
    if (!user) return needLogin();
    std::string nick = c.params.has("nick_name") ? c.params.get("nick_name") : user->nickname;
    if (c.params.has("pwd") && !c.params.get("pwd").empty()) {
        std::string oldPwd = c.params.get("old_pwd");
        if (user->pwdSalt.empty() || !sameText(passwordHash(oldPwd, user->pwdSalt), user->pwdHash))
            return failAnswer("原密码错误");
        if (c.params.get("pwd") != c.params.get("pwd2")) return failAnswer("两次密码不一致");
    }
    if (!nicknameFits(nick)) return failAnswer("昵称需要2-12个字符");
    s.db.run("UPDATE users SET nickname = ?2 WHERE id = ?1", user->id, nick);
    if (c.params.has("pwd") && !c.params.get("pwd").empty()) {
        // Every password change takes a new salt; salt and hash are written in one statement
        // because neither can be checked without the other.
        std::string salt = randomHex(16);
        s.db.run("UPDATE users SET pwd_salt = ?2, pwd_hash = ?3 WHERE id = ?1", user->id, salt,
                 passwordHash(c.params.get("pwd"), salt));
    }
    return accountAnswer(s, "修改成功", *findUser(s, user->id), issueLoginCode(s, user->id));
}

Json forget(State& s, Call& c) {
    if (!findUserByLogin(s, c.params.get("reg_name"))) return failAnswer("该邮箱未注册");
    return okAnswer("已发送至你邮箱");
}

Json logout(State& s, Call& c) {
    if (!c.user) return needLogin();
    endSession(s, c);
    return okAnswer("退出登录成功");
}

} // namespace

// Maps the act parameter to a handler; an unknown act gives an empty Route. The avatar test must
// stay above the plain edit test, since both have the act "edit" and the first match wins.
Route accountRoute(const Call& c) {
    std::string act = c.act();
    if (act == "check") return {"AC1", check};
    if (act == "guest_reg") return {"AC2", guestReg};
    if (act == "login") return {"AC3", login};
    if (act == "reg") return {"AC4", reg};
    if (act == "edit" && c.params.get("avatar") == "binary") return {"AC5", avatarUpload};
    if (act == "edit") return {"AC6", edit};
    if (act == "forget") return {"AC7", forget};
    if (act == "logout") return {"AC8", logout};
    return {};
}

} // namespace localserver
