#include "com/display/ui/login/LoginBox.h"

#include <cctype>
#include <functional>
#include <string_view>

#include "com/display/ui/Account.h"
#include "com/event/MyEvent.h"
#include "com/manager/AdjustmentLayerManager.h"
#include "com/manager/GameSoundManager.h"
#include "com/util/GlobalConstants.h"
#include "com/vo/GameVO.h"
#include "core/Json.h"
#include "core/Utf.h"
#include "device/CameraRoll.h"
#include "display/FocusEvent.h"
#include "display/MouseEvent.h"
#include "jorvTools/MovieClipManager.h"
#include "jorvTools/debug/DebugText.h"
#include "net/Events.h"
#include "net/URLRequest.h"
#include "talb/myTools/util/UIUtil.h"
#include "ui/Framework.h"
#include "ui/Log.h"
#include "ui/Skins.h"

namespace com::display::ui::login {

RT_DEFINE_CLASS(LoginBox, "com.display.ui.login::LoginBox", box::BoxSubLevel)
COM_DEFINE_SKINNED(LoginBox)

using jorvTools::debug::DebugText;
using pcenter::SetSystemUtil::Camera;
using pcenter::SetSystemUtil::CutPhotoComponent;
using talb::myTools::util::UIUtil;
using vo::GameVO;

namespace {

// Depth first: the controls lie inside the layers.
std::shared_ptr<rt::DisplayObject> findNamed(const std::shared_ptr<rt::DisplayObjectContainer>& root, const std::string& name) {
    if (!root) return nullptr;
    for (int i = 0; i < root->numChildren(); ++i) {
        auto child = root->getChildAt(i);
        if (child->name() == name) return child;
        if (auto found = findNamed(std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child), name)) return found;
    }
    return nullptr;
}

template <class T>
void find(const std::shared_ptr<rt::DisplayObjectContainer>& root, const char* name, std::shared_ptr<T>& field) {
    field = std::dynamic_pointer_cast<T>(findNamed(root, name));
}

int chars(const std::string& text) { return int(rt::utf::length16(text)); }

void setText(const std::shared_ptr<rt::TextField>& field, const std::string& text) {
    if (field) field->setText(text);
}

std::string textOf(const std::shared_ptr<rt::TextField>& field) { return field ? field->text() : std::string(); }

} // namespace

LoginBox::LoginBox(const rt::ui::Skin& skin) : BoxSubLevel(skin) {
    auto root = contentAs<rt::DisplayObjectContainer>();
    jorvTools::MovieClipManager::I().pause(root);
    find(root, "email", email), find(root, "pass", pass), find(root, "nickName", nickName);
    find(root, "r_email", r_email), find(root, "r_pass", r_pass), find(root, "f_email", f_email);
    find(root, "loginBtn", loginBtn), find(root, "register", register_), find(root, "forget", forget);
    find(root, "signIn", signIn), find(root, "subBack", subBack), find(root, "ok", ok);
    find(root, "forget_ok", forget_ok), find(root, "fuwuxieyi", fuwuxieyi), find(root, "fwxyBackBtn", fwxyBackBtn);
    find(root, "cancel", cancel), find(root, "exitBtn", exitBtn), find(root, "xcBtn", xcBtn), find(root, "pzBtn", pzBtn);
    find(root, "try_out", try_out), find(root, "r_signIn", r_signIn), find(root, "head", head);

    for (const auto& clip : {loginBtn, register_, forget, signIn, subBack, ok, forget_ok, fuwuxieyi, fwxyBackBtn, cancel,
                             exitBtn, xcBtn, pzBtn})
        if (clip) clip->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &LoginBox::onTap));
    for (const auto& field : {email, pass, nickName, r_email, r_pass, f_email})
        if (field) field->addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener(this, &LoginBox::onFieldDown));
    if (fwxyBackBtn) fwxyBackBtn->setVisible(false);

    if (root && root->numChildren() > 1)
        UIUtil::builderList(std::dynamic_pointer_cast<rt::DisplayObjectContainer>(root->getChildAt(1)), btnList, "s");
    for (std::size_t i = 0; i < btnList.size(); ++i) {
        btnList[i]->setData(rt::Value(int(i + 1)));
        btnList[i]->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &LoginBox::onSex));
    }
}

LoginBox::~LoginBox() { stopTerms(); }

// ---- layers ------------------------------------------------------------------------------------

void LoginBox::initFun() {
    GameVO::I()->logining = false;
    hideAllCeng();
    const rt::Value d = data();
    if (d.isNumber()) showLayer(d.toInt());
}

void LoginBox::hideAllCeng() {
    auto root = contentAs<rt::DisplayObjectContainer>();
    if (!root) return;
    for (int i = 1; i < root->numChildren(); ++i) root->getChildAt(i)->setVisible(false);
}

void LoginBox::showLayer(int n) {
    auto root = contentAs<rt::DisplayObjectContainer>();
    if (root && n >= 1 && n < root->numChildren()) root->getChildAt(n)->setVisible(true);
}

int LoginBox::shownLayer() const {
    auto root = contentAs<rt::DisplayObjectContainer>();
    if (!root) return 0;
    for (int i = 1; i < root->numChildren(); ++i)
        if (root->getChildAt(i)->visible()) return i;
    return 0;
}

void LoginBox::onTap(rt::Event& event) {
    auto target = event.currentTarget();
    auto is = [&](const std::shared_ptr<rt::MovieClip>& clip) { return clip && target == clip; };
    auto layer = [&](int n, bool sound) {
        hideAllCeng();
        if (sound) manager::GameSoundManager::I()->play("click");
        showLayer(n);
    };
    if (is(register_)) layer(1, true);
    else if (is(forget)) layer(2, true);
    else if (is(signIn)) layer(3, true);
    else if (is(subBack)) layer(3, false);
    else if (is(loginBtn)) doLogin();
    else if (is(ok)) doRegister();
    else if (is(forget_ok)) Account::I().forgetPass(rt::Record{{"f_email", rt::Value(textOf(f_email))}});
    else if (is(cancel) || is(exitBtn)) {
        dispatch(event::MyEvent::HIDE_BOX, rt::Value(std::string(SKIN)));
        dispatch(event::MyEvent::BACK_CURR_THEME);
    } else if (is(xcBtn)) askAvatar(false);
    else if (is(pzBtn)) askAvatar(true);
    else if (is(fuwuxieyi)) openTerms();
    else if (is(fwxyBackBtn)) leaveTerms();
}

// ---- fields --------------------------------------------------------------------------------------

bool LoginBox::isEmail(const std::string& text) {
    // word(.word)*@word(.word)+ with words of letters, digits, '_' and '-'. A plain scan: GCC warns
    // inside std::regex under the sanitizers.
    const auto words = [](std::string_view part) {
        std::size_t count = 0;
        for (std::size_t b = 0;; ++count) {
            std::size_t e = part.find('.', b);
            std::string_view w = part.substr(b, e == std::string_view::npos ? e : e - b);
            if (w.empty()) return std::size_t{0};
            for (unsigned char c : w)
                if (!std::isalnum(c) && c != '_' && c != '-') return std::size_t{0};
            if (e == std::string_view::npos) return count + 1;
            b = e + 1;
        }
    };
    const std::size_t at = text.find('@');
    if (at == std::string::npos) return false;
    const std::string_view whole(text);
    return words(whole.substr(0, at)) >= 1 && words(whole.substr(at + 1)) >= 2;
}

void LoginBox::mark(const std::shared_ptr<rt::TextField>& field, const char* text, std::uint32_t color) {
    if (!field) return;
    field->setDisplayAsPassword(false);
    field->setText(text);
    field->setTextColor(color);
}

void LoginBox::onFieldDown(rt::Event& event) {
    auto field = event.currentTargetAs<rt::TextField>();
    if (!field) return;
    if ((field == email && emailStr.empty()) || (field == nickName && nickStr.empty()) ||
        (field == r_email && r_emailStr.empty()))
        field->setText("");
    if ((field == pass && passStr.empty()) || field == r_pass) {
        field->setText("");
        field->setDisplayAsPassword(true);
        if (field == r_pass) r_passStr_.clear();
    }
    field->setTextColor(EDIT_COLOR);
    // Once per touch: a second touch before leaving adds nothing.
    field->removeEventListener(rt::FocusEvent::FOCUS_OUT, rt::Listener(this, &LoginBox::onFieldOut));
    if (field != f_email) field->addEventListener(rt::FocusEvent::FOCUS_OUT, rt::Listener(this, &LoginBox::onFieldOut));
}

void LoginBox::onFieldOut(rt::Event& event) {
    auto field = event.currentTargetAs<rt::TextField>();
    if (!field) return;
    field->removeEventListener(rt::FocusEvent::FOCUS_OUT, rt::Listener(this, &LoginBox::onFieldOut));
    const std::string text = field->text();
    if (field == email) {
        if (text.empty()) mark(email, EMAIL_HINT, HINT_COLOR);
        emailStr = text;
    } else if (field == pass) {
        if (text.empty()) mark(pass, PASS_HINT, HINT_COLOR);
        passStr = text;
    } else if (field == nickName) {
        nickStr.clear();
        if (text.empty()) field->setTextColor(HINT_COLOR);
        else if (chars(text) >= 2 && chars(text) <= 12) nickStr = text;
        else mark(nickName, NICK_ERROR, ERROR_COLOR);
    } else if (field == r_email) {
        r_emailStr.clear();
        if (text.empty()) field->setTextColor(HINT_COLOR);
        else if (isEmail(text)) r_emailStr = text;
        else mark(r_email, EMAIL_ERROR, ERROR_COLOR);
    } else if (field == r_pass) {
        r_passStr_.clear();
        if (text.empty()) field->setTextColor(HINT_COLOR);
        else if (chars(text) >= 6 && chars(text) <= 12) r_passStr_ = text;
        else mark(r_pass, PASS_ERROR, ERROR_COLOR);
    }
}

// ---- submits -----------------------------------------------------------------------------------

void LoginBox::doLogin() {
    auto game = GameVO::I();
    if (game->logining) return;
    bool missing = false;
    if (emailStr.empty()) mark(email, EMAIL_HINT, ERROR_COLOR), missing = true;
    if (passStr.empty()) mark(pass, PASS_HINT, ERROR_COLOR), missing = true;
    if (missing) return;
    game->logining = true;
    Account::I().login(rt::Record{{"emailStr", rt::Value(emailStr)}, {"passStr", rt::Value(passStr)}});
    setText(email, ""), setText(pass, "");
    emailStr.clear(), passStr.clear();
}

void LoginBox::doRegister() {
    auto game = GameVO::I();
    if (game->logining) return;
    bool missing = false;
    if (nickStr.empty()) mark(nickName, NICK_ERROR, ERROR_COLOR), missing = true;
    if (r_emailStr.empty()) mark(r_email, EMAIL_ERROR, ERROR_COLOR), missing = true;
    if (r_passStr_.empty()) mark(r_pass, PASS_ERROR, ERROR_COLOR), missing = true;
    if (missing) return;
    game->logining = true;
    Account::I().registerAccount(rt::Record{{"login_name", rt::Value(r_emailStr)},
                                            {"login_pwd", rt::Value(r_passStr_)},
                                            {"login_pwd2", rt::Value(r_passStr_)},
                                            {"nick_name", rt::Value(nickStr)},
                                            {"avatar", headbitmap ? rt::Value(headbitmap) : rt::Value(nullptr)},
                                            {"sex", rt::Value(sex)}});
    setText(nickName, ""), setText(r_email, ""), setText(r_pass, "");
    r_passStr_.clear();
}

void LoginBox::onSex(rt::Event& event) {
    auto button = event.currentTargetAs<Button>();
    if (!button || button->selected()) return;
    for (const auto& other : btnList) other->setSelected(other == button);
    sex = button->data().toInt() == 1 ? 1 : 0;
}

// ---- the avatar --------------------------------------------------------------------------------

void LoginBox::askAvatar(bool fromCamera) {
    if (fromCamera && !rt::CameraUI::isSupported()) {
        DebugText::I().print(NO_CAMERA);
        return;
    }
    if (!fromCamera && !rt::CameraRoll::supportsBrowseForImage()) {
        DebugText::I().print(NO_ALBUM);
        return;
    }
    if (!camera) camera = std::make_shared<Camera>();
    camera->removeEventListener(Camera::getImageSuccess, rt::Listener(this, &LoginBox::onPicture));
    camera->addEventListener(Camera::getImageSuccess, rt::Listener(this, &LoginBox::onPicture));
    if (fromCamera) camera->doCamera();
    else camera->doCameraRoll();
}

void LoginBox::onPicture(rt::Event&) {
    if (!camera) return;
    camera->removeEventListener(Camera::getImageSuccess, rt::Listener(this, &LoginBox::onPicture));
    stopCut();
    cut_ = std::make_shared<CutPhotoComponent>();
    cut_->addEventListener(CutPhotoComponent::CUTPHOTOCOMPLETE, rt::Listener(this, &LoginBox::onCut));
    if (auto layer = manager::AdjustmentLayerManager::I()->container) layer->addChild(cut_);
    cut_->addCutMap(camera->_bitmap);
}

void LoginBox::onCut(rt::Event&) {
    if (!cut_) return;
    auto picture = cut_->bitmapdata;
    stopCut();
    if (!picture || !head) return;
    const double w = head->width(), h = head->height();
    removePreview();
    headbitmap = std::make_shared<rt::Bitmap>(picture);
    headbitmap->setWidth(w);
    headbitmap->setHeight(h);
    head->addChild(headbitmap);
}

void LoginBox::removePreview() {
    if (!headbitmap) return;
    if (auto pixels = headbitmap->bitmapData()) pixels->dispose();
    if (auto parent = headbitmap->parent()) parent->removeChild(headbitmap);
    headbitmap = nullptr;
}

void LoginBox::stopCut() {
    if (cut_) cut_->removeEventListener(CutPhotoComponent::CUTPHOTOCOMPLETE, rt::Listener(this, &LoginBox::onCut));
    cut_ = nullptr;
}

// ---- terms of service ------------------------------------------------------------------------

void LoginBox::openTerms() {
    if (auto root = contentAs<rt::DisplayObjectContainer>(); root && root->numChildren() > 1) root->getChildAt(1)->setVisible(false);
    UIUtil::close(sharedAs<LoginBox>());
    if (fwxyBackBtn) fwxyBackBtn->setVisible(true);
    stopTerms();
    terms_ = std::make_shared<rt::URLLoader>();
    terms_->addEventListener(rt::Event::COMPLETE, rt::Listener(this, &LoginBox::onTermsAnswer));
    terms_->addEventListener(rt::IOErrorEvent::IO_ERROR, rt::Listener(this, &LoginBox::onTermsFailed));
    terms_->addEventListener(rt::SecurityErrorEvent::SECURITY_ERROR, rt::Listener(this, &LoginBox::onTermsFailed));
    rt::URLRequest request(util::GlobalConstants::terms_ADDRESS);
    request.method = rt::URLRequestMethod::POST;
    terms_->load(request);
    // The request has no limit of its own; a frozen one would leave the box without input.
    std::weak_ptr<void> life = lifeToken();
    termsTimer_ = rt::ui::Framework::timer().doOnce(TERMS_TIMEOUT_MS, [this, life] {
        if (life.expired()) return;
        termsTimer_ = 0;
        stopTerms();
        termsFailed();
    });
}

void LoginBox::stopTerms() {
    if (termsTimer_) rt::ui::Framework::timer().clearTimer(termsTimer_);
    termsTimer_ = 0;
    if (!terms_) return;
    terms_->removeEventListener(rt::Event::COMPLETE, rt::Listener(this, &LoginBox::onTermsAnswer));
    terms_->removeEventListener(rt::IOErrorEvent::IO_ERROR, rt::Listener(this, &LoginBox::onTermsFailed));
    terms_->removeEventListener(rt::SecurityErrorEvent::SECURITY_ERROR, rt::Listener(this, &LoginBox::onTermsFailed));
    if (terms_->loading()) terms_->close();
    terms_ = nullptr;
}

void LoginBox::onTermsFailed(rt::Event&) {
    stopTerms();
    termsFailed();
}

void LoginBox::termsFailed() {
    showLayer(1);
    UIUtil::open(sharedAs<LoginBox>());
}

void LoginBox::onTermsAnswer(rt::Event&) {
    const std::string text = terms_ ? terms_->text() : std::string();
    stopTerms();
    UIUtil::open(sharedAs<LoginBox>());
    removeTermsView();
    cs = std::make_shared<util::ContentScroll>(828, 626);
    cs->initMain(0, 0);
    cs->setX(124);
    cs->setY(101);
    addChild(cs);
    auto parsed = rt::json::parse(text);
    if (!parsed.ok || !parsed.value.isRecord()) {
        rt::ui::Framework::log()->debug("terms: the answer is not a JSON object");
        return;
    }
    xiemsg = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(rt::ui::Skins::create(TERMS_CLIP));
    xiemsg1 = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(rt::ui::Skins::create(TERMS_CLIP));
    if (!xiemsg || !xiemsg1) return;
    addChild(xiemsg);
    if (auto title = std::dynamic_pointer_cast<rt::TextField>(xiemsg->getChildByName("_txt1"))) {
        title->setX(436.65);
        title->setY(28.4);
        title->setText(TERMS_TITLE);
    }
    if (auto body = std::dynamic_pointer_cast<rt::TextField>(xiemsg1->getChildByName("_txt1"))) {
        rt::TextFormat format = body->defaultTextFormat();
        format.size = 32;
        body->setDefaultTextFormat(format);
        body->setMultiline(true);
        body->setWordWrap(true);
        const rt::Value words = parsed.value["data"];
        body->appendText(words.isNullish() ? std::string() : words.toString());
        body->setWidth(822);
        body->setHeight(body->textHeight());
    }
    cs->draggableContainer()->addChild(xiemsg1);
    cs->draggableContainer()->refreshView(false);
}

void LoginBox::removeTermsView() {
    if (cs) {
        cs->draggableContainer()->removeChildren();
        cs->destory();
        if (auto parent = cs->parent()) parent->removeChild(cs);
        cs = nullptr;
    }
    for (auto* clip : {&xiemsg, &xiemsg1}) {
        if (*clip)
            if (auto parent = (*clip)->parent()) parent->removeChild(*clip);
        *clip = nullptr;
    }
}

void LoginBox::leaveTerms() {
    if (fwxyBackBtn) fwxyBackBtn->setVisible(false);
    stopTerms();
    UIUtil::open(sharedAs<LoginBox>());
    removeTermsView();
    hideAllCeng();
    showLayer(3);
}

// ---- tear-down -----------------------------------------------------------------------------

void LoginBox::clean() {
    if (cleaned_) return;
    cleaned_ = true;
    stopTerms();
    removeTermsView();
    stopCut();
    removePreview();
    if (camera) {
        camera->removeEventListener(Camera::getImageSuccess, rt::Listener(this, &LoginBox::onPicture));
        camera->clean();
        camera = nullptr;
    }
    for (const auto& b : btnList) b->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &LoginBox::onSex));
    UIUtil::destoryList(&btnList);
}

void LoginBox::destory() {
    if (destoryed()) return;
    clean();
    BoxSubLevel::destory();
}

} // namespace com::display::ui::login
