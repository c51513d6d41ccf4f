/*
 * Sets the pivot to half the texture's size, so position, rotation and scale act about the
 * picture's middle; without a texture the pivot stays unchanged.
 */
#include "engine/view/board/StickerImage.h"

namespace engine::view::board {

RT_DEFINE_CLASS(StickerImage, "engine::view::board::StickerImage", engine::common::SImage)

StickerImage::StickerImage(rt::gpu::TexturePtr texture) : SImage(std::move(texture)) {}

StickerImage::~StickerImage() = default;

void StickerImage::centrePivot() {
    if (!texture()) return;
    setPivotX(texture()->width() / 2);
    setPivotY(texture()->height() / 2);
}

} // namespace engine::view::board
