/*
 * Keeps copies of texture regions resampled at fractional pixel offsets and drops the least
 * recently used when their bytes exceed the capacity. The entry map, the use order and the byte
 * count describe the same set and must change together.
 */
#include "gpu/StampCache.h"

#include <cmath>

#include "gpu/Raster.h"
#include "gpu/Texture.h"

namespace rt::gpu {

StampCache& StampCache::shared() {
    static StampCache cache;
    return cache;
}

// Rounds to the nearest phase and keeps it non-negative. If PHASES were 4, an offset of 2.9 would
// give whole 3, phase 0, and -0.3 would give whole -1, phase 3.
void StampCache::splitOffset(double offset, int& whole, int& phase) {
    const double q = std::floor(offset * PHASES + 0.5);
    const double w = std::floor(q / PHASES);
    whole = int(w);
    phase = int(q - w * PHASES);
}

std::size_t StampCache::KeyHash::operator()(const Key& k) const {
    std::uint64_t h = k.storage * 0x9E3779B97F4A7C15ull;
    for (int v : {k.x, k.y, k.w, k.h, k.phase}) h = (h ^ std::uint32_t(v)) * 0x100000001B3ull;
    return std::size_t(h ^ (h >> 29));
}

// The result belongs to the cache and may be evicted by the next call, so use it before then.
const render::Surface* StampCache::shifted(const TextureStorage& storage, const render::IRect& region, int phaseX,
                                           int phaseY) {
    if (!fits(region) || storage.disposed()) return nullptr;
    const std::size_t size = sizeOf(region);
    if (size > capacity_) return nullptr;
    const Key key{storage.id(), region.x, region.y, region.w, region.h, phaseY * PHASES + phaseX};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        evictFor(size);
        // A shift of under one pixel spills into one more column and row.
        render::Surface pixels = render::Surface::create(region.w + 1, region.h + 1);
        if (!pixels) return nullptr;
        it = entries_.emplace(key, Entry{0, std::move(pixels), useOrder_.insert(useOrder_.end(), key)}).first;
        bytes_ += size;
    }
    Entry& e = it->second;
    // Moves the key to the recently used end; splice keeps the stored iterator valid.
    useOrder_.splice(useOrder_.end(), useOrder_, e.use);
    if (e.version != storage.version()) {
        // New or stale: resample with the general kernel into the cleared copy.
        ++builds_;
        e.pixels.clear();
        e.pixels.flush();
        raster::TextureDraw d;
        d.surface = &storage.surface();
        d.region = region;
        d.matrix = render::Affine::translation(double(phaseX) / PHASES, double(phaseY) / PHASES);
        d.mode = render::BlendMode::None;
        d.clip = e.pixels.rect();
        raster::drawTexture(raster::Target::of(e.pixels), d);
        e.pixels.markDirty();
        e.version = storage.version();
    }
    return &e.pixels;
}

void StampCache::evictFor(std::size_t incoming) {
    while (!useOrder_.empty() && bytes_ + incoming > capacity_) {
        // This reference points into the list, so pop_front must come last.
        const Key& oldest = useOrder_.front();
        bytes_ -= sizeOf({0, 0, oldest.w, oldest.h});
        entries_.erase(oldest);
        useOrder_.pop_front();
    }
}

void StampCache::setCapacity(std::size_t bytes) {
    capacity_ = bytes;
    evictFor(0);
}

void StampCache::clear() {
    entries_.clear();
    useOrder_.clear();
    bytes_ = 0;
}

} // namespace rt::gpu
