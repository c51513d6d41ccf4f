#include "com/display/ui/pcenter/PersonalCenter.h"

namespace com::display::ui::pcenter {

RT_DEFINE_CLASS(PersonalCenter, "com.display.ui.pcenter::PersonalCenter", base::CenterSubLevel)
COM_DEFINE_SKINNED(PersonalCenter)

PersonalCenter::PersonalCenter(const rt::ui::Skin& skin) : CenterSubLevel(skin) {}
PersonalCenter::~PersonalCenter() = default;

} // namespace com::display::ui::pcenter
