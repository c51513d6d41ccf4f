#include "com/display/ui/shoping/Shop_Gold.h"

namespace com::display::ui::shoping {

RT_DEFINE_CLASS(Shop_Gold, "com.display.ui.shoping::Shop_Gold", box::BoxSubLevel)
COM_DEFINE_SKINNED(Shop_Gold)

Shop_Gold::Shop_Gold(const rt::ui::Skin& skin) : BoxSubLevel(skin) {}
Shop_Gold::~Shop_Gold() = default;

} // namespace com::display::ui::shoping
