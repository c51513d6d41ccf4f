/*
 * Passes one drawing record to one card, for the header's loadImage loop.
 */
#include "com/display/ui/base/ThemeSubLevel.h"

namespace com::display::ui::base {

RT_DEFINE_CLASS(ThemeSubLevel, "com.display.ui.base::ThemeSubLevel", UISubLevel)
COM_DEFINE_SKINNED(ThemeSubLevel)

ThemeSubLevel::ThemeSubLevel(const rt::ui::Skin& skin) : UISubLevel(skin) {}
ThemeSubLevel::~ThemeSubLevel() = default;

void ThemeSubLevel::loadImageOf(const rt::Value& item, cards::CardBase& card) {
    const rt::Value tag = item["TagImage"];
    // An undefined or empty TagImage counts as false, so the tag step is skipped and the main
    // picture still loads.
    if (tag.toBoolean()) card.loadRuXuan(tag.toString());
    card.initImage(item);
}

} // namespace com::display::ui::base
