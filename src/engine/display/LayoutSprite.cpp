/*
 * Gives each non-null child the next cell index and adds it; count_ only grows, so removing a
 * child frees no cell.
 */
#include "engine/display/LayoutSprite.h"

namespace engine::display {

RT_DEFINE_CLASS(LayoutSprite, "engine::display::LayoutSprite", rt::gpu::Sprite)

LayoutSprite::LayoutSprite() = default;
LayoutSprite::~LayoutSprite() = default;

void LayoutSprite::append(const rt::gpu::DisplayObjectPtr& child) {
    if (!child) return;
    place(*child, count_++);
    addChild(child);
}

} // namespace engine::display
