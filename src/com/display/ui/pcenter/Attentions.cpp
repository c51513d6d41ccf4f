/*
 * Extends the list's clean() by dropping the layer pointer once the base has finished; the
 * destructor takes the same path.
 */
#include "com/display/ui/pcenter/Attentions.h"

namespace com::display::ui::pcenter {

RT_DEFINE_CLASS(Attentions, "com.display.ui.pcenter::Attentions", OtherList)

Attentions::Attentions(const std::shared_ptr<rt::DisplayObjectContainer>& layer) : OtherList(layer) {}
Attentions::~Attentions() { clean(); }

void Attentions::clean() {
    OtherList::clean();
    gameLayer.reset();
}

} // namespace com::display::ui::pcenter
