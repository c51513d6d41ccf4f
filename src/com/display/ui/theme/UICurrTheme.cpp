#include "com/display/ui/theme/UICurrTheme.h"

namespace com::display::ui::theme {

RT_DEFINE_CLASS(UICurrTheme, "com.display.ui.theme::UICurrTheme", base::ThemeSubLevel)
COM_DEFINE_SKINNED(UICurrTheme)

UICurrTheme::UICurrTheme(const rt::ui::Skin& skin) : ThemeSubLevel(skin) {}
UICurrTheme::~UICurrTheme() = default;

} // namespace com::display::ui::theme
