#pragma once
// An image: a quad showing a texture, tinted by its colour (each texel's colour is multiplied
// by it; white leaves the texture as it is). Disposing an image leaves its texture alone.
//
// A smooth draw that only moves the texture (no turn, no scale, any mode but "none") lands on
// the nearest quarter pixel and is served by the StampCache: a fractional stamp then costs a
// whole-pixel blend.
#include <string>

#include "gpu/Quad.h"
#include "gpu/Texture.h"

namespace rt::gpu {

class Image : public Quad {
    RT_CLASS(Image)
public:
    Image();
    // Sized to the texture (0 x 0 without one).
    explicit Image(TexturePtr texture);
    ~Image() override;

    const TexturePtr& texture() const { return texture_; }
    // Keeps the current size; call readjustSize() to take the new texture's.
    void setTexture(TexturePtr texture);
    void readjustSize();

    // A TextureSmoothing name; anything else throws ArgumentError.
    const std::string& smoothing() const { return smoothing_; }
    void setSmoothing(const std::string& name);

    void collectSelf(DrawList& list, const RenderState& own) const override;
    void drawItem(const raster::Target& target, const DrawItem& item, const render::IRect& clip) const override;

private:
    // Texture pixels -> target pixels for the state's matrix.
    render::Affine textureMatrix(const render::Affine& state) const;
    TexturePtr texture_;
    std::string smoothing_ = TextureSmoothing::BILINEAR;
};

using ImagePtr = std::shared_ptr<Image>;

} // namespace rt::gpu
