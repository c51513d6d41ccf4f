// Texture::fromBitmapData lives apart so that the texture core does not need the display list.
#include "display/BitmapData.h"
#include "gpu/Texture.h"

namespace rt::gpu {

std::shared_ptr<Texture> Texture::fromBitmapData(const std::shared_ptr<BitmapData>& data, bool) {
    if (!data || data->disposed()) return nullptr;
    return fromSurface(data->surface());
}

} // namespace rt::gpu

#include "gpu/RenderTexture.h"

namespace rt::gpu {

std::shared_ptr<BitmapData> RenderTexture::toBitmapData() const {
    if (!valid()) return nullptr;
    return BitmapData::fromSurface(toSurface(), true);
}

} // namespace rt::gpu
