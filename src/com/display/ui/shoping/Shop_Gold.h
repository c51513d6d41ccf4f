#pragma once
// The gold tab of the shop. Its buy buttons do nothing.
//
// Skin (ui_jinbi): the shop's tabs and gold_num, b1 to b3.
#include "com/display/ui/shoping/ShopBox.h"

namespace com::display::ui::shoping {

class Shop_Gold : public ShopBox {
    RT_CLASS(Shop_Gold)
public:
    static constexpr const char* SKIN = "ui_jinbi";

    explicit Shop_Gold(const rt::ui::Skin& skin = SKIN);
    ~Shop_Gold() override;

    std::shared_ptr<rt::MovieClip> b1, b2, b3;
};

} // namespace com::display::ui::shoping
