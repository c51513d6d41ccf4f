#include "com/display/ui/Account.h"

#include "codec/Hash.h"
#include "codec/Image.h"
#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "com/manager/aniManager/AniManager.h"
#include "com/util/GlobalConstants.h"
#include "com/util/LangUtil.h"
#include "com/vo/GameVO.h"
#include "com/vo/GlobalVO.h"
#include "com/vo/UserVO.h"
#include "core/Error.h"
#include "core/Json.h"
#include "device/Capabilities.h"
#include "device/NativeAlert.h"
#include "display/Bitmap.h"
#include "jorvTools/debug/DebugText.h"
#include "jorvTools/utils/timeUtils/TimeUtil.h"
#include "ui/Framework.h"
#include "ui/Log.h"

namespace com::display::ui {

using com::event::MyEvent;
using com::event::MyEventDispatcher;
using com::util::GlobalConstants;
using com::vo::GameVO;
using com::vo::GlobalVO;
using com::vo::UserVO;

namespace {

// A line on the on-screen debug text.
void note(const std::string& text) { jorvTools::debug::DebugText::I().print(text); }
// A line in the component framework's debug log.
void logLine(const std::string& text) { rt::ui::Framework::log()->debug(text); }

void send(const char* type, rt::Value data = {}) {
    MyEvent e(type, std::move(data));
    MyEventDispatcher::I()->dispatchEvent(e);
}

// Closes the open box at once (a payload means: without the closing animation).
void hideBox() { send(MyEvent::HIDE_BOX, rt::Record{{"type", rt::Value(MyEvent::SHOW_BOX)}}); }

com::vo::ConfigVO& config() { return GlobalVO::I()->configVO; }

// An answer is a JSON object; anything else cannot be used.
std::optional<rt::Value> decode(const std::string& text) {
    auto parsed = rt::json::parse(text);
    if (!parsed.ok || !parsed.value.isRecord()) return std::nullopt;
    return parsed.value;
}

bool isOk(const rt::Value& answer) {
    rt::Value ok = answer["ok"];
    return ok.isNumber() && ok.asNumber() == 1;
}

std::string messageOf(const rt::Value& answer) {
    rt::Value m = answer["message"];
    return m.isNullish() ? std::string() : m.toString();
}

std::string textOf(const rt::Value& obj, const char* key) {
    rt::Value v = obj[key];
    return v.isNullish() ? std::string() : v.toString();
}

// Copies of answer fields: an absent field leaves the value as it was.
void copyText(const rt::Value& from, const char* key, std::string& to) {
    if (rt::Value v = from[key]; !v.isNullish()) to = v.toString();
}
void copyInt(const rt::Value& from, const char* key, int& to) {
    if (rt::Value v = from[key]; !v.isNullish()) to = v.toInt();
}
void copyNumber(const rt::Value& from, const char* key, double& to) {
    if (rt::Value v = from[key]; !v.isNullish()) to = v.toNumber();
}

// The user fields of the registration and profile answers.
void copyProfile(const rt::Value& user) {
    auto u = UserVO::I();
    copyText(user, "Nickname", u->nickName);
    copyInt(user, "UserType", u->UserType);
    copyInt(user, "Sex", u->sex);
}
// ... and those a login or guest answer adds.
void copyFullProfile(const rt::Value& user) {
    copyProfile(user);
    auto u = UserVO::I();
    copyText(user, "Birthday", u->birthday);
    copyText(user, "Avatar", u->Avatar);
    copyNumber(user, "ActTime", u->ActTime);
}

std::string md5(const std::string& text) { return rt::codec::md5Hex(text); }

std::shared_ptr<rt::BitmapData> pictureOf(const rt::Value& avatar) {
    if (auto data = avatar.as<rt::BitmapData>()) return data;
    if (auto bitmap = avatar.as<rt::Bitmap>()) return bitmap->bitmapData();
    return nullptr;
}

} // namespace

Account& Account::I() {
    // Never destroyed, so that no loader of it is torn down after the transfer engine at exit.
    static Account* instance = new Account();
    return *instance;
}

std::string Account::languageField() { return rt::Capabilities::language() == "zh-CN" ? "scn" : "en"; }

std::string Account::deviceInfo() {
    return std::to_string(rt::Capabilities::screenResolutionX()) + "*" +
           std::to_string(rt::Capabilities::screenResolutionY());
}

rt::URLVariables& Account::getCommonUrl(rt::URLVariables& vars) {
    vars.set("app_id", "210");
    vars.set("appSystem", rt::Capabilities::os());
    vars.set("applanguage", languageField());
    vars.set("appVersion", APP_VERSION);
    vars.set("systemType", rt::Capabilities::version());
    vars.set("systemVersion", rt::Capabilities::version());
    vars.set("deviceType", rt::Capabilities::os());
    vars.set("deviceInfo", deviceInfo());
    return vars;
}

rt::URLVariables Account::getCommonUrl() {
    rt::URLVariables vars;
    return getCommonUrl(vars);
}

std::string Account::guestToken(const rt::Date& now) {
    std::string time = jorvTools::utils::timeUtils::TimeUtil::objToTimeFormat(now);
    return md5(time.size() >= 13 ? time.substr(2, 11) : time);
}

rt::codec::Result<rt::codec::Bytes> Account::encodePicture(const rt::BitmapData& picture) {
    if (picture.disposed()) return rt::codec::fail("no picture to encode");
    rt::codec::Pixels pixels;
    pixels.width = picture.width();
    pixels.height = picture.height();
    pixels.argb = picture.getVector(picture.rect());
    return rt::codec::encodePng(pixels);
}

void Account::toast(const std::string& message) {
    rt::NativeAlert::show("Vindrel", message, {"确定"}, [](int) { GameVO::I()->tiping = false; });
    logLine(message);
    note(message);
}

bool Account::refused(const rt::Value& answer) {
    if (isOk(answer)) return false;
    toast(messageOf(answer));
    return true;
}

// ---- transport --------------------------------------------------------------------------------

void Account::post(const std::string& url, rt::URLVariables fields, Handler onAnswer, std::function<void()> onFailure) {
    getCommonUrl(fields);
    request_.post(url, fields, std::move(onAnswer), [onFailure](const std::string&) {
        GameVO::I()->isVerifying = false;
        if (onFailure) onFailure();
    });
}

void Account::upload(const std::string& url, const rt::codec::Bytes& bytes, Handler onAnswer) {
    request_.upload(url, bytes, std::move(onAnswer), [](const std::string&) { GameVO::I()->isVerifying = false; });
}

// ---- the stored code --------------------------------------------------------------------------

rt::Record Account::inventory() {
    sharedObject = rt::SharedObject::getLocal(STORE_NAME);
    rt::Record& data = sharedObject->data();
    if (!data.get("inventory").isRecord()) data.set("inventory", rt::Record{});
    return data.get("inventory").asRecord();
}

void Account::saveLocalCode(const std::string& code) {
    config().code = rt::Value(code);
    inventory().set("code", rt::Value(code));
    try {
        sharedObject->flush();
    } catch (const rt::Error& e) {
        rt::ui::Framework::log()->error(std::string("account: the login code was not saved: ") + e.what());
    }
    note("存储本地:");
}

void Account::saveCodeOf(const rt::Value& answer) {
    rt::Value code = answer["data"]["code"];
    if (code.isString() || code.isNumber()) saveLocalCode(code.toString());
}

// ---- check and guest --------------------------------------------------------------------------

void Account::verifyIdInfo() {
    GameVO::I()->isVerifying = true;
    rt::Value stored = inventory().get("code");
    if (stored.isString() || stored.isNumber()) {
        config().code = rt::Value(stored.toString());
        note("获取本地:");
    } else {
        config().code = rt::Value(NO_CODE);
    }
    note("验证中:");
    rt::URLVariables fields;
    fields.set("code", config().code.toString());
    post(GlobalConstants::VERIFY, fields, [this](const std::string& text) { onVerify(text); });
}

void Account::onVerify(const std::string& text) {
    auto answer = decode(text);
    if (!answer) {
        note("验证失败josn错误");
        GameVO::I()->isVerifying = false;
        return;
    }
    const rt::Value& a = *answer;
    if (isOk(a)) {
        config().isLoingSussces = true;
        saveCodeOf(a);
        rt::Value user = a["data"]["user"];
        auto u = UserVO::I();
        copyText(user, "Nickname", u->nickName);
        copyInt(user, "UserType", u->UserType);
        copyText(user, "Avatar", u->Avatar);
        send(VerifySuccess);
        note("验证成功");
    } else {
        note("验证失败，请重新登陆" + messageOf(a));
        config().isLoingSussces = false;
        qingqiuYouke();
    }
    GameVO::I()->isVerifying = false;
}

void Account::qingqiuYouke() {
    note("请求游客账户");
    rt::URLVariables fields;
    fields.set("token", guestToken(rt::Date::now()));
    post(GlobalConstants::GUEST, fields, [this](const std::string& text) { onGuest(text); });
}

void Account::onGuest(const std::string& text) {
    auto answer = decode(text);
    if (!answer) {
        toast("服务器访问出错");
        return;
    }
    const rt::Value& a = *answer;
    toast(messageOf(a));
    if (!isOk(a)) return;
    rt::Value user = a["data"]["user"];
    if (!user.isRecord()) {
        toast("服务器访问出错");
        return;
    }
    saveCodeOf(a);
    copyFullProfile(user);
    copyText(user, "LoginName", UserVO::I()->emails);
    config().isLoingSussces = true;
}

// ---- login, registration, password, logout ----------------------------------------------------

void Account::onLoginFailure() {
    GameVO::I()->logining = false;
    toast(com::util::LangUtil::I()->TIPS_NOT_CONNECT);
}

void Account::login(const rt::Value& obj) {
    tempEmail = textOf(obj, "emailStr");
    rt::URLVariables fields;
    fields.set("login_name", tempEmail);
    fields.set("login_pwd", md5(textOf(obj, "passStr")));
    post(GlobalConstants::LOGIN_ADDRESS, fields, [this](const std::string& text) { onLogin(text); },
         [this] { onLoginFailure(); });
}

void Account::onLogin(const std::string& text) {
    GameVO::I()->logining = false;
    auto answer = decode(text);
    // An answer that cannot be read is a failed request too.
    if (!answer) return onLoginFailure();
    const rt::Value& a = *answer;
    toast(messageOf(a));
    if (!isOk(a)) return;
    saveCodeOf(a);
    copyFullProfile(a["data"]["user"]);
    hideBox();
    // Its listeners still see the flag and the e-mail of before.
    send(LOGIN_SUCCESS);
    config().isLoingSussces = true;
    UserVO::I()->emails = tempEmail;
}

void Account::registerAccount(const rt::Value& obj) {
    tempObj = obj;
    rt::URLVariables fields;
    fields.set("login_name", textOf(obj, "login_name"));
    fields.set("login_pwd", md5(textOf(obj, "login_pwd")));
    fields.set("login_pwd2", md5(textOf(obj, "login_pwd2")));
    fields.set("nick_name", textOf(obj, "nick_name"));
    fields.set("sex", textOf(obj, "sex"));
    post(GlobalConstants::REG_ADDRESS, fields, [this](const std::string& text) { onRegister(text); },
         [this] { onLoginFailure(); });
}

void Account::onRegister(const std::string& text) {
    GameVO::I()->logining = false;
    auto answer = decode(text);
    if (!answer) return onLoginFailure();
    const rt::Value& a = *answer;
    if (refused(a)) return;
    toast("恭喜注册成功");
    saveCodeOf(a);
    copyProfile(a["data"]["user"]);
    config().isLoingSussces = true;
    auto u = UserVO::I();
    u->gold_reward = a["gold_reward"].toNumber();
    com::manager::aniManager::AniManager::I()->playGoldWithNum(u->gold_reward);
    hideBox();
    send(REGISTER_COMPLETE);
    uploadAvatar(false);
}

bool Account::uploadAvatar(bool afterEdit) {
    auto picture = pictureOf(tempObj["avatar"]);
    if (!picture) return false;
    tempObj = rt::Value();
    auto png = encodePicture(*picture);
    if (!png) {
        rt::ui::Framework::log()->error("account: the avatar cannot be encoded: " + png.error());
        return false;
    }
    upload(GlobalConstants::EDIT_ADDRESS + "&avatar=binary", *png,
           [this, afterEdit](const std::string& text) { onAvatar(text, afterEdit); });
    return true;
}

void Account::onAvatar(const std::string& text, bool afterEdit) {
    auto answer = decode(text);
    if (!answer) return;
    const rt::Value& a = *answer;
    if (afterEdit) {
        if (!isOk(a)) return;
        GameVO::I()->loadingMC(false);
        logLine("修改头像成功");
        toast("修改成功");
    } else {
        toast(messageOf(a));
        if (!isOk(a)) return;
        logLine("上传头像成功");
    }
    saveCodeOf(a);
    copyText(a["data"]["user"], "Avatar", UserVO::I()->Avatar);
    send(EDIT_HEAD_COMPLETE);
}

void Account::forgetPass(const rt::Value& obj) {
    rt::URLVariables fields;
    fields.set("reg_name", textOf(obj, "f_email"));
    post(GlobalConstants::FORGET_PASS_ADDRESS, fields, [this](const std::string& text) {
        auto answer = decode(text);
        if (!answer) return;
        toast(isOk(*answer) ? std::string("已发送至你邮箱") : messageOf(*answer));
    });
}

void Account::exitLogin() {
    post(GlobalConstants::EXIT_LOGIN_ADDRESS, {}, [this](const std::string& text) {
        auto answer = decode(text);
        if (!answer) return;
        if (refused(*answer)) return;
        toast("退出登录成功");
        config().isLoingSussces = false;
        saveLocalCode(LOGGED_OUT);
        // Only a logout the server confirmed drops the profile.
        UserVO::deVO();
        send(EXIT_COMPLETE);
    });
}

// ---- profile, page and background -------------------------------------------------------------

void Account::editData(const rt::Value& obj) {
    tempObj = obj;
    auto u = UserVO::I();
    std::string pageStr = textOf(obj, "pageStr");
    rt::URLVariables page;
    if (!pageStr.empty()) {
        u->PageStr = pageStr;
        page.set("page_title", pageStr);
        page.set("use_custom_skin", std::to_string(u->UseCustomSkin));
    } else if (u->UseCustomSkin == 0) {
        page.set("use_custom_skin", "0");
    }
    if (!page.empty()) {
        post(GlobalConstants::CUSTOM_PAGE, page, [](const std::string& text) {
            auto answer = decode(text);
            if (!answer) return;
            if (!isOk(*answer)) {
                note("修改主页失败" + messageOf(*answer));
                return;
            }
            note("修改主页完成");
            GameVO::I()->loadingMC(false);
            send(EDIT_COMPLETE);
        });
    }

    rt::URLVariables profile;
    std::string nick = textOf(obj, "nickStr");
    profile.set("nick_name", nick.empty() ? u->nickName : nick);
    for (const char* key : {"old_pwd", "pwd", "pwd2"})
        if (std::string pwd = textOf(obj, key); !pwd.empty()) profile.set(key, md5(pwd));
    post(GlobalConstants::EDIT_ADDRESS, profile, [this](const std::string& text) { onProfileEdit(text); });
}

void Account::onProfileEdit(const std::string& text) {
    auto answer = decode(text);
    if (!answer) return;
    const rt::Value& a = *answer;
    if (refused(a)) return;
    logLine("编辑资料成功");
    saveCodeOf(a);
    copyProfile(a["data"]["user"]);
    logLine("开始上传头像");
    if (!uploadAvatar(true)) {
        logLine("编辑资料成功2");
        GameVO::I()->loadingMC(false);
        toast("修改成功");
    }
    send(EDIT_COMPLETE);
}

void Account::editBG(const std::shared_ptr<rt::BitmapData>& bitmapData) {
    if (!bitmapData) return;
    auto png = encodePicture(*bitmapData);
    if (!png) {
        rt::ui::Framework::log()->error("account: the background cannot be encoded: " + png.error());
        return;
    }
    auto done = [this](const std::string& text) {
        auto answer = decode(text);
        if (answer && isOk(*answer)) toast("修改背景成功");
    };
    upload(GlobalConstants::CUSTOM_PAGE + "&custom_skin=binary", *png, done);
    rt::URLVariables fields;
    fields.set("use_custom_skin", "1");
    post(GlobalConstants::CUSTOM_PAGE, fields, done);
}

// ---- refresh chain ----------------------------------------------------------------------------

void Account::refreshData() {
    rt::URLVariables fields;
    fields.set("act", "query");
    post(GlobalConstants::QUERY_ADDRESS, fields, [this](const std::string& text) { onQuery(text); });
}

void Account::onQuery(const std::string& text) {
    auto answer = decode(text);
    if (!answer || !isOk(*answer)) return;
    rt::Value data = (*answer)["data"];
    auto u = UserVO::I();
    copyNumber(data, "Gold", u->gold);
    copyNumber(data, "StatDrawingNum", u->drawing_num);
    copyNumber(data, "StatUnreadMsgNum", u->msg);
    copyNumber(data, "StatFavoriteNum", u->favorite_num);
    if (rt::Value sex = data["Sex"]; !sex.isNullish() && sex.toNumber() != 0) u->sex = sex.toInt();
    copyInt(data, "UseCustomSkin", u->UseCustomSkin);
    if (rt::Value img = data["CustomSkinImg"]; !img.isNullish()) u->CustomSkinImg = img.toString();
    copyText(data, "PageTitle", u->PageStr);
    post(GlobalConstants::NEWS_PAGE, {}, [this](const std::string& t) { onBrief(t); });
}

void Account::onBrief(const std::string& text) {
    auto answer = decode(text);
    if (!answer) return;
    const rt::Value& a = *answer;
    auto u = UserVO::I();
    copyNumber(a, "new_msg_num", u->new_msg_num);
    copyNumber(a, "sys_msg_num", u->sys_msg_num);
    copyText(a, "latest_sys_msg", u->latest_sys_msg);
    copyNumber(a, "latest_sys_msg_addtime", u->latest_sys_msg_addtime);
    copyNumber(a, "transaction_msg_num", u->transaction_msg_num);
    copyText(a, "latest_transaction_msg", u->latest_transaction_msg);
    copyNumber(a, "latest_transaction_msg_addtime", u->latest_transaction_msg_addtime);
    copyNumber(a, "praised_msg_num", u->praised_msg_num);
    copyText(a, "latest_praised_msg", u->latest_praised_msg);
    copyNumber(a, "latest_praised_msg_addtime", u->latest_praised_msg_addtime);
    post(GlobalConstants::OBTAIN_LIST, {}, [this](const std::string& t) { onFans(t); });
}

void Account::onFans(const std::string& text) {
    auto answer = decode(text);
    if (!answer) return;
    const rt::Value& a = *answer;
    if (isOk(a)) {
        auto u = UserVO::I();
        copyNumber(a, "FollowNum", u->attention_num);
        copyNumber(a, "FanNum", u->fans_num);
        u->fan = a["fan"];
        u->follow = a["follow"];
    } else {
        note(messageOf(a));
    }
    send(EDIT_HEAD_COMPLETE);
    send(REFRESH_COMPLETE);
}

} // namespace com::display::ui
