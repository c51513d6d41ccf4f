// The account service: profile and page edits, the page background and the refresh chain.
#include "AccountFixture.h"

#include "codec/Image.h"
#include "display/BitmapData.h"

namespace accounttest {
namespace {

using Pairs = vindrel::test::Pairs;

class AccountProfileTest : public AccountFixture {
protected:
    static rt::Record editForm(const std::string& page, const std::string& nick = "", rt::Value avatar = {},
                               const std::string& oldPwd = "", const std::string& pwd = "", const std::string& pwd2 = "") {
        return rt::Record{{"pageStr", rt::Value(page)}, {"nickStr", rt::Value(nick)}, {"old_pwd", rt::Value(oldPwd)},
                          {"pwd", rt::Value(pwd)},       {"pwd2", rt::Value(pwd2)},  {"avatar", avatar},
                          {"bg", rt::Value()}};
    }
    // The fields of a request without the eight common ones.
    static Pairs own(const vindrel::test::RecordedRequest& r) {
        Pairs out;
        auto common = Account::getCommonUrl();
        for (const auto& p : r.form)
            if (!common.has(p.first)) out.push_back(p);
        return out;
    }
    bool loading() const { return GameVO::I()->loadingTimer()->running(); }
    // The page request (form, act=custom_page), if one was sent.
    std::vector<vindrel::test::RecordedRequest> pageRequests() const {
        std::vector<vindrel::test::RecordedRequest> out;
        for (auto& r : requestsTo(kProperty))
            if (r.queryValue("act") == "custom_page" && r.queryValue("custom_skin").empty()) out.push_back(r);
        return out;
    }
    std::string edited(const std::string& avatar = "http://127.0.0.1:1/h/1001_2.png") {
        return accountAnswer("修改成功", "e1", R"({"Nickname":"新名字","UserType":1,"Sex":0,"Avatar":")" + avatar + R"("})");
    }
};

TEST_F(AccountProfileTest, ThePageRequestDependsOnTheTitleAndTheCustomBackground) {
    struct Case {
        std::string page;
        int useCustomSkin;
        std::optional<Pairs> sent;
    } cases[] = {
        {"我的画廊", 1, Pairs{{"page_title", "我的画廊"}, {"use_custom_skin", "1"}}},
        {"我的画廊", 0, Pairs{{"page_title", "我的画廊"}, {"use_custom_skin", "0"}}},
        {"", 0, Pairs{{"use_custom_skin", "0"}}},
        {"", 1, std::nullopt},
    };
    server.onAct(kProperty, "custom_page", json(R"({"ok":1,"message":"修改成功"})"));
    server.onAct(kAccount, "edit", json(edited()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page + " / " + std::to_string(c.useCustomSkin));
        std::size_t pagesBefore = pageRequests().size(), editsBefore = requestsTo(kAccount).size();
        UserVO::I()->UseCustomSkin = c.useCustomSkin;
        UserVO::I()->PageStr = "旧标题";
        account().editData(editForm(c.page));
        settle();
        auto pages = pageRequests();
        if (c.sent) {
            ASSERT_EQ(pages.size(), pagesBefore + 1);
            EXPECT_EQ(own(pages.back()), *c.sent);
            EXPECT_EQ(pages.back().form.size(), c.sent->size() + 8);
        } else {
            EXPECT_EQ(pages.size(), pagesBefore);
        }
        EXPECT_EQ(UserVO::I()->PageStr, c.page.empty() ? "旧标题" : c.page);
        // The profile request goes every time.
        EXPECT_EQ(requestsTo(kAccount).size(), editsBefore + 1);
    }
}

TEST_F(AccountProfileTest, TheProfileRequestSendsTheCurrentNicknameAndOnlyTypedPasswords) {
    server.onAct(kAccount, "edit", json(refusal("原密码错误")));
    UserVO::I()->UseCustomSkin = 1;
    UserVO::I()->nickName = "小画家";
    account().editData(editForm("", ""));
    account().editData(editForm("", "新名字", {}, "abc", "", "abc"));
    settle();
    auto sent = requestsTo(kAccount);
    ASSERT_EQ(sent.size(), 2u);
    std::vector<Pairs> forms{own(sent[0]), own(sent[1])};
    std::sort(forms.begin(), forms.end());
    EXPECT_EQ(forms, (std::vector<Pairs>{{{"nick_name", "小画家"}},
                                         {{"nick_name", "新名字"},
                                          {"old_pwd", "900150983cd24fb0d6963f7d28e17f72"},
                                          {"pwd2", "900150983cd24fb0d6963f7d28e17f72"}}}));
    EXPECT_EQ(toasts(), (std::vector<std::string>{"原密码错误", "原密码错误"}));
}

TEST_F(AccountProfileTest, AnEditWithoutAvatarEndsTheBusyClipAndSaysDoneTwice) {
    // The page answer comes last, so the order is fixed.
    server.onAct(kProperty, "custom_page", Answer{.body = R"({"ok":1,"message":"修改成功"})", .delayMs = 300});
    server.onAct(kAccount, "edit", json(edited()));
    GameVO::I()->loadingMC(true);
    account().editData(editForm("新标题", "新名字"));
    settle();
    EXPECT_EQ(timeline(), (std::vector<std::string>{"toast 修改成功", Account::EDIT_COMPLETE, Account::EDIT_COMPLETE}));
    EXPECT_FALSE(loading());
    EXPECT_TRUE(logged("编辑资料成功2"));
    EXPECT_NE(notes().find("修改主页完成"), std::string::npos);
    EXPECT_EQ(UserVO::I()->nickName, "新名字");
    EXPECT_EQ(UserVO::I()->sex, 0);
    EXPECT_EQ(storedCode().toString(), "e1");
    EXPECT_EQ(requestsTo(kAccount).size(), 1u) << "no avatar upload";
}

TEST_F(AccountProfileTest, AnEditWithAnAvatarWaitsForTheUpload) {
    server.onAct(kAccount, "edit", json(edited()));
    UserVO::I()->UseCustomSkin = 1;
    GameVO::I()->loadingMC(true);
    account().editData(editForm("", "", rt::Value(std::make_shared<rt::BitmapData>(8, 8, false, 0xFF00FF00u))));
    settle();
    auto sent = requestsTo(kAccount);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].rawQuery, "act=edit&app_id=210&avatar=binary");
    EXPECT_EQ(sent[1].contentType, "application/octet-stream");
    EXPECT_EQ(timeline(), (std::vector<std::string>{Account::EDIT_COMPLETE, "toast 修改成功", Account::EDIT_HEAD_COMPLETE}));
    EXPECT_TRUE(logged("开始上传头像"));
    EXPECT_TRUE(logged("修改头像成功"));
    EXPECT_FALSE(logged("编辑资料成功2"));
    EXPECT_FALSE(loading());
    EXPECT_EQ(UserVO::I()->Avatar, "http://127.0.0.1:1/h/1001_2.png");
}

TEST_F(AccountProfileTest, ARefusedAvatarAfterAnEditIsSilent) {
    server.onAct(kAccount, "edit", json(edited()));
    UserVO::I()->UseCustomSkin = 1;
    GameVO::I()->loadingMC(true);
    account().editData(editForm("", "", rt::Value(std::make_shared<rt::BitmapData>(8, 8))));
    // The server picks its answer when a request arrives; the upload comes only after the
    // profile's answer, so it gets the refusal.
    ASSERT_TRUE(pumpUntil([&] { return requestsTo(kAccount).size() == 1; }));
    server.onAct(kAccount, "edit", json(refusal("图片格式错误")));
    settle();
    ASSERT_EQ(requestsTo(kAccount).size(), 2u);
    EXPECT_EQ(timeline(), std::vector<std::string>{Account::EDIT_COMPLETE});
    EXPECT_TRUE(loading());
    EXPECT_EQ(UserVO::I()->Avatar, "");
}

TEST_F(AccountProfileTest, ABackgroundGoesUpAsPngWithItsSwitch) {
    server.onAct(kProperty, "custom_page", json(R"({"ok":1,"message":"修改成功"})"));
    auto picture = std::make_shared<rt::BitmapData>(32, 24, false, 0xFF102030u);
    account().editBG(picture);
    settle();
    std::vector<vindrel::test::RecordedRequest> raw, form;
    for (auto& r : requestsTo(kProperty)) (r.queryValue("custom_skin") == "binary" ? raw : form).push_back(r);
    ASSERT_EQ(raw.size(), 1u);
    ASSERT_EQ(form.size(), 1u);
    EXPECT_EQ(raw[0].rawQuery, "act=custom_page&app_id=210&custom_skin=binary");
    EXPECT_EQ(raw[0].contentType, "application/octet-stream");
    auto png = rt::codec::decodePng(rt::codec::ByteView(reinterpret_cast<const std::uint8_t*>(raw[0].body.data()), raw[0].body.size()));
    ASSERT_TRUE(png.ok());
    EXPECT_EQ(png->argb, picture->getVector(picture->rect()));
    EXPECT_EQ(own(form[0]), (Pairs{{"use_custom_skin", "1"}}));
    EXPECT_EQ(toasts(), (std::vector<std::string>{"修改背景成功", "修改背景成功"}));

    alerts.clearHistory();
    server.onAct(kProperty, "custom_page", json(refusal("图片格式错误")));
    account().editBG(picture);
    settle();
    EXPECT_TRUE(toasts().empty());
}

// ---- refresh chain ----------------------------------------------------------------------------

const std::string kQuery = R"({"ok":1,"data":{"Gold":120,"StatDrawingNum":14,"StatUnreadMsgNum":6,"StatFavoriteNum":9,"Sex":1,"UseCustomSkin":1,"CustomSkinImg":"http://127.0.0.1:1/skin/1001_1.jpg","PageTitle":"小画家的画廊"}})";
const std::string kBrief = R"({"new_msg_num":6,"sys_msg_num":1,"latest_sys_msg":"新主题","latest_sys_msg_addtime":1433289600,"transaction_msg_num":2,"latest_transaction_msg":"奖励","latest_transaction_msg_addtime":1433203200,"praised_msg_num":3,"latest_praised_msg":"赞","latest_praised_msg_addtime":1433300000})";
const std::string kFans = R"({"ok":1,"FollowNum":8,"FanNum":12,"follow":[{"Id":1002,"Avatar":"a","Nickname":"彩虹"}],"fan":[{"Id":1005,"Avatar":"b","Nickname":"小鱼"}]})";

class AccountRefreshTest : public AccountProfileTest {
protected:
    void answer(const std::string& query, const std::string& fans, int queryDelayMs = 0) {
        server.onAct(kProperty, "query", Answer{.body = query, .delayMs = queryDelayMs});
        server.on(kMessage, json(kBrief));
        server.onAct(kProperty, "fan", json(fans));
    }
};

TEST_F(AccountRefreshTest, TheChainAsksOneAfterTheOtherAndFillsTheProfile) {
    answer(kQuery, kFans, 300);
    account().refreshData();
    ASSERT_TRUE(pumpUntil([&] { return server.requestCount() == 1; }));
    auto query = server.requests()[0];
    EXPECT_EQ(query.rawQuery, "");
    EXPECT_EQ(own(query), (Pairs{{"act", "query"}}));
    // Nothing else goes out before the query's answer.
    runtime.advance(100);
    EXPECT_EQ(server.requestCount(), 1u);
    settle();
    auto sent = server.requests();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].target, "/app_Oskendar/message.php?act=brief&app_lang=scn&app_id=210");
    EXPECT_EQ(sent[2].target, "/app_Oskendar/property.php?act=fan&type=list&app_id=210");
    EXPECT_EQ(sent[2].form, Account::getCommonUrl().pairs());
    EXPECT_EQ(timeline(), (std::vector<std::string>{Account::EDIT_HEAD_COMPLETE, Account::REFRESH_COMPLETE}));
    auto u = UserVO::I();
    EXPECT_EQ(u->gold, 120);
    EXPECT_EQ(u->drawing_num, 14);
    EXPECT_EQ(u->msg, 6);
    EXPECT_EQ(u->favorite_num, 9);
    EXPECT_EQ(u->sex, 1);
    EXPECT_EQ(u->UseCustomSkin, 1);
    EXPECT_EQ(u->CustomSkinImg.value_or(""), "http://127.0.0.1:1/skin/1001_1.jpg");
    EXPECT_EQ(u->PageStr, "小画家的画廊");
    EXPECT_EQ(u->new_msg_num, 6);
    EXPECT_EQ(u->latest_sys_msg, "新主题");
    EXPECT_EQ(u->latest_transaction_msg_addtime, 1433203200);
    EXPECT_EQ(u->praised_msg_num, 3);
    EXPECT_EQ(u->latest_praised_msg, "赞");
    EXPECT_EQ(u->attention_num, 8);
    EXPECT_EQ(u->fans_num, 12);
    EXPECT_EQ(u->follow[0]["Nickname"].toString(), "彩虹");
    EXPECT_EQ(u->fan[0]["Id"].toInt(), 1005);
}

TEST_F(AccountRefreshTest, TheSexOfTheQueryIsUsedOnlyWhenItIsSet) {
    struct Case {
        const char* sex;
        int expected;
    } cases[] = {{R"("Sex":0,)", 0}, {"", 0}, {R"("Sex":1,)", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sex);
        UserVO::I()->sex = 0;
        answer(std::string(R"({"ok":1,"data":{)") + c.sex + R"("Gold":5}})", kFans);
        account().refreshData();
        settle();
        EXPECT_EQ(UserVO::I()->sex, c.expected);
        EXPECT_EQ(UserVO::I()->gold, 5);
    }
}

TEST_F(AccountRefreshTest, ARefusedQueryEndsTheChainSilently) {
    answer(refusal("请先登录"), kFans);
    UserVO::I()->gold = 3;
    account().refreshData();
    settle();
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_TRUE(timeline().empty());
    EXPECT_EQ(UserVO::I()->gold, 3);
}

TEST_F(AccountRefreshTest, ARefusedFanListStillEndsTheRefresh) {
    answer(kQuery, refusal("列表暂不可用"));
    account().refreshData();
    settle();
    EXPECT_EQ(server.requestCount(), 3u);
    EXPECT_EQ(timeline(), (std::vector<std::string>{Account::EDIT_HEAD_COMPLETE, Account::REFRESH_COMPLETE}));
    EXPECT_NE(notes().find("列表暂不可用"), std::string::npos);
    EXPECT_EQ(UserVO::I()->fans_num, 0);
    EXPECT_TRUE(UserVO::I()->fan.isUndefined());
    EXPECT_EQ(UserVO::I()->gold, 120);
}

} // namespace
} // namespace accounttest
