// Answer variants and injected faults.
#include "Harness.h"

#include <chrono>

namespace lstest {
namespace {

using Switches = ServerTest;

const std::string kThemes = "/app_Oskendar/handscroll.php?act=theme&type=current&app_lang=scn";
const std::string kChain = "/app_Oskendar/handscroll.php?&app_id=210&act=handscroll&theme_id=21&app_lang=scn";

TEST_F(Switches, FaultsOfOneRouteLeaveTheOthersAlone) {
    Client c(port());
    struct Case {
        const char* fault;
        int status;
        bool json;
        bool ok;
    } cases[] = {
        {"fault:HS1:ok0", 200, true, false},
        {"fault:HS1:nonjson", 200, false, false},
        {"fault:HS1:http500", 500, true, false},
        {"fault:handscroll.php:ok0", 200, true, false},
        {"fault:*:ok0", 200, true, false},
    };
    for (const auto& k : cases) {
        server().clearSwitches();
        server().setSwitch(k.fault, true);
        auto a = c.form(kThemes, l6());
        EXPECT_EQ(a.status, k.status) << k.fault;
        Json j = a.json();
        EXPECT_EQ(j.is_object(), k.json) << k.fault;
        if (k.json) {
            EXPECT_EQ(j["ok"], k.ok ? 1 : 0) << k.fault;
        }
    }
    server().clearSwitches();
    server().setSwitch("fault:HS1:ok0", true);
    EXPECT_EQ(c.form(kChain, l6()).json()["ok"], 1);
    // A later kind for the same route replaces the earlier one.
    server().setSwitch("fault:HS1:missing:data", true);
    EXPECT_EQ(server().switches(), std::vector<std::string>{"fault:HS1:missing:data"});
    Json missing = c.form(kThemes, l6()).json();
    EXPECT_EQ(missing["ok"], 1);
    EXPECT_FALSE(missing.contains("data"));
    server().setSwitch("fault:RC2:missing:ShowTime", true);
    Json banners = c.get("/app_Common/app_recommend.php?act=banner&app_id=210").json();
    for (const auto& b : banners["banners"]) EXPECT_FALSE(b.contains("ShowTime"));
    EXPECT_THROW(server().setSwitch("fault:HS1:explode", true), std::invalid_argument);
    EXPECT_THROW(server().setSwitch("no-such-switch", true), std::invalid_argument);
}

TEST_F(Switches, BrokenTransfers) {
    Client c(port());
    server().setSwitch("fault:HS3:drop", true);
    EXPECT_EQ(c.form(kChain, l6()).status, 0);
    server().setSwitch("fault:download:truncate", true);
    auto cut = c.get("/app_Oskendar/pic/theme/21.jpg");
    EXPECT_TRUE(cut.status == 0 || cut.body.size() < 10000u) << cut.body.size();
    server().setSwitch("fault:download:html", true);
    EXPECT_EQ(c.get("/app_Oskendar/pic/theme/21.jpg").body.substr(0, 6), "<html>");
    server().setSwitch("fault:download:http404", true);
    EXPECT_EQ(c.get("/app_Oskendar/record/1254.zrk").status, 404);
}

TEST_F(Switches, SlowAnswersStillArrive) {
    Client c(port());
    Json normal = c.form(kChain, l6()).json();
    // The suite's server stalls 300 ms and drips a piece every 50 ms.
    for (const char* kind : {"stall", "drip"}) {
        server().clearSwitches();
        server().setSwitch(std::string("fault:HS3:") + kind, true);
        auto t0 = std::chrono::steady_clock::now();
        auto a = c.form(kChain, l6());
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
        EXPECT_EQ(a.json(), normal) << kind;
        EXPECT_GE(ms, 150) << kind;
    }
    server().clearSwitches();
    server().setSwitch("fault:HS3:drip", true);
    EXPECT_GE(c.form(kChain, l6()).body.size(), 5u * 1024);
}

TEST_F(Switches, LooseTypesAndEdgeContent) {
    Client me = member();
    server().setSwitch("loose-types", true);
    Json chain = me.form(kChain, l6()).json();
    EXPECT_EQ(chain["data"][0]["Id"], "1201");
    EXPECT_EQ(chain["data"][0]["ParentId"], "0");
    EXPECT_EQ(chain["data"][0]["Avatar"], 0);
    EXPECT_EQ(chain["data"][1]["Avatar"], "0");
    EXPECT_EQ(chain["data"][2]["Avatar"], "");
    EXPECT_EQ(me.get("/app_Oskendar/handscroll.php?act=guest_check").json()["ok"], "1");
    Json owned = me.get("/app_Oskendar/property.php?act=query").json()["data"]["WidgetOwned"];
    EXPECT_TRUE(owned.is_array());
    EXPECT_EQ(me.get("/app_Oskendar/property.php?act=pricelist").json()["ok"], "1");
    server().setSwitch("loose-types", false);

    server().setSwitch("edge-content", true);
    Json themes = me.form(kThemes, l6()).json();
    ASSERT_EQ(themes["data"].size(), 4u);
    const Json& odd = themes["data"][3];
    EXPECT_NE(odd["ThemeColor"].get<std::string>().find_first_not_of("#0123456789abcdefABCDEF"), std::string::npos);
    Json empty = me.form("/app_Oskendar/handscroll.php?&app_id=210&act=handscroll&theme_id=" + odd["Id"].dump(), l6()).json();
    EXPECT_EQ(empty["ok"], 1);
    EXPECT_EQ(empty["data"], Json::array());
    Json past = me.form("/app_Oskendar/handscroll.php?&app_id=210&act=theme&type=previous", l6()).json();
    int without = 0;
    for (const auto& t : past["data"]) without += !t.contains("Theme_Drawings");
    EXPECT_EQ(without, 1);
    Json comments = me.bodiless("/app_Oskendar/comment.php?act=comment_get&app_id=210&drawingId=1254").json();
    int nulls = 0, outside = 0;
    for (const auto& cm : comments["data"]) {
        nulls += cm.contains("Reply") && cm["Reply"].is_null();
        outside += cm["Type"] == 2 &&
                   cm["Content"].get<std::string>().rfind(root() + "app_Selvane/comment/emoji/", 0) != 0;
    }
    EXPECT_EQ(nulls, 1);
    EXPECT_EQ(outside, 1);
    Json banners = me.get("/app_Common/app_recommend.php?act=banner&app_id=210").json();
    EXPECT_FALSE(banners["banners"][0].contains("ShowTime"));
    EXPECT_TRUE(banners["banners"][1].contains("ShowTime"));
}

TEST_F(Switches, ControlRouteSetsAndClears) {
    Client c(port());
    Json set = c.bodiless("/__control/switches?set=fault:HS1:ok0").json();
    EXPECT_EQ(set["switches"], Json::parse(R"(["fault:HS1:ok0"])"));
    EXPECT_EQ(c.form(kThemes, l6()).json()["ok"], 0);
    EXPECT_EQ(c.bodiless("/__control/switches?set=bogus").json()["ok"], 0);
    EXPECT_EQ(c.bodiless("/__control/switches?clear=all").json()["switches"], Json::array());
    EXPECT_EQ(c.form(kThemes, l6()).json()["ok"], 1);
    EXPECT_EQ(c.get("/__control/switches").json()["switches"], Json::array());
}

TEST(LocalServerPrefix, ServesUnderAPathPrefixOfItsRoot) {
    auto dir = copyOfTemplate();
    localserver::Options o;
    o.port = 0;
    o.dataDir = dir;
    o.root = "http://127.0.0.1:1/srv/";  // the written addresses follow the root text as given
    localserver::LocalServer s(o);
    s.start();
    Client c(s.port());
    Json j = c.form("/srv" + kThemes, l6()).json();
    ASSERT_EQ(j["ok"], 1);
    EXPECT_EQ(j["data"][0]["ThemeImage"], "http://127.0.0.1:1/srv/app_Oskendar/pic/theme/21.jpg");
    EXPECT_EQ(c.get("/srv/app_Oskendar/pic/theme/21.jpg").status, 200);
    EXPECT_EQ(c.get("/srv/").status, 200);
    EXPECT_EQ(c.form(kThemes, l6()).status, 404);
    s.stop();
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace lstest
