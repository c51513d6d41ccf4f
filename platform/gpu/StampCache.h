#pragma once
// Shifted copies of small textures for images that are only moved, not turned or scaled.
//
// A brush stamps the same tip thousands of times at fractional positions, and bilinear
// sampling at an arbitrary offset costs about three times a whole-pixel copy. The sampling
// only depends on the fractional part of the offset, so the position is rounded to a quarter
// pixel and the tip is resampled once per phase (16 phases at most); every later stamp at that
// phase is a whole-pixel tinted blend of the cached copy.
//
// Decisions:
// - Copies are premultiplied, one pixel wider and taller than the texture, made by the same
//   bilinear kernel as a general draw, so a stamp through the cache gives the pixels a general
//   draw gives at the rounded position.
// - The key is the storage id, the storage version, the texture's region in its storage (atlas
//   textures share one storage) and the phase. A texture drawn into after caching has a new
//   version, and its old copy is rebuilt in place.
// - The memory is plain CPU memory outside the texture budget, limited by a fixed byte cap with
//   least-recently-used eviction kept in a use-ordered list, so an eviction costs the same with
//   thousands of copies held. Copies of freed textures are evicted in time like any other.
// - Textures larger than MAX_SIDE on a side are not cached: they are rarely stamped.
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

#include "render/Geometry.h"
#include "render/Surface.h"

namespace rt::gpu {

class TextureStorage;

class StampCache {
public:
    static constexpr int MAX_SIDE = 256;
    static constexpr int PHASES = 4; // per pixel and axis
    static constexpr std::size_t DEFAULT_CAPACITY = std::size_t(16) << 20;

    // The layer's one cache (the layer is drawn on one thread).
    static StampCache& shared();

    // The quarter-pixel phase of a translation: `whole` + phase / PHASES is `offset` rounded to
    // the nearest quarter pixel.
    static void splitOffset(double offset, int& whole, int& phase);
    // Whether a texture region of this size can be cached.
    static bool fits(const render::IRect& region) {
        return region.w > 0 && region.h > 0 && region.w <= MAX_SIDE && region.h <= MAX_SIDE;
    }

    // The region of `storage` resampled at (phaseX, phaseY) / PHASES pixels right and down, as a
    // surface of (w + 1) x (h + 1) premultiplied pixels; null when it cannot be cached (too
    // large, disposed, or larger than the whole cap). Valid until the next call.
    const render::Surface* shifted(const TextureStorage& storage, const render::IRect& region, int phaseX,
                                   int phaseY);

    void setCapacity(std::size_t bytes);
    std::size_t capacity() const { return capacity_; }
    std::size_t bytes() const { return bytes_; }
    std::size_t entries() const { return entries_.size(); }
    // Copies made (misses and rebuilds) since the cache was made: for tests and statistics.
    std::uint64_t builds() const { return builds_; }
    void clear();

private:
    struct Key {
        std::uint64_t storage;
        int x, y, w, h, phase;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        std::uint64_t version = 0;
        render::Surface pixels;
        // Its place in useOrder_.
        std::list<Key>::iterator use;
    };
    void evictFor(std::size_t incoming);
    static std::size_t sizeOf(const render::IRect& region) {
        return std::size_t(region.w + 1) * std::size_t(region.h + 1) * 4;
    }

    std::unordered_map<Key, Entry, KeyHash> entries_;
    // Least recently used first.
    std::list<Key> useOrder_;
    std::size_t capacity_ = DEFAULT_CAPACITY;
    std::size_t bytes_ = 0;
    std::uint64_t builds_ = 0;
};

} // namespace rt::gpu
