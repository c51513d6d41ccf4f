// handscroll.php: themes, chains, paged lists, praise and uploads.
#include "Harness.h"

#include "codec/Image.h"
#include "codec/Zip.h"

namespace lstest {
namespace {

using Handscroll = ServerTest;

// The same name exists in other test files; the unnamed namespace keeps them apart when they are
// linked together.
const std::string kScript = "/app_Oskendar/handscroll.php";

// A picture of a single colour, returned as a string because request bodies are strings. Only its
// size matters to the tests.
std::string jpeg(int w, int h) {
    auto bytes = rt::codec::encodeJpeg(rt::codec::Pixels(w, h, 0xFF3366CCu), 80);
    return std::string(bytes->begin(), bytes->end());
}

TEST_F(Handscroll, ChainsRunFromTheFirstDrawingThroughEachChosenLink) {
    Client c(port());
    // Chains of four, one and two drawings; the single one never enters the loop over the links.
    struct Case {
        int theme;
        std::vector<long long> chain;
    } cases[] = {{21, {1201, 1220, 1240, 1254}}, {22, {2201}}, {23, {2301, 2310}}};
    for (const auto& k : cases) {
        Json j = c.form(kScript + "?&app_id=210&act=handscroll&theme_id=" + std::to_string(k.theme) + "&app_lang=scn",
                        l6())
                     .json();
        ASSERT_EQ(j["ok"], 1);
        EXPECT_EQ(ids(j["data"]), k.chain) << k.theme;
        const Json& data = j["data"];
        // The first drawing continues nothing, so its parent is 0 and it carries no tag for a
        // chosen link.
        EXPECT_EQ(data[0]["ParentId"], 0);
        EXPECT_EQ(data[0]["TagImage"], "");
        for (std::size_t i = 1; i < data.size(); ++i) {
            // Neighbours must be linked and not merely listed: 1220 names 1201 as its parent, 1240
            // names 1220, and so on.
            EXPECT_EQ(data[i]["ParentId"], data[i - 1]["Id"]);
            EXPECT_EQ(data[i]["TagImage"], root() + "app_Oskendar/pic/tag/chosen.png");
        }
    }

    Json past = c.form(kScript + "?&app_id=210&act=theme&type=previous&app_lang=scn", l6()).json();
    ASSERT_EQ(past["ok"], 1);
    ASSERT_EQ(past["data"].size(), 3u);
    std::vector<long long> themes;
    for (const auto& t : past["data"]) themes.push_back(t["Theme_Id"]);
    EXPECT_EQ(themes, (std::vector<long long>{11, 12, 13}));
    EXPECT_EQ(past["data"][0]["Theme_Title"], "恐龙时代");
    // Past themes bring their drawings along in the same answer: 5, 3 and 2 of them.
    EXPECT_EQ(ids(past["data"][0]["Theme_Drawings"]), (std::vector<long long>{1101, 1110, 1120, 1130, 1140}));
    EXPECT_EQ(ids(past["data"][1]["Theme_Drawings"]), (std::vector<long long>{1501, 1510, 1520}));
    EXPECT_EQ(ids(past["data"][2]["Theme_Drawings"]), (std::vector<long long>{1601, 1610}));

    // The viewer's chain ends at the drawing asked for.
    Json view = c.form(kScript + "?act=handscroll&type=view", l6() + "&drawing_id=1262").json();
    EXPECT_EQ(view["theme_title"], "春天的故事");
    // 1262 is one of the drawings that follow 1254 and is not in the theme's own chain above. The
    // view therefore has one link more than that chain.
    EXPECT_EQ(ids(view["data"]), (std::vector<long long>{1201, 1220, 1240, 1254, 1262}));
    EXPECT_EQ(c.form(kScript + "?act=handscroll&type=view", l6() + "&drawing_id=77").json()["message"], "作品不存在");
}

TEST_F(Handscroll, DrawingRecordsCarryEveryFieldForTheViewer) {
    // Praise_state depends on who asks, so the records are read as the author of 1262.
    Client me = member();
    Json j = me.form(kScript + "?&app_id=210&act=list&type=new&theme_id=21&parent_id=1254&first_id=0&page_index=1" +
                         enc("分页") + "&app_lang=scn",
                     l6())
                 .json();
    ASSERT_EQ(j["ok"], 1);
    // Indexed by number because the position in the list does not matter here. at() throws if a
    // drawing is not on this page, which ends the test.
    std::map<long long, Json> byId;
    for (const auto& r : j["data"]) byId[r["Id"]] = r;
    const Json& own = byId.at(1262);
    std::vector<std::string> keys;
    for (auto it = own.begin(); it != own.end(); ++it) keys.push_back(it.key());
    // The keys are compared in the order in which they arrive, so a field that is added, dropped
    // or moved fails here.
    EXPECT_EQ(keys, (std::vector<std::string>{"Id", "ParentId", "ThumbImage", "Image", "BgColor", "TagImage",
                                              "Praise_state", "PraiseTotal", "Avatar", "NickName", "Record"}));
    // -1 marks the reader's own drawing, 1 one that the reader has praised, 0 one not praised yet.
    // 1263 is also among this member's favourites in the paging test.
    EXPECT_EQ(own["Praise_state"], -1);
    EXPECT_EQ(own["NickName"], "小画家");
    EXPECT_EQ(own["Avatar"], root() + "TarnibCommunity/head/1001_1.png");
    EXPECT_EQ(own["Image"], root() + "app_Oskendar/pic/img/1262.jpg");
    EXPECT_EQ(own["ThumbImage"], root() + "app_Oskendar/pic/thumb/1262.jpg");
    EXPECT_EQ(own["BgColor"], "#fff7e8");
    EXPECT_EQ(byId.at(1263)["Praise_state"], 1);
    EXPECT_EQ(byId.at(1270)["Praise_state"], 0);
    EXPECT_EQ(byId.at(1270)["NickName"], "彩虹");
    // Two thirds have recordings; the others an empty text.
    int withRecord = 0;
    for (const auto& r : j["data"]) withRecord += r["Record"] != "";
    // The bounds are loose on purpose of the rule above: two thirds of 40 records are about 27.
    EXPECT_GT(withRecord, 20);
    EXPECT_LT(withRecord, 40);
    EXPECT_EQ(byId.at(1263)["Record"], "");  // 1263 is a multiple of three
    EXPECT_EQ(byId.at(1262)["Record"], root() + "app_Oskendar/record/1262.zrk");
}

// One list and the way to ask for it. An empty body stands for a request without a body, and pages
// holds the expected size of each page in order, so {40, 6} means two pages and then the end.
struct PagedCase {
    const char* name;
    std::string target;  // without the page number
    std::string body;
    bool asMember;
    std::vector<std::size_t> pages;  // sizes of the pages with records
};

TEST_F(Handscroll, ListsComeInPagesOfFortyAndEndWithOkZero) {
    const std::string fen = enc("分页");
    // The checks after the loop pick cases by position (0, 1, 4 and 5), so new cases belong at the
    // end.
    std::vector<PagedCase> cases = {
        {"new", kScript + "?&app_id=210&act=list&type=new&theme_id=21&parent_id=1254&first_id=0&page_index=", l6(), false,
         {40, 6}},
        {"hot", kScript + "?&app_id=210&act=list&type=hot&theme_id=21&parent_id=1254&first_id=0&page_index=", l6(), false,
         {40, 6}},
        {"period 1", kScript + "?&app_id=210&act=list&type=new&theme_id=21&parent_id=1201&first_id=0&page_index=", l6(),
         false, {12}},
        {"explore", kScript + "?&app_id=210&act=explore&theme_id=21&first_id=0&page_index=", l6(), false, {40, 31}},
        {"personal", kScript + "?&app_id=210&act=list&type=personal&first_id=0&page_index=", "", true, {14}},
        {"favorite", kScript + "?&app_id=210&act=list&type=favorite&first_id=0&page_index=", "", true, {9}},
        {"visit personal", kScript + "?&app_id=210&act=list&type=visit_personal&first_id=0&page_index=",
         "visit_id=1002", false, {40, 3}},
        {"visit favorite", kScript + "?&app_id=210&act=list&type=visit_favorite&first_id=0&page_index=",
         "visit_id=1002", false, {40, 1}},
    };
    // Both clients serve all cases; only the personal and favorite lists need the session.
    Client anonymous(port());
    Client me = member();
    for (const auto& k : cases) {
        Client& c = k.asMember ? me : anonymous;
        // The loop runs one step beyond the sizes: for {40, 6} it asks for pages 1, 2 and 3, and
        // the third must report the end.
        for (std::size_t p = 0; p <= k.pages.size(); ++p) {
            std::string target = k.target + std::to_string(p + 1) + fen;
            Json j = k.body.empty() ? c.bodiless(target).json() : c.form(target, k.body).json();
            if (p < k.pages.size()) {
                EXPECT_EQ(j["ok"], 1) << k.name << " page " << p + 1;
                EXPECT_EQ(j["data"].size(), k.pages[p]) << k.name << " page " << p + 1;
            } else {
                // The end of a list is compared as a whole: ok is 0, but data is still present as
                // an empty array.
                EXPECT_EQ(j, Json::parse(R"({"ok":0,"message":"没有更多了","data":[]})")) << k.name;
            }
        }
    }
    // Orders: newest first; most praised first; the latest praise first.
    Json fresh = anonymous.form(cases[0].target + "1" + fen, l6()).json();
    EXPECT_EQ(fresh["data"][0]["Id"], 1300);
    Json hot = anonymous.form(cases[1].target + "1" + fen, l6()).json();
    // Neighbours may have equal praise, so the order is checked with "at least" and not "more
    // than".
    for (std::size_t i = 1; i < hot["data"].size(); ++i)
        EXPECT_GE(hot["data"][i - 1]["PraiseTotal"], hot["data"][i]["PraiseTotal"]);
    Json fav = me.bodiless(cases[5].target + "1" + fen).json();
    // Ordered by the time of the praise and not by the drawing's number, which is why 1110 from a
    // past theme comes first.
    EXPECT_EQ(ids(fav["data"]), (std::vector<long long>{1110, 2310, 2202, 1264, 1263, 1255, 1254, 1240, 1220}));
    // Own lists need a session.
    EXPECT_EQ(anonymous.bodiless(cases[4].target + "1" + fen).json()["message"], "请先登录");
}

TEST_F(Handscroll, TheFixedFirstExplorePageArrivesWithBlanks) {
    Client c(port());
    // Theme and page arrive as "21 " and "1 分页 ", and must be read as 21 and 1.
    Json j = c.form(kScript + "?act=explore&theme_id=21%20&first_id=0&page_index=1%20%E5%88%86%E9%A1%B5%20&app_lang=scn",
                    l6())
                 .json();
    ASSERT_EQ(j["ok"], 1);
    EXPECT_EQ(j["data"].size(), 40u);
}

TEST_F(Handscroll, PraiseCountsOncePerUserAndNotForOwnDrawings) {
    Client amu = member("user1003@example.com");  // 阿木
    // The drawing's number is appended, so id stays last.
    const std::string target = kScript + "?&app_id=210&act=praise&id=";
    Json first = amu.form(target + "1202", a8()).json();
    EXPECT_EQ(first, Json::parse(R"({"ok":1,"message":"点赞成功","gold_reward":1,"praise_state":1})"));
    // Repeating a praise is refused, while the next drawing, 1203, pays again: the limit holds for
    // each drawing.
    EXPECT_EQ(amu.form(target + "1202", a8()).json()["message"], "已经赞过了");
    EXPECT_EQ(amu.bodiless(target + "1203").json()["gold_reward"], 1);  // the big card's bodiless form
    EXPECT_EQ(amu.bodiless(target + "1220").json()["message"], "不能赞自己的作品");
    EXPECT_EQ(Client(port()).bodiless(target + "1204").json()["message"], "请先登录");
    // Something that is not a number is a wrong parameter and not a missing drawing.
    EXPECT_EQ(amu.bodiless(target + "x").json()["message"], "参数错误");

    // The author hears of it; the praiser's gold went up.
    Client rainbow = member("rainbow@example.com");
    Json brief = rainbow.form("/app_Oskendar/message.php?act=brief&app_lang=scn&app_id=210", a8()).json();
    EXPECT_EQ(brief["praised_msg_num"], 2);
    EXPECT_EQ(brief["latest_praised_msg"], "阿木 赞了你的作品");
    Json q = amu.form("/app_Oskendar/property.php?", a8() + "&act=query").json();
    // Two praises were accepted at one gold each, so 52 means a balance of 50 before them; the
    // refused ones added nothing.
    EXPECT_EQ(q["data"]["Gold"], 52);
}

TEST_F(Handscroll, GuestCheckTellsMembersFromGuests) {
    const std::string target = kScript + "?act=guest_check&app_id=210&app_lang=zh-CN&app_ver=2.4.0";
    EXPECT_EQ(member().get(target).json()["ok"], 1);
    // A guest gets a message of its own. For a visitor without a session only ok 0 is checked.
    EXPECT_EQ(guest().get(target).json(), Json::parse(R"({"ok":0,"message":"游客账户"})"));
    EXPECT_EQ(Client(port()).get(target).json()["ok"], 0);
}

TEST_F(Handscroll, UploadsAPictureItsRecordingAndAPageBackground) {
    Client me = member("user1004@example.com");
    const std::string es = "&app_id=210&app_lang=zh-CN&app_ver=2.4.0&sys_ver=LNX&sys_type=LNX&device_type=Linux&device_info=1*1";
    std::string picture = jpeg(640, 480);
    // The picture is the whole request body, so everything else has to travel in the query.
    Json up = me.raw(kScript + "?act=upload&type=drawing&theme_id=22&parent_id=2201&token=abcefghijk0" + es, picture).json();
    ASSERT_EQ(up["ok"], 1) << up.dump();
    long long id = up["drawing_id"];
    // Only the lower bound is fixed: new drawings are numbered from 5001, above the seeded numbers
    // used here.
    EXPECT_GE(id, 5001);
    EXPECT_EQ(up["gold_reward"], 10);
    EXPECT_EQ(up["message"], "上传成功");

    Json list = me.form(kScript + "?&app_id=210&act=list&type=new&theme_id=22&parent_id=2201&first_id=0&page_index=1" +
                            enc("分页"),
                        l6())
                    .json();
    // The list is newest first, so the upload must be its first entry.
    ASSERT_EQ(list["data"][0]["Id"], id);
    // A reference into list, used again after the second upload, so list must not be reassigned
    // before then.
    const Json& rec = list["data"][0];
    EXPECT_EQ(rec["Praise_state"], -1);
    EXPECT_EQ(rec["Record"], "");
    EXPECT_EQ(rec["PraiseTotal"], 0);
    EXPECT_EQ(rec["BgColor"], "#3a7bd5");
    auto image = me.get("/" + rec["Image"].get<std::string>().substr(root().size()));
    // The picture is served exactly as it was sent and not encoded again.
    EXPECT_EQ(image.body, picture);
    auto thumb = me.get("/" + rec["ThumbImage"].get<std::string>().substr(root().size()));
    // The thumbnail is a picture of its own: 640 by 480 shrinks to 300 by 225, keeping the ratio
    // of 4 to 3.
    auto small = rt::codec::decodeJpeg({reinterpret_cast<const std::uint8_t*>(thumb.body.data()), thumb.body.size()});
    ASSERT_TRUE(small.ok());
    EXPECT_EQ(small->width, 300);
    EXPECT_EQ(small->height, 225);

    // The recording is stored and served byte for byte.
    auto archive = rt::codec::zipSingleEntry("a.zrk", rt::codec::asBytes(std::string_view("W10=\n")));
    // A real archive with one entry, because a recording that is no archive is refused further
    // down.
    std::string zrk(archive.begin(), archive.end());
    Json recUp = me.raw(kScript + "?act=upload&type=record&token=abcefghijk1&drawing_id=" + std::to_string(id) + es, zrk)
                     .json();
    EXPECT_EQ(recUp, Json::parse(R"({"ok":1,"message":"上传成功，获得金币奖励"})"));
    Json after = me.form(kScript + "?act=handscroll&type=view", l6() + "&drawing_id=" + std::to_string(id)).json();
    // The new drawing extends the chain of its parent 2201, so its record is found at index 1.
    ASSERT_EQ(ids(after["data"]), (std::vector<long long>{2201, id}));
    std::string recordAddress = after["data"][1]["Record"];
    ASSERT_FALSE(recordAddress.empty());
    EXPECT_EQ(me.get("/" + recordAddress.substr(root().size())).body, zrk);

    // A second picture for the same drawing gets a new address and no second reward.
    Json again = me.raw(kScript + "?act=upload&type=drawing&theme_id=22&parent_id=2201&token=abcefghijk2" + es +
                            "&drawing_id=" + std::to_string(id),
                        jpeg(320, 240))
                     .json();
    // Naming the drawing in the query replaces its picture and keeps its number.
    EXPECT_EQ(again["drawing_id"], id);
    EXPECT_EQ(again["gold_reward"], 0);
    Json replaced = me.form(kScript + "?act=handscroll&type=view", l6() + "&drawing_id=" + std::to_string(id)).json();
    EXPECT_NE(replaced["data"][1]["Image"], rec["Image"]);

    // Each request fails for one reason. 1202 exists but belongs to someone else, and is answered
    // as if it did not. "PK but not" begins like an archive, and the last body like a PNG, so the
    // first bytes alone must not be enough.
    struct Case {
        std::string target;
        std::string body;
        const char* message;
    } refusals[] = {
        {kScript + "?act=upload&type=drawing&theme_id=22&token=k" + es, "not a picture", "图片格式错误"},
        {kScript + "?act=upload&type=drawing&theme_id=22&token=k" + es, "", "图片格式错误"},
        {kScript + "?act=upload&type=drawing&theme_id=98&token=k" + es, picture, "主题不存在"},
        {kScript + "?act=upload&type=drawing&theme_id=22&token=k" + es + "&drawing_id=1202", picture, "作品不存在"},
        {kScript + "?act=upload&type=record&token=k&drawing_id=1202" + es, zrk, "作品不存在"},
        {kScript + "?act=upload&type=record&token=k&drawing_id=" + std::to_string(id) + es, "PK but not", "文件格式错误"},
        {kScript + "?act=upload&type=custom_skin" + es, "\x89PNG\r\n\x1a\n", "图片格式错误"},
    };
    for (const auto& k : refusals) EXPECT_EQ(me.raw(k.target, k.body).json()["message"], k.message) << k.target;
    // This request also names a theme that does not exist. The answer asks for a login, so the
    // session is checked before the theme.
    EXPECT_EQ(Client(port()).raw(refusals[2].target, picture).json()["message"], "请先登录");

    // The page background.
    EXPECT_EQ(me.raw(kScript + "?act=upload&type=custom_skin" + es, jpeg(400, 300)).json()["message"], "背景上传成功");
    Json q = me.form("/app_Oskendar/property.php?", a8() + "&act=query").json();
    // Uploading a background also switches it on, without a further request.
    EXPECT_EQ(q["data"]["UseCustomSkin"], 1);
    std::string skin = q["data"]["CustomSkinImg"];
    EXPECT_EQ(me.get("/" + skin.substr(root().size())).status, 200);
}

} // namespace
} // namespace lstest
