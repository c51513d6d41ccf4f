// The module's records filled from decoded JSON: types, conversions and the log of unknown keys.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Value.h"
#include "model/AboutVO.h"
#include "model/FamKuiVO.h"
#include "model/MarqueeBannerVO.h"
#include "model/TuijianListVO.h"
#include "ui/Framework.h"
#include "ui/Log.h"

namespace {

struct RecordsTest : ::testing::Test {
    void SetUp() override { rt::ui::Framework::log()->clear(); }
    static rt::Value json(const std::string& text) { return rt::Value::fromJsonText(text); }
    static std::vector<std::string> warnings() {
        std::vector<std::string> out;
        for (const auto& l : rt::ui::Framework::log()->lines())
            if (l.find("warn!") != std::string::npos) out.push_back(l);
        return out;
    }
};

TEST_F(RecordsTest, FieldsTakeTheirTypesAndUnknownKeysAreLogged) {
    model::AboutVO about;
    model::AboutVO& same = about.setData(json(R"({"Id":"12","RedirectUrl":5,"Foo":1,"BannerImage":"http://x.y/1.png"})"));
    EXPECT_EQ(&same, &about);
    EXPECT_EQ(about.Id, 12);
    EXPECT_EQ(about.RedirectUrl, "5");
    EXPECT_EQ(about.BannerImage, "http://x.y/1.png");
    EXPECT_EQ(about.Description, "");
    auto w = warnings();
    ASSERT_EQ(w.size(), 1u);
    EXPECT_NE(w[0].find("warn! property Foo is not exist!"), std::string::npos);
}

TEST_F(RecordsTest, IntFieldsKeepTheIntegerPartWrappedTo32Bits) {
    struct Case {
        const char* id;
        int expected;
    } cases[] = {{"4294967308", 12}, {"-3.9", -3}, {"\"7.5\"", 7}, {"\"abc\"", 0}, {"2147483648", -2147483648}};
    for (const Case& c : cases) {
        model::MarqueeBannerVO banner;
        banner.setData(json(std::string(R"({"Id":)") + c.id + "}"));
        EXPECT_EQ(banner.Id, c.expected) << c.id;
    }
}

TEST_F(RecordsTest, NullLeavesTheDefaultsAndIsLogged) {
    model::MarqueeBannerVO banner;
    banner.setData(rt::Value::null());
    EXPECT_EQ(banner.Id, 0);
    EXPECT_TRUE(std::isnan(banner.ShowTime));
    EXPECT_EQ(banner.BannerImage, "");
    auto w = warnings();
    ASSERT_EQ(w.size(), 1u);
    EXPECT_NE(w[0].find("warn!data is null"), std::string::npos);
}

TEST_F(RecordsTest, RealsTakeNumbersAndNumericTextsAndKeysAreCaseSensitive) {
    model::FamKuiVO q;
    q.setData(json(R"({"Question":"怎么保存？","QuestionTime":"1425686400","ReplyTime":0,"replier":"x"})"));
    EXPECT_EQ(q.Question, "怎么保存？");
    EXPECT_EQ(q.QuestionTime, 1425686400);
    EXPECT_EQ(q.ReplyTime, 0);
    EXPECT_EQ(q.Replier, "");
    EXPECT_EQ(warnings().size(), 1u);

    model::TuijianListVO app;
    app.setData(json(R"({"AppUrl":"#","AppImage":"http://x.y/a.png","Id":3})"));
    EXPECT_EQ(app.AppUrl, "#");
    EXPECT_EQ(app.Id, 3);
}

} // namespace
