#include "com/display/ui/collect/CollectTheme.h"

namespace com::display::ui::collect {

RT_DEFINE_CLASS(CollectTheme, "com.display.ui.collect::CollectTheme", base::ThemeSubLevel)
COM_DEFINE_SKINNED(CollectTheme)

CollectTheme::CollectTheme(const rt::ui::Skin& skin) : ThemeSubLevel(skin) {}
CollectTheme::~CollectTheme() = default;

} // namespace com::display::ui::collect
