#pragma once
// One item of the gold exchange: its picture, its price label, the black tick of an owned item and
// the red tick of a selected one. The ticks take no taps; the price label takes them itself, so a
// tap on it never reaches the cell.
#include <memory>
#include <string>

#include "display/Bitmap.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "engine/common/ViewSprite.h"

namespace engine::center {

class ShopItemCell : public common::ViewSprite {
    RT_CLASS(ShopItemCell)
public:
    ShopItemCell();

    std::string section;
    std::string ItemId;
    int index = -1;
    // Set before the price is given.
    bool hasGouMai = false;

    // Shows the label on top with the price; an owned item's label is fully transparent.
    void setPrice(const std::string& text);
    // The picture on top (an earlier one is taken off and disposed), the label centred 5 below it
    // and shifted 5 to the right, the black tick at the centre of the cell's bounds.
    void setThumb(const std::shared_ptr<rt::Bitmap>& image);
    void setSelected(bool select = true);
    bool selected() const;

    const std::shared_ptr<rt::Sprite>& priceLabel() const { return money_; }
    const std::shared_ptr<rt::DisplayObject>& blackTick() const { return black_; }
    const std::shared_ptr<rt::DisplayObject>& redTick() const { return red_; }
    const std::shared_ptr<rt::Bitmap>& thumb() const { return thumb_; }

    // The label's name: neither "gouwu" nor "ext", so a tap on it acts on nothing.
    static constexpr const char* PRICE_LABEL = "moneyTag";

private:
    void centre(const std::shared_ptr<rt::DisplayObject>& d);

    std::shared_ptr<rt::Sprite> money_;
    std::shared_ptr<rt::TextField> moneyText_;
    std::shared_ptr<rt::DisplayObject> black_;
    std::shared_ptr<rt::DisplayObject> red_;
    std::shared_ptr<rt::Bitmap> thumb_;
};

} // namespace engine::center
