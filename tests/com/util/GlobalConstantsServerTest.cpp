// The address table against the local server: every address reaches a script that answers JSON,
// and values given to the builders arrive as the values they were.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "SavedAddressState.h"
#include "com/util/GlobalConstants.h"
#include "localserver/Harness.h"
#include "net/URLEncoding.h"

using com::util::GlobalConstants;

namespace {

class GlobalConstantsServer : public lstest::ServerTest {
protected:
    void SetUp() override {
        lstest::ServerTest::SetUp();
        GlobalConstants::setServerRoot(root());
    }

    // Posts the address as the shell loader does: in wire form, with its six common fields.
    lstest::Answer post(lstest::Client& client, const std::string& url) {
        std::string wire = rt::net::wireURL(url);
        EXPECT_EQ(wire.rfind(root(), 0), 0u) << wire;
        return client.form(wire.substr(root().size() - 1), lstest::l6());
    }

    // The decoded query of the last request the server logged.
    lstest::Json lastQuery() {
        std::istringstream lines(lstest::readAll(dir() / "requests.log"));
        std::string line, last;
        while (std::getline(lines, line))
            if (!line.empty()) last = line;
        return lstest::Json::parse(last, nullptr, false)["query"];
    }

private:
    comtest::SavedAddressState saved_;
};

TEST_F(GlobalConstantsServer, EveryAddressButTheFolderGetsAJsonAnswerWithOk) {
    struct Row {
        const char* name;
        std::string url;
        bool routed; // false: the caller adds the act, so the address alone is refused
    };
    const std::vector<Row> rows = {
        {"HANDSCROLL_ROOT", GlobalConstants::HANDSCROLL_ROOT, false},
        {"HANDSCROLL_TEST_ROOT", GlobalConstants::HANDSCROLL_TEST_ROOT, false},
        {"MESSAGE_ADDRESS", GlobalConstants::MESSAGE_ADDRESS, true},
        {"SUBMIT_ADDRESS", GlobalConstants::SUBMIT_ADDRESS, true},
        {"FACE_ADDRESS", GlobalConstants::FACE_ADDRESS, true},
        {"FACE_ADDRESS_ZIP", GlobalConstants::FACE_ADDRESS_ZIP, false},
        {"NEWS_PAGE", GlobalConstants::NEWS_PAGE, true},
        {"SYSTEM_MESSAGES", GlobalConstants::SYSTEM_MESSAGES, true},
        {"GOLD_MESSAGES", GlobalConstants::GOLD_MESSAGES, true},
        {"LIKE_MESSAGES", GlobalConstants::LIKE_MESSAGES, true},
        {"QUERY_ADDRESS", GlobalConstants::QUERY_ADDRESS, false},
        {"REG_ADDRESS", GlobalConstants::REG_ADDRESS, true},
        {"VERIFY", GlobalConstants::VERIFY, true},
        {"LOGIN_ADDRESS", GlobalConstants::LOGIN_ADDRESS, true},
        {"EXIT_LOGIN_ADDRESS", GlobalConstants::EXIT_LOGIN_ADDRESS, true},
        {"FORGET_PASS_ADDRESS", GlobalConstants::FORGET_PASS_ADDRESS, true},
        {"EDIT_ADDRESS", GlobalConstants::EDIT_ADDRESS, true},
        {"CUSTOM_PAGE", GlobalConstants::CUSTOM_PAGE, true},
        {"OBTAIN_LIST", GlobalConstants::OBTAIN_LIST, true},
        {"AccessPage", GlobalConstants::AccessPage, true},
        {"FocusCancel", GlobalConstants::FocusCancel, true},
        {"terms_ADDRESS", GlobalConstants::terms_ADDRESS, true},
        {"shareData", GlobalConstants::shareData, false},
        {"GUEST", GlobalConstants::GUEST, true},
        {"CHANG_JUAN", GlobalConstants::CHANG_JUAN, true},
        {"newURL", GlobalConstants::newURL(), true},
        {"hotURL", GlobalConstants::hotURL(), true},
        {"exploreURL", GlobalConstants::exploreURL(), true},
        {"currThemeContentURL", GlobalConstants::currThemeContentURL(), true},
        {"praiseURL", GlobalConstants::praiseURL(), true},
        {"past_topsics", GlobalConstants::past_topsics(), true},
        {"messageURL", GlobalConstants::messageURL(), true},
        {"perdrawUrl", GlobalConstants::perdrawUrl(), true},
        {"perZanUrl", GlobalConstants::perZanUrl(), true},
        {"o_drawUrl", GlobalConstants::o_drawUrl(), true},
        {"o_ZanUrl", GlobalConstants::o_ZanUrl(), true},
    };
    for (const Row& row : rows) {
        lstest::Client client = guest();
        lstest::Answer a = post(client, row.url);
        ASSERT_EQ(a.status, 200) << row.name;
        lstest::Json j = a.json();
        ASSERT_TRUE(j.is_object() && j.contains("ok")) << row.name << ": " << a.body;
        if (row.routed) EXPECT_NE(j.value("message", ""), "未知请求") << row.name << ": " << a.body;
        else EXPECT_EQ(j, lstest::Json::parse(R"({"ok":0,"message":"未知请求"})")) << row.name;
    }
}

TEST_F(GlobalConstantsServer, BuilderValuesArriveDecodedAsOneParameterEach) {
    lstest::Client client = guest();
    GlobalConstants::setNEW("2 1", "x&y", "3");
    post(client, GlobalConstants::newURL());
    EXPECT_EQ(lastQuery(), lstest::Json::parse(R"([["app_id","210"],["act","list"],["type","new"],["theme_id","2 1"],
        ["parent_id","x&y"],["first_id","0"],["page_index","3分页"],["app_lang","scn"]])"));

    // "2分页" is read as page 2: the last 6 of the 46 newest continuations of drawing 1254.
    GlobalConstants::setNEW("21", "1254", "2");
    lstest::Answer a = post(client, GlobalConstants::newURL());
    EXPECT_EQ(a.json()["ok"], 1) << a.body;
    EXPECT_EQ(a.json()["data"].size(), 6u) << a.body;
    EXPECT_EQ(lastQuery()[6], lstest::Json::parse(R"(["page_index","2分页"])"));

    GlobalConstants::setPRAISE("5#a");
    post(client, GlobalConstants::praiseURL());
    EXPECT_EQ(lastQuery().back(), lstest::Json::parse(R"(["id","5#a"])"));
}

} // namespace
