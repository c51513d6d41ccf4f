#pragma once
// A GPU render texture of integer size that can copy itself. Creation and copies are charged to
// the texture budget: over it, the texture is invalid and clone() gives none.
#include <memory>

#include "gpu/RenderTexture.h"

namespace engine::common {

class SRenderTexture : public rt::gpu::RenderTexture {
public:
    // scale -1: the layer's content scale, which is 1 here.
    SRenderTexture(int width, int height, bool persistent = true, double scale = -1);
    ~SRenderTexture() override;

    int textureWidth() const { return width_; }
    int textureHeight() const { return height_; }
    double scale() const { return scale_; }

    // A new texture of the same size and persistence holding a copy of this one's pixels; none
    // when it cannot be made (the budget is then as before).
    std::shared_ptr<SRenderTexture> clone() const;

private:
    int width_, height_;
    double scale_;
};

using SRenderTexturePtr = std::shared_ptr<SRenderTexture>;

} // namespace engine::common
