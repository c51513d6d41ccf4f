#include "engine/display/LoadingBuffer.h"

#include "ui/Skins.h"

namespace engine::display {

RT_DEFINE_CLASS(LoadingBuffer, "engine::display::LoadingBuffer", engine::common::ViewSprite)

LoadingBuffer::LoadingBuffer(double width, double height) {
    if (width == 0 || height == 0) return;
    // Alpha 0: unseen, but a filled area takes pointer input, so nothing beneath can be touched.
    graphics().beginFill(0x000000, 0);
    graphics().drawRect(0, 0, width, height);
    graphics().endFill();
    clip_ = rt::ui::Skins::create(CLIP);
    if (!clip_) return;
    clip_->setX(width / 2);
    clip_->setY(height / 2);
    addChild(clip_);
}

LoadingBuffer::~LoadingBuffer() = default;

void LoadingBuffer::release() {
    graphics().clear();
    ViewSprite::release();
}

} // namespace engine::display
