/*
 * Paints display objects into a texture's own pixels. A draw clears first if the texture is not
 * persistent, lets the object collect its items, executes them into the storage's surface and
 * reports the changed rectangle to the storage. Methods that use the pixels test valid() first,
 * since construction can end without a storage.
 */
#include "gpu/RenderTexture.h"

#include <cmath>

namespace rt::gpu {

using render::IRect;

RenderTexture::RenderTexture(int width, int height, bool persistent) : persistent_(persistent) {
    if (width <= 0 || height <= 0) return;
    // Multiplied as size_t because int could overflow; 1024 x 1024 needs 4194304 bytes. Each early
    // return leaves storage_ unset, which is what valid() tests.
    if (std::size_t(width) * std::size_t(height) * 4 > TextureMemory::available()) return;
    render::Surface s = render::Surface::create(width, height);
    if (!s) return;
    auto storage = TextureStorage::create(std::move(s));
    if (!storage) return;
    initRoot(std::move(storage));
}

RenderTexture::~RenderTexture() = default;

std::shared_ptr<RenderTexture> RenderTexture::create(int width, int height, bool persistent) {
    auto rt = std::make_shared<RenderTexture>(width, height, persistent);
    return rt->valid() ? rt : nullptr;
}

void RenderTexture::beginDraw() {
    if (persistent_) return;
    // Within a bundle only the first draw clears. Outside one the flag has no effect, as the depth
    // is 0.
    if (bundleDepth_ > 0 && clearedInBundle_) return;
    clear();
    clearedInBundle_ = true;
}

void RenderTexture::draw(const DisplayObject& object, const std::optional<render::Affine>& matrix, double alpha) {
    if (!valid()) return;
    // Comes before the items are collected, so an object with alpha 0 still leaves a
    // non-persistent texture cleared.
    beginDraw();
    const render::Surface& surface = storage_->surface();
    RenderState state;
    state.matrix = matrix ? *matrix : object.transformationMatrix();
    state.alpha = alpha * object.alpha();
    state.blend = object.blendModeValue() == render::BlendMode::Auto ? render::BlendMode::Normal
                                                                     : object.blendModeValue();
    state.clip = surface.rect();
    // One list reused by every draw: stamping must not allocate.
    static DrawList list;
    list.clear();
    if (state.alpha > 0) object.collectSelf(list, state);
    IRect touched;
    for (const DrawItem& item : list.items) touched = touched.united(item.bounds);
    if (list.items.empty() || touched.empty()) {
        list.clear();
        return;
    }
    // The kernels access pixel memory directly, so flush() comes before the first access and
    // markDirty() after the last.
    surface.flush();
    bool readsItself = false;
    for (const DrawItem& item : list.items) readsItself |= item.storage == storage_.get();
    if (readsItself) {
        // Drawing this texture into itself: the draw reads the pixels as they were before it.
        render::Surface result = surface.clone();
        if (result) {
            executeDrawList(list, raster::Target::of(result), surface.rect());
            render::Surface dst = surface;
            dst.copyPixels(result, result.rect(), 0, 0, false);
        }
    } else {
        executeDrawList(list, raster::Target::of(surface), surface.rect());
    }
    // The static list outlives this call while its items hold bare object pointers, so it is
    // emptied on the way out.
    list.clear();
    surface.markDirty();
    lastDrawn_ = touched;
    storage_->touch(touched);
}

void RenderTexture::drawBundled(const std::function<void()>& block) {
    if (bundleDepth_++ == 0) clearedInBundle_ = false;
    try {
        if (block) block();
    } catch (...) {
        // Without this a throwing block would leave the depth raised, and later draws outside a
        // bundle would stop clearing.
        --bundleDepth_;
        throw;
    }
    --bundleDepth_;
}

void RenderTexture::clear(uint32_t rgb, double alpha) {
    if (!valid()) return;
    const render::Surface& surface = storage_->surface();
    const double a = std::clamp(alpha, 0.0, 1.0);
    // Half alpha gives lround(127.5) = 128, so red becomes 0x80FF0000.
    const uint32_t argb = (uint32_t(std::lround(a * 255)) << 24) | (rgb & 0xFFFFFF);
    // A copied Surface is another handle to the same pixels, needed here because the reference is
    // const; clone() is what duplicates them.
    render::Surface s = surface;
    s.fillRect(s.rect(), argb);
    storage_->touch(s.rect());
}

std::shared_ptr<RenderTexture> RenderTexture::clone() const {
    if (!valid()) return nullptr;
    auto copy = create(region_.w, region_.h, persistent_);
    if (!copy) return nullptr;
    render::Surface dst = copy->storage_->surface();
    dst.copyPixels(storage_->surface(), storage_->surface().rect(), 0, 0, false);
    copy->storage_->touch(dst.rect());
    return copy;
}

uint32_t RenderTexture::getPixel32(int x, int y) const { return valid() ? storage_->surface().getPixel32(x, y) : 0; }

uint32_t RenderTexture::getPremultiplied(int x, int y) const {
    return valid() ? storage_->surface().getPremultiplied(x, y) : 0;
}

render::Surface RenderTexture::toSurface() const { return valid() ? storage_->surface().clone() : render::Surface(); }

} // namespace rt::gpu
