/*
 * Ties a view's leaving the stage to a single call of its virtual clean().
 */
#include "com/display/ui/base/MyView.h"

namespace com::display::ui::base {

RT_DEFINE_CLASS(MyView, "com.display.ui.base::MyView", rt::ui::Box)

MyView::MyView() { addEventListener(rt::Event::REMOVED_FROM_STAGE, rt::Listener(this, &MyView::onRemovedFromStage)); }

MyView::~MyView() = default;

void MyView::onRemovedFromStage(rt::Event& event) {
    if (event.targetPtr() != this) return;
    // Taken off before clean(), so a view that returns to the stage and leaves again is not
    // cleaned twice.
    removeEventListener(rt::Event::REMOVED_FROM_STAGE, rt::Listener(this, &MyView::onRemovedFromStage));
    clean();
}

} // namespace com::display::ui::base
