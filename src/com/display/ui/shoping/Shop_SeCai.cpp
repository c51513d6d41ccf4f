/*
 * Keeps a running price for the chosen group D items and checks a group's price against the shown
 * gold. The constructor numbers those items, simpleColorHandler turns the number into a price
 * through priceOf and adds or subtracts it, and buyHandler picks the price text that belongs to
 * the tapped clip. The sum lives only in the text of e_gold, so whatever writes that text, as
 * setData does, also sets where the next sum starts.
 */
#include "com/display/ui/shoping/Shop_SeCai.h"

#include <algorithm>
#include <cmath>

#include "com/display/ui/Account.h"
#include "display/MouseEvent.h"
#include "talb/myTools/util/UIUtil.h"

namespace com::display::ui::shoping {

RT_DEFINE_CLASS(Shop_SeCai, "com.display.ui.shoping::Shop_SeCai", ShopBox)
COM_DEFINE_SKINNED(Shop_SeCai)

using talb::myTools::util::UIUtil;

Shop_SeCai::Shop_SeCai(const rt::ui::Skin& skin) : ShopBox(skin, "secai") {
    bind({{"buytmd", buytmd}, {"buyc1", buyc1}, {"buyc2", buyc2}, {"buyc3", buyc3}, {"buyc4", buyc4},
          {"b_gold", b_gold}, {"c_gold", c_gold}, {"d_gold", d_gold}, {"e_gold", e_gold}});
    auto root = contentAs<rt::DisplayObjectContainer>();
    UIUtil::builderList(root, tmdList, "tmd");
    UIUtil::builderList(root, colorAList, "colorA");
    UIUtil::builderList(root, colorBList, "colorB");
    UIUtil::builderList(root, colorCList, "colorC");
    UIUtil::builderList(root, colorDList, "colorD");
    for (const auto& item : tmdList) item->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &Shop_SeCai::tmdHandler));
    for (std::size_t i = 0; i < colorDList.size(); ++i) {
        // Items count from 1, as priceOf expects: colorDList[0] carries 1.
        colorDList[i]->setData(rt::Value(int(i + 1)));
        colorDList[i]->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &Shop_SeCai::simpleColorHandler));
    }
    for (const auto& buy : {buyc1, buyc2, buyc3, buyc4})
        if (buy) buy->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &Shop_SeCai::buyHandler));
}

Shop_SeCai::~Shop_SeCai() = default;

void Shop_SeCai::destory() {
    if (destoryed()) return;
    for (const auto& buy : {buyc1, buyc2, buyc3, buyc4})
        if (buy) buy->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &Shop_SeCai::buyHandler));
    // The lists go before the base teardown, the reverse of the order in which they were built.
    for (auto* list : {&tmdList, &colorAList, &colorBList, &colorCList, &colorDList}) UIUtil::destoryList(list);
    ShopBox::destory();
}

void Shop_SeCai::setData(const rt::Value& value) {
    ShopBox::setData(value);
    if (e_gold) e_gold->setText("0");
}

int Shop_SeCai::priceOf(int n) {
    // The integer division rounds up to groups of five: 5 gives 9 / 5 = 1 and price 25, 6 gives 10
    // / 5 = 2 and price 30, 16 gives 20 / 5 = 4 and falls to 0.
    switch ((n + 4) / 5) {
    case 1: return 25;
    case 2: return 30;
    case 3: return 35;
    default: return 0;
    }
}

void Shop_SeCai::tmdHandler(rt::Event& event) {
    if (auto item = event.currentTargetAs<Item>()) item->setSelected(!item->selected());
}

void Shop_SeCai::simpleColorHandler(rt::Event& event) {
    auto item = event.currentTargetAs<Item>();
    if (!item || !e_gold) return;
    // Toggled first, because the sum below reads selected() as the new state.
    item->setSelected(!item->selected());
    const int price = priceOf(item->data().toInt());
    double sum = numberOf(e_gold->text());
    // A text that is not a number counts as 0 here, so NaN never reaches the conversion to long
    // long.
    if (!std::isfinite(sum)) sum = 0;
    sum = std::floor(sum);
    // With "25" shown, choosing item 6 gives 55, and dropping item 1 then gives 30. The floor of 0
    // matters after setData has put "0" back while items are still selected: dropping item 1 then
    // would give -25.
    sum = item->selected() ? sum + price : std::max(0.0, sum - price);
    e_gold->setText(std::to_string(static_cast<long long>(sum)));
}

void Shop_SeCai::buyHandler(rt::Event& event) {
    // e_gold stands for buyc4, the one other clip with this listener.
    auto target = event.currentTarget();
    std::shared_ptr<rt::TextField> price = target == buyc1   ? b_gold
                                           : target == buyc2 ? c_gold
                                           : target == buyc3 ? d_gold
                                                             : e_gold;
    // A missing price field reads as "", which numberOf counts as 0.
    if (!contrastValue(numberOf(price ? price->text() : std::string()))) Account::I().toast(NOT_ENOUGH);
}

} // namespace com::display::ui::shoping
