#include "com/display/ui/HomeCenter.h"

namespace com::display::ui {

RT_DEFINE_CLASS(HomeCenter, "com.display.ui::HomeCenter", base::UISubLevel)
COM_DEFINE_SKINNED(HomeCenter)

HomeCenter::HomeCenter(const rt::ui::Skin& skin) : UISubLevel(skin) {}
HomeCenter::~HomeCenter() = default;

} // namespace com::display::ui
