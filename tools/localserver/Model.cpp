/*
 * Turns database rows into the values and JSON records that handlers answer with, and keeps
 * messages, gold, login codes and sessions in SQLite. A request is matched by findRoute, which
 * picks the script's finder by path and lets it choose a handler from the call's parameters.
 * Drawings and users are read through two fixed column lists, and their readers depend on the
 * column order. Pictures carry a version number in their row, from which the address helpers build
 * the URL. Login codes and session ids leave in clear text, while the tables hold their hashes.
 */
#include "Model.h"

#include <chrono>
#include <fstream>
#include <span>
#include <system_error>

#include "core/AtomicFile.h"

namespace localserver {

std::int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void State::storeFile(const std::string& address, const std::string& fileName, const std::string& bytes,
                      const std::string& contentType) {
    // The platform's writer: a unique temporary, synced, renamed, so a reader never sees half a file
    // and two stores of one name cannot mix.
    const std::filesystem::path target = filesDir / fileName;
    rt::fs::detail::replaceFile(target.string(), std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    // Follows the file write, so a new address is not listed ahead of its bytes. OR REPLACE
    // overwrites a row that clashes on a unique key instead of failing.
    db.run("INSERT OR REPLACE INTO files(path, name, type) VALUES(?1, ?2, ?3)", address, fileName, contentType);
}

Json okAnswer(std::string_view message) { return Json{{"ok", 1}, {"message", message}}; }
Json failAnswer(std::string_view message) { return Json{{"ok", 0}, {"message", message}}; }
Json needLogin() { return failAnswer("请先登录"); }
Json badParameter() { return failAnswer("参数错误"); }
Json unknownRequest() { return failAnswer("未知请求"); }

namespace {
// Versions up to 1 use the bare id and later ones add a suffix: id 12 gives 12 at version 1 and
// 12_3 at version 3.
std::string versioned(std::int64_t id, std::int64_t version) {
    return version <= 1 ? std::to_string(id) : std::to_string(id) + "_" + std::to_string(version);
}
} // namespace

// A version of 0 or less selects the shared default picture. Unlike versioned, version 1 keeps its
// suffix here, so user 7 gets 7_1.png.
std::string avatarAddress(const State& s, std::int64_t userId, std::int64_t version) {
    if (version <= 0) return s.url("TarnibCommunity/head/default.png");
    return s.url("TarnibCommunity/head/" + std::to_string(userId) + "_" + std::to_string(version) + ".png");
}
std::string imageAddress(const State& s, std::int64_t id, std::int64_t v) {
    return s.url("app_Oskendar/pic/img/" + versioned(id, v) + ".jpg");
}
std::string thumbAddress(const State& s, std::int64_t id, std::int64_t v) {
    return s.url("app_Oskendar/pic/thumb/" + versioned(id, v) + ".jpg");
}
// A version of 0 or less means there is no recording and gives an empty text; 0 is also the
// default in Drawing.
std::string recordAddress(const State& s, std::int64_t id, std::int64_t v) {
    if (v <= 0) return "";
    return s.url("app_Oskendar/record/" + versioned(id, v) + ".zrk");
}
std::string skinAddress(const State& s, std::int64_t userId, std::int64_t v) {
    if (v <= 0) return "";
    return s.url("app_Oskendar/pic/skin/" + std::to_string(userId) + "_" + std::to_string(v) + ".jpg");
}
std::string themeImageAddress(const State& s, std::int64_t themeId) {
    return s.url("app_Oskendar/pic/theme/" + std::to_string(themeId) + ".jpg");
}
std::string emojiAddress(const State& s, int number) {
    return s.url("app_Selvane/comment/emoji/" + std::to_string(number) + ".png");
}
// Searching backwards from position 0 can match only at the start, so this is a prefix test. The
// root ends in a slash, so the result has none in front; an address outside the root comes back
// unchanged.
std::string relativeOf(const State& s, const std::string& address) {
    return address.rfind(s.root, 0) == 0 ? address.substr(s.root.size()) : address;
}

// readDrawing takes these columns by position, 0 to 12, so a change here needs the same change
// there. Tails are appended directly, hence the trailing space, and their own parameters start at
// ?2. The inner join drops a drawing whose author has no users row.
const char* const kDrawingSelect =
    "SELECT d.id, d.theme_id, d.parent_id, d.author_id, d.add_time, d.bg_color, d.praise_total, d.chosen, "
    "d.image_v, d.record_v, u.nickname, u.avatar_v, "
    "EXISTS(SELECT 1 FROM praises p WHERE p.user_id = ?1 AND p.drawing_id = d.id) "
    "FROM drawings d JOIN users u ON u.id = d.author_id ";

Drawing readDrawing(const Stmt& st) {
    Drawing d;
    d.id = st.i64(0);
    d.themeId = st.i64(1);
    d.parentId = st.i64(2);
    d.authorId = st.i64(3);
    d.addTime = st.i64(4);
    d.bgColor = st.text(5);
    d.praiseTotal = st.i64(6);
    d.chosen = st.i64(7) != 0;
    d.imageVersion = st.i64(8);
    d.recordVersion = st.i64(9);
    d.nickname = st.text(10);
    d.avatarVersion = st.i64(11);
    d.praised = st.i64(12) != 0;
    return d;
}

std::optional<Drawing> findDrawing(State& s, std::int64_t id, std::optional<std::int64_t> viewer) {
    auto list = queryDrawings(s, "WHERE d.id = ?2", viewer, id);
    if (list.empty()) return std::nullopt;
    return list.front();
}

// Starts at the theme's lowest-numbered drawing without a parent and follows one chosen child per
// query; where several children are chosen, the lowest id wins. If 5 has the chosen child 9 and 9
// has the chosen child 14, the result is 5, 9, 14. A theme without a first drawing gives an empty
// chain.
std::vector<Drawing> chainOf(State& s, std::int64_t themeId, std::optional<std::int64_t> viewer) {
    std::vector<Drawing> chain =
        queryDrawings(s, "WHERE d.theme_id = ?2 AND d.parent_id = 0 ORDER BY d.id LIMIT 1", viewer, themeId);
    // Bounded, in case the data ever holds a loop.
    while (!chain.empty() && chain.size() < 1000) {
        auto next = queryDrawings(s, "WHERE d.parent_id = ?2 AND d.chosen = 1 ORDER BY d.id LIMIT 1", viewer,
                                  chain.back().id);
        if (next.empty()) break;
        chain.push_back(next.front());
    }
    return chain;
}

Json drawingRecord(const State& s, const Drawing& d, std::optional<std::int64_t> viewer, const Switches& sw,
                   std::size_t index) {
    // Ownership is tested first, so authors get -1 on their own drawing even if a praise row
    // exists; other viewers get 1 or 0.
    int praiseState = viewer && *viewer == d.authorId ? -1 : d.praised ? 1 : 0;
    Json r;
    if (sw.looseTypes) {
        r["Id"] = std::to_string(d.id);
        r["ParentId"] = std::to_string(d.parentId);
    } else {
        r["Id"] = d.id;
        r["ParentId"] = d.parentId;
    }
    r["ThumbImage"] = thumbAddress(s, d.id, d.imageVersion);
    r["Image"] = imageAddress(s, d.id, d.imageVersion);
    r["BgColor"] = d.bgColor;
    r["TagImage"] = d.chosen ? s.url("app_Oskendar/pic/tag/chosen.png") : "";
    r["Praise_state"] = praiseState;
    r["PraiseTotal"] = d.praiseTotal;
    if (sw.looseTypes) {
        // The index is the position in the list, so neighbouring records show the number 0, the
        // text "0" and an empty text in turn; index 4 gets the text "0".
        switch (index % 3) {
        case 0: r["Avatar"] = 0; break;
        case 1: r["Avatar"] = "0"; break;
        default: r["Avatar"] = ""; break;
        }
    } else {
        r["Avatar"] = avatarAddress(s, d.authorId, d.avatarVersion);
    }
    r["NickName"] = d.nickname;
    r["Record"] = recordAddress(s, d.id, d.recordVersion);
    return r;
}

Json drawingList(const State& s, const std::vector<Drawing>& list, std::optional<std::int64_t> viewer,
                 const Switches& sw) {
    Json out = Json::array();
    for (std::size_t i = 0; i < list.size(); ++i) out.push_back(drawingRecord(s, list[i], viewer, sw, i));
    return out;
}

namespace {
// The order is tied to the positions in readUser. IFNULL makes a missing salt or hash an empty
// text.
const char* const kUserSelect =
    "SELECT id, nickname, login_name, birthday, sex, user_type, avatar_v, act_time, gold, page_title, "
    "use_custom_skin, skin_v, IFNULL(pwd_salt, ''), IFNULL(pwd_hash, '') FROM users ";

// Takes the first step itself, so the statement must be bound but not yet stepped. Further
// matching rows are not looked at.
std::optional<User> readUser(Stmt& st) {
    if (!st.step()) return std::nullopt;
    User u;
    u.id = st.i64(0);
    u.nickname = st.text(1);
    u.loginName = st.text(2);
    u.birthday = st.text(3);
    u.sex = st.i64(4);
    u.userType = st.i64(5);
    u.avatarVersion = st.i64(6);
    u.actTime = st.i64(7);
    u.gold = st.i64(8);
    u.pageTitle = st.text(9);
    u.useCustomSkin = st.i64(10);
    u.skinVersion = st.i64(11);
    u.pwdSalt = st.text(12);
    u.pwdHash = st.text(13);
    return u;
}
} // namespace

std::optional<User> findUser(State& s, std::int64_t id) {
    Stmt st = s.db.prepare(std::string(kUserSelect) + "WHERE id = ?1");
    st.bindAll(id);
    return readUser(st);
}

// Finds only accounts with user_type 1. An empty name returns early, so it cannot match a row
// whose login name is empty. SQLite's NOCASE folds ASCII letters only.
std::optional<User> findUserByLogin(State& s, const std::string& loginName) {
    if (loginName.empty()) return std::nullopt;
    Stmt st = s.db.prepare(std::string(kUserSelect) + "WHERE login_name = ?1 COLLATE NOCASE AND user_type = 1");
    st.bindAll(loginName);
    return readUser(st);
}

Json accountUser(const State& s, const User& u) {
    return Json{{"Nickname", u.nickname},
                {"LoginName", u.loginName},
                {"Birthday", u.birthday},
                {"Sex", u.sex},
                {"Avatar", avatarAddress(s, u.id, u.avatarVersion)},
                {"UserType", u.userType},
                {"ActTime", u.actTime}};
}

Json personEntry(const State& s, const User& u) {
    return Json{{"Id", u.id}, {"Avatar", avatarAddress(s, u.id, u.avatarVersion)}, {"Nickname", u.nickname}};
}

void addMessage(State& s, std::int64_t userId, const std::string& category, const std::string& text) {
    s.db.run("INSERT INTO messages(user_id, category, text, add_time, read) VALUES(?1, ?2, ?3, ?4, 0)", userId,
             category, text, nowSeconds());
}

void addGold(State& s, std::int64_t userId, std::int64_t amount, const std::string& text) {
    // The sum is formed in SQL from the stored balance, so a User read earlier cannot bring back
    // an old value. A negative amount lowers the balance.
    s.db.run("UPDATE users SET gold = gold + ?2 WHERE id = ?1", userId, amount);
    addMessage(s, userId, "transaction", text);
}

// The returned text is the only clear copy, as the row keeps its SHA-256. It has to be 32
// lower-case hex digits, or userOfLoginCode would not find it again.
std::string issueLoginCode(State& s, std::int64_t userId) {
    std::string code = randomHex(16);
    s.db.run("INSERT INTO login_codes(code_hash, user_id, created) VALUES(?1, ?2, ?3)", sha256Hex(code), userId,
             nowSeconds());
    return code;
}

std::optional<std::int64_t> userOfLoginCode(State& s, const std::string& code) {
    if (code.size() != 32 || !isHex(code)) return std::nullopt;
    // Lowered before hashing, so a code entered in capitals gives the same hash as the issued one.
    // Session ids are hashed exactly as received.
    return s.db.integer("SELECT user_id FROM login_codes WHERE code_hash = ?1", sha256Hex(lower(code)));
}

namespace {
std::string sessionCookie(const std::string& sid) { return "SID=" + sid + "; Path=/; HttpOnly"; }
} // namespace

// Keeps the current session id if the request has a signed-in session and either the mode allows
// another user or the user is the same. Otherwise it opens a new session: with KeepSameUser, a
// session of user 3 and a sign-in of user 5, user 3's row stays untouched and a new id is sent.
// Both ways update the call, so later steps in the handler see the new user.
void bindSession(State& s, Call& c, std::int64_t userId, SessionMode mode) {
    if (!c.sessionId.empty() && c.user) {
        if (mode == SessionMode::ReplaceUser || *c.user == userId) {
            s.db.run("UPDATE sessions SET user_id = ?2 WHERE sid_hash = ?1", sha256Hex(c.sessionId), userId);
            c.user = userId;
            c.setCookies.push_back(sessionCookie(c.sessionId));
            return;
        }
    }
    std::string sid = randomHex(16);
    s.db.run("INSERT INTO sessions(sid_hash, user_id, created) VALUES(?1, ?2, ?3)", sha256Hex(sid), userId,
             nowSeconds());
    c.sessionId = sid;
    c.user = userId;
    c.setCookies.push_back(sessionCookie(sid));
}

std::optional<std::int64_t> userOfSession(State& s, const std::string& sessionId) {
    if (sessionId.size() != 32 || !isHex(sessionId)) return std::nullopt;
    return s.db.integer("SELECT user_id FROM sessions WHERE sid_hash = ?1", sha256Hex(sessionId));
}

void endSession(State& s, Call& c) {
    if (!c.sessionId.empty()) s.db.run("DELETE FROM sessions WHERE sid_hash = ?1", sha256Hex(c.sessionId));
    c.sessionId.clear();
    c.user.reset();
    // Sent even when the request had no session. The Path must equal the one in sessionCookie,
    // because a browser treats another path as another cookie and would keep the old one.
    c.setCookies.push_back("SID=; Max-Age=0; Path=/");
}

std::vector<std::string> ownedCodes(State& s, std::optional<std::int64_t> userId) {
    std::vector<std::string> codes;
    // Free codes come first in their own order, bought ones follow by sort and then by insertion;
    // without a user only the free ones are returned.
    Stmt free = s.db.prepare("SELECT code FROM shop_items WHERE free = 1 ORDER BY free_sort");
    while (free.step()) codes.push_back(free.text(0));
    if (userId) {
        Stmt bought = s.db.prepare("SELECT code FROM owned WHERE user_id = ?1 ORDER BY sort, rowid");
        bought.bindAll(*userId);
        while (bought.step()) codes.push_back(bought.text(0));
    }
    return codes;
}

// Two codes A and B give the text "A,B", or a JSON array under the loose-types switch. No codes
// give an empty text or an empty array.
Json widgetOwned(const std::vector<std::string>& codes, const Switches& sw) {
    if (sw.looseTypes) return Json(codes);
    std::string text;
    for (const auto& code : codes) {
        if (!text.empty()) text += ",";
        text += code;
    }
    return text;
}

// Paths are compared exactly, without the root. An unknown path gives nullopt, while a known
// script with an unknown act still gives a route.
std::optional<Route> findRoute(const Call& c) {
    static const std::pair<const char*, Route (*)(const Call&)> scripts[] = {
        {"TarnibCommunity/account.php", accountRoute}, {"app_Oskendar/handscroll.php", handscrollRoute},
        {"app_Oskendar/comment.php", commentRoute},    {"app_Oskendar/property.php", propertyRoute},
        {"app_Oskendar/message.php", messageRoute},    {"app_Oskendar/info.php", infoRoute},
        {"app_Oskendar/share.php", shareRoute},        {"app_Common/app_feedback.php", feedbackRoute},
        {"app_Common/app_recommend.php", recommendRoute},
    };
    for (const auto& [path, finder] : scripts) {
        if (c.path == path) {
            Route r = finder(c);
            std::string script = path;
            // Adds the path without its first folder, such as message.php, behind any aliases the
            // finder has set.
            r.aliases.push_back(script.substr(script.find('/') + 1));
            // The lambda captures nothing, which is what lets it convert to the plain function
            // pointer in Handler.
            if (!r.handler) r.handler = [](State&, Call&) { return unknownRequest(); };
            return r;
        }
    }
    return std::nullopt;
}

} // namespace localserver
