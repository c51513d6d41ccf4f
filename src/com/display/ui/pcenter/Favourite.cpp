/*
 * Supplies CenterGrid with the address of each favourites page; the constructor calls start()
 * itself, because during the base constructor a virtual call would not reach this pageURL().
 */
#include "com/display/ui/pcenter/Favourite.h"

#include "com/util/GlobalConstants.h"

namespace com::display::ui::pcenter {

RT_DEFINE_CLASS(Favourite, "com.display.ui.pcenter::Favourite", CenterGrid)

using util::GlobalConstants;

Favourite::Favourite(const std::shared_ptr<rt::DisplayObjectContainer>& layer) : CenterGrid(layer) { start(); }
Favourite::~Favourite() = default;

std::string Favourite::pageURL(int page) const {
    GlobalConstants::setPerZan(std::to_string(page));
    return GlobalConstants::perZanUrl();
}

} // namespace com::display::ui::pcenter
