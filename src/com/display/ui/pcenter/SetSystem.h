#pragma once
// The settings tab of the user's own centre, driving a ui_set clip that the centre made: page
// title, nickname and password, the avatar from the camera or the album (cropped), the default or
// a drawn custom background, and the logout. The centre makes a new one per choice of the tab and
// calls clean() when the tab or the centre is left.
//
// Skin parts (children of the clip): homepage, _nickname, oldPass, newPass, newPass1 (text fields),
// _o1, _o2, _o3 (hints over the password fields), gou, defaultBG, customBtn, paizhao, photo, exit,
// head (the avatar preview; its first child is the art) and nameqite (the mask of head).
// Bus events sent: UPLOAD_DATA (the form: pageStr, avatar, nickStr, old_pwd, pwd, pwd2) and
// EXIT_LOGIN_EVENT after the user confirmed the logout.
// Bus events heard: DAWR_SUCCESUP_LOAD while a custom background is drawn, then REFRESH_COMPLETE.
// Requests: the refreshed profile (Account.refreshData), the logout (Account.exitLogin), the
// custom background picture (the framework's image cache).
#include <cstdint>
#include <memory>
#include <string>

#include "com/display/ui/pcenter/CenterPanel.h"
#include "com/display/ui/pcenter/SetSystemUtil/Camera.h"
#include "com/display/ui/pcenter/SetSystemUtil/CutPhotoComponent.h"
#include "core/Object.h"
#include "display/Bitmap.h"
#include "display/DisplayObjectContainer.h"
#include "display/TextField.h"
#include "ui/ResourceCache.h"

namespace com::display::ui::pcenter {

class SetSystem : public rt::Object, public CenterPanel {
    RT_CLASS(SetSystem)
public:
    static constexpr double X = 442.1;
    static constexpr double Y = 160.4;
    static constexpr int MAX_CHARS = 20;
    static constexpr std::uint32_t ERROR_COLOR = 0xFF0000;
    static constexpr const char* PASS_LENGTH = "请输入6-12个字符，区分大小写";
    static constexpr const char* PASS_DIFFERENT = "密码不一致";

    SetSystem(const std::shared_ptr<rt::DisplayObjectContainer>& clip, const std::shared_ptr<rt::DisplayObjectContainer>& bg);
    ~SetSystem() override;

    // Leaves the bus and every load, the clip its parent; the camera and the preview go.
    void clean() override;

    struct Hint {
        std::string text;
        std::uint32_t color = 0;
    };

    std::shared_ptr<rt::DisplayObjectContainer> mc;
    std::shared_ptr<rt::DisplayObjectContainer> bg;
    std::shared_ptr<rt::TextField> homepage, _nickname, oldPass, newPass, newPass1, _o1, _o2, _o3;
    std::shared_ptr<rt::InteractiveObject> gou, defaultBG, customBtn, paizhao, photo, exit;
    std::shared_ptr<rt::DisplayObjectContainer> head;
    std::shared_ptr<rt::DisplayObject> nameqite;
    Hint o1, o2, o3;
    std::shared_ptr<rt::Bitmap> headbitmap;
    std::shared_ptr<SetSystemUtil::Camera> camera;

    // The crop tool of the running avatar request, for tests.
    std::shared_ptr<SetSystemUtil::CutPhotoComponent> cutTool() const { return cut_; }
    // The background picture still loading, for tests.
    bool loadingBackground() const { return bgLoad_ != 0; }

private:
    void onTap(rt::Event& event);
    void onNewPassOut(rt::Event& event);
    void onNewPass1Out(rt::Event& event);
    void sendForm();
    void resetFields();
    void removeCustomBackground();
    void drawCustomBackground();
    void onUploaded(rt::Event& event);
    void onRefreshed(rt::Event& event);
    void showHead();
    void askAvatar(bool fromCamera);
    void onPicture(rt::Event& event);
    void onCut(rt::Event& event);
    void removePreview();
    void askLogout();
    void stopCamera();
    void stopCut();

    rt::ui::ResourceCache::LoadId bgLoad_ = 0;
    std::shared_ptr<SetSystemUtil::CutPhotoComponent> cut_;
    bool cleaned_ = false;
};

} // namespace com::display::ui::pcenter
