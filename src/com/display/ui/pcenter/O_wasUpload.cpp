/*
 * Runs CenterGrid over another user's uploads; visit() has to precede start(), which asks for the
 * first page, and pageURL() stores the page first because o_drawUrl() is called without it.
 */
#include "com/display/ui/pcenter/O_wasUpload.h"

#include "com/util/GlobalConstants.h"

namespace com::display::ui::pcenter {

RT_DEFINE_CLASS(O_wasUpload, "com.display.ui.pcenter::O_wasUpload", CenterGrid)

using util::GlobalConstants;

O_wasUpload::O_wasUpload(const std::shared_ptr<rt::DisplayObjectContainer>& layer, const rt::Value& id) : CenterGrid(layer), userID(id) {
    visit(userID);
    start();
}
O_wasUpload::~O_wasUpload() = default;

std::string O_wasUpload::pageURL(int page) const {
    GlobalConstants::setPerDRAW(std::to_string(page));
    return GlobalConstants::o_drawUrl();
}

} // namespace com::display::ui::pcenter
