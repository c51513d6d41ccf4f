// app_Oskendar/handscroll.php: themes, chains, lists, praises and uploads.
#include "Model.h"
#include "Pictures.h"

#include "codec/Zip.h"

namespace localserver {

namespace {

constexpr std::int64_t kPageSize = 40;

Json engineOk(const Call& c, Json answer) {
    // The drawing engine also takes the text "1"; the loose variant sends it.
    if (c.switches.looseTypes && answer.contains("ok") && answer["ok"] == 1) answer["ok"] = "1";
    return answer;
}

Json themeRecord(const State& s, Stmt& st) {
    return Json{{"Id", st.i64(0)},        {"Title", st.text(1)},
                {"Description", st.text(2)}, {"MaxLength", st.i64(3)},
                {"DueTime", st.i64(4)},    {"ThemeImage", themeImageAddress(s, st.i64(0))},
                {"ThemeColor", st.text(5)}};
}

Json currentThemes(State& s, Call& c) {
    Stmt st = s.db.prepare("SELECT id, title, description, max_length, due_time, color FROM themes "
                           "WHERE status = 'current' AND (edge = 0 OR ?1) ORDER BY sort");
    st.bindAll(c.switches.edgeContent ? 1 : 0);
    Json data = Json::array();
    while (st.step()) data.push_back(themeRecord(s, st));
    Json a = okAnswer("");
    a["data"] = std::move(data);
    return a;
}

Json previousThemes(State& s, Call& c) {
    Stmt st = s.db.prepare("SELECT id, title, edge FROM themes WHERE status = 'previous' AND (edge = 0 OR ?1) "
                           "ORDER BY sort");
    st.bindAll(c.switches.edgeContent ? 1 : 0);
    Json data = Json::array();
    while (st.step()) {
        Json t{{"Theme_Id", st.i64(0)}, {"Theme_Title", st.text(1)}};
        // The edge variant's extra theme comes without its drawings.
        if (st.i64(2) == 0) t["Theme_Drawings"] = drawingList(s, chainOf(s, st.i64(0), c.user), c.user, c.switches);
        data.push_back(std::move(t));
    }
    Json a = okAnswer("");
    a["data"] = std::move(data);
    return a;
}

bool themeExists(State& s, std::int64_t id) { return s.db.count("SELECT COUNT(*) FROM themes WHERE id = ?1", id) > 0; }

Json chain(State& s, Call& c) {
    auto theme = parseId(c.params.get("theme_id"));
    if (!theme) return badParameter();
    if (!themeExists(s, *theme)) return failAnswer("主题不存在");
    Json a = okAnswer("");
    a["data"] = drawingList(s, chainOf(s, *theme, c.user), c.user, c.switches);
    return a;
}

Json chainTo(State& s, Call& c) {
    auto id = parseId(c.params.get("drawing_id"));
    if (!id) return badParameter();
    std::vector<Drawing> path;
    auto d = findDrawing(s, *id, c.user);
    if (!d) return failAnswer("作品不存在");
    path.push_back(*d);
    while (path.back().parentId != 0 && path.size() < 1000) {
        auto parent = findDrawing(s, path.back().parentId, c.user);
        if (!parent) break;
        path.push_back(*parent);
    }
    std::reverse(path.begin(), path.end());
    Json a = okAnswer("");
    a["theme_title"] = s.db.string("SELECT title FROM themes WHERE id = ?1", d->themeId).value_or("");
    a["data"] = drawingList(s, path, c.user, c.switches);
    return a;
}

Json page(State& s, Call& c, const std::vector<Drawing>& list) {
    if (list.empty()) {
        Json a = failAnswer("没有更多了");
        a["data"] = Json::array();
        return a;
    }
    Json a = okAnswer("");
    a["data"] = drawingList(s, list, c.user, c.switches);
    return a;
}

std::int64_t offsetOf(const Call& c) { return (parsePageIndex(c.params.get("page_index")) - 1) * kPageSize; }

Json listByParent(State& s, Call& c, bool hot) {
    auto theme = parseId(c.params.get("theme_id"));
    auto parent = parseId(c.params.get("parent_id"));
    if (!theme || !parent) return badParameter();
    std::string order = hot ? "ORDER BY d.praise_total DESC, d.add_time DESC, d.id DESC "
                            : "ORDER BY d.add_time DESC, d.id DESC ";
    return page(s, c,
                queryDrawings(s, "WHERE d.theme_id = ?2 AND d.parent_id = ?3 " + order + "LIMIT ?4 OFFSET ?5",
                              c.user, *theme, *parent, kPageSize, offsetOf(c)));
}

Json listNew(State& s, Call& c) { return listByParent(s, c, false); }
Json listHot(State& s, Call& c) { return listByParent(s, c, true); }

Json explore(State& s, Call& c) {
    auto theme = parseId(c.params.get("theme_id"));
    if (!theme) return badParameter();
    return page(s, c,
                queryDrawings(s,
                              "WHERE d.theme_id = ?2 ORDER BY d.praise_total DESC, d.add_time DESC, d.id DESC "
                              "LIMIT ?3 OFFSET ?4",
                              c.user, *theme, kPageSize, offsetOf(c)));
}

Json uploadsOf(State& s, Call& c, std::int64_t userId) {
    return page(s, c,
                queryDrawings(s, "WHERE d.author_id = ?2 ORDER BY d.add_time DESC, d.id DESC LIMIT ?3 OFFSET ?4",
                              c.user, userId, kPageSize, offsetOf(c)));
}

Json favouritesOf(State& s, Call& c, std::int64_t userId) {
    return page(s, c,
                queryDrawings(s,
                              "JOIN praises f ON f.drawing_id = d.id AND f.user_id = ?2 "
                              "ORDER BY f.time DESC, f.rowid DESC LIMIT ?3 OFFSET ?4",
                              c.user, userId, kPageSize, offsetOf(c)));
}

Json personal(State& s, Call& c) { return c.user ? uploadsOf(s, c, *c.user) : needLogin(); }
Json favorite(State& s, Call& c) { return c.user ? favouritesOf(s, c, *c.user) : needLogin(); }

std::optional<std::int64_t> visited(State& s, Call& c, Json& refusal) {
    auto id = parseId(c.params.get("visit_id"));
    if (!id) {
        refusal = badParameter();
        return std::nullopt;
    }
    if (!findUser(s, *id)) {
        refusal = failAnswer("用户不存在");
        refusal["data"] = Json::array();
        return std::nullopt;
    }
    return id;
}

Json visitPersonal(State& s, Call& c) {
    Json refusal;
    auto id = visited(s, c, refusal);
    return id ? uploadsOf(s, c, *id) : refusal;
}

Json visitFavorite(State& s, Call& c) {
    Json refusal;
    auto id = visited(s, c, refusal);
    return id ? favouritesOf(s, c, *id) : refusal;
}

Json praise(State& s, Call& c) {
    if (!c.user) return needLogin();
    auto id = parseId(c.params.get("id"));
    if (!id) return badParameter();
    auto d = findDrawing(s, *id, c.user);
    if (!d) return failAnswer("作品不存在");
    if (d->authorId == *c.user) return failAnswer("不能赞自己的作品");
    if (d->praised) return failAnswer("已经赞过了");
    s.db.run("INSERT INTO praises(user_id, drawing_id, time) VALUES(?1, ?2, ?3)", *c.user, *id, nowSeconds());
    s.db.run("UPDATE drawings SET praise_total = praise_total + 1 WHERE id = ?1", *id);
    auto me = findUser(s, *c.user);
    addMessage(s, d->authorId, "praise", (me ? me->nickname : std::string("游客")) + " 赞了你的作品");
    addGold(s, *c.user, 1, "点赞奖励1金币");
    return Json{{"ok", 1}, {"message", "点赞成功"}, {"gold_reward", 1}, {"praise_state", 1}};
}

bool isMember(State& s, const Call& c) {
    if (!c.user) return false;
    auto u = findUser(s, *c.user);
    return u && u->userType == 1;
}

Json guestCheck(State& s, Call& c) {
    if (!isMember(s, c)) return failAnswer("游客账户");
    return engineOk(c, Json{{"ok", 1}, {"message", ""}});
}

Json uploadDrawing(State& s, Call& c) {
    if (!c.user) return needLogin();
    auto theme = parseId(c.params.get("theme_id"));
    if (!theme) return badParameter();
    std::optional<std::int64_t> parent;
    if (c.params.has("parent_id") && !c.params.get("parent_id").empty()) {
        parent = parseId(c.params.get("parent_id"));
        if (!parent) return badParameter();
    }
    std::optional<std::int64_t> replace;
    if (c.params.has("drawing_id") && !c.params.get("drawing_id").empty()) {
        replace = parseId(c.params.get("drawing_id"));
        if (!replace) return badParameter();
    }
    if (!themeExists(s, *theme)) return failAnswer("主题不存在");
    if (c.body.empty() || !pictures::checkJpeg(c.body)) return failAnswer("图片格式错误");
    std::string bg = s.db.string("SELECT bg_color FROM drawings WHERE theme_id = ?1 AND parent_id = 0", *theme)
                         .value_or("#ffffff");
    if (parent) {
        auto p = findDrawing(s, *parent, c.user);
        if (!p || p->themeId != *theme) return failAnswer("作品不存在");
        bg = p->bgColor;
    }
    auto thumb = pictures::scaledJpeg(c.body, 300, 225);
    if (!thumb) return failAnswer("图片格式错误");

    std::int64_t id = 0, version = 1, reward = 10;
    if (replace) {
        auto old = findDrawing(s, *replace, c.user);
        if (!old || old->authorId != *c.user) return failAnswer("作品不存在");
        id = old->id;
        version = old->imageVersion + 1;
        reward = 0;  // the picture was paid for on its first upload
    } else {
        id = std::max<std::int64_t>(5000, s.db.count("SELECT MAX(id) FROM drawings")) + 1;
    }
    std::string stem = std::to_string(id) + "_" + std::to_string(version);
    s.storeFile(relativeOf(s, imageAddress(s, id, version)), "img_" + stem + ".jpg", c.body, "image/jpeg");
    s.storeFile(relativeOf(s, thumbAddress(s, id, version)), "thumb_" + stem + ".jpg", *thumb, "image/jpeg");
    if (replace) {
        s.db.run("UPDATE drawings SET image_v = ?2 WHERE id = ?1", id, version);
    } else {
        s.db.run("INSERT INTO drawings(id, theme_id, parent_id, author_id, add_time, bg_color, praise_total, chosen, "
                 "image_v, record_v) VALUES(?1, ?2, ?3, ?4, ?5, ?6, 0, 0, 1, 0)",
                 id, *theme, parent.value_or(0), *c.user, nowSeconds(), bg);
        addGold(s, *c.user, reward, "上传作品奖励10金币");
    }
    return engineOk(c, Json{{"ok", 1}, {"drawing_id", id}, {"gold_reward", reward}, {"message", "上传成功"}});
}

Json uploadRecord(State& s, Call& c) {
    if (!c.user) return needLogin();
    auto id = parseId(c.params.get("drawing_id"));
    if (!id) return badParameter();
    auto d = findDrawing(s, *id, c.user);
    if (!d || d->authorId != *c.user) return failAnswer("作品不存在");
    rt::codec::ByteView bytes(reinterpret_cast<const std::uint8_t*>(c.body.data()), c.body.size());
    auto archive = rt::codec::ZipReader::open(rt::codec::Bytes(bytes.begin(), bytes.end()));
    if (c.body.empty() || !archive || archive->size() == 0) return failAnswer("文件格式错误");
    std::int64_t version = d->recordVersion + 1;
    s.storeFile(relativeOf(s, recordAddress(s, *id, version)),
                "record_" + std::to_string(*id) + "_" + std::to_string(version) + ".zrk", c.body,
                "application/octet-stream");
    s.db.run("UPDATE drawings SET record_v = ?2 WHERE id = ?1", *id, version);
    return engineOk(c, okAnswer("上传成功，获得金币奖励"));
}

Json uploadSkin(State& s, Call& c) {
    if (!c.user) return needLogin();
    if (c.body.empty() || !pictures::checkJpeg(c.body)) return failAnswer("图片格式错误");
    std::int64_t version = s.db.count("SELECT skin_v FROM users WHERE id = ?1", *c.user) + 1;
    s.storeFile(relativeOf(s, skinAddress(s, *c.user, version)),
                "skin_" + std::to_string(*c.user) + "_" + std::to_string(version) + ".jpg", c.body, "image/jpeg");
    s.db.run("UPDATE users SET skin_v = ?2, use_custom_skin = 1 WHERE id = ?1", *c.user, version);
    return engineOk(c, okAnswer("背景上传成功"));
}

} // namespace

Route handscrollRoute(const Call& c) {
    std::string act = c.act(), type = c.type();
    if (act == "theme") {
        if (type == "current") return {"HS1", currentThemes};
        if (type == "previous") return {"HS2", previousThemes};
    } else if (act == "handscroll") {
        if (type == "view") return {"HS4", chainTo};
        if (type.empty()) return {"HS3", chain};
    } else if (act == "list") {
        if (type == "new") return {"HS5", listNew};
        if (type == "hot") return {"HS6", listHot};
        if (type == "personal") return {"HS9", personal};
        if (type == "favorite") return {"HS10", favorite};
        if (type == "visit_personal") return {"HS11", visitPersonal};
        if (type == "visit_favorite") return {"HS12", visitFavorite};
    } else if (act == "explore") {
        return {c.params.inQuery("app_id") ? "HS7" : "HS8", explore};
    } else if (act == "praise") {
        return {c.formBody ? "HS13" : "HS14", praise};
    } else if (act == "guest_check") {
        return {"HS15", guestCheck};
    } else if (act == "upload") {
        if (type == "drawing") return {"HS16", uploadDrawing};
        if (type == "record") return {"HS17", uploadRecord};
        if (type == "custom_skin") return {"HS18", uploadSkin};
    }
    return {};
}

} // namespace localserver
