// message.php: the brief and the lists by day.
#include "Harness.h"

namespace lstest {
namespace {

using Messages = ServerTest;

const std::string kBrief = "/app_Oskendar/message.php?act=brief&app_lang=scn&app_id=210";
// The address stops at `type=`, so a test finishes it with the name of a list, as in kList +
// "system".
const std::string kList = "/app_Oskendar/message.php?act=list&app_lang=scn&app_id=210&type=";
const std::string kM5 = "app_ver=2&app_lang=scn&sys_ver=8.2&sys_type=ios&app_id=210";

TEST_F(Messages, BriefCountsUnreadAndListsMarkThemRead) {
    Client me = member();
    Json b = me.form(kBrief, a8()).json();
    // The total is the sum of the three kinds below: 1 system, 2 transaction and 3 praise messages
    // make 6.
    EXPECT_EQ(b["new_msg_num"], 6);
    EXPECT_EQ(b["sys_msg_num"], 1);
    EXPECT_EQ(b["latest_sys_msg"], "新主题「我的家乡」开始征集啦！");
    EXPECT_EQ(b["transaction_msg_num"], 2);
    EXPECT_EQ(b["latest_transaction_msg"], "上传作品奖励10金币");
    EXPECT_EQ(b["praised_msg_num"], 3);
    EXPECT_EQ(b["latest_praised_msg"], "彩虹 赞了你的作品");
    EXPECT_TRUE(b["latest_praised_msg_addtime"].is_number_integer());

    Json sys = me.form(kList + "system", kM5).json();
    std::vector<std::string> days;
    // Json is an ordered_json, so the keys come out in the order the server wrote them. With a
    // sorting map the is_sorted check below would pass for whatever order was sent.
    for (auto it = sys["data"].begin(); it != sys["data"].end(); ++it) days.push_back(it.key());
    ASSERT_GE(days.size(), 2u);
    EXPECT_TRUE(std::is_sorted(days.begin(), days.end()));
    std::vector<std::string> texts;
    for (auto it = sys["data"].begin(); it != sys["data"].end(); ++it)
        for (const auto& m : it.value()) texts.push_back(m["Message"]);
    EXPECT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts.front(), "欢迎来到画卷接龙！");
    // The newest comes first inside the last (newest) day.
    const Json& last = sys["data"][days.back()];
    EXPECT_EQ(last[0]["Message"], "新主题「我的家乡」开始征集啦！");

    Json after = me.form(kBrief, a8()).json();
    EXPECT_EQ(after["sys_msg_num"], 0);
    EXPECT_EQ(after["new_msg_num"], 5);
    // This request is also what marks the 3 praise messages read, so the brief after it drops from
    // 5 to the 2 transaction messages.
    EXPECT_EQ(me.form(kList + "praise", kM5).json()["data"].size() > 0, true);
    EXPECT_EQ(me.form(kBrief, a8()).json()["new_msg_num"], 2);

    // Without a login the brief still answers, with zeros and empty texts, and a list has an empty
    // object of days.
    Client nobody(port());
    Json empty = nobody.form(kBrief, a8()).json();
    EXPECT_EQ(empty["new_msg_num"], 0);
    EXPECT_EQ(empty["latest_sys_msg"], "");
    EXPECT_EQ(empty["latest_sys_msg_addtime"], 0);
    EXPECT_EQ(nobody.form(kList + "transaction", kM5).json()["data"], Json::object());
    EXPECT_EQ(nobody.form(kList + "other", kM5).json()["message"], "未知请求");
}

} // namespace
} // namespace lstest
