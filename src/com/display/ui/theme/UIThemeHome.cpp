#include "com/display/ui/theme/UIThemeHome.h"

#include "com/display/ui/Account.h"
#include "com/display/ui/HomeCenter.h"
#include "com/event/MyEvent.h"
#include "com/event/vo/ShowUIEventVO.h"
#include "display/MouseEvent.h"

namespace com::display::ui::theme {

RT_DEFINE_CLASS(UIThemeHome, "com.display.ui.theme::UIThemeHome", base::UISubLevel)
COM_DEFINE_SKINNED(UIThemeHome)

UIThemeHome::UIThemeHome(const rt::ui::Skin& skin) : UISubLevel(skin) {
    bind("about", about);
    if (about) about->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &UIThemeHome::onAbout));
}

UIThemeHome::~UIThemeHome() = default;

void UIThemeHome::initFun() { Account::I().verifyIdInfo(); }

void UIThemeHome::onAbout(rt::Event&) {
    dispatch(event::MyEvent::NEXT_UI, rt::Value(std::make_shared<event::vo::ShowUIEventVO>(HomeCenter::staticClass())));
}

void UIThemeHome::destory() {
    if (destoryed()) return;
    if (about) about->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &UIThemeHome::onAbout));
    UISubLevel::destory();
}

} // namespace com::display::ui::theme
