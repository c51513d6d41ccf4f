#include "com/display/ui/theme/UIThemeHome.h"

namespace com::display::ui::theme {

RT_DEFINE_CLASS(UIThemeHome, "com.display.ui.theme::UIThemeHome", base::UISubLevel)
COM_DEFINE_SKINNED(UIThemeHome)

UIThemeHome::UIThemeHome(const rt::ui::Skin& skin) : UISubLevel(skin) {}
UIThemeHome::~UIThemeHome() = default;

} // namespace com::display::ui::theme
