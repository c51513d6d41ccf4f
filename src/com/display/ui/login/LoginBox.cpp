#include "com/display/ui/login/LoginBox.h"

namespace com::display::ui::login {

RT_DEFINE_CLASS(LoginBox, "com.display.ui.login::LoginBox", box::BoxSubLevel)
COM_DEFINE_SKINNED(LoginBox)

LoginBox::LoginBox(const rt::ui::Skin& skin) : BoxSubLevel(skin) {}
LoginBox::~LoginBox() = default;

} // namespace com::display::ui::login
