#include "com/display/ui/cards/CardBase.h"

namespace com::display::ui::cards {

RT_DEFINE_CLASS(CardBase, "com.display.ui.cards::CardBase", base::UIBase)
COM_DEFINE_SKINNED(CardBase)

CardBase::CardBase(const rt::ui::Skin& skin) : UIBase(skin) {}
CardBase::~CardBase() = default;

void CardBase::destory() {
    if (destoryed()) return;
    if (bitmapData) bitmapData->dispose();
    UIBase::destory();
}

} // namespace com::display::ui::cards
