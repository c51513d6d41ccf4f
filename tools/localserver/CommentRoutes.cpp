// app_Oskendar/comment.php: comment lists and submissions.
#include "Model.h"

namespace localserver {

namespace {

constexpr std::size_t kMaxCommentLength = 70;

std::string contentOf(const State& s, std::int64_t type, const std::string& text, std::int64_t emoji) {
    return type == 2 ? emojiAddress(s, static_cast<int>(emoji)) : text;
}

Json comments(State& s, Call& c) {
    auto drawing = parseId(c.params.get("drawingId"));
    if (!drawing) return badParameter();
    Json data = Json::array();
    std::int64_t total = 0;
    Stmt st = s.db.prepare(
        "SELECT c.id, u.nickname, c.add_time, u.id, u.avatar_v, c.type, c.content, c.emoji, c.empty_reply "
        "FROM comments c JOIN users u ON u.id = c.user_id WHERE c.drawing_id = ?1 ORDER BY c.add_time DESC, c.id DESC");
    st.bindAll(*drawing);
    std::size_t index = 0;
    bool emojiMoved = false;
    while (st.step()) {
        std::int64_t id = st.i64(0);
        Json cm{{"Id", id},
                {"NickName", st.text(1)},
                {"AddTime", st.i64(2)},
                {"Avatar", avatarAddress(s, st.i64(3), st.i64(4))},
                {"Type", st.i64(5)},
                {"Content", contentOf(s, st.i64(5), st.text(6), st.i64(7))}};
        if (c.switches.edgeContent && st.i64(5) == 2 && !emojiMoved) {
            // An emoji address outside the emoji folder: the app falls back to its own picture.
            cm["Content"] = s.url("app_Selvane/comment/face/" + std::to_string(st.i64(7)) + ".png");
            emojiMoved = true;
        }
        Json replies = Json::array();
        Stmt rs = s.db.prepare("SELECT u.nickname, u.id, u.avatar_v, r.type, r.content, r.emoji FROM replies r "
                               "JOIN users u ON u.id = r.user_id WHERE r.comment_id = ?1 ORDER BY r.id");
        rs.bindAll(id);
        while (rs.step())
            replies.push_back(Json{{"NickName", rs.text(0)},
                                   {"Avatar", avatarAddress(s, rs.i64(1), rs.i64(2))},
                                   {"Type", rs.i64(3)},
                                   {"Content", contentOf(s, rs.i64(3), rs.text(4), rs.i64(5))}});
        total += 1 + static_cast<std::int64_t>(replies.size());
        if (c.switches.edgeContent && index == 2 && replies.empty())
            cm["Reply"] = nullptr;
        else if (!replies.empty() || st.i64(8))
            cm["Reply"] = std::move(replies);
        data.push_back(std::move(cm));
        ++index;
    }
    Json a = okAnswer("");
    a["total_num"] = total;
    a["data"] = std::move(data);
    return a;
}

Json submit(State& s, Call& c) {
    if (!c.user) return needLogin();
    auto drawing = parseId(c.params.get("drawingId"));
    if (!drawing) return badParameter();
    if (s.db.count("SELECT COUNT(*) FROM drawings WHERE id = ?1", *drawing) == 0) return failAnswer("作品不存在");
    std::string type = c.params.get("type");
    std::string content;
    std::int64_t emoji = 0;
    if (type == "1") {
        content = c.params.get("content");
        if (content.empty()) return failAnswer("内容不能为空");
        if (utf8Length(content) > kMaxCommentLength) return failAnswer("评论不能超过70个字");
    } else if (type == "2") {
        auto n = parseId(c.params.get("emoji_id"));
        if (!n || *n < 1 || *n > 27) return failAnswer("表情不存在");
        emoji = *n;
    } else {
        return badParameter();
    }
    std::optional<std::int64_t> replyTo;
    if (c.params.has("replyId") && !c.params.get("replyId").empty()) {
        replyTo = parseId(c.params.get("replyId"));
        if (!replyTo) return badParameter();
        if (s.db.count("SELECT COUNT(*) FROM comments WHERE id = ?1 AND drawing_id = ?2", *replyTo, *drawing) == 0)
            return failAnswer("回复的评论不存在");
    }
    std::int64_t typeCode = type == "2" ? 2 : 1;
    if (replyTo)
        s.db.run("INSERT INTO replies(comment_id, user_id, add_time, type, content, emoji) "
                 "VALUES(?1, ?2, ?3, ?4, ?5, ?6)",
                 *replyTo, *c.user, nowSeconds(), typeCode, content, emoji);
    else
        s.db.run("INSERT INTO comments(drawing_id, user_id, add_time, type, content, emoji, empty_reply) "
                 "VALUES(?1, ?2, ?3, ?4, ?5, ?6, 0)",
                 *drawing, *c.user, nowSeconds(), typeCode, content, emoji);
    return okAnswer("评论成功");
}

Json emojiList(State&, Call&) {
    Json a = okAnswer("");
    a["data"] = Json::array();
    return a;
}

bool hasShellFields(const Call& c) { return c.hasField("app_ver") || c.hasField("device_info"); }

} // namespace

Route commentRoute(const Call& c) {
    std::string act = c.act();
    if (act == "comment_get") {
        if (hasShellFields(c)) return {"CM1", comments};
        return {"CM2", comments, {"CM3"}};
    }
    if (act == "comment_submit") {
        if (!hasShellFields(c)) return {"CM6", submit};
        return {c.params.get("type") == "2" ? "CM5" : "CM4", submit};
    }
    if (act == "emoji_get") return {"CM7", emojiList};
    return {};
}

} // namespace localserver
