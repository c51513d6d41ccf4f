#pragma once
// The brush tab of the shop: brush items that only show their pressed look, buy buttons that do
// nothing.
//
// Skin (ui_huabi): the shop's tabs and gold_num, hb1, hb2, ... (items), b1 to b4, hf_buy.
#include <vector>

#include "com/display/ui/shoping/ShopBox.h"
#include "talb/myTools/ui/TouchScreenButton.h"

namespace com::display::ui::shoping {

class Shop_Huabi : public ShopBox {
    RT_CLASS(Shop_Huabi)
public:
    static constexpr const char* SKIN = "ui_huabi";

    explicit Shop_Huabi(const rt::ui::Skin& skin = SKIN);
    ~Shop_Huabi() override;

    std::vector<std::shared_ptr<talb::myTools::ui::TouchScreenButton>> huabiList;
    std::shared_ptr<rt::MovieClip> b1, b2, b3, b4, hf_buy;

    void destory() override;
};

} // namespace com::display::ui::shoping
