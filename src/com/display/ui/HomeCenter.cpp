#include "com/display/ui/HomeCenter.h"

#include <charconv>

#include "com/event/MyEvent.h"
#include "com/util/GlobalConstants.h"
#include "display/MouseEvent.h"
#include "jorvTools/MovieClipManager.h"
#include "view/about/AboutComponent.h"
#include "view/fankui/FanKuiComponent.h"
#include "view/tuijian/TuiJianComponent.h"

namespace com::display::ui {

RT_DEFINE_CLASS(HomeCenter, "com.display.ui::HomeCenter", base::UISubLevel)
COM_DEFINE_SKINNED(HomeCenter)

namespace {

constexpr const char* TABS[] = {"tuijian", "fankui", "aboutInfo"};

// The setting is checked by the program; anything else keeps the module's default.
int storeId() {
    const std::string& text = util::GlobalConstants::STORE_ID;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value <= 0) return view::about::AboutComponent::DEFAULT_APPLE_ID;
    return value;
}

} // namespace

HomeCenter::HomeCenter(const rt::ui::Skin& skin) : UISubLevel(skin) {
    view::about::AboutComponent::APP_ID = 210;
    view::about::AboutComponent::APPLE_ID = storeId();
    jorvTools::MovieClipManager::I().pause(content());
    bind({{"tuijian", tuijian}, {"fankui", fankui}, {"aboutInfo", aboutInfo}, {"fanhui", fanhui}});
    for (const char* name : TABS) {
        if (auto* t = tab(name); t && *t) {
            // The tab itself is the target, whatever part of it is under the finger.
            (*t)->setMouseChildren(false);
            (*t)->addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener(this, &HomeCenter::onTabDown));
        }
    }
    if (fanhui) fanhui->addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener(this, &HomeCenter::onBack));
}

HomeCenter::~HomeCenter() = default;

std::shared_ptr<rt::MovieClip>* HomeCenter::tab(const std::string& name) {
    if (name == "tuijian") return &tuijian;
    if (name == "fankui") return &fankui;
    if (name == "aboutInfo") return &aboutInfo;
    return nullptr;
}

void HomeCenter::initFun() { open("tuijian"); }

void HomeCenter::hide() {
    stopPress();
    closeComponent();
    resetTabs();
    selected_.clear();
    UISubLevel::hide();
}

void HomeCenter::destory() {
    if (destoryed()) return;
    stopPress();
    closeComponent();
    for (const char* name : TABS)
        if (auto* t = tab(name); t && *t)
            (*t)->removeEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener(this, &HomeCenter::onTabDown));
    if (fanhui) fanhui->removeEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener(this, &HomeCenter::onBack));
    UISubLevel::destory();
}

void HomeCenter::onBack(rt::Event&) { dispatch(event::MyEvent::PREV_UI); }

void HomeCenter::onTabDown(rt::Event& event) {
    auto clip = event.currentTargetAs<rt::MovieClip>();
    if (!clip) return;
    stopPress();
    pressed_ = clip;
    clip->gotoAndStop(2);
    clip->addEventListener(rt::MouseEvent::MOUSE_OUT, rt::Listener(this, &HomeCenter::onTabOut));
    clip->addEventListener(rt::MouseEvent::MOUSE_UP, rt::Listener(this, &HomeCenter::onTabUp));
}

void HomeCenter::onTabOut(rt::Event&) {
    if (pressed_) pressed_->gotoAndStop(1);
    stopPress();
}

void HomeCenter::stopPress() {
    if (!pressed_) return;
    pressed_->removeEventListener(rt::MouseEvent::MOUSE_OUT, rt::Listener(this, &HomeCenter::onTabOut));
    pressed_->removeEventListener(rt::MouseEvent::MOUSE_UP, rt::Listener(this, &HomeCenter::onTabUp));
    pressed_ = nullptr;
}

void HomeCenter::onTabUp(rt::Event& event) {
    auto clip = event.currentTargetAs<rt::MovieClip>();
    if (!clip || clip != pressed_) return;
    stopPress();
    for (auto* c : {&tuijian, &fankui, &aboutInfo, &fanhui})
        if (*c) (*c)->gotoAndStop(1);
    const std::string name = clip->name();
    if (name == selected_) return;
    open(name);
}

void HomeCenter::closeComponent() {
    if (!component_) return;
    auto c = std::move(component_);
    component_ = nullptr;
    c->release();
    if (c->parent()) c->parent()->removeChild(c);
}

void HomeCenter::resetTabs() {
    for (const char* name : TABS)
        if (auto* t = tab(name); t && *t) (*t)->setY(TAB_Y);
}

void HomeCenter::open(const std::string& name) {
    auto* t = tab(name);
    if (!t) return;
    closeComponent();
    resetTabs();
    if (*t) (*t)->setY(TAB_Y + SELECTED_DROP);
    if (name == "tuijian") component_ = std::make_shared<view::tuijian::TuiJianComponent>();
    else if (name == "fankui") component_ = std::make_shared<view::fankui::FanKuiComponent>();
    else component_ = std::make_shared<view::about::AboutComponent>();
    addChild(component_);
    selected_ = name;
}

} // namespace com::display::ui
