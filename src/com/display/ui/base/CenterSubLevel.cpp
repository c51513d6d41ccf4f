#include "com/display/ui/base/CenterSubLevel.h"

namespace com::display::ui::base {

RT_DEFINE_CLASS(CenterSubLevel, "com.display.ui.base::CenterSubLevel", UISubLevel)
COM_DEFINE_SKINNED(CenterSubLevel)

CenterSubLevel::CenterSubLevel(const rt::ui::Skin& skin) : UISubLevel(skin) {}
CenterSubLevel::~CenterSubLevel() = default;

} // namespace com::display::ui::base
