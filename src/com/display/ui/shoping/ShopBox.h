#pragma once
// What the three shop boxes share: the row of tabs (one box per tab; a tap on another tab closes
// this box and opens that tab's box at the same place) and the shown gold number, which nothing
// sets. The boxes buy nothing and make no request.
//
// Skin parts: jinbi, secai, huabi (tabs), gold_num (a clip with the text _txt).
#include <memory>
#include <string>
#include <vector>

#include "com/display/ui/box/BoxSubLevel.h"
#include "com/display/ui/button/MenuButton.h"
#include "display/DisplayObjectContainer.h"
#include "display/MovieClip.h"
#include "display/TextField.h"

namespace com::display::ui::shoping {

class ShopBox : public box::BoxSubLevel {
    RT_CLASS(ShopBox)
public:
    static constexpr double X = 434;
    static constexpr double Y = 219;
    static constexpr const char* NOT_ENOUGH = "购买失败，没有足够的金币";

    ShopBox(const rt::ui::Skin& skin, const char* ownTab);
    ~ShopBox() override;

    std::shared_ptr<button::MenuButton> jinbi, huabi, secai;
    // In the order jinbi, secai, huabi.
    std::vector<std::shared_ptr<button::MenuButton>> btnList;
    std::shared_ptr<rt::DisplayObjectContainer> gold_num;

    // Any opening: only the box's own tab shows selected.
    void setData(const rt::Value& value) override;
    void destory() override;

    // The shown gold as a number; NaN for text that is not one (empty counts 0).
    double shownGold() const;

    // A whole-text number: "" is 0, anything else that is not a number is NaN.
    static double numberOf(const std::string& text);

protected:
    // The gold minus the price is not below 0; false for text that is not a number.
    bool contrastValue(double price) const;

private:
    void clickHandler(rt::Event& event);

    std::string ownTab_;
};

} // namespace com::display::ui::shoping
