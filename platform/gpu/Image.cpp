#include "gpu/Image.h"

#include "core/Error.h"

namespace rt::gpu {

RT_DEFINE_CLASS(Image, "rt.gpu::Image", Quad)

using render::Affine;

Image::Image() : Quad(0, 0) {}

Image::Image(TexturePtr texture)
    : Quad(texture ? texture->width() : 0, texture ? texture->height() : 0), texture_(std::move(texture)) {}

Image::~Image() = default;

void Image::setTexture(TexturePtr texture) {
    if (texture == texture_) return;
    texture_ = std::move(texture);
    contentChanged();
}

void Image::readjustSize() {
    setQuadSize(texture_ ? texture_->width() : 0, texture_ ? texture_->height() : 0);
}

void Image::setSmoothing(const std::string& name) {
    if (!TextureSmoothing::isValid(name)) throw ArgumentError("Invalid smoothing mode: " + name);
    if (name == smoothing_) return;
    smoothing_ = name;
    contentChanged();
}

void Image::collectSelf(DrawList& list, const RenderState& own) const {
    if (!texture_ || texture_->disposed()) return;
    DrawItem item = makeItem(own);
    if (item.bounds.empty()) return;
    const auto& storage = texture_->storage();
    const render::IRect& region = texture_->region();
    item.storage = storage.get();
    item.storageId = storage->id();
    item.storageVersion = storage->version();
    item.texels = region;
    item.texelMatrix = own.matrix * Affine::scaling(quadWidth() / region.w, quadHeight() / region.h) *
                       Affine::translation(-region.x, -region.y);
    list.items.push_back(item);
}

void Image::drawItem(const raster::Target& target, const DrawItem& item, const render::IRect& clip) const {
    if (!texture_ || texture_->disposed()) return;
    const render::IRect& region = texture_->region();
    raster::TextureDraw d;
    d.surface = &texture_->surface();
    d.region = region;
    d.matrix = item.state.matrix * Affine::scaling(quadWidth() / region.w, quadHeight() / region.h);
    d.tint = color();
    d.alpha = item.state.alpha;
    d.mode = item.state.blend;
    d.smoothing = smoothing_ != TextureSmoothing::NONE;
    d.clip = clip;
    raster::drawTexture(target, d);
}

} // namespace rt::gpu
