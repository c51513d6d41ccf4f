/*
 * Shows a texture on a quad in two steps: collectSelf queues an item recording where the texture
 * lands and which texels it uses, and drawItem later turns that item into a raster draw. Both
 * build their matrix with textureMatrix and pass it through snapped, so the recorded bounds and
 * the painted pixels agree on the rounded position. Setters report a content change only when the
 * value differs.
 */
#include "gpu/Image.h"

#include <cmath>

#include "core/Error.h"
#include "gpu/StampCache.h"

namespace rt::gpu {

RT_DEFINE_CLASS(Image, "rt.gpu::Image", Quad)

using render::Affine;

namespace {

// Where a draw that only moves the texture lands when the stamp cache serves it: the whole
// pixels and the quarter-pixel phase of the offset. False for every other draw.
struct Snap {
    int x = 0, y = 0, phaseX = 0, phaseY = 0;
    Affine matrix() const {
        return Affine::translation(x + double(phaseX) / StampCache::PHASES, y + double(phaseY) / StampCache::PHASES);
    }
};

// Fills out only when it returns true; the caller then draws with out.matrix() instead of m. With
// quarter-pixel phases an offset of 10.3 becomes x = 10 and phaseX = 1, that is 10.25.
bool snapped(const Affine& m, const render::IRect& region, render::BlendMode mode, bool smooth, Snap& out) {
    // "none" replaces the whole copied rectangle, the texture's own pixels only.
    if (!smooth || mode == render::BlendMode::None || !StampCache::fits(region)) return false;
    if (m.a != 1 || m.b != 0 || m.c != 0 || m.d != 1) return false;
    // Written as a negated test so that a NaN offset is refused too; the limit keeps the
    // whole-pixel part within int.
    if (!(std::abs(m.tx) < (1 << 28) && std::abs(m.ty) < (1 << 28))) return false;
    StampCache::splitOffset(m.tx, out.x, out.phaseX);
    StampCache::splitOffset(m.ty, out.y, out.phaseY);
    return true;
}

} // namespace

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

// Stretches the region over the quad before the state's matrix applies: a 64 x 32 region on a 32 x
// 32 quad is scaled by 0.5 and 1. Dereferences texture_, so callers check it first.
Affine Image::textureMatrix(const Affine& state) const {
    const render::IRect& region = texture_->region();
    return state * Affine::scaling(quadWidth() / region.w, quadHeight() / region.h);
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
    Affine m = textureMatrix(own.matrix);
    Snap snap;
    if (snapped(m, region, own.blend, smoothing_ != TextureSmoothing::NONE, snap)) {
        // Drawn at the rounded position: the changed pixels are those of that position.
        m = snap.matrix();
        item.bounds = raster::quadBounds(region.w, region.h, m, own.clip);
        if (item.bounds.empty()) return;
    }
    // Storage pixels count from the storage's corner, so the region's origin is subtracted first:
    // texel (region.x, region.y) lands where m puts (0, 0).
    item.texelMatrix = m * Affine::translation(-region.x, -region.y);
    list.items.push_back(item);
}

void Image::drawItem(const raster::Target& target, const DrawItem& item, const render::IRect& clip) const {
    if (!texture_ || texture_->disposed()) return;
    const render::IRect& region = texture_->region();
    raster::TextureDraw d;
    d.surface = &texture_->surface();
    d.region = region;
    d.matrix = textureMatrix(item.state.matrix);
    d.tint = color();
    d.alpha = item.state.alpha;
    d.mode = item.state.blend;
    d.smoothing = smoothing_ != TextureSmoothing::NONE;
    d.clip = clip;
    Snap snap;
    if (snapped(d.matrix, region, d.mode, d.smoothing, snap)) {
        d.matrix = snap.matrix();
        if (snap.phaseX || snap.phaseY) {
            // The copy already contains the fractional shift, so it is placed at whole pixels with
            // its own rectangle as the region. On a null result the texture itself is sampled at
            // the snapped fractional offset.
            if (const render::Surface* copy =
                    StampCache::shared().shifted(*texture_->storage(), region, snap.phaseX, snap.phaseY)) {
                d.surface = copy;
                d.region = copy->rect();
                d.matrix = Affine::translation(snap.x, snap.y);
            }
        }
    }
    raster::drawTexture(target, d);
}

} // namespace rt::gpu
