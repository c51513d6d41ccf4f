#pragma once
// The engine's GPU image: one texture. The board places them, the tools stamp them.
#include "gpu/Image.h"

namespace engine::common {

class SImage : public rt::gpu::Image {
    RT_CLASS(SImage)
public:
    SImage();
    explicit SImage(rt::gpu::TexturePtr texture);
    ~SImage() override;
};

} // namespace engine::common
