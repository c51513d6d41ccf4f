/*
 * Unlike CollectCard and UICard, the constructor only binds the two holders: it adds no layers and
 * arms no tap.
 */
#include "com/display/ui/cards/GalleryCard.h"

namespace com::display::ui::cards {

RT_DEFINE_CLASS(GalleryCard, "com.display.ui.cards::GalleryCard", CardBase)
COM_DEFINE_SKINNED(GalleryCard)

GalleryCard::GalleryCard(const rt::ui::Skin& skin) : CardBase(skin) { bind({{"_sub", _sub}, {"_head", _head}}); }

GalleryCard::~GalleryCard() = default;

} // namespace com::display::ui::cards
