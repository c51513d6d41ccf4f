#pragma once
// Textures of the GPU-style layer. A texture is a handle on pixel storage (premultiplied ARGB in
// a render::Surface) plus a region of it: root textures own their storage, sub-textures of an
// atlas share their parent's. Handles are shared by reference count; the storage is freed when
// the last root handle goes or when the root is disposed explicitly, as video memory would be.
//
// Every root texture is charged against one process-wide texture-memory budget (bytes, 4 per
// pixel). Creation beyond the budget fails: the factories then return null, as a device that
// has run out of texture memory would.
#include <cstddef>
#include <cstdint>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "render/Geometry.h"
#include "render/Surface.h"

namespace rt {
class BitmapData;
}

namespace rt::gpu {

// The process-wide texture-memory budget.
class TextureMemory {
public:
    static constexpr std::size_t DEFAULT_BUDGET = std::size_t(1) << 30; // 1 GiB

    static void setBudget(std::size_t bytes);
    static std::size_t budget();
    static std::size_t used();
    static std::size_t available();
    // Takes `bytes` from the budget; false (nothing taken) when they do not fit.
    static bool reserve(std::size_t bytes);
    static void release(std::size_t bytes);
};

// Names of the sampling modes (Image::setSmoothing).
struct TextureSmoothing {
    static constexpr const char* NONE = "none";
    static constexpr const char* BILINEAR = "bilinear";
    static constexpr const char* TRILINEAR = "trilinear"; // sampled as bilinear
    static bool isValid(const std::string& name);
};

// Pixels of one root texture with their budget share, a content version and a short log of the
// areas changed by drawing (render textures), which lets the stage redraw only what changed.
class TextureStorage {
public:
    ~TextureStorage();
    TextureStorage(const TextureStorage&) = delete;
    TextureStorage& operator=(const TextureStorage&) = delete;

    // New storage of the given pixels (taken as they are), charged to the budget; null when
    // the budget cannot hold them.
    static std::shared_ptr<TextureStorage> create(render::Surface pixels);

    const render::Surface& surface() const { return surface_; }
    bool disposed() const { return !surface_.valid(); }
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }
    std::size_t bytes() const { return bytes_; }

    // Records that `rect` (storage pixels) changed; bumps the version.
    void touch(const render::IRect& rect);
    // Union of what changed after version `since` up to now; false when the log no longer
    // reaches back that far (the caller then treats everything as changed).
    bool changedSince(std::uint64_t since, render::IRect& out) const;
    // Frees the pixels and the budget share now.
    void release();

private:
    TextureStorage() = default;
    render::Surface surface_;
    std::size_t bytes_ = 0;
    std::uint64_t id_ = 0;
    std::uint64_t version_ = 1;
    std::uint64_t logStart_ = 1; // the log is complete for versions after this one
    // A fixed ring: a render texture is drawn into on every stamp, and that must not allocate.
    static constexpr std::size_t DAMAGE_LOG = 64;
    std::array<std::pair<std::uint64_t, render::IRect>, DAMAGE_LOG> damage_{};
    std::size_t damageHead_ = 0, damageCount_ = 0; // oldest entry, number of entries
};

class Texture : public std::enable_shared_from_this<Texture> {
public:
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A copy of the surface's pixels (uploading leaves the source free to change). Null for a
    // null surface or when the budget is exhausted.
    static std::shared_ptr<Texture> fromSurface(const render::Surface& surface);
    // A copy of the bitmap data's pixels; null for null or disposed data or an exhausted budget.
    static std::shared_ptr<Texture> fromBitmapData(const std::shared_ptr<BitmapData>& data,
                                                   bool generateMipMaps = false);
    // width x height of one straight ARGB colour (0xAARRGGBB; 0x00FFFFFF is invisible white).
    static std::shared_ptr<Texture> fromColor(int width, int height, uint32_t argb = 0xFFFFFFFF);
    // A PNG file; null (with the reason in *error) when it is missing, not a PNG, too large or
    // over the budget.
    static std::shared_ptr<Texture> fromFile(const std::string& path, std::string* error = nullptr);
    // A picture of `path` already decoded (rt::decodeImageAsync), taken without a copy; null with
    // the reason in *error over the budget, as fromFile.
    static std::shared_ptr<Texture> fromDecoded(render::Surface surface, const std::string& path,
                                                std::string* error = nullptr);
    // Compressed texture data: "RTC1", width and height as big-endian u32 (1..4096 each), then a
    // zlib stream of width x height straight ARGB pixels (4 bytes each, A first). Null for anything
    // else, checked before the pixels are allocated; mip maps are not kept (the layer draws at scale 1).
    static std::shared_ptr<Texture> fromCompressedData(const std::vector<std::uint8_t>& bytes,
                                                       bool generateMipMaps = false, std::string* error = nullptr);
    // A region of `parent` (in the parent's pixels, clipped to it), sharing its storage. Null
    // for a null parent or an empty region.
    static std::shared_ptr<Texture> fromTexture(const std::shared_ptr<Texture>& parent, const render::IRect& region);

    // Size in pixels (the layer draws at scale 1).
    double width() const { return region_.w; }
    double height() const { return region_.h; }
    int nativeWidth() const { return region_.w; }
    int nativeHeight() const { return region_.h; }
    // Where this texture lies in its storage.
    const render::IRect& region() const { return region_; }
    // True for a texture that does not own its storage.
    bool isSubTexture() const { return parent_ != nullptr; }
    const std::shared_ptr<Texture>& parent() const { return parent_; }
    const std::shared_ptr<TextureStorage>& storage() const { return storage_; }
    // Null once the storage was disposed.
    const render::Surface& surface() const;

    // A root texture frees its pixels and budget share at once (sub-textures of it then draw
    // nothing); disposing a sub-texture leaves the shared storage alone.
    virtual void dispose();
    bool disposed() const;

    // Straight ARGB of a texel of this texture (0 outside or when disposed); for tests.
    uint32_t getPixel(int x, int y) const;

protected:
    Texture() = default;
    void initRoot(std::shared_ptr<TextureStorage> storage);
    std::shared_ptr<TextureStorage> storage_;
    std::shared_ptr<Texture> parent_;
    render::IRect region_;
    bool disposedHandle_ = false;
};

using TexturePtr = std::shared_ptr<Texture>;

} // namespace rt::gpu
