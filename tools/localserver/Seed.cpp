#include "Seed.h"
#include "SeedRecorder.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iostream>
#include <functional>
#include <set>
#include <thread>

#include "Content.h"
#include "Pictures.h"
#include "codec/Base64.h"
#include "codec/Hash.h"
#include "codec/Zip.h"

namespace localserver {

void createSchema(Db& db) {
    db.exec(R"SQL(
CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE users(
  id INTEGER PRIMARY KEY, nickname TEXT NOT NULL, login_name TEXT NOT NULL DEFAULT '',
  birthday TEXT NOT NULL DEFAULT '', sex INTEGER NOT NULL DEFAULT 1, user_type INTEGER NOT NULL DEFAULT 1,
  avatar_v INTEGER NOT NULL DEFAULT 0, act_time INTEGER NOT NULL DEFAULT 0, gold INTEGER NOT NULL DEFAULT 0,
  page_title TEXT NOT NULL DEFAULT '', use_custom_skin INTEGER NOT NULL DEFAULT 0,
  skin_v INTEGER NOT NULL DEFAULT 0, pwd_salt TEXT, pwd_hash TEXT);
CREATE INDEX users_login ON users(login_name COLLATE NOCASE);
CREATE TABLE login_codes(code_hash TEXT PRIMARY KEY, user_id INTEGER NOT NULL, created INTEGER NOT NULL);
CREATE TABLE sessions(sid_hash TEXT PRIMARY KEY, user_id INTEGER NOT NULL, created INTEGER NOT NULL);
CREATE TABLE themes(
  id INTEGER PRIMARY KEY, title TEXT NOT NULL, description TEXT NOT NULL, max_length INTEGER NOT NULL,
  due_time INTEGER NOT NULL, color TEXT NOT NULL, status TEXT NOT NULL, sort INTEGER NOT NULL,
  edge INTEGER NOT NULL DEFAULT 0);
CREATE TABLE drawings(
  id INTEGER PRIMARY KEY, theme_id INTEGER NOT NULL, parent_id INTEGER NOT NULL, author_id INTEGER NOT NULL,
  add_time INTEGER NOT NULL, bg_color TEXT NOT NULL, praise_total INTEGER NOT NULL DEFAULT 0,
  chosen INTEGER NOT NULL DEFAULT 0, image_v INTEGER NOT NULL DEFAULT 1, record_v INTEGER NOT NULL DEFAULT 0);
CREATE INDEX drawings_parent ON drawings(theme_id, parent_id);
CREATE INDEX drawings_author ON drawings(author_id);
CREATE TABLE praises(user_id INTEGER NOT NULL, drawing_id INTEGER NOT NULL, time INTEGER NOT NULL,
  PRIMARY KEY(user_id, drawing_id));
CREATE TABLE follows(follower INTEGER NOT NULL, followee INTEGER NOT NULL, time INTEGER NOT NULL,
  PRIMARY KEY(follower, followee));
CREATE INDEX follows_followee ON follows(followee);
CREATE TABLE follow_rewards(follower INTEGER NOT NULL, followee INTEGER NOT NULL, PRIMARY KEY(follower, followee));
CREATE TABLE comments(
  id INTEGER PRIMARY KEY, drawing_id INTEGER NOT NULL, user_id INTEGER NOT NULL, add_time INTEGER NOT NULL,
  type INTEGER NOT NULL, content TEXT NOT NULL DEFAULT '', emoji INTEGER NOT NULL DEFAULT 0,
  empty_reply INTEGER NOT NULL DEFAULT 0);
CREATE INDEX comments_drawing ON comments(drawing_id);
CREATE TABLE replies(
  id INTEGER PRIMARY KEY, comment_id INTEGER NOT NULL, user_id INTEGER NOT NULL, add_time INTEGER NOT NULL,
  type INTEGER NOT NULL, content TEXT NOT NULL DEFAULT '', emoji INTEGER NOT NULL DEFAULT 0);
CREATE INDEX replies_comment ON replies(comment_id);
CREATE TABLE messages(
  id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, category TEXT NOT NULL, text TEXT NOT NULL,
  add_time INTEGER NOT NULL, read INTEGER NOT NULL DEFAULT 0);
CREATE INDEX messages_user ON messages(user_id, category);
CREATE TABLE shop_items(code TEXT PRIMARY KEY, section TEXT NOT NULL, price INTEGER NOT NULL,
  sort INTEGER NOT NULL, free INTEGER NOT NULL, free_sort INTEGER NOT NULL DEFAULT 0);
CREATE TABLE owned(user_id INTEGER NOT NULL, code TEXT NOT NULL, sort INTEGER NOT NULL,
  PRIMARY KEY(user_id, code));
CREATE TABLE shares(user_id INTEGER NOT NULL, drawing_id INTEGER NOT NULL, act TEXT NOT NULL,
  PRIMARY KEY(user_id, drawing_id, act));
CREATE TABLE questions(
  id INTEGER PRIMARY KEY, user_id INTEGER, faq INTEGER NOT NULL DEFAULT 0, question TEXT NOT NULL,
  question_time INTEGER NOT NULL, reply TEXT NOT NULL DEFAULT '', reply_time INTEGER NOT NULL DEFAULT 0,
  replier TEXT NOT NULL DEFAULT '');
CREATE TABLE files(path TEXT PRIMARY KEY, name TEXT NOT NULL, type TEXT NOT NULL);
)SQL");
}

namespace {

constexpr std::int64_t kDay = 86400;
constexpr int kImageWidth = 2048, kImageHeight = 1536;
constexpr int kThumbWidth = 300, kThumbHeight = 225;

struct ThemeSeed {
    int id;
    const char* title;
    const char* description;
    int maxLength;
    const char* color;
    const char* bg;
    bool current;
    int sort;
    std::int64_t span;   // days from the first drawing to the end of the last period
    std::int64_t start;  // days before now of the first drawing
    bool edge;
};

const ThemeSeed kThemes[] = {
    {21, "春天的故事", "春天来了，小草发芽，燕子飞回来了。接着画出春天里发生的故事吧！", 6, "#F7C8A0", "#fff7e8", true, 1, 28, 28, false},
    {22, "海底世界", "大海深处住着谁？画出你想象中的海底世界。", 4, "#9FD3E6", "#3a7bd5", true, 2, 10, 10, false},
    {23, "我的家乡", "你的家乡有什么好玩的地方？和大家一起画一画。", 5, "#C5E1A5", "#ffffff", true, 3, 14, 14, false},
    {24, "空白画卷", "这幅画卷还在等待第一位小画家。", 3, "#GG0000", "#ffffff", true, 4, 0, 0, true},
    {11, "恐龙时代", "很久很久以前，地球上生活着各种各样的恐龙。", 5, "#E6C9A8", "#f4e1c1", false, 1, 40, 200, false},
    {12, "太空旅行", "坐上火箭，去太空里看一看吧。", 3, "#B3B8E6", "#1d2a4d", false, 2, 30, 150, false},
    {13, "动物狂欢节", "森林里的动物们要开一场热闹的狂欢节。", 2, "#F5C6D6", "#ffeef5", false, 3, 20, 100, false},
    {14, "神秘的森林", "森林深处藏着什么秘密？", 3, "#A5D6A7", "#ffffff", false, 4, 0, 120, true},
};

struct Period {
    std::int64_t parent;
    std::vector<std::int64_t> candidates;
    std::int64_t chosen;  // 0 = open
};

std::vector<std::int64_t> range(std::int64_t a, std::int64_t b) {
    std::vector<std::int64_t> v;
    for (std::int64_t i = a; i <= b; ++i) v.push_back(i);
    return v;
}
std::vector<std::int64_t> plus(std::vector<std::int64_t> v, std::int64_t x) {
    v.push_back(x);
    return v;
}

struct ChainSeed {
    int theme;
    std::int64_t root;
    std::vector<Period> periods;
};

std::vector<ChainSeed> chains() {
    return {
        {21, 1201,
         {{1201, plus(range(1202, 1212), 1220), 1220},
          {1220, plus(range(1221, 1226), 1240), 1240},
          {1240, plus(range(1241, 1244), 1254), 1254},
          {1254, range(1255, 1300), 0}}},
        {22, 2201, {{2201, range(2202, 2210), 0}}},
        {23, 2301, {{2301, plus(range(2302, 2306), 2310), 2310}, {2310, range(2311, 2313), 0}}},
        {11, 1101,
         {{1101, plus(range(1102, 1104), 1110), 1110},
          {1110, plus(range(1111, 1112), 1120), 1120},
          {1120, plus(range(1121, 1122), 1130), 1130},
          {1130, plus(range(1131, 1133), 1140), 1140}}},
        {12, 1501, {{1501, plus(range(1502, 1503), 1510), 1510}, {1510, plus(range(1511, 1512), 1520), 1520}}},
        {13, 1601, {{1601, plus(range(1602, 1603), 1610), 1610}}},
    };
}

std::int64_t authorOf(std::int64_t id) {
    auto in = [id](std::int64_t a, std::int64_t b) { return id >= a && id <= b; };
    if (in(1270, 1300) || in(1202, 1207) || in(2206, 2210) || id == 1502) return 1002;
    if (id == 1210 || id == 1225 || id == 1243 || in(1256, 1262) || id == 2205 || id == 2303 || id == 1103 ||
        id == 1511)
        return 1001;
    return 1003 + id % 10;
}

std::uint32_t mix(std::int64_t id) {
    std::uint64_t x = static_cast<std::uint64_t>(id) * 0x9E3779B97F4A7C15ull;
    x ^= x >> 29;
    return static_cast<std::uint32_t>(x & 0xFFFFFFFF);
}

const char* const kNames[] = {"阿木", "星星", "小鱼", "蓝天", "豆豆", "米粒", "乐乐", "果果", "安安", "朵朵"};

const char* const kCommentTexts[] = {
    "画得真好看！", "颜色好漂亮", "我也想这样画", "太有创意了", "这只小鸟好可爱", "加油，继续画下去",
    "好喜欢这幅画", "天空的颜色真美", "下一幅我来接", "哈哈，好有趣", "房子画得好像真的", "给你点个赞",
};

struct FileJob {
    std::string address;  // relative to the root
    std::string fileName;
    std::string type;
    std::function<std::string()> make;
};

// Draws the pictures in parallel; the rows of the files table are written afterwards in one go.
void runJobs(State& s, std::vector<FileJob>& jobs) {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::string failure;
    std::mutex failureMutex;
    unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < n; ++t) {
        workers.emplace_back([&] {
            for (std::size_t i = next++; i < jobs.size() && !failed; i = next++) {
                try {
                    std::string bytes = jobs[i].make();
                    std::ofstream out(s.filesDir / jobs[i].fileName, std::ios::binary | std::ios::trunc);
                    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
                    if (!out) throw std::runtime_error("cannot write " + jobs[i].fileName);
                } catch (const std::exception& e) {
                    std::lock_guard<std::mutex> lock(failureMutex);
                    failure = e.what();
                    failed = true;
                }
            }
        });
    }
    for (auto& w : workers) w.join();
    if (failed) throw std::runtime_error("seeding pictures: " + failure);
    for (const auto& job : jobs)
        s.db.run("INSERT OR REPLACE INTO files(path, name, type) VALUES(?1, ?2, ?3)", job.address, job.fileName,
                 job.type);
}

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title + "</title></head><body><h1>" +
           title + "</h1><p>" + body + "</p></body></html>\n";
}

std::string recordArchive(std::int64_t id, int strokes, const Catalogue& catalogue) {
    std::string text = seedRecordingText(id, strokes, catalogue);
    std::string base64 = rt::codec::base64Encode(text, 76);
    auto zip = rt::codec::zipSingleEntry(std::to_string(id) + ".zrk", rt::codec::asBytes(base64));
    return std::string(zip.begin(), zip.end());
}

std::string emojiPackage() {
    rt::codec::ZipWriter writer;
    std::string one = pictures::emoji(1, 96), three = pictures::emoji(3, 96);
    writer.add("1.png", rt::codec::asBytes(one));
    writer.add("3.png", rt::codec::asBytes(three));
    writer.add(".hidden", rt::codec::asBytes(std::string_view("hidden")));
    writer.add("emoji_config.xml",
               rt::codec::asBytes(std::string_view("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<emoji version=\"1\"/>\n")));
    auto bytes = writer.finish();
    return std::string(bytes.begin(), bytes.end());
}

// Entries that climb out of the emoji folder or name an absolute path, beside a good one.
std::string hostileEmojiPackage() {
    rt::codec::ZipWriter writer;
    std::string seven = pictures::emoji(7, 96);
    writer.add("../../escape.png", rt::codec::asBytes(seven));
    writer.add("/vindrel-escape.png", rt::codec::asBytes(seven));
    writer.add("7.png", rt::codec::asBytes(seven));
    auto bytes = writer.finish();
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

std::string seedRecordingText(std::int64_t drawingId, int strokes, const Catalogue& catalogue) {
    auto pick = [&](const char* section, const char* fallback, int i) {
        auto codes = catalogue.codes(section);
        return codes.empty() ? std::string(fallback) : codes[static_cast<std::size_t>(i) % codes.size()];
    };
    enum Kind { Brush, Stamp, Sticker, Eraser };
    const Kind cycle[] = {Brush, Stamp, Sticker, Eraser, Brush, Brush, Stamp, Brush};
    std::uint32_t seed = mix(drawingId);
    auto rnd = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
    };
    Json list = Json::array();
    for (int i = 0; i < strokes; ++i) {
        Kind kind = cycle[i % 8];
        int x0 = 200 + rnd(1400), y0 = 200 + rnd(1000);
        int points = 12 + rnd(20);
        Json pts = Json::array(), params = Json::array();
        std::uint32_t color = (mix(drawingId + i) & 0xFFFFFF);
        for (int p = 0; p < points; ++p) {
            pts.push_back(x0 + p * 14);
            pts.push_back(y0 + static_cast<int>(std::lround(40 * std::sin(p * 0.5))));
            if (kind == Brush) params.push_back(color);
        }
        Json r;
        if (kind == Brush || kind == Eraser) {
            r["tooltype"] = kind == Brush ? "bitmapBrush" : "ca";
            r["color"] = kind == Brush ? color : 0;
            r["colorable"] = true;
            r["alpha"] = 1;
            r["scale"] = 1;
            r["bitmapCacheRenderMode"] = nullptr;
            r["direction"] = 1;
            r["midu"] = kind == Brush ? 6 : 5;
            r["bitmapname"] = kind == Brush ? Json(pick("Brush", "B001", i)) : Json(nullptr);
            r["commands"] = Json::array();
            r["drawingData"] = std::move(pts);
            r["paramData"] = std::move(params);
        } else if (kind == Stamp) {
            Json centres = Json::array(), copies = Json::array();
            for (int k = 0; k < 4; ++k) {
                centres.push_back(x0 + k * 90);
                centres.push_back(y0 + (k % 2) * 40);
                copies.push_back((rnd(600) - 300) / 100.0);
                copies.push_back(0.5 + rnd(90) / 100.0);
                copies.push_back(0.4 + rnd(55) / 100.0);
            }
            r = Json{{"tooltype", "zhang"},   {"colorable", false},       {"bitmapCacheRenderMode", "auto"},
                     {"bitmapname", pick("Stamp", "Z001", i)}, {"commands", Json::array()}, {"drawingData", centres},
                     {"paramData", copies}};
        } else {
            r = Json{{"tooltype", "tietu"},
                     {"bitmapCacheRenderMode", nullptr},
                     {"bitmapname", pick("Sticker", "S001", i)},
                     {"commands", Json::array()},
                     {"drawingData", Json::array({x0, y0})},
                     {"paramData", Json::array({0.3, 1, 1})}};
        }
        list.push_back(std::move(r));
    }
    return list.dump();
}

void seedSampleData(State& s, const Catalogue& catalogue) {
    const std::int64_t now = nowSeconds();
    Db& db = s.db;
    std::vector<FileJob> jobs;
    auto job = [&](std::string address, std::string fileName, std::string type, std::function<std::string()> make) {
        jobs.push_back({std::move(address), std::move(fileName), std::move(type), std::move(make)});
    };

    Db::Transaction tx(db);

    // Users.
    const std::string password = rt::codec::md5Hex("123456");
    auto addUser = [&](std::int64_t id, const std::string& nick, const std::string& login, const std::string& birthday,
                       int sex, int avatar, std::int64_t gold, const std::string& title) {
        std::string salt = randomHex(16);
        db.run("INSERT INTO users(id, nickname, login_name, birthday, sex, user_type, avatar_v, act_time, gold, "
               "page_title, pwd_salt, pwd_hash) VALUES(?1, ?2, ?3, ?4, ?5, 1, ?6, ?7, ?8, ?9, ?10, ?11)",
               id, nick, login, birthday, sex, avatar, now - kDay * (id % 7), gold, title, salt,
               passwordHash(password, salt));
    };
    addUser(1001, "小画家", "test@example.com", "2008-05-01", 1, 1, 120, "小画家的画廊");
    addUser(1002, "彩虹", "rainbow@example.com", "2007-09-12", 0, 1, 300, "彩虹的小天地");
    db.run("UPDATE users SET use_custom_skin = 1, skin_v = 1 WHERE id = 1002");
    for (int i = 0; i < 10; ++i) {
        std::int64_t id = 1003 + i;
        addUser(id, kNames[i], "user" + std::to_string(id) + "@example.com", "", i % 2 == 0 ? 1 : 0, 1, 50,
                std::string(kNames[i]) + "的画册");
    }
    for (std::int64_t id = 1013; id <= 1046; ++id)
        addUser(id, "画友" + std::to_string(id - 1000), "user" + std::to_string(id) + "@example.com", "", 1, 0, 20, "");
    for (std::int64_t id = 1001; id <= 1012; ++id)
        job("TarnibCommunity/head/" + std::to_string(id) + "_1.png", "head_" + std::to_string(id) + "_1.png",
            "image/png", [id] { return pictures::avatar(id, 120); });
    job("TarnibCommunity/head/default.png", "head_default.png", "image/png", [] { return pictures::defaultAvatar(120); });
    job("app_Oskendar/pic/skin/1002_1.jpg", "skin_1002_1.jpg", "image/jpeg",
        [] { return pictures::skin(1002, kImageWidth, kImageHeight); });

    // Follows: every count is derived from this one relation.
    std::int64_t followTime = now - 60 * kDay;
    auto follow = [&](std::int64_t a, std::int64_t b) {
        db.run("INSERT INTO follows(follower, followee, time) VALUES(?1, ?2, ?3)", a, b, followTime += 60);
        db.run("INSERT INTO follow_rewards(follower, followee) VALUES(?1, ?2)", a, b);
    };
    for (std::int64_t b = 1002; b <= 1009; ++b) follow(1001, b);
    for (std::int64_t b : {1001, 1003, 1004}) follow(1002, b);
    for (std::int64_t a = 1003; a <= 1013; ++a) follow(a, 1001);
    for (std::int64_t a = 1003; a <= 1046; ++a) follow(a, 1002);

    // Themes.
    for (const auto& t : kThemes) {
        std::int64_t due = t.current ? now + kDay * (t.id == 21 ? 30 : t.id == 22 ? 20 : t.id == 23 ? 10 : 15)
                                     : now - kDay * (t.start - t.span);
        db.run("INSERT INTO themes(id, title, description, max_length, due_time, color, status, sort, edge) "
               "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
               t.id, t.title, t.description, t.maxLength, due, t.color, t.current ? "current" : "previous", t.sort,
               t.edge ? 1 : 0);
        std::uint32_t color = pictures::parseColor(t.color);
        if (color == 0) color = 0xFFFFFF;
        std::string title = t.title;
        int id = t.id;
        job("app_Oskendar/pic/theme/" + std::to_string(id) + ".jpg", "theme_" + std::to_string(id) + ".jpg",
            "image/jpeg", [id, color, title] { return pictures::poster(id, color, title, 1228, 921); });
    }

    // Drawings. Their recordings are drawn on the board when the shipped assets are at hand;
    // without them, written records and id panels stand in.
    std::unique_ptr<seedrec::SeedRecorder> recorder;
    if (catalogue.fromAssets) {
        try {
            recorder = std::make_unique<seedrec::SeedRecorder>(catalogue.assetsDir);
        } catch (const std::exception& e) {
            // A configuration without brushes, stamps or stickers (a test's own) has nothing to draw with.
            std::cerr << "localserver: seed recordings written, not drawn: " << e.what() << std::endl;
        }
    }
    std::vector<std::int64_t> allIds;
    for (const auto& ch : chains()) {
        const ThemeSeed* t = nullptr;
        for (const auto& ts : kThemes)
            if (ts.id == ch.theme) t = &ts;
        std::int64_t start = now - t->start * kDay;
        std::int64_t periodLength = t->span * kDay / static_cast<std::int64_t>(ch.periods.size());
        std::uint32_t bg = pictures::parseColor(t->bg);
        std::string bgText = t->bg;
        auto add = [&](std::int64_t id, std::int64_t parent, std::int64_t time, bool chosen, bool record) {
            std::int64_t praise = chosen ? 60 + mix(id) % 40 : mix(id) % 60;
            int strokes = id == 1254 ? 40 : 3 + static_cast<int>(id % 6);
            db.run("INSERT INTO drawings(id, theme_id, parent_id, author_id, add_time, bg_color, praise_total, chosen, "
                   "image_v, record_v) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, 1, ?9)",
                   id, ch.theme, parent, authorOf(id), time, bgText, praise, chosen ? 1 : 0, record ? 1 : 0);
            allIds.push_back(id);
            std::string sid = std::to_string(id);
            if (record && recorder) {
                // Drawn here, on the seeding thread: the board is engine code of one thread.
                auto made = std::make_shared<seedrec::Seeded>(recorder->record({id, strokes, bg & 0xFFFFFF}));
                job("app_Oskendar/pic/img/" + sid + ".jpg", "img_" + sid + "_1.jpg", "image/jpeg",
                    [made] { return made->image; });
                job("app_Oskendar/pic/thumb/" + sid + ".jpg", "thumb_" + sid + "_1.jpg", "image/jpeg",
                    [made] { return made->thumb; });
                job("app_Oskendar/record/" + sid + ".zrk", "record_" + sid + "_1.zrk", "application/octet-stream",
                    [made] { return made->archive; });
                return;
            }
            job("app_Oskendar/pic/img/" + sid + ".jpg", "img_" + sid + "_1.jpg", "image/jpeg",
                [id, bg] { return pictures::drawing(id, bg, kImageWidth, kImageHeight); });
            job("app_Oskendar/pic/thumb/" + sid + ".jpg", "thumb_" + sid + "_1.jpg", "image/jpeg",
                [id, bg] { return pictures::drawing(id, bg, kThumbWidth, kThumbHeight); });
            if (record)
                job("app_Oskendar/record/" + sid + ".zrk", "record_" + sid + "_1.zrk", "application/octet-stream",
                    [id, strokes, &catalogue] { return recordArchive(id, strokes, catalogue); });
        };
        add(ch.root, 0, start, false, true);
        for (std::size_t p = 0; p < ch.periods.size(); ++p) {
            const Period& period = ch.periods[p];
            std::int64_t from = start + static_cast<std::int64_t>(p) * periodLength + 3600;
            std::int64_t to = std::min(start + static_cast<std::int64_t>(p + 1) * periodLength, now - 3600);
            std::int64_t step = std::max<std::int64_t>(60, (to - from) / static_cast<std::int64_t>(period.candidates.size()));
            for (std::size_t k = 0; k < period.candidates.size(); ++k) {
                std::int64_t id = period.candidates[k];
                bool chosen = id == period.chosen;
                add(id, period.parent, from + static_cast<std::int64_t>(k) * step, chosen, chosen || id % 3 != 0);
            }
        }
    }
    job("app_Oskendar/pic/tag/chosen.png", "tag_chosen.png", "image/png", [] { return pictures::badge(120, 60); });

    // Praises: 1001's nine, and 41 by 1002 spread over everything it did not draw.
    std::int64_t praiseTime = now - 20 * kDay;
    for (std::int64_t id : {1220, 1240, 1254, 1255, 1263, 1264, 2202, 2310, 1110})
        db.run("INSERT INTO praises(user_id, drawing_id, time) VALUES(1001, ?1, ?2)", id, praiseTime += kDay);
    std::sort(allIds.begin(), allIds.end());
    std::vector<std::int64_t> others;
    for (auto id : allIds)
        if (authorOf(id) != 1002) others.push_back(id);
    praiseTime = now - 30 * kDay;
    for (std::size_t i = 0; i < others.size(); ++i)
        if ((i + 1) * 41 / others.size() > i * 41 / others.size())
            db.run("INSERT INTO praises(user_id, drawing_id, time) VALUES(1002, ?1, ?2)", others[i], praiseTime += 3600);

    // Comments.
    auto comment = [&](std::int64_t id, std::int64_t drawing, std::int64_t user, std::int64_t time, int type,
                       const std::string& text, int emoji, bool emptyReply) {
        db.run("INSERT INTO comments(id, drawing_id, user_id, add_time, type, content, emoji, empty_reply) "
               "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
               id, drawing, user, time, type, text, emoji, emptyReply ? 1 : 0);
    };
    auto reply = [&](std::int64_t commentId, std::int64_t user, std::int64_t time, int type, const std::string& text,
                     int emoji) {
        db.run("INSERT INTO replies(comment_id, user_id, add_time, type, content, emoji) VALUES(?1, ?2, ?3, ?4, ?5, ?6)",
               commentId, user, time, type, text, emoji);
    };
    int emojiTurn = 0;
    for (int k = 1; k <= 45; ++k) {
        std::int64_t time = now - 30 * kDay + k * (30 * kDay / 46);
        bool emoji = k % 5 == 0;
        comment(400 + k, 1254, 1002 + k % 11, time, emoji ? 2 : 1, emoji ? "" : kCommentTexts[k % 12],
                emoji ? 1 + (emojiTurn++ * 3) % 27 : 0, k == 43);
    }
    reply(444, 1001, now - kDay, 1, "谢谢你的鼓励！", 0);
    reply(444, 1003, now - kDay + 600, 1, "我也觉得很棒", 0);
    reply(444, 1005, now - kDay + 1200, 2, "", 7);
    comment(345, 1220, 1002, now - 15 * kDay, 2, "", 12, false);
    reply(345, 1001, now - 15 * kDay + 3600, 1, "谢谢！", 0);
    reply(345, 1003, now - 15 * kDay + 7200, 1, "画得真好", 0);
    comment(346, 1240, 1004, now - 12 * kDay, 1, "小燕子飞回来了，好漂亮！", 0, false);
    comment(347, 1240, 1006, now - 11 * kDay, 1, "我喜欢这片绿色的草地", 0, false);
    comment(348, 1240, 1008, now - 10 * kDay, 1,
            // Exactly 70 characters, the longest a comment may be.
            "春天真是太美好了，小草绿了，花儿开了，燕子也从南方飞回来了，我和小伙伴们一起去公园放风筝，"
            "风筝飞得好高好高，一直飞到了白云上面，大家都笑了！",
            0, false);

    // Messages.
    auto message = [&](std::int64_t user, const char* category, const std::string& text, std::int64_t time, bool read) {
        db.run("INSERT INTO messages(user_id, category, text, add_time, read) VALUES(?1, ?2, ?3, ?4, ?5)", user,
               category, text, time, read ? 1 : 0);
    };
    message(1001, "system", "欢迎来到画卷接龙！", now - 3 * kDay, true);
    message(1001, "system", "系统维护通知：6月5日凌晨。", now - kDay - 3600, true);
    message(1001, "system", "新主题「我的家乡」开始征集啦！", now - kDay, false);
    message(1001, "transaction", "注册奖励20金币", now - 5 * kDay, true);
    message(1001, "transaction", "关注奖励2金币", now - 4 * kDay, true);
    message(1001, "transaction", "兑换颜色消耗30金币", now - 3 * kDay, true);
    message(1001, "transaction", "兑换贴图消耗40金币", now - 2 * kDay, false);
    message(1001, "transaction", "上传作品奖励10金币", now - kDay, false);
    message(1001, "praise", "星星 赞了你的作品", now - 3 * kDay, false);
    message(1001, "praise", "阿木 赞了你的作品", now - 2 * kDay, false);
    message(1001, "praise", "彩虹 赞了你的作品", now - kDay, false);
    message(1002, "system", "欢迎来到画卷接龙！", now - 6 * kDay, true);
    message(1002, "transaction", "注册奖励20金币", now - 6 * kDay, true);
    message(1002, "praise", "小画家 赞了你的作品", now - 2 * kDay, true);

    // Shop.
    std::set<std::string> inserted;
    int sort = 0, freeSort = 0;
    for (const auto& code : catalogue.freeCodes) {
        if (!inserted.insert(code).second) continue;
        std::string section;
        for (const auto& item : catalogue.items)
            if (item.code == code) section = item.section;
        db.run("INSERT INTO shop_items(code, section, price, sort, free, free_sort) VALUES(?1, ?2, 0, ?3, 1, ?4)", code,
               section, ++sort, ++freeSort);
    }
    std::string firstColour, firstSticker;
    for (const auto& item : catalogue.items) {
        if (!inserted.insert(item.code).second) continue;
        db.run("INSERT INTO shop_items(code, section, price, sort, free) VALUES(?1, ?2, ?3, ?4, 0)", item.code,
               item.section, sectionPrice(item.section), ++sort);
        if (item.section == "Color" && firstColour.empty()) firstColour = item.code;
        if (item.section == "Sticker" && firstSticker.empty()) firstSticker = item.code;
        std::filesystem::path picture = item.picture;
        std::string code = item.code;
        auto color = item.color;
        job("app_Oskendar/shop/" + code + ".png", "shop_" + code + ".png", "image/png", [picture, code, color] {
            if (!picture.empty()) {
                std::string bytes = readFile(picture);
                if (pictures::checkPng(bytes)) return bytes;
            }
            return pictures::tile(code, color, 96);
        });
    }
    int ownedSort = 0;
    for (const auto& code : {firstColour, firstSticker})
        if (!code.empty()) db.run("INSERT INTO owned(user_id, code, sort) VALUES(1001, ?1, ?2)", code, ++ownedSort);

    // Feedback.
    for (const auto& q : content::mainUserQuestions())
        db.run("INSERT INTO questions(user_id, faq, question, question_time, reply, reply_time, replier) "
               "VALUES(1001, 0, ?1, ?2, ?3, ?4, ?5)",
               q.question, q.questionAge < 0 ? 0 : now - q.questionAge, q.reply, q.replyAge < 0 ? 0 : now - q.replyAge,
               q.replier);
    for (const auto& q : content::faqs())
        db.run("INSERT INTO questions(user_id, faq, question, question_time, reply, reply_time, replier) "
               "VALUES(NULL, 1, ?1, ?2, ?3, ?4, ?5)",
               q.question, q.questionAge < 0 ? 0 : now - q.questionAge, q.reply, q.replyAge < 0 ? 0 : now - q.replyAge,
               q.replier);

    // Module pictures and pages, emoji.
    for (const auto& l : content::aboutLinks()) {
        int id = l.id;
        job("app_Common/pic/about/" + std::to_string(id) + ".png", "about_" + std::to_string(id) + ".png", "image/png",
            [id] { return pictures::icon(id, 160); });
    }
    for (const auto& b : content::banners()) {
        int id = b.id;
        job("app_Common/pic/banner/" + std::to_string(id) + ".jpg", "banner_" + std::to_string(id) + ".jpg",
            "image/jpeg", [id] { return pictures::banner(id, 1211, 655); });
    }
    for (const auto& a : content::apps()) {
        int id = a.id;
        job("app_Common/pic/app/" + std::to_string(id) + ".png", "app_" + std::to_string(id) + ".png", "image/png",
            [id] { return pictures::appPicture(id, 400, 300); });
    }
    for (const auto& name : content::pageNames())
        job("app_Common/page/" + name + ".html", "page_" + name + ".html", "text/html; charset=utf-8",
            [name] { return page(name, "画卷接龙 · " + name); });
    for (int n = 1; n <= 27; ++n)
        job("app_Selvane/comment/emoji/" + std::to_string(n) + ".png", "emoji_" + std::to_string(n) + ".png",
            "image/png", [n] { return pictures::emoji(n, 96); });
    job("app_Selvane/comment/emoji_pack_1.zip", "emoji_pack_1.zip", "application/zip", [] { return emojiPackage(); });
    job("app_Selvane/comment/emoji_pack_hostile.zip", "emoji_pack_hostile.zip", "application/zip",
        [] { return hostileEmojiPackage(); });

    runJobs(s, jobs);
    db.run("INSERT INTO meta(key, value) VALUES('seeded', ?1)", std::to_string(now));
    tx.commit();
}

} // namespace localserver
