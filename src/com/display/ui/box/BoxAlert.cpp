/*
 * Shows a message from its data on a bound text item. Setting the data also hooks the ok button,
 * and destory() unhooks it before the base tear-down.
 */
#include "com/display/ui/box/BoxAlert.h"

#include "display/MouseEvent.h"

namespace com::display::ui::box {

RT_DEFINE_CLASS(BoxAlert, "com.display.ui.box::BoxAlert", base::UISubLevel)
COM_DEFINE_SKINNED(BoxAlert)

BoxAlert::BoxAlert(const rt::ui::Skin& skin) : UISubLevel(skin) { bind({{"word_txt", word_txt}, {"ok", ok}}); }

BoxAlert::~BoxAlert() = default;

void BoxAlert::setData(const rt::Value& value) {
    UISubLevel::setData(value);
    // Either the item or its inner text field may be null, and the message is then not shown.
    if (word_txt && word_txt->_txt) word_txt->_txt->setText(value["message"].toString());
    if (ok) ok->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &BoxAlert::onOk));
}

void BoxAlert::onOk(rt::Event&) {}

void BoxAlert::destory() {
    if (destoryed()) return;
    if (ok) ok->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &BoxAlert::onOk));
    UISubLevel::destory();
}

} // namespace com::display::ui::box
