#include "com/display/ui/pcenter/OtherPersonalCenter.h"

namespace com::display::ui::pcenter {

RT_DEFINE_CLASS(OtherPersonalCenter, "com.display.ui.pcenter::OtherPersonalCenter", base::CenterSubLevel)
COM_DEFINE_SKINNED(OtherPersonalCenter)

OtherPersonalCenter::OtherPersonalCenter(const rt::ui::Skin& skin) : CenterSubLevel(skin) {}
OtherPersonalCenter::~OtherPersonalCenter() = default;

} // namespace com::display::ui::pcenter
