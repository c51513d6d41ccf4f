#pragma once
// The login and registration box: child 0 of its skin always shows, the children from 1 on are
// layers of which at most one shows (1 registration, 2 forgotten password, 3 login, 4 spare). It
// logs in, registers (nickname, e-mail, password, sex, an optional cropped avatar), asks for a
// password reset and shows the terms of service. All account requests go through Account; the box
// fetches only the terms.
//
// The submit buttons send what each field last accepted (its remembered value), never a
// placeholder or an error text; with a value missing nothing is sent and the field says why.
// No field text is traced anywhere; passwords go to Account alone, which sends their digests.
//
// Skin (ui_Login): email, pass, nickName, r_email, r_pass, f_email (text fields); loginBtn,
// register, forget, signIn, subBack, ok, forget_ok, fuwuxieyi, fwxyBackBtn, cancel, exitBtn,
// xcBtn, pzBtn, try_out, r_signIn, head (clips); s1, s2, ... inside layer 1 (sex buttons).
// Bus: sends HIDE_BOX (with a payload) and BACK_CURR_THEME on cancel.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "com/display/ui/box/BoxSubLevel.h"
#include "com/display/ui/pcenter/SetSystemUtil/Camera.h"
#include "com/display/ui/pcenter/SetSystemUtil/CutPhotoComponent.h"
#include "com/util/ContentScroll.h"
#include "display/Bitmap.h"
#include "display/MovieClip.h"
#include "display/TextField.h"
#include "net/URLLoader.h"
#include "talb/myTools/ui/TouchScreenButton.h"
#include "ui/TimerManager.h"

namespace com::display::ui::login {

class LoginBox : public box::BoxSubLevel {
    RT_CLASS(LoginBox)
public:
    static constexpr const char* SKIN = "ui_Login";
    static constexpr const char* TERMS_CLIP = "xy_mgs";
    static constexpr const char* TERMS_TITLE = "服务协议";
    static constexpr const char* EMAIL_HINT = "请输入邮箱...";
    static constexpr const char* PASS_HINT = "请输入密码..";
    static constexpr const char* NICK_ERROR = "请输入2-12个字符!!";
    static constexpr const char* EMAIL_ERROR = "邮箱错误";
    static constexpr const char* PASS_ERROR = "6-12个字符，区分大小写。";
    static constexpr const char* NO_ALBUM = "山寨手机根本就没有相册!.";
    static constexpr const char* NO_CAMERA = "没有摄像头!.";
    static constexpr std::uint32_t EDIT_COLOR = 0x5D6C71;
    static constexpr std::uint32_t HINT_COLOR = 0x999999;
    static constexpr std::uint32_t ERROR_COLOR = 0xFF0000;
    static constexpr double TERMS_TIMEOUT_MS = 10000;

    explicit LoginBox(const rt::ui::Skin& skin = SKIN);
    ~LoginBox() override;

    using Button = talb::myTools::ui::TouchScreenButton;
    std::shared_ptr<rt::TextField> email, pass, nickName, r_email, r_pass, f_email;
    std::shared_ptr<rt::MovieClip> loginBtn, register_, forget, signIn, subBack, ok, forget_ok, fuwuxieyi, fwxyBackBtn,
        cancel, exitBtn, xcBtn, pzBtn, try_out, r_signIn, head;
    std::vector<std::shared_ptr<Button>> btnList;

    int sex = 1;
    std::string emailStr, passStr, nickStr, r_emailStr;
    std::shared_ptr<rt::Bitmap> headbitmap;
    std::shared_ptr<pcenter::SetSystemUtil::Camera> camera;
    std::shared_ptr<util::ContentScroll> cs;
    std::shared_ptr<rt::DisplayObjectContainer> xiemsg, xiemsg1;

    // Hides every layer, then shows the one numbered by data (none for other values).
    void initFun() override;
    void hideAllCeng();
    // The layer shown, 0 for none.
    int shownLayer() const;
    // Tears the box down: terms view, avatar preview, camera, sex buttons.
    void clean();
    void destory() override;

    // The whole-text e-mail rule of the registration.
    static bool isEmail(const std::string& text);

    // For tests: the crop tool of the running avatar request; the terms request running.
    std::shared_ptr<pcenter::SetSystemUtil::CutPhotoComponent> cutTool() const { return cut_; }
    bool termsLoading() const { return terms_ && terms_->loading(); }
    bool hasRegistrationPassword() const { return !r_passStr_.empty(); }

private:
    void onTap(rt::Event& event);
    void onSex(rt::Event& event);
    void onFieldDown(rt::Event& event);
    void onFieldOut(rt::Event& event);
    void showLayer(int n);
    void doLogin();
    void doRegister();
    void askAvatar(bool fromCamera);
    void onPicture(rt::Event& event);
    void onCut(rt::Event& event);
    void removePreview();
    void stopCut();
    void openTerms();
    void onTermsAnswer(rt::Event& event);
    void onTermsFailed(rt::Event& event);
    void termsFailed();
    void stopTerms();
    void removeTermsView();
    void leaveTerms();
    static void mark(const std::shared_ptr<rt::TextField>& field, const char* text, std::uint32_t color);

    std::string r_passStr_;
    std::shared_ptr<pcenter::SetSystemUtil::CutPhotoComponent> cut_;
    std::shared_ptr<rt::URLLoader> terms_;
    rt::ui::TimerId termsTimer_ = 0;
    bool cleaned_ = false;
};

} // namespace com::display::ui::login
