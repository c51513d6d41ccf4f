/*
 * Connects the optional done button to the HIDE_BOX dispatch for as long as the box lives: the
 * constructor adds the click listener, and destory takes the same one off before the base is torn
 * down.
 */
#include "com/display/ui/box/BoxSubLevel.h"

#include "com/event/MyEvent.h"
#include "display/MouseEvent.h"

namespace com::display::ui::box {

RT_DEFINE_CLASS(BoxSubLevel, "com.display.ui.box::BoxSubLevel", BoxBase)
COM_DEFINE_SKINNED(BoxSubLevel)

BoxSubLevel::BoxSubLevel(const rt::ui::Skin& skin) : BoxBase(skin) {
    bind("wancheng", wancheng);
    if (wancheng) wancheng->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &BoxSubLevel::onWancheng));
}

BoxSubLevel::~BoxSubLevel() = default;

void BoxSubLevel::onWancheng(rt::Event&) {
    // Any payload means "at once"; the record stands for the event it names.
    dispatch(event::MyEvent::HIDE_BOX, rt::Record{{"type", event::MyEvent::HIDE_BOX}});
}

void BoxSubLevel::destory() {
    // A repeated call stops here, before the base is torn down twice.
    if (destoryed()) return;
    if (wancheng) wancheng->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &BoxSubLevel::onWancheng));
    BoxBase::destory();
}

} // namespace com::display::ui::box
