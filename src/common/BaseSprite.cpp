/*
 * Ties a view's children to the display list: the first ADDED event aimed at the view itself runs
 * createChildren, and release takes the children down again. built_ stays true after a release, so
 * attaching the view again does not rebuild it.
 */
#include "common/BaseSprite.h"

#include "display/Bitmap.h"
#include "display/BitmapData.h"

namespace common {

RT_DEFINE_CLASS(BaseSprite, "common::BaseSprite", rt::Sprite)

BaseSprite::BaseSprite() {
    addEventListener(rt::Event::ADDED, rt::Listener(this, &BaseSprite::onAdded));
    addEventListener(rt::Event::REMOVED, rt::Listener(this, &BaseSprite::onremove));
}

BaseSprite::~BaseSprite() = default;

void BaseSprite::onAdded(rt::Event& event) {
    // ADDED bubbles up from children too; only our own attachment counts.
    if (event.targetPtr() != static_cast<rt::EventDispatcher*>(this)) return;
    removeEventListener(rt::Event::ADDED, rt::Listener(this, &BaseSprite::onAdded));
    if (built_) return;
    built_ = true;
    createChildren();
}

void BaseSprite::onremove(rt::Event& event) {
    // A child's removal must not use up the listener.
    if (event.targetPtr() != static_cast<rt::EventDispatcher*>(this)) return;
    removeEventListener(rt::Event::REMOVED, rt::Listener(this, &BaseSprite::onremove));
}

void BaseSprite::release() {
    while (numChildren() > 0) {
        auto child = removeChildAt(numChildren() - 1);
        // Just views and bitmaps get further treatment; a plain container is detached without a
        // walk through its contents.
        if (auto view = std::dynamic_pointer_cast<BaseSprite>(child)) {
            view->release();
        } else if (auto bitmap = std::dynamic_pointer_cast<rt::Bitmap>(child)) {
            // Disposing frees the pixels for whoever else holds this BitmapData, so a bitmap here
            // must not share its data with something that outlives the view.
            if (auto data = bitmap->bitmapData()) data->dispose();
        }
    }
    removeChildren();
}

} // namespace common
