/*
 * Supplies the sideways container and the reactions that ScrollViewBase leaves to its subclasses.
 * The constructor makes the container, wires it and puts an empty layer in it; after that the
 * base's handlers call the overrides here. destory undoes the wiring, and from then on
 * draggableContainer gives null and key steps do nothing.
 */
#include "com/util/PSContentScroll.h"

#include "com/event/MyEventDispatcher.h"
#include "com/vo/GameVO.h"
#include "display/TextField.h"

namespace com::util {

RT_DEFINE_CLASS(PSContentScroll, "com.util::PSContentScroll", ScrollViewBase)

PSContentScroll::PSContentScroll(double width, double height) : ScrollViewBase(width, height) {
    auto c = std::make_shared<DraggableVerticalContainerX>(0, 0xFFFFFF, 0, true, 0, 0, 0, 0);
    wire(c);
    addChild(c);
    topLayer = std::make_shared<rt::Sprite>();
    c->addChild(topLayer);
}

PSContentScroll::~PSContentScroll() = default;

std::shared_ptr<DraggableVerticalContainerX> PSContentScroll::draggableContainer() const {
    // The constructor wires a DraggableVerticalContainerX, so the cast needs no check at run time,
    // and a null container stays null.
    return std::static_pointer_cast<DraggableVerticalContainerX>(container());
}

void PSContentScroll::createTxt() { topLayer = std::make_shared<rt::Sprite>(); }

void PSContentScroll::updataText(const std::string& txt_str) {
    if (!topLayer || topLayer->numChildren() == 0) return;
    // A layer whose first child is no container, or has no text field called "_txt", is left as it
    // is.
    auto note = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(topLayer->getChildAt(0));
    if (!note) return;
    if (auto text = std::dynamic_pointer_cast<rt::TextField>(note->getChildByName("_txt"))) text->setText(txt_str);
}

void PSContentScroll::destory() { unwire(); }

void PSContentScroll::onStartScroll(rt::Event&) {
    isBeDrag = true;
    com::vo::GameVO::I()->isTweening = true;
}

void PSContentScroll::onTweenComplete(rt::Event&) {
    rt::Event done(TWEEN_COMPLETE);
    com::event::MyEventDispatcher::I()->dispatchEvent(done);
}

// The strip has no tweenScrollYTo: its keys animate scrollX with doTween.
void PSContentScroll::keyStep(double delta) {
    if (auto c = draggableContainer()) c->doTween(c->scrollX() + delta);
}

} // namespace com::util
