/*
 * Builds the brush tab on ShopBox: the constructor binds the clips and has UIUtil fill huabiList
 * from the "hb" items, and destory hands that list back to UIUtil before the base teardown.
 */
#include "com/display/ui/shoping/Shop_Huabi.h"

#include "talb/myTools/util/UIUtil.h"

namespace com::display::ui::shoping {

RT_DEFINE_CLASS(Shop_Huabi, "com.display.ui.shoping::Shop_Huabi", ShopBox)
COM_DEFINE_SKINNED(Shop_Huabi)

using talb::myTools::util::UIUtil;

Shop_Huabi::Shop_Huabi(const rt::ui::Skin& skin) : ShopBox(skin, "huabi") {
    bind({{"b1", b1}, {"b2", b2}, {"b3", b3}, {"b4", b4}, {"hf_buy", hf_buy}});
    UIUtil::builderList(contentAs<rt::DisplayObjectContainer>(), huabiList, "hb");
}

Shop_Huabi::~Shop_Huabi() = default;

void Shop_Huabi::destory() {
    if (destoryed()) return;
    UIUtil::destoryList(&huabiList);
    ShopBox::destory();
}

} // namespace com::display::ui::shoping
