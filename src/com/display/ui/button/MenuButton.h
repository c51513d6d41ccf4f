#pragma once
// A touch button that greys out while disabled and then keeps the frame it shows: presses and
// releases do not change its look until it is enabled again.
#include "talb/myTools/ui/TouchScreenButton.h"

namespace com::display::ui::button {

class MenuButton : public talb::myTools::ui::TouchScreenButton {
    RT_CLASS(MenuButton)
public:
    explicit MenuButton(const rt::ui::Skin& skin = {}, bool replace = true);
    ~MenuButton() override;

    // Disabled: the shared grey list (full grey); enabled: no filters at all.
    void setEnabled(bool value) override;

protected:
    void up() override;
    void over() override;
};

} // namespace com::display::ui::button
