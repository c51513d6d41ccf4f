/*
 * Binds the clips b1 to b3 on top of ShopBox, with "jinbi" as its own tab.
 */
#include "com/display/ui/shoping/Shop_Gold.h"

namespace com::display::ui::shoping {

RT_DEFINE_CLASS(Shop_Gold, "com.display.ui.shoping::Shop_Gold", ShopBox)
COM_DEFINE_SKINNED(Shop_Gold)

Shop_Gold::Shop_Gold(const rt::ui::Skin& skin) : ShopBox(skin, "jinbi") { bind({{"b1", b1}, {"b2", b2}, {"b3", b3}}); }
Shop_Gold::~Shop_Gold() = default;

} // namespace com::display::ui::shoping
