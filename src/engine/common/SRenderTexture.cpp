#include "engine/common/SRenderTexture.h"

namespace engine::common {

SRenderTexture::SRenderTexture(int width, int height, bool persistent, double scale)
    : rt::gpu::RenderTexture(width, height, persistent), width_(width), height_(height), scale_(scale < 0 ? 1 : scale) {}

SRenderTexture::~SRenderTexture() = default;

std::shared_ptr<SRenderTexture> SRenderTexture::clone() const {
    if (!valid()) return nullptr;
    auto copy = std::make_shared<SRenderTexture>(width_, height_, isPersistent(), scale_);
    if (!copy->valid()) return nullptr; // the budget is full: nothing was taken
    // Drawing this texture unscaled into an empty one gives the same pixels as copying them.
    rt::render::Surface dst = copy->storage_->surface();
    dst.copyPixels(storage_->surface(), storage_->surface().rect(), 0, 0, false);
    copy->storage_->touch(dst.rect());
    return copy;
}

} // namespace engine::common
