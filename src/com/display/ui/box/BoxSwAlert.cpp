#include "com/display/ui/box/BoxSwAlert.h"

namespace com::display::ui::box {

RT_DEFINE_CLASS(BoxSwAlert, "com.display.ui.box::BoxSwAlert", box::BoxBase)
COM_DEFINE_SKINNED(BoxSwAlert)

BoxSwAlert::BoxSwAlert(const rt::ui::Skin& skin) : BoxBase(skin) {}
BoxSwAlert::~BoxSwAlert() = default;

} // namespace com::display::ui::box
