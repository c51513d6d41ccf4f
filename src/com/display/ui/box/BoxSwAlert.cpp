#include "com/display/ui/box/BoxSwAlert.h"

#include "com/display/ui/Account.h"
#include "com/event/MyEvent.h"
#include "display/MouseEvent.h"

namespace com::display::ui::box {

RT_DEFINE_CLASS(BoxSwAlert, "com.display.ui.box::BoxSwAlert", box::BoxBase)
COM_DEFINE_SKINNED(BoxSwAlert)

BoxSwAlert::BoxSwAlert(const rt::ui::Skin& skin) : BoxBase(skin) {
    bind({{"ok", ok}, {"cancel", cancel}, {"word_txt", word_txt}});
}

BoxSwAlert::~BoxSwAlert() = default;

void BoxSwAlert::setData(const rt::Value& value) {
    BoxBase::setData(value);
    if (word_txt) word_txt->setText(value.toString());
    if (ok) ok->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &BoxSwAlert::onOk));
    if (cancel) cancel->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &BoxSwAlert::onCancel));
}

void BoxSwAlert::onOk(rt::Event&) {
    close(true);
    // The profile is reset by the account once the server has ended the session: resetting it
    // here would lose it when the logout is refused.
    Account::I().exitLogin();
    dispatch(event::MyEvent::EXIT_LOGIN_EVENT);
}

void BoxSwAlert::onCancel(rt::Event&) { close(true); }

void BoxSwAlert::destory() {
    if (destoryed()) return;
    if (ok) ok->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &BoxSwAlert::onOk));
    if (cancel) cancel->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &BoxSwAlert::onCancel));
    BoxBase::destory();
}

} // namespace com::display::ui::box
