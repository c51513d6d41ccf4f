/*
 * Renders an object once into a temporary texture, copies the pixels out and disposes the texture
 * at once, so the returned bitmap does not depend on texture memory.
 */
#include "engine/view/board/DisplaySnapshot.h"

#include "gpu/RenderTexture.h"

namespace engine::view::board {

std::shared_ptr<rt::BitmapData> DisplaySnapshot::capture(const rt::gpu::DisplayObject& object, int width,
                                                         int height) {
    auto texture = rt::gpu::RenderTexture::create(width, height, false);
    if (!texture) return nullptr;
    texture->draw(object, rt::render::Affine{});
    auto bitmap = texture->toBitmapData();
    texture->dispose();
    return bitmap;
}

} // namespace engine::view::board
