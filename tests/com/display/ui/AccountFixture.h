#pragma once
// The account service against the scripted server: fresh folders, value objects and bus for every
// test, the debug text on, and a trace of the toasts and bus events in the order they came.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "com/display/ui/Account.h"
#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "com/util/GlobalConstants.h"
#include "com/vo/ConfigVO.h"
#include "com/vo/GameVO.h"
#include "com/vo/GlobalVO.h"
#include "com/vo/UserVO.h"
#include "core/Json.h"
#include "display/Sprite.h"
#include "jorvTools/debug/DebugText.h"
#include "support/ShellNetFixture.h"
#include "support/TempFolders.h"

namespace accounttest {

using com::display::ui::Account;
using com::event::MyEvent;
using com::event::MyEventDispatcher;
using com::util::GlobalConstants;
using com::vo::GameVO;
using com::vo::GlobalVO;
using com::vo::UserVO;
using vindrel::test::Answer;

inline const std::string kAccount = "/TarnibCommunity/account.php";
inline const std::string kProperty = "/app_Oskendar/property.php";
inline const std::string kMessage = "/app_Oskendar/message.php";

inline Answer json(const std::string& body, std::vector<std::string> cookies = {}) {
    return Answer{.body = body, .contentType = "application/json; charset=utf-8", .setCookies = std::move(cookies)};
}

// A data.user with all seven fields.
inline std::string userJson(const std::string& nickname = "小画家", int userType = 1) {
    return R"({"Nickname":")" + nickname +
           R"(","LoginName":"test@example.com","Birthday":"2008-05-01","Sex":1,"Avatar":"http://127.0.0.1:1/h/1001_1.png","UserType":)" +
           std::to_string(userType) + R"(,"ActTime":1433116800})";
}
inline std::string accountAnswer(const std::string& message, const std::string& code,
                                 const std::string& user = userJson()) {
    return R"({"ok":1,"message":")" + message + R"(","data":{"code":")" + code + R"(","user":)" + user + "}}";
}
inline std::string refusal(const std::string& message) { return R"({"ok":0,"message":")" + message + R"("})"; }

class AccountFixture : public vindrel::test::ShellNetFixture {
protected:
    void SetUp() override {
        ShellNetFixture::SetUp();
        folders = std::make_unique<vindrel::test::TempFolders>();
        GlobalConstants::setServerRoot(server.url("/"));
        UserVO::deVO();
        GameVO::de_obj();
        GlobalVO::I()->configVO = com::vo::ConfigVO{};
        account().tempObj = rt::Value();
        account().tempEmail.clear();
        debugRoot = std::make_shared<rt::Sprite>();
        jorvTools::debug::DebugText::I().create(debugRoot);
        for (const char* type : {Account::VerifySuccess, Account::LOGIN_SUCCESS, Account::REGISTER_COMPLETE,
                                 Account::REFRESH_COMPLETE, Account::EDIT_COMPLETE, Account::EDIT_HEAD_COMPLETE,
                                 Account::EXIT_COMPLETE, MyEvent::HIDE_BOX}) {
            MyEventDispatcher::I()->addEventListener(type, rt::Listener(this, [this](rt::Event& e) { onBus(e); }, 7));
            types.push_back(type);
        }
    }
    void TearDown() override {
        settle();
        for (const auto& type : types) MyEventDispatcher::I()->removeEventListener(type, rt::Listener(this, {}, 7));
        jorvTools::debug::DebugText::I().destroy();
        GlobalConstants::setServerRoot(GlobalConstants::DEFAULT_SERVER_ROOT);
        // Other suites of this binary see the singletons as a fresh run does.
        UserVO::deVO();
        GameVO::de_obj();
        GlobalVO::I()->configVO = com::vo::ConfigVO{};
        account().tempObj = rt::Value();
        account().sharedObject.reset();
        folders.reset();
        ShellNetFixture::TearDown();
    }

    static Account& account() { return Account::I(); }
    static com::vo::ConfigVO& config() { return GlobalVO::I()->configVO; }

    // Frames until every request of the account service has its answer.
    void settle() { ASSERT_TRUE(runUntil([] { return Account::I().runningRequests() == 0; })); }

    // Toasts ("toast <text>") and bus events ("<type>") in the order they came.
    std::vector<std::string> timeline() {
        flushToasts();
        return trace;
    }
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (const auto& a : alerts.shown()) out.push_back(a.message);
        return out;
    }
    std::string notes() const {
        auto box = jorvTools::debug::DebugText::I().textBox();
        return box ? box->text() : std::string();
    }
    // The stored inventory.code as written on disk.
    rt::Value storedCode() const {
        std::ifstream in(storeFile());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return rt::json::parse(text).value["inventory"]["code"];
    }
    std::string storeFile() const { return folders->storage + "/shared/" + Account::STORE_NAME + ".json"; }
    unsigned storeMode() const {
        struct stat st {};
        return ::stat(storeFile().c_str(), &st) == 0 ? (st.st_mode & 0777u) : 0u;
    }
    // The form of the only request with this act on the path.
    vindrel::test::RecordedRequest only(const std::string& path, const std::string& act) const {
        std::vector<vindrel::test::RecordedRequest> found;
        for (auto& r : requestsTo(path))
            if (r.queryValue("act") == act || (r.queryValue("act").empty() && r.formValue("act") == act)) found.push_back(r);
        EXPECT_EQ(found.size(), 1u) << path << " act=" << act;
        return found.empty() ? vindrel::test::RecordedRequest{} : found.front();
    }

    std::unique_ptr<vindrel::test::TempFolders> folders;
    std::shared_ptr<rt::Sprite> debugRoot;
    std::vector<std::string> trace;
    // Per event: the login flag and e-mail at the time, and the payload.
    struct Seen {
        std::string type;
        bool loggedIn;
        std::string emails;
        std::string nickName;
        rt::Value data;
        rt::Value code;
    };
    std::vector<Seen> seen;

private:
    void flushToasts() {
        auto shown = alerts.shown();
        for (; toastsSeen < shown.size(); ++toastsSeen) trace.push_back("toast " + shown[toastsSeen].message);
    }
    void onBus(rt::Event& e) {
        flushToasts();
        trace.push_back(e.type());
        auto* my = dynamic_cast<MyEvent*>(&e);
        seen.push_back({e.type(), config().isLoingSussces, UserVO::I()->emails, UserVO::I()->nickName,
                        my ? my->data : rt::Value(), config().code});
    }

    std::vector<std::string> types;
    std::size_t toastsSeen = 0;
};

} // namespace accounttest
