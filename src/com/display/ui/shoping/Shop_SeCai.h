#pragma once
// The colour tab of the shop: transparency items that toggle, colour groups A to C that only show
// their pressed look, and group D whose chosen items add up to the price in e_gold. A buy button
// compares its group's price with the shown gold and can only refuse: nothing is bought.
//
// Skin (ui_secai): the shop's tabs and gold_num; tmd1.., colorA1.., colorB1.., colorC1..,
// colorD1.. (items); buytmd, buyc1 to buyc4 (clips); b_gold, c_gold, d_gold, e_gold (texts).
#include <vector>

#include "com/display/ui/shoping/ShopBox.h"
#include "talb/myTools/ui/TouchScreenButton.h"

namespace com::display::ui::shoping {

class Shop_SeCai : public ShopBox {
    RT_CLASS(Shop_SeCai)
public:
    static constexpr const char* SKIN = "ui_secai";

    explicit Shop_SeCai(const rt::ui::Skin& skin = SKIN);
    ~Shop_SeCai() override;

    using Item = talb::myTools::ui::TouchScreenButton;
    std::vector<std::shared_ptr<Item>> tmdList, colorAList, colorBList, colorCList, colorDList;
    std::shared_ptr<rt::MovieClip> buytmd, buyc1, buyc2, buyc3, buyc4;
    std::shared_ptr<rt::TextField> b_gold, c_gold, d_gold, e_gold;

    // Also shows e_gold "0"; the items keep their selections.
    void setData(const rt::Value& value) override;
    void destory() override;

    // The price of group D item n: 25, 30, 35 by fives, 0 from item 16.
    static int priceOf(int n);

private:
    void tmdHandler(rt::Event& event);
    void simpleColorHandler(rt::Event& event);
    void buyHandler(rt::Event& event);
};

} // namespace com::display::ui::shoping
