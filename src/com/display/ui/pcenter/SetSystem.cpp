/*
 * Turns taps on the parts of a settings clip into profile changes. One tap handler sorts them to
 * the form, the backgrounds, the avatar or the logout. The form and the logout go out as bus
 * events, while an avatar passes from Camera through CutPhotoComponent to headbitmap and waits
 * there until the form is sent. A drawn background takes two bus answers in a row: the upload,
 * then the refreshed profile whose picture is loaded. Listeners for these steps are added per
 * request and taken off when heard, and clean() ends whatever is still running.
 */
#include "com/display/ui/pcenter/SetSystem.h"

#include "com/display/ui/Account.h"
#include "com/display/ui/HeadManager.h"
#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "com/manager/AdjustmentLayerManager.h"
#include "com/manager/DrawManager_w.h"
#include "com/manager/GameSoundManager.h"
#include "com/vo/GameVO.h"
#include "com/vo/UserVO.h"
#include "device/CameraRoll.h"
#include "device/NativeAlert.h"
#include "display/FocusEvent.h"
#include "display/MouseEvent.h"
#include "jorvTools/debug/DebugText.h"
#include "ui/Framework.h"

namespace com::display::ui::pcenter {

using event::MyEvent;
using event::MyEventDispatcher;
using jorvTools::debug::DebugText;
using SetSystemUtil::Camera;
using SetSystemUtil::CutPhotoComponent;
using vo::UserVO;

RT_DEFINE_CLASS(SetSystem, "com.display.ui.pcenter::SetSystem", rt::Object)

namespace {

// Null both for a name the clip lacks and for a child of another type, which is why the parts are
// checked before use.
template <class T>
std::shared_ptr<T> part(const std::shared_ptr<rt::DisplayObjectContainer>& clip, const char* name) {
    return clip ? std::dynamic_pointer_cast<T>(clip->getChildByName(name)) : nullptr;
}

void passwordField(const std::shared_ptr<rt::TextField>& field) {
    if (!field) return;
    field->setDisplayAsPassword(true);
    field->setMaxChars(SetSystem::MAX_CHARS);
    field->setText("");
}

// Keeps the skin's own wording and colour, because showError() writes over both and restore()
// needs them back. With its mouse off, the hint lets a tap through to the password field it
// covers.
SetSystem::Hint keep(const std::shared_ptr<rt::TextField>& hint) {
    if (!hint) return {};
    hint->setMouseEnabled(false);
    return {hint->text(), hint->textColor()};
}

void restore(const std::shared_ptr<rt::TextField>& hint, const SetSystem::Hint& kept) {
    if (!hint) return;
    hint->setText(kept.text);
    hint->setTextColor(kept.color);
    hint->setVisible(true);
}

void showError(const std::shared_ptr<rt::TextField>& hint, const char* text) {
    if (!hint) return;
    hint->setVisible(true);
    hint->setText(text);
    hint->setTextColor(SetSystem::ERROR_COLOR);
}

std::string textOf(const std::shared_ptr<rt::TextField>& field) { return field ? field->text() : std::string(); }
void empty(const std::shared_ptr<rt::TextField>& field) {
    if (field) field->setText("");
}

} // namespace

SetSystem::SetSystem(const std::shared_ptr<rt::DisplayObjectContainer>& clip,
                     const std::shared_ptr<rt::DisplayObjectContainer>& background)
    : mc(clip), bg(background) {
    homepage = part<rt::TextField>(mc, "homepage");
    _nickname = part<rt::TextField>(mc, "_nickname");
    oldPass = part<rt::TextField>(mc, "oldPass");
    newPass = part<rt::TextField>(mc, "newPass");
    newPass1 = part<rt::TextField>(mc, "newPass1");
    _o1 = part<rt::TextField>(mc, "_o1");
    _o2 = part<rt::TextField>(mc, "_o2");
    _o3 = part<rt::TextField>(mc, "_o3");
    gou = part<rt::InteractiveObject>(mc, "gou");
    defaultBG = part<rt::InteractiveObject>(mc, "defaultBG");
    customBtn = part<rt::InteractiveObject>(mc, "customBtn");
    paizhao = part<rt::InteractiveObject>(mc, "paizhao");
    photo = part<rt::InteractiveObject>(mc, "photo");
    exit = part<rt::InteractiveObject>(mc, "exit");
    head = part<rt::DisplayObjectContainer>(mc, "head");
    nameqite = part<rt::DisplayObject>(mc, "nameqite");

    if (mc) {
        mc->setX(X);
        mc->setY(Y);
    }
    if (homepage) {
        homepage->setMaxChars(MAX_CHARS);
        homepage->setText("");
    }
    if (head && nameqite) head->setMask(nameqite);
    for (const auto& field : {oldPass, newPass, newPass1}) passwordField(field);
    if (newPass) newPass->addEventListener(rt::FocusEvent::FOCUS_OUT, rt::Listener(this, &SetSystem::onNewPassOut));
    if (newPass1) newPass1->addEventListener(rt::FocusEvent::FOCUS_OUT, rt::Listener(this, &SetSystem::onNewPass1Out));
    for (const std::shared_ptr<rt::InteractiveObject>& control :
         {std::shared_ptr<rt::InteractiveObject>(homepage), std::shared_ptr<rt::InteractiveObject>(_nickname), gou,
          defaultBG, customBtn, paizhao, photo, exit, std::shared_ptr<rt::InteractiveObject>(oldPass),
          std::shared_ptr<rt::InteractiveObject>(newPass), std::shared_ptr<rt::InteractiveObject>(newPass1)})
        if (control) control->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &SetSystem::onTap));
    // Read before any showError() can run; later on, an error text could be kept as if it were the
    // skin's hint.
    o1 = keep(_o1);
    o2 = keep(_o2);
    o3 = keep(_o3);
    showHead();
}

SetSystem::~SetSystem() { clean(); }

void SetSystem::showHead() {
    if (!head) return;
    HeadManager::I()->loadPerHead(UserVO::I()->Avatar, head, head->width(), head->height());
}

// Compares the current target, the control the listener sits on, because the target itself may be
// a child drawn inside a button. A part missing from the skin is null and matches nothing.
void SetSystem::onTap(rt::Event& event) {
    manager::GameSoundManager::I()->play("click");
    auto target = event.currentTarget();
    auto is = [&](const auto& control) { return control && target == control; };
    if (is(homepage)) empty(homepage);
    else if (is(_nickname)) empty(_nickname);
    else if (is(oldPass)) { if (_o1) _o1->setVisible(false); }
    else if (is(newPass)) { if (_o2) _o2->setVisible(false); }
    else if (is(newPass1)) { if (_o3) _o3->setVisible(false); }
    else if (is(gou)) sendForm();
    else if (is(defaultBG)) {
        UserVO::I()->UseCustomSkin = 0;
        removeCustomBackground();
    } else if (is(customBtn)) drawCustomBackground();
    else if (is(paizhao)) askAvatar(true);
    else if (is(photo)) askAvatar(false);
    else if (is(exit)) askLogout();
}

// ---- the form ----------------------------------------------------------------------------------

void SetSystem::onNewPassOut(rt::Event&) {
    // Both ends count: 6 and 12 characters pass, 5 and 13 are refused. An untouched field has
    // length 0, so merely leaving it also shows the error. MAX_CHARS lets up to 20 be typed, so
    // the upper limit is enforced here.
    const int n = newPass ? newPass->length() : 0;
    if (n >= 6 && n <= 12) return;
    showError(_o2, PASS_LENGTH);
    empty(newPass);
}

void SetSystem::onNewPass1Out(rt::Event&) {
    // Two empty fields count as equal. After onNewPassOut() has emptied newPass, a repeat typed
    // earlier no longer matches and is cleared when its own field is left.
    if (textOf(newPass1) == textOf(newPass)) return;
    showError(_o3, PASS_DIFFERENT);
    empty(newPass1);
}

void SetSystem::sendForm() {
    vo::GameVO::I()->loadingMC(true);
    // The page title is put into the local profile at once, without waiting for an answer to the
    // upload.
    UserVO::I()->PageStr = textOf(homepage);
    rt::Record form{{"pageStr", rt::Value(textOf(homepage))},
                    {"avatar", headbitmap ? rt::Value(headbitmap) : rt::Value(nullptr)},
                    {"nickStr", rt::Value(textOf(_nickname))},
                    {"old_pwd", rt::Value(textOf(oldPass))},
                    {"pwd", rt::Value(textOf(newPass))},
                    {"pwd2", rt::Value(textOf(newPass1))}};
    MyEvent e(MyEvent::UPLOAD_DATA, rt::Value(form));
    MyEventDispatcher::I()->dispatchEvent(e);
    // Safe to clear now, since the record holds its own strings. The avatar preview is not a text
    // field and stays on screen.
    resetFields();
}

void SetSystem::resetFields() {
    for (const auto& field : {oldPass, newPass, newPass1, homepage, _nickname}) empty(field);
    restore(_o1, o1);
    restore(_o2, o2);
    restore(_o3, o3);
}

// ---- backgrounds -------------------------------------------------------------------------------

void SetSystem::removeCustomBackground() {
    if (!bg) return;
    // Child 0 is the page's own background and is never removed. Each removal moves the next child
    // down to index 1, so the loop takes stacked pictures one by one and stops at the first child
    // that is not a bitmap.
    while (bg->numChildren() > 1 && std::dynamic_pointer_cast<rt::Bitmap>(bg->getChildAt(1))) {
        bg->removeChildAt(1);
        // Without its cache entry the picture has to be loaded anew the next time this address is
        // asked for. The entry is left alone when no bitmap was on screen.
        if (const auto& url = UserVO::I()->CustomSkinImg) rt::ui::Framework::cache().remove(*url);
    }
}

void SetSystem::drawCustomBackground() {
    manager::DrawManager_w::I()->setCustomDraw();
    MyEventDispatcher::I()->addEventListener(manager::DrawManager_w::DAWR_SUCCESUP_LOAD,
                                             rt::Listener(this, &SetSystem::onUploaded));
}

// Second step of a drawn background. The old picture goes before the profile is asked for again,
// so the cache entry dropped is that of the address held until now. The refresh listener is in
// place before the request starts.
void SetSystem::onUploaded(rt::Event&) {
    MyEventDispatcher::I()->removeEventListener(manager::DrawManager_w::DAWR_SUCCESUP_LOAD,
                                                rt::Listener(this, &SetSystem::onUploaded));
    removeCustomBackground();
    MyEventDispatcher::I()->addEventListener(Account::REFRESH_COMPLETE, rt::Listener(this, &SetSystem::onRefreshed));
    Account::I().refreshData();
}

// Last step of a drawn background. It stops listening at once, because other parts of the program
// may refresh the profile too and those answers must not add a picture here.
void SetSystem::onRefreshed(rt::Event&) {
    showHead();
    MyEventDispatcher::I()->removeEventListener(Account::REFRESH_COMPLETE, rt::Listener(this, &SetSystem::onRefreshed));
    const auto& url = UserVO::I()->CustomSkinImg;
    if (!url || url->empty()) return;
    auto& cache = rt::ui::Framework::cache();
    // Two loads finishing one after the other would stack two pictures, so the earlier one is
    // given up.
    if (bgLoad_) cache.cancel(bgLoad_);
    // The callbacks hold a bare this and may run after the tab is gone. The weak token expires
    // with the object, so it is tested before any member is touched.
    std::weak_ptr<void> life = lifeToken();
    bgLoad_ = cache.load(
        *url,
        [this, life](const std::shared_ptr<rt::BitmapData>& picture) {
            if (life.expired()) return;
            bgLoad_ = 0;
            if (!bg || !picture) return;
            auto skin = std::make_shared<rt::Bitmap>(picture);
            skin->setWidth(2048);
            skin->setHeight(1536);
            // Goes on top of the children; with just the page's own background there, that is
            // index 1, where removeCustomBackground() looks for it.
            bg->addChild(skin);
        },
        [this, life](const std::string&) {
            if (!life.expired()) bgLoad_ = 0;
        });
}

// ---- the avatar --------------------------------------------------------------------------------

void SetSystem::askAvatar(bool fromCamera) {
    if (fromCamera && !rt::CameraUI::isSupported()) {
        DebugText::I().print("没有摄像头!.");
        return;
    }
    if (!fromCamera && !rt::CameraRoll::supportsBrowseForImage()) {
        DebugText::I().print("山寨手机根本就没有相册!.");
        return;
    }
    if (!camera) camera = std::make_shared<Camera>();
    if (fromCamera) camera->doCamera();
    else camera->doCameraRoll();
    // Adding the listener after the start is early enough, because the picture arrives on a later
    // frame.
    camera->addEventListener(Camera::getImageSuccess, rt::Listener(this, &SetSystem::onPicture));
}

// Opens a fresh crop tool for the picture. A tool left from an earlier request, for instance a
// cancelled one, is let go first so that its result can't be taken for the new one.
void SetSystem::onPicture(rt::Event&) {
    if (!camera) return;
    camera->removeEventListener(Camera::getImageSuccess, rt::Listener(this, &SetSystem::onPicture));
    stopCut();
    cut_ = std::make_shared<CutPhotoComponent>();
    cut_->addEventListener(CutPhotoComponent::CUTPHOTOCOMPLETE, rt::Listener(this, &SetSystem::onCut));
    if (auto layer = manager::AdjustmentLayerManager::I()->container) layer->addChild(cut_);
    // The tool shows the camera's own bitmap, not a copy; its pixels still belong to Camera and
    // last until the next picture or clean().
    cut_->addCutMap(camera->_bitmap);
}

void SetSystem::onCut(rt::Event&) {
    if (!cut_) return;
    // Taken before stopCut(), which drops our reference to the tool.
    auto picture = cut_->bitmapdata;
    stopCut();
    if (!picture || !head) return;
    // The old preview goes before the size of head is read, so that the new picture is measured
    // against the art and not against an earlier avatar.
    removePreview();
    headbitmap = std::make_shared<rt::Bitmap>(picture);
    headbitmap->setWidth(head->width());
    headbitmap->setHeight(head->height());
    head->addChild(headbitmap);
}

// The preview's pixels belong to this object and are disposed here. The loop then clears whatever
// else lies over the art, which is child 0 and stays.
void SetSystem::removePreview() {
    if (headbitmap) {
        if (auto pixels = headbitmap->bitmapData()) pixels->dispose();
        if (auto parent = headbitmap->parent()) parent->removeChild(headbitmap);
        headbitmap = nullptr;
    }
    if (head)
        while (head->numChildren() > 1) head->removeChildAt(1);
}

// The tool closes itself; only our listener goes.
void SetSystem::stopCut() {
    if (cut_) cut_->removeEventListener(CutPhotoComponent::CUTPHOTOCOMPLETE, rt::Listener(this, &SetSystem::onCut));
    cut_ = nullptr;
}

void SetSystem::stopCamera() {
    if (!camera) return;
    camera->removeEventListener(Camera::getImageSuccess, rt::Listener(this, &SetSystem::onPicture));
    camera->clean();
    camera = nullptr;
}

// ---- logout ------------------------------------------------------------------------------------

void SetSystem::askLogout() {
    // The profile is reset by the account once the server has ended the session.
    rt::NativeAlert::show("Vindrel", "是否退出登陆", {"确定", "取消"}, [](int index) {
        // Buttons are numbered in the order given: 0 confirms, 1 cancels. The callback captures
        // nothing, so it may still run after this tab has been cleaned or destroyed.
        if (index != 0) return;
        Account::I().exitLogin();
        MyEvent e(MyEvent::EXIT_LOGIN_EVENT);
        MyEventDispatcher::I()->dispatchEvent(e);
    });
}

// ---- tear-down ---------------------------------------------------------------------------------

void SetSystem::clean() {
    if (cleaned_) return;
    cleaned_ = true;
    auto bus = MyEventDispatcher::I();
    bus->removeEventListener(manager::DrawManager_w::DAWR_SUCCESUP_LOAD, rt::Listener(this, &SetSystem::onUploaded));
    bus->removeEventListener(Account::REFRESH_COMPLETE, rt::Listener(this, &SetSystem::onRefreshed));
    // Cancelled while bgLoad_ still names the load; after this the picture can't be added to a
    // page that has moved on.
    if (bgLoad_) rt::ui::Framework::cache().cancel(bgLoad_);
    bgLoad_ = 0;
    if (mc)
        if (auto parent = mc->parent()) parent->removeChild(mc);
    stopCut();
    stopCamera();
    removePreview();
    if (head) head->setMask(nullptr);
}

} // namespace com::display::ui::pcenter
