/*
 * Passes the enabled flag to the touch button and greys the button to match; while it is disabled,
 * the up and over hooks do nothing.
 */
#include "com/display/ui/button/MenuButton.h"

#include "com/util/DisplayUtil.h"

namespace com::display::ui::button {

RT_DEFINE_CLASS(MenuButton, "com.display.ui.button::MenuButton", talb::myTools::ui::TouchScreenButton)

MenuButton::MenuButton(const rt::ui::Skin& skin, bool replace) : TouchScreenButton(skin, replace) {}

MenuButton::~MenuButton() = default;

void MenuButton::setEnabled(bool value) {
    TouchScreenButton::setEnabled(value);
    // The flag is inverted here: disabling passes true to grayDisplay, enabling passes false.
    com::util::DisplayUtil::grayDisplay(sharedAs<rt::DisplayObject>(), !value, 0);
}

void MenuButton::up() {
    if (enabled()) TouchScreenButton::up();
}

void MenuButton::over() {
    if (enabled()) TouchScreenButton::over();
}

} // namespace com::display::ui::button
