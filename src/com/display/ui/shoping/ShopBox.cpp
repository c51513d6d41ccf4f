/*
 * Runs the tab row and the gold check that the shop boxes build on. The constructor binds the skin
 * parts and gathers the tabs into btnList, setData selects the one named ownTab_, and a tap on
 * another tab dispatches the hiding of this box and then the showing of the next. The gold check
 * works from the text on screen: shownGold reads it through numberOf and contrastValue takes the
 * price off.
 */
#include "com/display/ui/shoping/ShopBox.h"

#include <cmath>
#include <cstdlib>

#include "com/event/MyEvent.h"
#include "com/event/vo/ShowBoxEventVO.h"
#include "com/display/ui/shoping/Shop_Gold.h"
#include "com/display/ui/shoping/Shop_Huabi.h"
#include "com/display/ui/shoping/Shop_SeCai.h"
#include "display/MouseEvent.h"

namespace com::display::ui::shoping {

RT_DEFINE_CLASS(ShopBox, "com.display.ui.shoping::ShopBox", box::BoxSubLevel)

ShopBox::ShopBox(const rt::ui::Skin& skin, const char* ownTab) : BoxSubLevel(skin), ownTab_(ownTab) {
    bind({{"jinbi", jinbi}, {"huabi", huabi}, {"secai", secai}, {"gold_num", gold_num}});
    for (const auto& tab : {jinbi, secai, huabi}) {
        // A tab the skin lacks stays out of btnList, so the loops over the list need no null test.
        if (!tab) continue;
        btnList.push_back(tab);
        tab->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &ShopBox::clickHandler));
    }
}

ShopBox::~ShopBox() = default;

void ShopBox::destory() {
    if (destoryed()) return;
    for (const auto& tab : btnList) tab->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &ShopBox::clickHandler));
    btnList.clear();
    BoxSubLevel::destory();
}

void ShopBox::setData(const rt::Value& value) {
    BoxSubLevel::setData(value);
    for (const auto& tab : btnList) tab->setSelected(tab->name() == ownTab_);
}

void ShopBox::clickHandler(rt::Event& event) {
    auto tab = event.currentTargetAs<button::MenuButton>();
    if (!tab || tab->selected()) return;
    for (const auto& other : btnList) other->setSelected(other == tab);
    // Shop_SeCai is the remaining case, as only these three tabs carry this listener.
    rt::ClassRef next = tab == jinbi   ? Shop_Gold::staticClass()
                        : tab == huabi ? Shop_Huabi::staticClass()
                                       : Shop_SeCai::staticClass();
    dispatch(event::MyEvent::HIDE_BOX, rt::Value(std::string(ownTab_)));
    dispatch(event::MyEvent::SHOW_BOX, std::make_shared<event::vo::ShowBoxEventVO>(next, 3, rt::Point{X, Y}, true, false));
}

// The text is trimmed and must then be used up to its end: " 12 " gives 12, while "12a" stops
// strtod at the "a" and gives NaN. "inf" parses but is turned into NaN as well.
double ShopBox::numberOf(const std::string& text) {
    std::size_t a = text.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return 0;
    std::size_t b = text.find_last_not_of(" \t\r\n");
    std::string t = text.substr(a, b - a + 1);
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    if (end != t.c_str() + t.size() || !std::isfinite(v)) return std::nan("");
    return v;
}

double ShopBox::shownGold() const {
    auto field = gold_num ? std::dynamic_pointer_cast<rt::TextField>(gold_num->getChildByName("_txt")) : nullptr;
    return numberOf(field ? field->text() : std::string());
}

bool ShopBox::contrastValue(double price) const {
    // NaN compares false, so text that is not a number never refuses.
    double rest = shownGold() - price;
    // Gold 30 against price 30 leaves 0 and passes; against 35 it leaves -5 and is refused.
    return !(rest < 0);
}

} // namespace com::display::ui::shoping
