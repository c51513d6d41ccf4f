/*
 * Builds a vertical list from a draggable container and an optional end note. createTxt() fills
 * topLayer, initMain() puts it in the container and hands that to the base through wire(), and
 * destory() undoes the wiring.
 */
#include "com/util/ContentScroll.h"

#include "display/DisplayObjectContainer.h"
#include "ui/Skins.h"

namespace com::util {

RT_DEFINE_CLASS(ContentScroll, "com.util::ContentScroll", ScrollViewBase)

ContentScroll::ContentScroll(double width, double height) : ScrollViewBase(width, height) {}

ContentScroll::~ContentScroll() = default;

void ContentScroll::createTxt() {
    topLayer = std::make_shared<rt::Sprite>();
    endText_.reset();
    auto note = rt::ui::Skins::create("ffff");
    // Without the skin topLayer stays an empty sprite and endText_ stays null.
    if (!note) return;
    topLayer->addChild(note);
    if (auto holder = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(note))
        endText_ = std::dynamic_pointer_cast<rt::TextField>(holder->getChildByName("_txt"));
    if (endText_) endText_->setText(END_TEXT);
}

void ContentScroll::initMain(double itemYOffsetTop, double itemYOffsetBottom) {
    auto c = std::make_shared<DraggableVerticalContainer>(0, 0xFFFFFF, 0, true, itemYOffsetTop, itemYOffsetBottom, 0, 0);
    wire(c);
    if (topLayer) c->addChild(topLayer);
    addChild(c);
}

std::shared_ptr<DraggableVerticalContainer> ContentScroll::draggableContainer() const {
    // The cast is unchecked: it relies on initMain() being the place where the container is wired.
    return std::static_pointer_cast<DraggableVerticalContainer>(container());
}

void ContentScroll::updataText(const std::string& txt_str, bool isHide) {
    if (!topLayer) return;
    topLayer->setVisible(!isHide);
    if (endText_) endText_->setText(txt_str);
}

void ContentScroll::destory() {
    // The rows come out while the container can still be reached; unwire() lets it go.
    if (auto c = container()) c->removeChildren();
    unwire();
}

void ContentScroll::keyStep(double delta) {
    if (auto c = draggableContainer()) c->tweenScrollYTo(c->scrollY() + delta);
}

} // namespace com::util
