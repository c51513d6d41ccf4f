#include "com/display/ui/MultiLineTxtItem.h"

namespace com::display::ui {

RT_DEFINE_CLASS(MultiLineTxtItem, "com.display.ui::MultiLineTxtItem", rt::ui::BaseBuilder)

MultiLineTxtItem::MultiLineTxtItem(const rt::ui::Skin& skin, bool replace) : BaseBuilder(skin, replace) {
    bind("_txt", _txt);
    if (!_txt) return;
    _txt->setWordWrap(true);
    middle_ = _txt->y() + _txt->height() / 2;
}

MultiLineTxtItem::~MultiLineTxtItem() = default;

std::string MultiLineTxtItem::text() const { return _txt ? _txt->text() : std::string(); }

void MultiLineTxtItem::setText(const std::string& value) {
    if (!_txt) return;
    _txt->setText(value);
    _txt->setHeight(_txt->textHeight() + 8);
    if (center) _txt->setY(middle_ - _txt->height() / 2);
}

} // namespace com::display::ui
