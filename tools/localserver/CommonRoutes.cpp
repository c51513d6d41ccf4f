// app_Oskendar/info.php and share.php; app_Common/app_feedback.php and app_recommend.php.
#include "Content.h"
#include "Model.h"

namespace localserver {

namespace {

constexpr std::size_t kMaxQuestion = 500;

std::string pageAddress(const State& s, const char* page) {
    return *page ? s.url(std::string("app_Common/page/") + page + ".html") : "#";
}

Json terms(State&, Call&) {
    Json a = okAnswer("");
    a["data"] = content::terms();
    return a;
}

Json share(State& s, Call& c) {
    std::string act = c.act();
    auto id = parseId(c.params.get("drawing_id"));
    std::optional<Drawing> d;
    if (id) d = findDrawing(s, *id, c.user);
    if (!d) {
        Json a = failAnswer("作品不存在");
        a["gold_reward"] = 0;
        a["title"] = "";
        a["url"] = "";
        a["link"] = "";
        return a;
    }
    std::int64_t reward = 0;
    if (c.user && act != "save" &&
        s.db.count("SELECT COUNT(*) FROM shares WHERE user_id = ?1 AND drawing_id = ?2 AND act = ?3", *c.user, d->id,
                   act) == 0) {
        s.db.run("INSERT INTO shares(user_id, drawing_id, act) VALUES(?1, ?2, ?3)", *c.user, d->id, act);
        reward = 5;
        addGold(s, *c.user, reward, "分享奖励5金币");
    }
    std::string theme = s.db.string("SELECT title FROM themes WHERE id = ?1", d->themeId).value_or("");
    Json a = okAnswer("");
    a["gold_reward"] = reward;
    a["title"] = theme + " · " + d->nickname + "的作品";
    a["url"] = imageAddress(s, d->id, d->imageVersion);
    a["link"] = s.url("app_Oskendar/view/" + std::to_string(d->id) + ".html");
    return a;
}

Json feedbackRecord(const std::string& q, std::int64_t qt, const std::string& r, std::int64_t rt,
                    const std::string& who) {
    return Json{{"Question", q}, {"QuestionTime", qt}, {"Reply", r}, {"ReplyTime", rt}, {"Replier", who}};
}

Json feedbackQuery(State& s, Call& c) {
    Json questions = Json::array(), faqs = Json::array();
    auto read = [&](Stmt& st, Json& into) {
        while (st.step()) into.push_back(feedbackRecord(st.text(0), st.i64(1), st.text(2), st.i64(3), st.text(4)));
    };
    if (c.user) {
        Stmt st = s.db.prepare("SELECT question, question_time, reply, reply_time, replier FROM questions "
                               "WHERE faq = 0 AND user_id = ?1 ORDER BY question_time, id");
        st.bindAll(*c.user);
        read(st, questions);
    }
    Stmt st = s.db.prepare(
        "SELECT question, question_time, reply, reply_time, replier FROM questions WHERE faq = 1 ORDER BY id");
    read(st, faqs);
    Json a = okAnswer("");
    a["questions"] = std::move(questions);
    a["faqs"] = std::move(faqs);
    return a;
}

Json feedbackSubmit(State& s, Call& c) {
    std::string question = c.params.get("question");
    std::size_t n = utf8Length(question);
    if (n < 1 || n > kMaxQuestion) return failAnswer("请输入问题");
    std::int64_t now = nowSeconds();
    std::int64_t reward = 0;
    if (c.user) {
        std::string today = localDate(now);
        bool first = true;
        Stmt st = s.db.prepare("SELECT question_time FROM questions WHERE faq = 0 AND user_id = ?1");
        st.bindAll(*c.user);
        while (st.step())
            if (localDate(st.i64(0)) == today) first = false;
        if (first) reward = 3;
    }
    s.db.run("INSERT INTO questions(user_id, faq, question, question_time, reply, reply_time, replier) "
             "VALUES(?1, 0, ?2, ?3, '', 0, '')",
             c.user, question, now);
    if (reward) addGold(s, *c.user, reward, "反馈奖励3金币");
    Json a = okAnswer("提交成功");
    a["gold_reward"] = reward;
    return a;
}

Json about(State& s, Call& c) {
    Json links = Json::array();
    for (const auto& l : content::aboutLinks())
        links.push_back(Json{{"Id", l.id},
                             {"Description", l.description},
                             {"RedirectUrl", pageAddress(s, l.page)},
                             {"BannerImage", s.url("app_Common/pic/about/" + std::to_string(l.id) + ".png")}});
    Json a = okAnswer("");
    a["info"] = content::aboutInfo();
    a["links"] = std::move(links);
    return a;
}

Json bannerList(State& s, Call& c) {
    Json list = Json::array();
    for (const auto& b : content::banners()) {
        Json r{{"Id", b.id}, {"Description", b.description}, {"RedirectUrl", pageAddress(s, b.page)}};
        // The edge variant leaves the first banner without its time.
        if (!(c.switches.edgeContent && list.empty())) r["ShowTime"] = b.showTime;
        r["BannerImage"] = s.url("app_Common/pic/banner/" + std::to_string(b.id) + ".jpg");
        list.push_back(std::move(r));
    }
    Json a = okAnswer("");
    a["banners"] = std::move(list);
    return a;
}

Json appList(State& s, Call& c) {
    Json list = Json::array();
    for (const auto& app : content::apps())
        list.push_back(Json{{"Id", app.id},
                            {"ImageSCN", ""},
                            {"ImageTCN", ""},
                            {"ImageEN", ""},
                            {"AppName", app.name},
                            {"AppUrl", pageAddress(s, app.page)},
                            {"AppImage", s.url("app_Common/pic/app/" + std::to_string(app.id) + ".png")}});
    Json a = okAnswer("");
    a["last_update"] = content::kAppsLastUpdate;
    a["data"] = std::move(list);
    return a;
}

} // namespace

Route infoRoute(const Call& c) {
    if (c.act() == "terms") return {"IN1", terms};
    return {};
}

Route shareRoute(const Call& c) {
    std::string act = c.act();
    if (act == "qq" || act == "wechat" || act == "email" || act == "save") return {"SH1", share};
    return {};
}

Route feedbackRoute(const Call& c) {
    std::string act = c.act();
    if (act == "query") return {"FB1", feedbackQuery};
    if (act == "submit") return {"FB2", feedbackSubmit};
    return {};
}

Route recommendRoute(const Call& c) {
    std::string act = c.act();
    if (act == "info") return {"RC1", about};
    if (act == "banner") return {"RC2", bannerList};
    if (act == "apps") return {"RC3", appList};
    return {};
}

} // namespace localserver
