#include "com/display/ui/shoping/Shop_Huabi.h"

namespace com::display::ui::shoping {

RT_DEFINE_CLASS(Shop_Huabi, "com.display.ui.shoping::Shop_Huabi", box::BoxSubLevel)
COM_DEFINE_SKINNED(Shop_Huabi)

Shop_Huabi::Shop_Huabi(const rt::ui::Skin& skin) : BoxSubLevel(skin) {}
Shop_Huabi::~Shop_Huabi() = default;

} // namespace com::display::ui::shoping
