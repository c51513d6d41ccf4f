/*
 * Inherits the whole list behaviour from OtherList and extends only its teardown, which also lets
 * go of gameLayer.
 */
#include "com/display/ui/pcenter/Fans.h"

namespace com::display::ui::pcenter {

RT_DEFINE_CLASS(Fans, "com.display.ui.pcenter::Fans", OtherList)

Fans::Fans(const std::shared_ptr<rt::DisplayObjectContainer>& layer) : OtherList(layer) {}
Fans::~Fans() { clean(); }

void Fans::clean() {
    OtherList::clean();
    gameLayer.reset();
}

} // namespace com::display::ui::pcenter
