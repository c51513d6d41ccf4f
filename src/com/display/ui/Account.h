#pragma once
// The client side of the user's account on the server, and the app-wide toast. It checks the
// stored login code, falls back to a guest account, logs in, registers, logs out, saves profile
// and page changes and refreshes the counters; it keeps the login code in the shared object
// "myAccount", writes the answers into UserVO, ConfigVO and GameVO and announces the results on
// the bus. Every operation returns at once; results come later as state, toasts and events.
//
// Bus events sent (MyEvent, no payload): VerifySuccess, LOGIN_SUCCESS, REGISTER_COMPLETE,
// REFRESH_COMPLETE, EDIT_COMPLETE, EDIT_HEAD_COMPLETE, EXIT_COMPLETE; and MyEvent.HIDE_BOX with a
// payload, which closes the open box at once.
// Requests: VERIFY, GUEST, LOGIN_ADDRESS, REG_ADDRESS, FORGET_PASS_ADDRESS, EXIT_LOGIN_ADDRESS,
// EDIT_ADDRESS (form, and "&avatar=binary" raw), CUSTOM_PAGE (form, and "&custom_skin=binary" raw),
// QUERY_ADDRESS, NEWS_PAGE, OBTAIN_LIST.
#include <memory>
#include <string>

#include "codec/Result.h"
#include "com/display/ui/AccountRequest.h"
#include "core/Value.h"
#include "device/ShareExtension.h"
#include "display/BitmapData.h"
#include "fs/SharedObject.h"
#include "net/URLVariables.h"
#include "time/Date.h"

namespace com::display::ui {

class Account {
public:
    static constexpr const char* VerifySuccess = "验证成功";
    static constexpr const char* LOGIN_SUCCESS = "wsmhuizheyang";
    static constexpr const char* REGISTER_COMPLETE = "注册完成";
    static constexpr const char* REFRESH_COMPLETE = "刷新数据完成";
    static constexpr const char* EDIT_COMPLETE = "修改数据完成";
    static constexpr const char* EDIT_HEAD_COMPLETE = "修改头像完成";
    static constexpr const char* EXIT_COMPLETE = "退出账户完成";

    // The application descriptor's version.
    static constexpr const char* APP_VERSION = "2.4.0";
    static constexpr const char* STORE_NAME = "myAccount";
    // ConfigVO.code when the store holds none (never written to the store).
    static constexpr const char* NO_CODE = "不存在code";
    // The stored code after a logout.
    static constexpr const char* LOGGED_OUT = "没有登录";

    static Account& I();

    // "scn" on a device whose language code is "zh-CN", otherwise "en".
    static std::string languageField();
    // Screen width "*" screen height in pixels.
    static std::string deviceInfo();
    // Writes app_id, appSystem, applanguage, appVersion, systemType, systemVersion, deviceType and
    // deviceInfo into vars and returns them.
    static rt::URLVariables& getCommonUrl(rt::URLVariables& vars);
    static rt::URLVariables getCommonUrl();
    // MD5 of yyMMddHHmm and the tens digit of the seconds of `now` in local time: the same for
    // every request in one ten-second window.
    static std::string guestToken(const rt::Date& now);
    // The PNG of the uploads.
    static rt::codec::Result<rt::codec::Bytes> encodePicture(const rt::BitmapData& picture);

    // The native alert titled "Vindrel" with one button "确定"; the message also goes to the
    // framework log and the debug text. Dismissing it clears GameVO.tiping.
    void toast(const std::string& message);

    void verifyIdInfo();
    void qingqiuYouke();
    // obj: emailStr, passStr.
    void login(const rt::Value& obj);
    // obj: login_name, login_pwd, login_pwd2, nick_name, sex, avatar (a Bitmap or BitmapData, or none).
    void registerAccount(const rt::Value& obj);
    // obj: f_email.
    void forgetPass(const rt::Value& obj);
    // Resets UserVO itself once the server has ended the session.
    void exitLogin();
    // obj: pageStr, nickStr, old_pwd, pwd, pwd2 (empty: unchanged), avatar (or none).
    void editData(const rt::Value& obj);
    void editBG(const std::shared_ptr<rt::BitmapData>& bitmapData);
    void refreshData();
    // Sets ConfigVO.code and writes inventory.code into the store at once.
    void saveLocalCode(const std::string& code);

    std::shared_ptr<rt::SharedObject> sharedObject;
    // The running registration's or edit's data; it holds the avatar until the upload starts.
    rt::Value tempObj;
    std::string tempEmail;
    // The sharing extension, for whoever needs it; nothing here calls it.
    std::unique_ptr<rt::ShareExtension> ane = std::make_unique<rt::ShareExtension>();

    // Requests still waiting for their answers.
    std::size_t runningRequests() const { return request_.running(); }

private:
    Account() = default;

    using Handler = AccountRequest::Answer;
    // A form request with the eight common fields added. An I/O error clears GameVO.isVerifying,
    // then runs onFailure.
    void post(const std::string& url, rt::URLVariables fields, Handler onAnswer, std::function<void()> onFailure = {});
    void upload(const std::string& url, const rt::codec::Bytes& bytes, Handler onAnswer);
    // Opens the store (once per storage folder) and makes sure it holds an inventory.
    rt::Record inventory();
    // True, with the server's message toasted, when the answer is not ok.
    bool refused(const rt::Value& answer);
    // saveLocalCode with data.code, when the answer carries one.
    void saveCodeOf(const rt::Value& answer);
    // Sends the PNG of tempObj.avatar to EDIT_ADDRESS + "&avatar=binary" and clears tempObj;
    // false (nothing sent) without an avatar.
    bool uploadAvatar(bool afterEdit);

    void onVerify(const std::string& text);
    void onGuest(const std::string& text);
    void onLogin(const std::string& text);
    void onRegister(const std::string& text);
    void onAvatar(const std::string& text, bool afterEdit);
    void onProfileEdit(const std::string& text);
    void onQuery(const std::string& text);
    void onBrief(const std::string& text);
    void onFans(const std::string& text);
    // Login and registration: the box is unlocked and the user told of the network.
    void onLoginFailure();

    AccountRequest request_;
};

} // namespace com::display::ui
