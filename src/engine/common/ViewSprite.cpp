/*
 * Builds a view's children once and takes them down again on release. Both the "added" event and
 * addChildAt() lead to build(), where built_ and released_ decide whether createChildren() runs.
 * The other hooks hang on listeners that remove themselves at their first event.
 */
#include "engine/common/ViewSprite.h"

#include "display/MovieClip.h"

namespace engine::common {

RT_DEFINE_CLASS(ViewSprite, "engine::common::ViewSprite", rt::Sprite)

ViewSprite::ViewSprite() {
    addEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener(this, &ViewSprite::onStageAdded));
    addEventListener(rt::Event::REMOVED_FROM_STAGE, rt::Listener(this, &ViewSprite::onStageRemoved));
    addEventListener(rt::Event::ADDED, rt::Listener(this, &ViewSprite::onAdded));
    addEventListener(rt::Event::REMOVED, rt::Listener(this, &ViewSprite::onRemoved));
}

ViewSprite::~ViewSprite() = default;

std::shared_ptr<rt::DisplayObject> ViewSprite::addChild(const std::shared_ptr<rt::DisplayObject>& child) {
    // A child already here moves to the top, as the runtime's addChild does.
    const bool here = child && child->parentPtr() == this;
    // Moving a child does not raise the count, so the top index is one lower: with 3 children, one
    // already here goes to 2, a new one to 3.
    return addChildAt(child, here ? numChildren() - 1 : numChildren());
}

std::shared_ptr<rt::DisplayObject> ViewSprite::addChildAt(const std::shared_ptr<rt::DisplayObject>& child, int index) {
    auto added = rt::Sprite::addChildAt(child, index);
    // Inside a constructor the child's "added" cannot reach this view yet (it has no owner).
    build();
    return added;
}

void ViewSprite::build() {
    if (built_ || released_) return;
    // Set before createChildren(), whose own addChild() calls come back through build().
    built_ = true;
    removeEventListener(rt::Event::ADDED, rt::Listener(this, &ViewSprite::onAdded));
    createChildren();
}

void ViewSprite::onAdded(rt::Event&) { build(); }

void ViewSprite::onRemoved(rt::Event&) {
    // The event is not inspected: the first "removed" that reaches this view counts.
    if (removedSeen_ || released_) return;
    removedSeen_ = true;
    removeEventListener(rt::Event::REMOVED, rt::Listener(this, &ViewSprite::onRemoved));
    onRemovedOnce();
}

void ViewSprite::onStageAdded(rt::Event&) {
    removeEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener(this, &ViewSprite::onStageAdded));
    onAddedToStage();
}

void ViewSprite::onStageRemoved(rt::Event&) {
    removeEventListener(rt::Event::REMOVED_FROM_STAGE, rt::Listener(this, &ViewSprite::onStageRemoved));
    onRemovedFromStage();
}

void ViewSprite::unlisten() {
    removeEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener(this, &ViewSprite::onStageAdded));
    removeEventListener(rt::Event::REMOVED_FROM_STAGE, rt::Listener(this, &ViewSprite::onStageRemoved));
    removeEventListener(rt::Event::ADDED, rt::Listener(this, &ViewSprite::onAdded));
    removeEventListener(rt::Event::REMOVED, rt::Listener(this, &ViewSprite::onRemoved));
}

void ViewSprite::release() {
    released_ = true;
    // Done before the loop, so that taking children off triggers no hook. Only these four
    // listeners go; a subclass removes the others it added.
    unlisten();
    while (numChildren() > 0) {
        auto child = removeChildAt(numChildren() - 1);
        // Children of other kinds are just taken off, and nothing inside them is visited.
        if (auto view = std::dynamic_pointer_cast<ViewSprite>(child)) view->release();
        else if (auto bitmap = std::dynamic_pointer_cast<rt::Bitmap>(child)) {
            // Two bitmaps may hold the same data, so the second can find it disposed already.
            if (auto data = bitmap->bitmapData(); data && !data->disposed()) data->dispose();
        } else if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(child)) {
            clip->stop();
        }
    }
}

std::shared_ptr<rt::Bitmap> ViewSprite::ownBitmap(const std::shared_ptr<rt::BitmapData>& shared) {
    // Missing or disposed data gives an empty bitmap, not null, so callers can add the result
    // unchecked.
    if (!shared || shared->disposed()) return std::make_shared<rt::Bitmap>();
    return std::make_shared<rt::Bitmap>(rt::BitmapData::fromSurface(shared->surface(), shared->transparent()));
}

} // namespace engine::common
