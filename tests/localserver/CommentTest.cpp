// comment.php: lists with replies and emoji, counts, submissions.
#include "Harness.h"

namespace lstest {
namespace {

using Comments = ServerTest;

// The drawing's number is appended by each caller, so drawingId has to stay the last parameter.
const std::string kGet = "/app_Oskendar/comment.php?act=comment_get&app_id=210&drawingId=";
const std::string kSubmit = "/app_Oskendar/comment.php?act=comment_submit&app_id=210";

TEST_F(Comments, ListsCommentsNewestFirstWithRepliesAndEmoji) {
    Client c(port());
    Json j = c.form(kGet + "1254", l6()).json();
    ASSERT_EQ(j["ok"], 1);
    const Json& data = j["data"];
    ASSERT_EQ(data.size(), 45u);
    // 45 comments plus the three replies checked below make 48; the total is larger than the size
    // of the list.
    EXPECT_EQ(j["total_num"], 48);  // comments and replies
    const std::string emojiFolder = root() + "app_Selvane/comment/emoji/";
    // Reply has three forms: the key is missing (43 comments), the list is empty (1), or it holds
    // replies (the one at index 1). Together they make the 45.
    int emoji = 0, emptyReplies = 0, withoutReply = 0;
    for (std::size_t i = 0; i < data.size(); ++i) {
        const Json& cm = data[i];
        // The first comment has no predecessor to compare with. Equal times are allowed, so the
        // order is newest first without being strict.
        if (i) {
            EXPECT_LE(cm["AddTime"], data[i - 1]["AddTime"]);
        }
        EXPECT_EQ(cm["Avatar"].get<std::string>().rfind(root() + "TarnibCommunity/head/", 0), 0u);
        if (cm["Type"] == 2) {
            ++emoji;
            EXPECT_EQ(cm["Content"].get<std::string>().rfind(emojiFolder, 0), 0u);
        }
        if (!cm.contains("Reply"))
            ++withoutReply;
        else if (cm["Reply"].empty())
            ++emptyReplies;
    }
    EXPECT_EQ(emoji, 9);
    EXPECT_EQ(emptyReplies, 1);
    EXPECT_EQ(withoutReply, 43);
    const Json& replies = data[1]["Reply"];
    ASSERT_EQ(replies.size(), 3u);
    // The whole object is compared, so an extra key in a reply would fail the test. The raw string
    // is interrupted to insert the root, which differs from run to run.
    EXPECT_EQ(replies[0], Json::parse(R"({"NickName":"小画家","Avatar":")" + root() +
                                      R"(TarnibCommunity/head/1001_1.png","Type":1,"Content":"谢谢你的鼓励！"})"));
    EXPECT_EQ(replies[2]["Type"], 2);
    EXPECT_EQ(replies[2]["Content"], emojiFolder + "7.png");

    // The other seeded lists; the same answer without a body; unknown drawings have none.
    Json one = c.bodiless(kGet + "1220").json();
    ASSERT_EQ(one["data"].size(), 1u);
    EXPECT_EQ(one["data"][0]["Id"], 345);
    EXPECT_EQ(one["data"][0]["Content"], emojiFolder + "12.png");
    EXPECT_EQ(one["data"][0]["Reply"].size(), 2u);
    // One comment and its two replies.
    EXPECT_EQ(one["total_num"], 3);
    Json three = c.bodiless(kGet + "1240").json();
    ASSERT_EQ(three["data"].size(), 3u);
    std::size_t longest = 0;
    // Characters are counted, not bytes; the longest seeded comment sits exactly at the limit of
    // 70 that submissions are held to.
    for (const auto& cm : three["data"]) longest = std::max(longest, utf8Count(cm["Content"].get<std::string>()));
    EXPECT_EQ(longest, 70u);
    // An unknown drawing is no error for the list: ok stays 1 with nothing in it, while submitting
    // to one is refused.
    EXPECT_EQ(c.bodiless(kGet + "0").json(), Json::parse(R"({"ok":1,"message":"","total_num":0,"data":[]})"));
    EXPECT_EQ(c.form(kGet + "1201", l6()).json()["total_num"], 0);
}

TEST_F(Comments, SubmitsTextEmojiAndReplies) {
    Client me = member();
    // The text holds the characters that separate or encode form fields. Without enc it would be
    // split at the & sign; the check on the stored content shows that it comes back unchanged.
    Json ok = me.form(kSubmit, l6() + "&drawingId=1201&type=1&content=" + enc("第一条评论 & = # + %"))
                  .json();
    EXPECT_EQ(ok, Json::parse(R"({"ok":1,"message":"评论成功"})"));
    Json list = me.form(kGet + "1201", l6()).json();
    ASSERT_EQ(list["data"].size(), 1u);
    EXPECT_EQ(list["data"][0]["Content"], "第一条评论 & = # + %");
    EXPECT_EQ(list["data"][0]["NickName"], "小画家");
    // Kept because the reply below has to name an existing comment of the same drawing.
    long long first = list["data"][0]["Id"];

    // The older box: fields only, no shell fields.
    EXPECT_EQ(me.form(kSubmit, "drawingId=1201&type=2&emoji_id=5").json()["ok"], 1);
    EXPECT_EQ(me.form(kSubmit, l6() + "&drawingId=1201&type=1&content=ok&replyId=" + std::to_string(first)).json()["ok"], 1);
    list = me.bodiless(kGet + "1201").json();
    // The reply is nested under its comment and does not become an entry of its own: two comments
    // and one reply give a list of 2 and a total of 3.
    ASSERT_EQ(list["data"].size(), 2u);
    EXPECT_EQ(list["data"][0]["Type"], 2);
    EXPECT_EQ(list["data"][0]["Content"], root() + "app_Selvane/comment/emoji/5.png");
    EXPECT_EQ(list["data"][1]["Reply"].size(), 1u);
    EXPECT_EQ(list["total_num"], 3);

    // Each of these characters takes three bytes in UTF-8, so 70 of them are 210 bytes. A limit
    // counted in bytes would refuse the text that must pass further down.
    std::string seventy, seventyOne;
    for (int i = 0; i < 70; ++i) seventy += "画";
    seventyOne = seventy + "画";
    // Each case breaks one rule. Emoji 0 and 28 lie just outside the range 1 to 27, and comment
    // 345 exists but belongs to drawing 1220, so it cannot be answered under 1254.
    struct Case {
        std::string fields;
        const char* message;
    } refusals[] = {
        {"drawingId=1201&type=1&content=", "内容不能为空"},
        {"drawingId=1201&type=1&content=" + enc(seventyOne), "评论不能超过70个字"},
        {"drawingId=1201&type=2&emoji_id=28", "表情不存在"},
        {"drawingId=1201&type=2&emoji_id=0", "表情不存在"},
        {"drawingId=1254&type=1&content=hi&replyId=345", "回复的评论不存在"},
        {"drawingId=4444&type=1&content=hi", "作品不存在"},
        {"drawingId=1201&type=3&content=hi", "参数错误"},
    };
    for (const auto& k : refusals) {
        Json j = me.form(kSubmit, l6() + "&" + k.fields).json();
        EXPECT_EQ(j["ok"], 0) << k.fields;
        EXPECT_EQ(j["message"], k.message) << k.fields;
    }
    // The longest text allowed, one character shorter than the refused one.
    EXPECT_EQ(me.form(kSubmit, l6() + "&drawingId=1201&type=1&content=" + enc(seventy)).json()["ok"], 1);
    EXPECT_EQ(Client(port()).form(kSubmit, l6() + "&drawingId=1201&type=1&content=hi").json()["message"], "请先登录");
    EXPECT_EQ(me.get("/app_Oskendar/comment.php?act=emoji_get&app_id=210").json()["data"], Json::array());
}

} // namespace
} // namespace lstest
