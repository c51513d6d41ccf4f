// info.php, share.php, app_feedback.php and app_recommend.php.
#include "Harness.h"

namespace lstest {
namespace {

using Common = ServerTest;

TEST_F(Common, TermsAndShares) {
    Client me = member();
    Json terms = me.bodiless("/app_Oskendar/info.php?act=terms&app_id=210").json();
    EXPECT_EQ(terms["ok"], 1);
    EXPECT_GT(utf8Count(terms["data"]), 1500u);

    // act comes last so that each request can append its channel.
    const std::string share = "/app_Oskendar/share.php?&app_id=210&drawing_id=1254&act=";
    Json qq = me.form(share + "qq", l6()).json();
    // The first share on a channel pays 5. The repeat below pays 0, while wechat still pays its
    // own 5, so the requests have to run in this order. Saving pays nothing, and an unknown
    // channel is refused.
    EXPECT_EQ(qq["gold_reward"], 5);
    EXPECT_EQ(qq["title"], "春天的故事 · 豆豆的作品");
    EXPECT_EQ(qq["url"], root() + "app_Oskendar/pic/img/1254.jpg");
    EXPECT_EQ(qq["link"], root() + "app_Oskendar/view/1254.html");
    auto page = me.get("/app_Oskendar/view/1254.html");
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("<img src=\"" + root() + "app_Oskendar/pic/img/1254.jpg\""), std::string::npos);
    EXPECT_EQ(me.form(share + "qq", l6()).json()["gold_reward"], 0);
    EXPECT_EQ(me.form(share + "wechat", l6()).json()["gold_reward"], 5);
    EXPECT_EQ(me.form(share + "save", l6()).json()["gold_reward"], 0);
    EXPECT_EQ(me.form(share + "fax", l6()).json()["message"], "未知请求");
    // A missing drawing still yields a url field, but an empty one, and its page answers 404.
    Json unknown = me.form("/app_Oskendar/share.php?&app_id=210&drawing_id=4321&act=qq", l6()).json();
    EXPECT_EQ(unknown["ok"], 0);
    EXPECT_EQ(unknown["url"], "");
    EXPECT_EQ(me.get("/app_Oskendar/view/4321.html").status, 404);
}

TEST_F(Common, TheSharePageShowsNamesAsText) {
    Client owner = member("user1007@example.com"); // drawing 1254 is theirs
    // The server accepts the nickname as typed, so the escaping has to show in the page and not in
    // the account.
    Json edit = owner.form("/TarnibCommunity/account.php?act=edit&app_id=210", a8() + "&nick_name=" + enc("<script>")).json();
    ASSERT_EQ(edit["ok"], 1) << edit.dump();
    auto page = owner.get("/app_Oskendar/view/1254.html");
    // Both checks are needed: the first proves that the name is shown in escaped form, the second
    // that it appears nowhere else as markup.
    EXPECT_NE(page.body.find("<p>&lt;script&gt;的作品</p>"), std::string::npos) << page.body;
    EXPECT_EQ(page.body.find("<script>"), std::string::npos);
}

TEST_F(Common, FeedbackQuestionsAndSubmissions) {
    Client me = member();
    const std::string query = "/app_Common/app_feedback.php?act=query&app_id=210&app_lang=scn&sys_ver=LinuxLNX";
    Json q = me.get(query).json();
    ASSERT_EQ(q["ok"], 1);
    ASSERT_EQ(q["questions"].size(), 3u);
    // The two times are copied from the answer itself, so this comparison fixes the fields, their
    // texts and the replier but says nothing about the times.
    EXPECT_EQ(q["questions"][0], Json::parse(R"({"Question":"怎么保存草稿？","QuestionTime":)" +
                                             q["questions"][0]["QuestionTime"].dump() +
                                             R"(,"Reply":"点返回后选择保存。","ReplyTime":)" +
                                             q["questions"][0]["ReplyTime"].dump() + R"(,"Replier":"客服小美"})"));
    EXPECT_EQ(q["questions"][1]["Replier"], "");
    // A question without an answer keeps all its fields: the reply is an empty text and its time
    // is 0.
    EXPECT_EQ(q["questions"][2]["Reply"], "");
    EXPECT_EQ(q["questions"][2]["ReplyTime"], 0);
    ASSERT_EQ(q["faqs"].size(), 4u);
    int undated = 0;
    // The comparison is a bool and adds 0 or 1, which counts the entries without a date.
    for (const auto& f : q["faqs"]) undated += f["QuestionTime"] == 0;
    EXPECT_EQ(undated, 1);
    // Questions belong to a session; without one the list is empty and not refused.
    EXPECT_EQ(Client(port()).get(query).json()["questions"], Json::array());

    const std::string submit =
        "/app_Common/app_feedback.php?act=submit&app_id=210&app_lang=scn&sys_ver=Linux&device_info=LNX&app_ver=1&question=";
    // Separators, a percent sign, a line break and Chinese text travel in the query and must be
    // read back exactly.
    std::string typed = "a&b=c#d+e%f\n第二行";
    Json first = me.get(submit + enc(typed)).json();
    EXPECT_EQ(first, Json::parse(R"({"ok":1,"message":"提交成功","gold_reward":3})"));
    // Only the gold is withheld from the second question. It is still stored, so the three seeded
    // questions become five.
    EXPECT_EQ(me.get(submit + "again").json()["gold_reward"], 0);
    Json after = me.get(query).json();
    ASSERT_EQ(after["questions"].size(), 5u);
    EXPECT_EQ(after["questions"][3]["Question"], typed);
    // Encoded blanks alone count as no question, and a text of 501 characters is refused as well.
    EXPECT_EQ(me.get(submit + "%20%20").json()["message"], "请输入问题");
    EXPECT_EQ(me.get(submit + std::string(501, 'x')).json()["ok"], 0);
}

TEST_F(Common, AboutBannersAndApps) {
    Client c(port());
    Json about = c.get("/app_Common/app_recommend.php?act=info&app_id=210&apple_id=1&app_lang=scn&sys_ver=LinuxLNX").json();
    ASSERT_EQ(about["ok"], 1);
    EXPECT_GT(utf8Count(about["info"]), 200u);
    ASSERT_EQ(about["links"].size(), 6u);
    int none = 0;
    for (const auto& l : about["links"]) {
        // "#" marks a link without a target. Two of the six have it, so the other four addresses
        // are fetched and must answer 200.
        none += l["RedirectUrl"] == "#";
        if (l["RedirectUrl"] != "#") {
            EXPECT_EQ(c.get("/" + l["RedirectUrl"].get<std::string>().substr(root().size())).status, 200);
        }
    }
    EXPECT_EQ(none, 2);
    auto icon = c.get("/" + about["links"][0]["BannerImage"].get<std::string>().substr(root().size()));
    // The first eight bytes of every PNG are fixed, so this tells a real picture from an error
    // page. The banner below is checked by the three bytes a JPEG starts with.
    EXPECT_EQ(icon.body.substr(0, 8), "\x89PNG\r\n\x1a\n");

    Json banners = c.get("/app_Common/app_recommend.php?act=banner&app_id=210&app_lang=scn&sys_ver=x").json();
    ASSERT_EQ(banners["banners"].size(), 3u);
    EXPECT_EQ(banners["banners"][0]["ShowTime"], 3000);
    EXPECT_EQ(banners["banners"][1]["ShowTime"], 5000);
    EXPECT_EQ(banners["banners"][2]["ShowTime"], 4000);
    EXPECT_EQ(banners["banners"][1]["RedirectUrl"], "#");
    EXPECT_EQ(c.get("/app_Common/pic/banner/1.jpg").body.substr(0, 3), "\xFF\xD8\xFF");

    Json apps = c.get("/app_Common/app_recommend.php?act=apps&app_id=210&apple_id=1&last_update=0&app_lang=scn&sys_ver=x").json();
    ASSERT_EQ(apps["data"].size(), 5u);
    // Only the type is checked, as the test does not rely on a particular time.
    EXPECT_TRUE(apps["last_update"].is_number());
    EXPECT_EQ(apps["data"][4]["AppUrl"], "#");
    EXPECT_EQ(c.get("/app_Common/pic/app/5.png").status, 200);
    // The first, a middle and the last emoji; 28 is the first number without a picture.
    for (int n : {1, 14, 27}) {
        auto e = c.get("/app_Selvane/comment/emoji/" + std::to_string(n) + ".png");
        EXPECT_EQ(e.body.substr(0, 8), "\x89PNG\r\n\x1a\n") << n;
    }
    EXPECT_EQ(c.get("/app_Selvane/comment/emoji/28.png").status, 404);
}

TEST_F(Common, TheFirstQuestionOfTheDayEarnsGoldOncePerUser) {
    const std::string submit =
        "/app_Common/app_feedback.php?act=submit&app_id=210&app_lang=scn&sys_ver=Linux&device_info=LNX&app_ver=1&question=";
    // A guest has a session and a user of its own, so it earns the gold like a member.
    Client visitor = guest();
    EXPECT_EQ(visitor.get(submit + "one").json()["gold_reward"], 3);
    EXPECT_EQ(visitor.get(submit + "two").json()["gold_reward"], 0);
    Client other = member("rainbow@example.com");
    EXPECT_EQ(other.get(submit + "mine").json()["gold_reward"], 3) << "every user has a first question";
    Client nobody(port());
    Json anonymous = nobody.get(submit + "who").json();
    // Without a session the question is still accepted; only the reward is missing.
    EXPECT_EQ(anonymous["ok"], 1);
    EXPECT_EQ(anonymous["gold_reward"], 0) << "no session, no gold";
    // A blank and a line break: the text is empty once such characters are left out, even though
    // the query is not.
    Json blank = visitor.get(submit + "%20%0A").json();
    EXPECT_EQ(blank["ok"], 0);
    EXPECT_EQ(blank["message"], "请输入问题");
}

} // namespace
} // namespace lstest
