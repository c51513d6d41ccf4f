#pragma once
// Skin: ui_Login. Until its own behaviour is written it only shows its skin.
#include "com/display/ui/box/BoxSubLevel.h"

namespace com::display::ui::login {

class LoginBox : public box::BoxSubLevel {
    RT_CLASS(LoginBox)
public:
    static constexpr const char* SKIN = "ui_Login";

    explicit LoginBox(const rt::ui::Skin& skin = {});
    ~LoginBox() override;
};

} // namespace com::display::ui::login
