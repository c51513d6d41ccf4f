// app_Oskendar/property.php: the user's counters, the shop, page settings, fans and follows.
#include "Model.h"
#include "Pictures.h"

#include "Catalogue.h"

#include <set>
#include <sstream>

namespace localserver {

namespace {

constexpr std::size_t kMaxPageTitle = 20;
constexpr int kEmojiPackageVersion = 1;

Json engineOk(const Call& c, Json answer) {
    if (c.switches.looseTypes && answer.contains("ok") && answer["ok"] == 1) answer["ok"] = "1";
    return answer;
}

std::int64_t unreadMessages(State& s, std::int64_t userId) {
    return s.db.count("SELECT COUNT(*) FROM messages WHERE user_id = ?1 AND read = 0", userId);
}

Json query(State& s, Call& c) {
    if (!c.user) return needLogin();
    auto u = findUser(s, *c.user);
    if (!u) return needLogin();
    Json data{{"Gold", u->gold},
              {"StatDrawingNum", s.db.count("SELECT COUNT(*) FROM drawings WHERE author_id = ?1", u->id)},
              {"StatUnreadMsgNum", unreadMessages(s, u->id)},
              {"StatFavoriteNum", s.db.count("SELECT COUNT(*) FROM praises WHERE user_id = ?1", u->id)},
              {"Sex", u->sex},
              {"UseCustomSkin", u->useCustomSkin},
              {"CustomSkinImg", skinAddress(s, u->id, u->skinVersion)},
              {"PageTitle", u->pageTitle},
              {"WidgetOwned", widgetOwned(ownedCodes(s, u->id), c.switches)}};
    Json a = okAnswer("");
    a["data"] = std::move(data);
    return c.method == "GET" ? engineOk(c, std::move(a)) : a;
}

std::string shopAddress(const State& s, const std::string& code) { return s.url("app_Oskendar/shop/" + code + ".png"); }

Json priceList(State& s, Call& c) {
    if (!c.user) return needLogin();
    auto u = findUser(s, *c.user);
    if (!u) return needLogin();
    Json data = Json::object();
    for (const char* section : kSections) {
        Json items = Json::array();
        Stmt st = s.db.prepare("SELECT code, price FROM shop_items WHERE free = 0 AND section = ?1 ORDER BY sort");
        st.bindAll(section);
        while (st.step())
            items.push_back(Json{{"ItemCode", st.text(0)}, {"Price", st.i64(1)}, {"CartImage", shopAddress(s, st.text(0))}});
        if (!items.empty()) data[section] = Json{{"Title", sectionTitle(section)}, {"data", std::move(items)}};
    }
    Json a = okAnswer("");
    a["GoldOwned"] = u->gold;
    a["WidgetOwned"] = widgetOwned(ownedCodes(s, u->id), c.switches);
    a["data"] = std::move(data);
    return engineOk(c, std::move(a));
}

Json purchase(State& s, Call& c) {
    if (!c.user) return needLogin();
    auto u = findUser(s, *c.user);
    if (!u) return needLogin();
    std::vector<std::string> codes;
    std::set<std::string> seen;
    std::stringstream list(c.params.get("purchase_code"));
    std::string code;
    while (std::getline(list, code, ','))
        if (!code.empty() && seen.insert(code).second) codes.push_back(code);
    if (codes.empty()) return failAnswer("商品不存在");
    auto owned = ownedCodes(s, u->id);
    std::int64_t total = 0;
    for (const auto& item : codes) {
        auto price = s.db.integer("SELECT price FROM shop_items WHERE code = ?1 AND free = 0", item);
        if (!price) return failAnswer("商品不存在");
        if (std::find(owned.begin(), owned.end(), item) != owned.end()) return failAnswer("已经拥有");
        total += *price;
    }
    if (total > u->gold) return failAnswer("金币不足");
    std::int64_t sort = s.db.count("SELECT MAX(sort) FROM owned WHERE user_id = ?1", u->id);
    for (const auto& item : codes)
        s.db.run("INSERT INTO owned(user_id, code, sort) VALUES(?1, ?2, ?3)", u->id, item, ++sort);
    addGold(s, u->id, -total,
            "兑换" + std::to_string(codes.size()) + "件商品，消耗" + std::to_string(total) + "金币");
    return engineOk(c, okAnswer("兑换成功"));
}

Json customPage(State& s, Call& c) {
    if (!c.user) return needLogin();
    std::string use = c.params.get("use_custom_skin");
    if (use != "0" && use != "1") return badParameter();
    if (c.params.has("page_title")) {
        std::string title = c.params.get("page_title");
        if (utf8Length(title) > kMaxPageTitle) return failAnswer("标题不能超过20个字");
        s.db.run("UPDATE users SET page_title = ?2 WHERE id = ?1", *c.user, title);
    }
    s.db.run("UPDATE users SET use_custom_skin = ?2 WHERE id = ?1", *c.user, use == "1" ? 1 : 0);
    return okAnswer("修改成功");
}

Json customPicture(State& s, Call& c) {
    if (!c.user) return needLogin();
    if (c.body.empty() || !pictures::checkPng(c.body)) return failAnswer("图片格式错误");
    auto size = pictures::checkPng(c.body);
    // Kept as a JPEG like every other page background.
    auto jpeg = pictures::scaledJpeg(c.body, size->width, size->height);
    if (!jpeg) return failAnswer("图片格式错误");
    std::int64_t version = s.db.count("SELECT skin_v FROM users WHERE id = ?1", *c.user) + 1;
    s.storeFile(relativeOf(s, skinAddress(s, *c.user, version)),
                "skin_" + std::to_string(*c.user) + "_" + std::to_string(version) + ".jpg", *jpeg, "image/jpeg");
    s.db.run("UPDATE users SET skin_v = ?2 WHERE id = ?1", *c.user, version);
    return okAnswer("修改背景成功");
}

Json people(State& s, const char* sql, std::int64_t userId) {
    Json out = Json::array();
    std::vector<std::int64_t> ids;
    Stmt st = s.db.prepare(sql);
    st.bindAll(userId);
    while (st.step()) ids.push_back(st.i64(0));
    for (auto id : ids)
        if (auto u = findUser(s, id)) out.push_back(personEntry(s, *u));
    return out;
}

const char* const kFollowsOf = "SELECT followee FROM follows WHERE follower = ?1 ORDER BY time, followee";
const char* const kFansOf = "SELECT follower FROM follows WHERE followee = ?1 ORDER BY time, follower";

Json fanList(State& s, Call& c) {
    if (!c.user) return needLogin();
    Json follow = people(s, kFollowsOf, *c.user), fan = people(s, kFansOf, *c.user);
    Json a{{"ok", 1}, {"message", ""}, {"FollowNum", follow.size()}, {"FanNum", fan.size()}};
    a["follow"] = std::move(follow);
    a["fan"] = std::move(fan);
    return a;
}

Json visit(State& s, Call& c) {
    std::optional<std::int64_t> userId;
    if (c.params.has("visit_id")) {
        auto id = parseId(c.params.get("visit_id"));
        if (!id) return badParameter();
        userId = id;
    } else if (c.params.has("drawing_id")) {
        auto id = parseId(c.params.get("drawing_id"));
        if (!id) return badParameter();
        userId = s.db.integer("SELECT author_id FROM drawings WHERE id = ?1", *id);
        if (!userId) return failAnswer("用户不存在");
    } else {
        return badParameter();
    }
    auto u = findUser(s, *userId);
    if (!u) return failAnswer("用户不存在");
    Json follow = people(s, kFollowsOf, u->id), fan = people(s, kFansOf, u->id);
    bool followed =
        c.user && s.db.count("SELECT COUNT(*) FROM follows WHERE follower = ?1 AND followee = ?2", *c.user, u->id) > 0;
    Json a = okAnswer("");
    a["UseCustomSkin"] = u->useCustomSkin;
    a["PageTitle"] = u->pageTitle;
    a["CustomSkinImg"] = skinAddress(s, u->id, u->skinVersion);
    a["user"] = Json{{"Id", u->id},
                     {"Nickname", u->nickname},
                     {"Avatar", avatarAddress(s, u->id, u->avatarVersion)},
                     {"FollowNum", follow.size()},
                     {"FanNum", fan.size()}};
    a["followed"] = followed ? 1 : 0;
    a["follow"] = std::move(follow);
    a["fan"] = std::move(fan);
    a["praised_num"] = s.db.count("SELECT COUNT(*) FROM praises WHERE user_id = ?1", u->id);
    a["drawing_num"] = s.db.count("SELECT COUNT(*) FROM drawings WHERE author_id = ?1", u->id);
    return a;
}

Json followToggle(State& s, Call& c) {
    if (!c.user) return needLogin();
    auto id = parseId(c.params.get("follow_id"));
    if (!id) return badParameter();
    if (*id == *c.user) return failAnswer("不能关注自己");
    if (!findUser(s, *id)) return failAnswer("用户不存在");
    if (s.db.count("SELECT COUNT(*) FROM follows WHERE follower = ?1 AND followee = ?2", *c.user, *id) > 0) {
        s.db.run("DELETE FROM follows WHERE follower = ?1 AND followee = ?2", *c.user, *id);
        Json a = okAnswer("已取消关注");
        a["gold_reward"] = 0;
        return a;
    }
    s.db.run("INSERT INTO follows(follower, followee, time) VALUES(?1, ?2, ?3)", *c.user, *id, nowSeconds());
    std::int64_t reward = 0;
    if (s.db.count("SELECT COUNT(*) FROM follow_rewards WHERE follower = ?1 AND followee = ?2", *c.user, *id) == 0) {
        s.db.run("INSERT INTO follow_rewards(follower, followee) VALUES(?1, ?2)", *c.user, *id);
        reward = 2;
        addGold(s, *c.user, reward, "关注奖励2金币");
    }
    Json a = okAnswer("关注成功");
    a["gold_reward"] = reward;
    return a;
}

Json updateEmoji(State& s, Call& c) {
    auto have = parseId(c.params.get("update"));
    if (c.switches.emojiHostile) {
        Json a = okAnswer("");
        a["update_url"] = s.url("app_Selvane/comment/emoji_pack_hostile.zip");
        return a;
    }
    if (c.switches.emojiUpdate && have.value_or(0) < kEmojiPackageVersion) {
        Json a = okAnswer("");
        a["update_url"] = s.url("app_Selvane/comment/emoji_pack_" + std::to_string(kEmojiPackageVersion) + ".zip");
        return a;
    }
    return failAnswer("已是最新");
}

} // namespace

Route propertyRoute(const Call& c) {
    std::string act = c.act(), type = c.type();
    if (act == "query") return {c.method == "GET" ? "PR2" : "PR1", query};
    if (act == "pricelist") return {"PR3", priceList};
    if (act == "purchase") return {"PR4", purchase};
    if (act == "custom_page") {
        if (c.params.get("custom_skin") == "binary") return {"PR6", customPicture};
        return {"PR5", customPage};
    }
    if (act == "fan") {
        if (type == "list") return {"PR7", fanList};
        if (type == "visit") return {"PR8", visit};
        if (type == "follow") return {"PR9", followToggle};
    }
    if (act == "update_emoji") return {"PR10", updateEmoji};
    return {};
}

} // namespace localserver
