#include "com/display/ui/shoping/Shop_SeCai.h"

namespace com::display::ui::shoping {

RT_DEFINE_CLASS(Shop_SeCai, "com.display.ui.shoping::Shop_SeCai", box::BoxSubLevel)
COM_DEFINE_SKINNED(Shop_SeCai)

Shop_SeCai::Shop_SeCai(const rt::ui::Skin& skin) : BoxSubLevel(skin) {}
Shop_SeCai::~Shop_SeCai() = default;

} // namespace com::display::ui::shoping
