#pragma once
// The canvas of a replay: a white ground, and a clipped container holding (bottom to top) an
// underlay, the canvas image over the persistent render texture where strokes are baked, the
// drawing layer where one point's stamps wait for their bake, the object layer and an overlay.
// It takes touches and ignores them.
//
// Decisions: the white ground is a quad of the canvas size (it needs no texture memory); the
// children are built by the constructor, so a player can draw on a canvas not yet shown.
#include <memory>

#include "engine/common/SImage.h"
#include "engine/common/SRenderTexture.h"
#include "engine/common/SViewSprite.h"
#include "gpu/Quad.h"
#include "gpu/Shape.h"

namespace engine::view::player {

class ReplayCanvas : public common::SViewSprite {
    RT_CLASS(ReplayCanvas)
public:
    explicit ReplayCanvas(unsigned width = 2048, unsigned height = 1536);
    ~ReplayCanvas() override;

    const std::shared_ptr<rt::gpu::Shape>& drawingLayer() const { return drawingLayer_; }
    const std::shared_ptr<common::SImage>& canvasImage() const { return canvasImage_; }
    // The render texture under the canvas image; none once released.
    const std::shared_ptr<common::SRenderTexture>& canvasTexture() const { return texture_; }
    const std::shared_ptr<rt::gpu::Sprite>& objectLayer() const { return objectLayer_; }
    const std::shared_ptr<rt::gpu::Sprite>& overlay() const { return overlay_; }
    const std::shared_ptr<rt::gpu::Sprite>& underlay() const { return underlay_; }
    unsigned canvasWidth() const { return width_; }
    unsigned canvasHeight() const { return height_; }

    // Removes and disposes what the four layers hold and clears the render texture: the white
    // ground shows. Nothing after release.
    void clear();
    void release() override;

private:
    unsigned width_, height_;
    std::shared_ptr<rt::gpu::Quad> boardbg_;
    std::shared_ptr<rt::gpu::Sprite> container_;
    std::shared_ptr<rt::gpu::Sprite> underlay_;
    std::shared_ptr<common::SRenderTexture> texture_;
    std::shared_ptr<common::SImage> canvasImage_;
    std::shared_ptr<rt::gpu::Shape> drawingLayer_;
    std::shared_ptr<rt::gpu::Sprite> objectLayer_;
    std::shared_ptr<rt::gpu::Sprite> overlay_;
};

} // namespace engine::view::player
