/*
 * Turns container and stage events into hooks that run once each. Every handler drops its own
 * listener before calling its hook, so entering the stage again does not repeat it.
 */
#include "engine/common/SViewSprite.h"

namespace engine::common {

RT_DEFINE_CLASS(SViewSprite, "engine::common::SViewSprite", rt::gpu::Sprite)

SViewSprite::SViewSprite() {
    addEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener(this, &SViewSprite::onStageAdded));
    addEventListener(rt::Event::REMOVED_FROM_STAGE, rt::Listener(this, &SViewSprite::onStageRemoved));
    addEventListener(rt::Event::ADDED, rt::Listener(this, &SViewSprite::onAdded));
}

SViewSprite::~SViewSprite() = default;

void SViewSprite::onAdded(rt::Event&) {
    if (built_ || released_) return;
    // Set before createChildren(), so an "added" raised while it runs cannot build a second time.
    built_ = true;
    removeEventListener(rt::Event::ADDED, rt::Listener(this, &SViewSprite::onAdded));
    createChildren();
}

void SViewSprite::onStageAdded(rt::Event&) {
    removeEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener(this, &SViewSprite::onStageAdded));
    onAddedToStage();
}

void SViewSprite::onStageRemoved(rt::Event&) {
    removeEventListener(rt::Event::REMOVED_FROM_STAGE, rt::Listener(this, &SViewSprite::onStageRemoved));
    onRemovedFromStage();
}

void SViewSprite::release() {
    // Set first: an "added" arriving during the teardown then builds nothing.
    released_ = true;
    // The count is read anew each round, since a child's release may change the list.
    while (numChildren() > 0) {
        auto child = removeChildAt(numChildren() - 1);
        if (auto view = std::dynamic_pointer_cast<SViewSprite>(child)) view->release();
        if (child) child->dispose();
    }
    removeAllEventListeners();
}

} // namespace engine::common
