/*
 * Stacks objects in a title and a content view, and folds by taking the content out of the display
 * tree. The tree itself is the state: isFolded() looks there, and height() follows.
 */
#include "engine/display/FoldItem.h"

#include "display/MovieClip.h"

namespace engine::display {

RT_DEFINE_CLASS(FoldItem, "engine::display::FoldItem", common::ViewSprite)

FoldItem::FoldItem()
    : title_(std::make_shared<common::ViewSprite>()), content_(std::make_shared<common::ViewSprite>()) {
    addChild(title_);
    addChild(content_);
}

void FoldItem::setTitle(const std::shared_ptr<rt::DisplayObject>& d) {
    if (!title_ || !d) return;
    // Read before d is added, so d's own height does not count: under a 30-high title d goes to y
    // 30.
    d->setY(title_->height());
    title_->addChild(d);
    content_->setY(title_->height());
}

void FoldItem::setContent(const std::shared_ptr<rt::DisplayObject>& d) {
    if (!content_ || !d) return;
    d->setY(content_->height());
    content_->addChild(d);
    content_->setY(title_->height());
}

void FoldItem::fold(bool isto) {
    if (!title_) return;
    if (isto) {
        if (contains(content_)) removeChild(content_);
        showState(1);
    } else {
        addChild(content_);
        showState(2);
        content_->setY(title_->height());
    }
}

bool FoldItem::isFolded() const { return !content_ || !contains(content_); }

void FoldItem::showState(int frame) {
    if (!useTitleStats || title_->numChildren() == 0) return;
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(title_->getChildAt(0));
    if (clip && clip->totalFrames() > 1) clip->gotoAndStop(frame);
}

void FoldItem::release() {
    if (title_) title_->release();
    // Folded content is no child of this item, so the base release would miss it. The null
    // pointers then turn later setter and fold() calls into no-ops.
    if (content_) content_->release();
    title_.reset();
    content_.reset();
    ViewSprite::release();
}

} // namespace engine::display
