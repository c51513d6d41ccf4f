// property.php: counters, the shop, page settings, fans, visits and follows, the emoji package.
#include "Harness.h"

#include "codec/Image.h"
#include "codec/Zip.h"

namespace lstest {
namespace {

using Property = ServerTest;

const std::string kScript = "/app_Oskendar/property.php";

// Cuts a comma-separated list and keeps empty pieces: "C001,C101" gives two codes and "a," gives
// "a" and "". Because the loop runs while start <= size, an empty text gives one empty piece
// rather than an empty vector, which matters wherever sizes are compared.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

TEST_F(Property, QueryAnswersTheCountersOfTheOtherScreens) {
    Client me = member();
    Json post = me.form(kScript + "?", a8() + "&act=query").json();
    ASSERT_EQ(post["ok"], 1);
    const Json& d = post["data"];
    std::vector<std::string> keys;
    for (auto it = d.begin(); it != d.end(); ++it) keys.push_back(it.key());
    // Both the names and their order are checked, since an ordered_json keeps the keys as they
    // were sent. A field added to the answer or moved within it fails here.
    EXPECT_EQ(keys, (std::vector<std::string>{"Gold", "StatDrawingNum", "StatUnreadMsgNum", "StatFavoriteNum", "Sex",
                                              "UseCustomSkin", "CustomSkinImg", "PageTitle", "WidgetOwned"}));
    EXPECT_EQ(d["Gold"], 120);
    EXPECT_EQ(d["StatDrawingNum"], 14);
    EXPECT_EQ(d["StatUnreadMsgNum"], 6);
    EXPECT_EQ(d["StatFavoriteNum"], 9);
    EXPECT_EQ(d["PageTitle"], "小画家的画廊");
    EXPECT_EQ(d["UseCustomSkin"], 0);
    EXPECT_EQ(d["CustomSkinImg"], "");
    Json brief = me.form("/app_Oskendar/message.php?act=brief&app_lang=scn&app_id=210", a8()).json();
    // The unread count shown here and the one in the message brief must agree, so a change to how
    // either is counted has to keep the other in step.
    EXPECT_EQ(brief["new_msg_num"], d["StatUnreadMsgNum"]);

    // The engine's GET form gives the same object.
    Json get = me.get(kScript + "?act=query&app_id=210&app_lang=zh-CN").json();
    EXPECT_EQ(get["data"], d);
    // A new client carries no SID cookie, so the query is refused, unlike the message brief, which
    // answers guests without a session with zeros.
    EXPECT_EQ(Client(port()).get(kScript + "?act=query").json()["message"], "请先登录");
}

TEST_F(Property, PriceListPurchaseAndOwnedWidgets) {
    Client me = member();
    Json list = me.get(kScript + "?act=pricelist&app_id=210").json();
    ASSERT_EQ(list["ok"], 1);
    EXPECT_EQ(list["GoldOwned"], 120);
    std::vector<std::string> owned = split(list["WidgetOwned"]);
    const std::map<std::string, std::pair<const char*, int>> sections = {
        {"Color", {"颜色", 30}}, {"Brush", {"画笔", 50}}, {"Sticker", {"贴图", 40}}, {"Stamp", {"印章", 40}}, {"Scrape", {"刮图", 40}}};
    // The purchases below all work on this section. Stopping here keeps the non-const lookups from
    // adding an empty "Color" entry and failing later on a conversion.
    ASSERT_TRUE(list["data"].contains("Color"));
    std::vector<std::string> order;
    for (auto it = list["data"].begin(); it != list["data"].end(); ++it) {
        order.push_back(it.key());
        // Has to come before the lookups with at(), which throw on a section name that is not in
        // the map.
        ASSERT_TRUE(sections.count(it.key())) << it.key();
        EXPECT_EQ(it.value()["Title"], sections.at(it.key()).first);
        for (const auto& item : it.value()["data"]) EXPECT_EQ(item["Price"], sections.at(it.key()).second);
    }
    std::vector<std::string> expected;
    // Which sections appear depends on the data, but their order is fixed. A section the server
    // left out is skipped here, so the comparison tests only the sequence of those present.
    for (const char* s : {"Color", "Brush", "Sticker", "Stamp", "Scrape"})
        if (list["data"].contains(s)) expected.push_back(s);
    EXPECT_EQ(order, expected);
    const Json& colours = list["data"]["Color"]["data"];
    std::string firstColour = colours[0]["ItemCode"];
    // CartImage is a full address. Cutting off root(), which ends in a slash, and putting one "/"
    // in front leaves the path that the client asks its own port for.
    auto picture = me.get("/" + colours[0]["CartImage"].get<std::string>().substr(root().size()));
    EXPECT_EQ(picture.body.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // 1001 owns the first paid colour already.
    EXPECT_NE(std::find(owned.begin(), owned.end(), firstColour), owned.end());

    std::string all;
    // Puts a comma before each code except the first, which gives the form that purchase_code
    // takes for several items, such as "C101,C102".
    for (const auto& item : colours) all += (all.empty() ? "" : ",") + item["ItemCode"].get<std::string>();
    std::string unowned = colours[1]["ItemCode"];
    struct Case {
        std::string codes;
        const char* message;
    } refusals[] = {{firstColour, "已经拥有"}, {"NOPE1", "商品不存在"}, {"", "商品不存在"}};
    // These refusals must not cost anything: the balance read after the one successful purchase is
    // 90, exactly one colour at 30 below the starting 120.
    for (const auto& k : refusals)
        EXPECT_EQ(me.get(kScript + "?act=purchase&purchase_code=" + k.codes).json()["message"], k.message) << k.codes;
    // Drops the first code and its comma, because that colour is already owned and the refusal
    // wanted here is the one about gold. At 30 each, the remaining colours must cost more than
    // 120, so the seeded data needs at least five of them.
    std::string rest = all.substr(firstColour.size() + 1);
    EXPECT_EQ(me.get(kScript + "?act=purchase&purchase_code=" + rest).json(),
              Json::parse(R"({"ok":0,"message":"金币不足"})"));

    // The same colour was part of the refused order above. That it can be bought now shows that an
    // order beyond the balance is refused as a whole, with no item handed out.
    EXPECT_EQ(me.get(kScript + "?act=purchase&purchase_code=" + unowned).json(),
              Json::parse(R"({"ok":1,"message":"兑换成功"})"));
    Json after = me.get(kScript + "?act=pricelist").json();
    EXPECT_EQ(after["GoldOwned"], 90);
    std::vector<std::string> ownedAfter = split(after["WidgetOwned"]);
    EXPECT_EQ(ownedAfter.size(), owned.size() + 1);
    // A purchase is appended to the end of the owned list, and the codes before it stay.
    EXPECT_EQ(ownedAfter.back(), unowned);
    EXPECT_EQ(me.get(kScript + "?act=purchase&purchase_code=" + unowned).json()["message"], "已经拥有");

    // A guest owns the free set only.
    Client g = guest();
    std::vector<std::string> free = split(g.get(kScript + "?act=query").json()["data"]["WidgetOwned"]);
    // The member's list has to begin with the whole free set in the same order as the guest's,
    // followed by what the member acquired. Sorting the owned codes on the server would break
    // this.
    EXPECT_EQ(std::vector<std::string>(owned.begin(), owned.begin() + static_cast<long>(free.size())), free);
    EXPECT_EQ(g.get(kScript + "?act=pricelist").json()["GoldOwned"], 0);
}

TEST_F(Property, PageSettings) {
    Client me = member("user1006@example.com");
    const std::string target = kScript + "?act=custom_page&app_id=210";
    // One character over the limit of 20.
    std::string title21(21, 'a');
    EXPECT_EQ(me.form(target, a8() + "&page_title=" + title21 + "&use_custom_skin=0").json()["message"], "标题不能超过20个字");
    EXPECT_EQ(me.form(target, a8() + "&page_title=" + enc("蓝天的画室") + "&use_custom_skin=1").json(),
              Json::parse(R"({"ok":1,"message":"修改成功"})"));
    Json q = me.form(kScript + "?", a8() + "&act=query").json();
    EXPECT_EQ(q["data"]["PageTitle"], "蓝天的画室");
    EXPECT_EQ(q["data"]["UseCustomSkin"], 1);
    // No page_title is sent this time. A missing field leaves the stored value alone, so the skin
    // switches off while the title set before stays, as the next two queries check.
    EXPECT_EQ(me.form(target, a8() + "&use_custom_skin=0").json()["ok"], 1);
    EXPECT_EQ(me.form(kScript + "?", a8() + "&act=query").json()["data"]["UseCustomSkin"], 0);
    EXPECT_EQ(me.form(kScript + "?", a8() + "&act=query").json()["data"]["PageTitle"], "蓝天的画室");
}

TEST_F(Property, FansFollowsAndVisits) {
    Client me = member();
    Json fans = me.form(kScript + "?act=fan&type=list&app_id=210", a8()).json();
    EXPECT_EQ(fans["FollowNum"], 8);
    EXPECT_EQ(fans["FanNum"], 12);
    EXPECT_EQ(fans["follow"].size(), 8u);
    EXPECT_EQ(fans["fan"].size(), 12u);
    // root() is spliced into the JSON text between two raw strings, so the avatar is expected as a
    // full address on the port this run happened to get.
    EXPECT_EQ(fans["follow"][0], Json::parse(R"({"Id":1002,"Avatar":")" + root() +
                                             R"(TarnibCommunity/head/1002_1.png","Nickname":"彩虹"})"));

    Json v = me.form(kScript + "?act=fan&type=visit&app_id=210", "visit_id=1002").json();
    ASSERT_EQ(v["ok"], 1);
    EXPECT_EQ(v["UseCustomSkin"], 1);
    EXPECT_EQ(v["PageTitle"], "彩虹的小天地");
    EXPECT_EQ(v["CustomSkinImg"], root() + "app_Oskendar/pic/skin/1002_1.jpg");
    EXPECT_EQ(me.get("/app_Oskendar/pic/skin/1002_1.jpg").status, 200);
    EXPECT_EQ(v["user"]["Id"], 1002);
    EXPECT_EQ(v["user"]["FollowNum"], 3);
    EXPECT_EQ(v["user"]["FanNum"], 45);
    // The member already follows 1002. The follow steps further down rely on this, as their first
    // request for 1002 therefore unfollows.
    EXPECT_EQ(v["followed"], 1);
    EXPECT_EQ(v["fan"].size(), 45u);
    EXPECT_EQ(v["drawing_num"], 43);
    EXPECT_EQ(v["praised_num"], 41);
    // By a drawing: its author; visit_id wins over drawing_id.
    EXPECT_EQ(me.form(kScript + "?act=fan&type=visit&app_id=210", "drawing_id=1601").json()["user"]["Id"], 1004);
    EXPECT_EQ(me.form(kScript + "?act=fan&type=visit&app_id=210", "visit_id=1003&drawing_id=1601").json()["user"]["Id"], 1003);
    // A user with no page title gets an empty string, not a missing field.
    EXPECT_EQ(me.form(kScript + "?act=fan&type=visit&app_id=210", "visit_id=1040").json()["PageTitle"], "");
    for (const char* body : {"visit_id=4242", "drawing_id=4242"})
        EXPECT_EQ(me.form(kScript + "?act=fan&type=visit&app_id=210", body).json(),
                  Json::parse(R"({"ok":0,"message":"用户不存在"})"));

    // Follow toggles; only the first follow of a user pays.
    const std::string follow = kScript + "?act=fan&type=follow&app_id=210";
    struct Step {
        const char* body;
        int ok;
        int gold;
    } steps[] = {{"follow_id=1010", 1, 2}, {"follow_id=1010", 1, 0}, {"follow_id=1010", 1, 0},
                 {"follow_id=1002", 1, 0}, {"follow_id=1002", 1, 0}};
    for (const auto& s : steps) {
        Json j = me.form(follow, s.body).json();
        EXPECT_EQ(j["ok"], s.ok) << s.body;
        EXPECT_EQ(j["gold_reward"], s.gold) << s.body;
    }
    // The starting 8 plus 1010, which ended up followed; 1002 went off and on again and so changes
    // nothing.
    EXPECT_EQ(me.form(kScript + "?act=fan&type=list&app_id=210", a8()).json()["FollowNum"], 9);
    EXPECT_EQ(me.form(follow, "follow_id=1001").json()["message"], "不能关注自己");
    EXPECT_EQ(Client(port()).form(follow, "follow_id=1002").json()["message"], "请先登录");
}

TEST_F(Property, EmojiPackageOnlyWithItsSwitch) {
    Client c(port());
    const std::string target = kScript + "?act=update_emoji&update=0&app_id=210";
    // With the switch off, even a client that reports update=0 is told it is up to date.
    EXPECT_EQ(c.get(target).json(), Json::parse(R"({"ok":0,"message":"已是最新"})"));
    server().setSwitch("emoji-update", true);
    Json j = c.get(target).json();
    ASSERT_EQ(j["ok"], 1);
    std::string url = j["update_url"];
    // The substr below is only right when the address begins with root(), so a different prefix
    // stops the test here.
    ASSERT_EQ(url.rfind(root(), 0), 0u);
    auto zip = c.get("/" + url.substr(root().size()));
    auto reader = rt::codec::ZipReader::open(rt::codec::Bytes(zip.body.begin(), zip.body.end()));
    ASSERT_TRUE(reader.ok());
    std::vector<std::string> names;
    for (const auto& e : reader->entries()) names.push_back(e.name);
    // Names are compared in archive order, and the entry with a leading dot is expected in the
    // package as well.
    EXPECT_EQ(names, (std::vector<std::string>{"1.png", "3.png", ".hidden", "emoji_config.xml"}));
    // The switch is still on here, so it is update=1 that makes the answer negative.
    EXPECT_EQ(c.get(kScript + "?act=update_emoji&update=1&app_id=210").json()["ok"], 0);
}

} // namespace
} // namespace lstest

namespace lstest {
namespace {

// Uses plain TEST and its own ShopServer because the shared fixture sets no assets folder, while
// here the price list must come from the files written below.
TEST(LocalServerShop, PriceListFollowsTheWidgetConfiguration) {
    auto assets = makeTempDir();
    std::filesystem::create_directories(assets / "pen");
    {
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before the server starts on the folder.
        std::ofstream(assets / "widget_config.xml") << R"(<?xml version="1.0" encoding="utf-8"?>
<config update="0">
  <resource name="color" type="png" width="0" height="0">
    <img id="1" name="C001" src="color/color_free/01.png" value="#4a4a4a" appid="301"/>
    <img id="2" name="C002" src="color/color_free/02.png" value="#ff0000" appid="301"/>
    <img id="3" name="C101" src="color/color_cost/01.png" value="#00ff00" appid="301"/>
    <img id="4" name="C102" src="color/color_cost/02.png" value="#0000ff" appid="301"/>
  </resource>
  <resource name="pen"><img id="1" name="pen_a" src="pen/a.png"/><img id="2" name="pen_b" src="pen/b.png"/></resource>
  <resource name="penbutton"><img id="1" name="pen_b" src="pen/b_btn.png"/></resource>
  <resource name="sticker"><img id="1" name="tie_1" src="../../../etc/passwd"/></resource>
  <resource name="stamp"><img id="1" name="zhang_1" src="stamp/1.png"/></resource>
  <resource name="bg"><img id="1" name="bg1" src="bg/1.png"/></resource>
</config>
)";
        // Codes listed here form the free set: they are owned from the start and not for sale,
        // which is why pen_a is missing from the Brush section below.
        std::ofstream(assets / "unsock.dat") << "C001,C002,pen_a";
    }
    auto button = rt::codec::encodePng(rt::codec::Pixels(40, 30, 0xFF102030u));
    // Kept as a string so that it can be compared directly with the body of an HTTP answer.
    std::string buttonBytes(button->begin(), button->end());
    { std::ofstream(assets / "pen" / "b_btn.png", std::ios::binary) << buttonBytes; }

    ShopServer shop(assets);
    Json list = shop.priceList();
    ASSERT_EQ(list["ok"], 1);
    // Looking up a missing section with the non-const operator[] would add it to `list` as null.
    // Scrape is therefore checked with contains() and not through this helper.
    auto codes = [&](const char* section) {
        std::vector<std::string> out;
        for (const auto& item : list["data"][section]["data"]) out.push_back(item["ItemCode"]);
        return out;
    };
    // The partial-transparency unlock comes last in the colour section, at the section's price.
    EXPECT_EQ(codes("Color"), (std::vector<std::string>{"C101", "C102", "C999"}));
    EXPECT_EQ(list["data"]["Color"]["data"][2]["Price"], 30);
    EXPECT_EQ(codes("Brush"), std::vector<std::string>{"pen_b"});
    EXPECT_EQ(codes("Sticker"), std::vector<std::string>{"tie_1"});
    EXPECT_EQ(codes("Stamp"), std::vector<std::string>{"zhang_1"});
    EXPECT_FALSE(list["data"].contains("Scrape"));
    // The free set, then the first paid colour and sticker.
    EXPECT_EQ(list["WidgetOwned"], "C001,C002,pen_a,C101,tie_1");
    // The picture for pen_b is found through the "penbutton" entry of the same name, and its bytes
    // arrive unchanged. Only b_btn.png was written, not the pen/b.png that the pen entry names.
    EXPECT_EQ(shop.picture(list["data"]["Brush"]["data"][0]["CartImage"]), buttonBytes);
    // A picture path leading out of the assets folder is not followed.
    EXPECT_EQ(shop.picture(list["data"]["Sticker"]["data"][0]["CartImage"]).substr(0, 8), "\x89PNG\r\n\x1a\n");
    // ShopServer removes only its own data folder; the assets folder belongs to the test and is
    // deleted after the last picture has been fetched.
    std::filesystem::remove_all(assets);
}

} // namespace
} // namespace lstest
