#include "com/display/ui/box/BoxAlert.h"

namespace com::display::ui::box {

RT_DEFINE_CLASS(BoxAlert, "com.display.ui.box::BoxAlert", base::UISubLevel)
COM_DEFINE_SKINNED(BoxAlert)

BoxAlert::BoxAlert(const rt::ui::Skin& skin) : UISubLevel(skin) {}
BoxAlert::~BoxAlert() = default;

} // namespace com::display::ui::box
