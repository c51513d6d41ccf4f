/*
 * Points CenterGrid at another user's favourites: visit() sets the visited user before start()
 * asks for page 1, and pageURL() stores the page number in GlobalConstants before it fetches the
 * address.
 */
#include "com/display/ui/pcenter/O_Favourite.h"

#include "com/util/GlobalConstants.h"

namespace com::display::ui::pcenter {

RT_DEFINE_CLASS(O_Favourite, "com.display.ui.pcenter::O_Favourite", CenterGrid)

using util::GlobalConstants;

O_Favourite::O_Favourite(const std::shared_ptr<rt::DisplayObjectContainer>& layer, const rt::Value& id) : CenterGrid(layer), userID(id) {
    visit(userID);
    start();
}
O_Favourite::~O_Favourite() = default;

std::string O_Favourite::pageURL(int page) const {
    GlobalConstants::setPerZan(std::to_string(page));
    return GlobalConstants::o_ZanUrl();
}

} // namespace com::display::ui::pcenter
