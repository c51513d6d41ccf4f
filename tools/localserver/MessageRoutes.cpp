// app_Oskendar/message.php: the message brief and the message lists.
#include "Model.h"

namespace localserver {

namespace {

// Both arrays are read with the same index, so their orders must match: the first holds the
// category values stored in the table, the second the spelling used in the answer's keys. They
// differ in the third entry, praise against praised.
const char* const kCategories[3] = {"system", "transaction", "praise"};
const char* const kBriefKeys[3] = {"sys", "transaction", "praised"};

// Without a user the answer still carries all its keys, with zero counts, empty texts and zero
// times. The read flags stay as they are here; list is what sets them.
Json brief(State& s, Call& c) {
    Json a{{"ok", 1}, {"message", ""}, {"new_msg_num", 0}};
    std::int64_t total = 0;
    for (int i = 0; i < 3; ++i) {
        std::string key = kBriefKeys[i];
        std::int64_t unread = 0;
        std::string latest;
        std::int64_t latestTime = 0;
        if (c.user) {
            unread = s.db.count("SELECT COUNT(*) FROM messages WHERE user_id = ?1 AND category = ?2 AND read = 0",
                                *c.user, kCategories[i]);
            // Messages stored within the same second are told apart by the higher id, so one row
            // is the latest.
            Stmt st = s.db.prepare("SELECT text, add_time FROM messages WHERE user_id = ?1 AND category = ?2 "
                                   "ORDER BY add_time DESC, id DESC LIMIT 1");
            st.bindAll(*c.user, kCategories[i]);
            if (st.step()) {
                latest = st.text(0);
                latestTime = st.i64(1);
            }
        }
        total += unread;
        a[key + "_msg_num"] = unread;
        a["latest_" + key + "_msg"] = latest;
        a["latest_" + key + "_msg_addtime"] = latestTime;
    }
    a["new_msg_num"] = total;
    return a;
}

Json list(State& s, Call& c, const char* category) {
    Json data = Json::object();
    if (c.user) {
        // Sections oldest day first (the app shows the last key on top); newest first inside a day.
        Stmt st = s.db.prepare("SELECT text, add_time FROM messages WHERE user_id = ?1 AND category = ?2 "
                               "ORDER BY add_time DESC, id DESC");
        st.bindAll(*c.user, category);
        std::vector<std::pair<std::string, std::string>> rows;
        while (st.step()) rows.emplace_back(localDate(st.i64(1)), st.text(0));
        std::vector<std::string> days;
        for (const auto& [day, text] : rows)
            if (std::find(days.begin(), days.end(), day) == days.end()) days.push_back(day);
        // Days are sorted as text, and Json keeps keys in insertion order, so this sort decides
        // the order the client receives.
        std::sort(days.begin(), days.end());
        for (const auto& day : days) {
            Json section = Json::array();
            for (const auto& [d, text] : rows)
                if (d == day) section.push_back(Json{{"Message", text}});
            data[day] = std::move(section);
        }
        // Runs after the rows were collected and covers the whole category, so the next brief
        // counts it as 0 until a new message arrives.
        s.db.run("UPDATE messages SET read = 1 WHERE user_id = ?1 AND category = ?2", *c.user, category);
    }
    Json a = okAnswer("");
    a["data"] = std::move(data);
    return a;
}

Json system(State& s, Call& c) { return list(s, c, "system"); }
Json transaction(State& s, Call& c) { return list(s, c, "transaction"); }
Json praise(State& s, Call& c) { return list(s, c, "praise"); }

} // namespace

// An act or type without a match gives a Route with a null handler, which findRoute replaces by
// the unknownRequest answer.
Route messageRoute(const Call& c) {
    std::string act = c.act(), type = c.type();
    if (act == "brief") return {"MS1", brief};
    if (act == "list") {
        if (type == "system") return {"MS2", system};
        if (type == "transaction") return {"MS3", transaction};
        if (type == "praise") return {"MS4", praise};
    }
    return {};
}

} // namespace localserver
