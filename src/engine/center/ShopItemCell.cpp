/*
 * Keeps one item cell's layers in step while its price, picture and tick state arrive separately.
 * The constructor prepares the label and a transparent black tick, setPrice and setThumb put them
 * around the picture, and setSelected adds or removes the red tick. No flag is stored for the
 * selection: selected() asks whether the red tick is in the cell.
 */
#include "engine/center/ShopItemCell.h"

#include "display/TextFieldAutoSize.h"
#include "engine/center/ShopArt.h"

namespace engine::center {

RT_DEFINE_CLASS(ShopItemCell, "engine::center::ShopItemCell", common::ViewSprite)

ShopItemCell::ShopItemCell() {
    money_ = std::dynamic_pointer_cast<rt::Sprite>(ShopArt::make("sprsMoneyTitle"));
    // A missing or different symbol gives an empty sprite, so the code below uses money_ without a
    // null test.
    if (!money_) money_ = std::make_shared<rt::Sprite>();
    money_->setName(PRICE_LABEL);
    // The label is the target of a tap on it, so the tap names no cell.
    money_->setMouseChildren(false);
    moneyText_ = ShopArt::text(money_);
    if (moneyText_) moneyText_->setAutoSize(rt::TextFieldAutoSize::LEFT);
    black_ = ShopArt::make("imgBlackGou");
    ShopArt::untappable(black_);
    black_->setAlpha(0);
    addChild(black_);
}

void ShopItemCell::setPrice(const std::string& text) {
    if (moneyText_) moneyText_->setText(text);
    addChild(money_);
    if (hasGouMai) money_->setAlpha(0);
}

void ShopItemCell::centre(const std::shared_ptr<rt::DisplayObject>& d) {
    // Half of the bounds places d's own origin: a cell of 200 by 100 gives (100, 50).
    const auto bounds = getBounds(this);
    d->setX(bounds.width / 2);
    d->setY(bounds.height / 2);
}

void ShopItemCell::setThumb(const std::shared_ptr<rt::Bitmap>& image) {
    if (!image) return;
    // A late picture of an earlier build replaces the one shown.
    if (thumb_ && thumb_ != image) {
        if (contains(thumb_)) removeChild(thumb_);
        if (auto data = thumb_->bitmapData(); data && !data->disposed()) data->dispose();
    }
    thumb_ = image;
    addChild(image);
    if (contains(money_)) {
        // With the image at x 0 and 200 wide and a label 80 wide, x is 60 + 5 = 65.
        money_->setX(image->x() + (image->width() - money_->width()) / 2 + 5);
        money_->setY(image->y() + image->height() + 5);
    }
    // Done after the picture and label are placed, since both count in the bounds.
    centre(black_);
    if (hasGouMai) {
        black_->setAlpha(1);
        addChild(black_);
    }
}

void ShopItemCell::setSelected(bool select) {
    if (hasGouMai) return;
    if (select) {
        if (!red_) {
            red_ = ShopArt::make("imgRedGou");
            ShopArt::untappable(red_);
        }
        centre(red_);
        addChild(red_);
    } else if (red_ && contains(red_)) {
        removeChild(red_);
    }
}

bool ShopItemCell::selected() const { return red_ && contains(red_); }

} // namespace engine::center
