/*
 * Makes textures and counts their bytes against one budget. The root factories here compare the
 * needed bytes with the free budget, hand finished pixels to TextureStorage::create(), which
 * charges them, and wrap the storage with initRoot(). fromTexture() makes no pixels: it shares the
 * parent's storage and narrows the region. The bytes go back when the storage is released, by
 * dispose() on a root or by the storage's destructor. Drawing into a storage is reported through
 * touch(), and changedSince() turns that log into one area.
 */
#include "gpu/Texture.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "codec/Image.h"
#include "codec/Zlib.h"

namespace rt::gpu {

namespace {

// These counters are plain variables without a lock, so storages must not be created or freed on
// two threads at once.
std::size_t g_budget = TextureMemory::DEFAULT_BUDGET;
std::size_t g_used = 0;
// Ids count up and are not handed out again, so a cache keyed by id cannot take a new storage for
// a freed one.
std::uint64_t g_nextStorageId = 1;

void setError(std::string* out, const std::string& text) {
    if (out) *out = text;
}

} // namespace

void TextureMemory::setBudget(std::size_t bytes) { g_budget = bytes; }
std::size_t TextureMemory::budget() { return g_budget; }
std::size_t TextureMemory::used() { return g_used; }
// A budget set below what is already in use gives 0 here; the bare subtraction would wrap round to
// a huge unsigned number and let every reservation through.
std::size_t TextureMemory::available() { return g_used >= g_budget ? 0 : g_budget - g_used; }

bool TextureMemory::reserve(std::size_t bytes) {
    if (bytes > available()) return false;
    g_used += bytes;
    return true;
}

void TextureMemory::release(std::size_t bytes) { g_used = bytes > g_used ? 0 : g_used - bytes; }

bool TextureSmoothing::isValid(const std::string& name) {
    return name == NONE || name == BILINEAR || name == TRILINEAR;
}

// --- TextureStorage ---

std::shared_ptr<TextureStorage> TextureStorage::create(render::Surface pixels) {
    if (!pixels) return nullptr;
    const std::size_t bytes = std::size_t(pixels.width()) * std::size_t(pixels.height()) * 4;
    // Charged before the storage object exists, so a refusal has nothing to undo.
    if (!TextureMemory::reserve(bytes)) return nullptr;
    std::shared_ptr<TextureStorage> s(new TextureStorage());
    s->surface_ = std::move(pixels);
    s->bytes_ = bytes;
    s->id_ = g_nextStorageId++;
    return s;
}

TextureStorage::~TextureStorage() { release(); }

void TextureStorage::release() {
    // The null surface marks a storage as already released, so dispose() followed by the
    // destructor gives the bytes back once.
    if (!surface_) return;
    surface_ = render::Surface();
    TextureMemory::release(bytes_);
    bytes_ = 0;
    damageHead_ = damageCount_ = 0;
    // Moving the log start up to the new version makes changedSince() answer false for any version
    // seen before the release, so a reader does not take the freed pixels for unchanged ones.
    logStart_ = ++version_;
}

void TextureStorage::touch(const render::IRect& rect) {
    // An empty rect still raises the version but leaves no log entry, so changedSince() can return
    // true with an empty area.
    ++version_;
    if (rect.empty()) return;
    // Render textures are drawn into often; a short log is enough for one or two frames of work.
    if (damageCount_ == DAMAGE_LOG) {
        // The dropped entry's version becomes the new log start. Starting at version 1, 64 rects
        // take versions 2 to 65; the next touch makes version 66, drops entry 2 and sets logStart_
        // to 2. Asking since 1 now fails, while since 2 is still answered in full from entries 3
        // to 66.
        logStart_ = damage_[damageHead_].first;
        damageHead_ = (damageHead_ + 1) % DAMAGE_LOG;
        --damageCount_;
    }
    damage_[(damageHead_ + damageCount_) % DAMAGE_LOG] = {version_, rect};
    ++damageCount_;
}

bool TextureStorage::changedSince(std::uint64_t since, render::IRect& out) const {
    out = {};
    // A version newer than the current one cannot come from this storage's history, so it is
    // refused like one that is too old. Passing the current version gives true and an empty area.
    if (since > version_ || since < logStart_) return false;
    for (std::size_t i = 0; i < damageCount_; ++i) {
        const auto& [v, r] = damage_[(damageHead_ + i) % DAMAGE_LOG];
        if (v > since) out = out.united(r);
    }
    return true;
}

// --- Texture ---

Texture::~Texture() = default;

// The storage must not be null, as its surface is read at once; the factories check that first.
// The region of a root covers the whole surface and starts at 0, 0.
void Texture::initRoot(std::shared_ptr<TextureStorage> storage) {
    storage_ = std::move(storage);
    region_ = storage_->surface().rect();
}

std::shared_ptr<Texture> Texture::fromSurface(const render::Surface& surface) {
    if (!surface) return nullptr;
    // Check the budget before copying: a refused upload should cost nothing.
    if (std::size_t(surface.width()) * std::size_t(surface.height()) * 4 > TextureMemory::available()) return nullptr;
    render::Surface copy = surface.clone();
    auto storage = TextureStorage::create(std::move(copy));
    if (!storage) return nullptr;
    std::shared_ptr<Texture> t(new Texture());
    t->initRoot(std::move(storage));
    return t;
}

std::shared_ptr<Texture> Texture::fromColor(int width, int height, uint32_t argb) {
    if (width <= 0 || height <= 0) return nullptr;
    if (std::size_t(width) * std::size_t(height) * 4 > TextureMemory::available()) return nullptr;
    render::Surface s = render::Surface::create(width, height);
    if (!s) return nullptr;
    // Alpha 0 skips the fill, so an invisible colour relies on create() giving transparent pixels.
    if (argb >> 24) s.fillRect(s.rect(), argb);
    auto storage = TextureStorage::create(std::move(s));
    if (!storage) return nullptr;
    std::shared_ptr<Texture> t(new Texture());
    t->initRoot(std::move(storage));
    return t;
}

std::shared_ptr<Texture> Texture::fromFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        setError(error, path + ": cannot open the file");
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        setError(error, path + ": read error");
        return nullptr;
    }
    // The decoder gets the same side and pixel limits as a Surface, so a picture too large to
    // become one is refused while decoding.
    codec::ImageLimits limits;
    limits.maxWidth = render::MAX_SURFACE_SIDE;
    limits.maxHeight = render::MAX_SURFACE_SIDE;
    limits.maxPixelBytes = std::uint64_t(render::MAX_SURFACE_PIXELS) * 4;
    auto decoded = codec::decodePng(codec::ByteView(bytes.data(), bytes.size()), limits);
    if (!decoded) {
        setError(error, path + ": " + decoded.error());
        return nullptr;
    }
    const codec::Pixels& px = decoded.value();
    if (std::size_t(px.width) * std::size_t(px.height) * 4 > TextureMemory::available()) {
        setError(error, path + ": texture memory exhausted");
        return nullptr;
    }
    render::SurfaceError se = render::SurfaceError::None;
    render::Surface s = render::Surface::fromArgb32(px.argb.data(), px.width, px.height, &se);
    if (!s) {
        setError(error, path + ": " + render::describe(se));
        return nullptr;
    }
    return fromDecoded(std::move(s), path, error);
}

std::shared_ptr<Texture> Texture::fromDecoded(render::Surface s, const std::string& path, std::string* error) {
    if (!s || std::size_t(s.width()) * std::size_t(s.height()) * 4 > TextureMemory::available()) {
        setError(error, path + ": texture memory exhausted");
        return nullptr;
    }
    auto storage = TextureStorage::create(std::move(s));
    if (!storage) {
        setError(error, path + ": texture memory exhausted");
        return nullptr;
    }
    std::shared_ptr<Texture> t(new Texture());
    t->initRoot(std::move(storage));
    return t;
}

std::shared_ptr<Texture> Texture::fromCompressedData(const std::vector<std::uint8_t>& bytes, bool,
                                                     std::string* error) {
    constexpr std::size_t HEADER = 12;
    constexpr std::uint32_t MAX_SIDE = 4096;
    if (bytes.size() < HEADER || std::memcmp(bytes.data(), "RTC1", 4) != 0) {
        setError(error, "not compressed texture data");
        return nullptr;
    }
    // Reads four bytes, highest first: 00 00 01 00 gives 256. Each byte is widened to unsigned
    // before the shift, so a top byte of 0x80 or more does not run into a sign bit.
    auto be32 = [&](std::size_t at) {
        return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 | std::uint32_t(bytes[at + 2]) << 8 |
               std::uint32_t(bytes[at + 3]);
    };
    const std::uint32_t w = be32(4), h = be32(8);
    if (w < 1 || h < 1 || w > MAX_SIDE || h > MAX_SIDE) {
        setError(error, "compressed texture size out of range");
        return nullptr;
    }
    // The range check above keeps this at 4096 x 4096 x 4 bytes, 64 MiB, at most.
    const std::size_t pixelBytes = std::size_t(w) * h * 4;
    if (pixelBytes > TextureMemory::available()) {
        setError(error, "texture memory exhausted");
        return nullptr;
    }
    const codec::ByteView stream(bytes.data() + HEADER, bytes.size() - HEADER);
    // The stream's size is checked with a small buffer before anything of that size is allocated.
    auto size = codec::zlibUncompressedSize(stream, pixelBytes);
    // Both too short and too long a stream are refused. The loop below relies on this, since it
    // reads exactly w x h x 4 bytes without a check of its own.
    if (!size || size.value() != pixelBytes) {
        setError(error, size ? "compressed texture data of the wrong size" : size.error());
        return nullptr;
    }
    auto raw = codec::zlibUncompress(stream, pixelBytes);
    if (!raw) {
        setError(error, raw.error());
        return nullptr;
    }
    render::Surface s = render::Surface::create(int(w), int(h));
    if (!s) {
        setError(error, "cannot allocate the texture");
        return nullptr;
    }
    const std::uint8_t* p = raw.value().data();
    // The source is packed without gaps, so p runs straight on, while each target row is fetched
    // by its index.
    for (std::uint32_t y = 0; y < h; ++y) {
        std::uint32_t* row = s.row(int(y));
        for (std::uint32_t x = 0; x < w; ++x, p += 4)
            row[x] = render::premultiply(std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3]);
    }
    s.markDirty();
    auto storage = TextureStorage::create(std::move(s));
    if (!storage) {
        setError(error, "texture memory exhausted");
        return nullptr;
    }
    std::shared_ptr<Texture> t(new Texture());
    t->initRoot(std::move(storage));
    return t;
}

std::shared_ptr<Texture> Texture::fromTexture(const std::shared_ptr<Texture>& parent, const render::IRect& region) {
    if (!parent) return nullptr;
    // The region is first clipped in the parent's own pixels and then moved into storage pixels.
    // With a parent at 20, 10 sized 100 x 50, asking for 90, 0, 30 x 10 is cut to 10 x 10 and
    // lands at 110, 10. A sub-texture of a sub-texture therefore needs no walk up the parents when
    // drawn.
    render::IRect local = region.intersected({0, 0, parent->region_.w, parent->region_.h});
    if (local.empty()) return nullptr;
    std::shared_ptr<Texture> t(new Texture());
    t->storage_ = parent->storage_;
    t->parent_ = parent;
    t->region_ = local.translated(parent->region_.x, parent->region_.y);
    return t;
}

const render::Surface& Texture::surface() const {
    // A lasting null surface, so that a reference can be returned even when there are no pixels.
    static const render::Surface none;
    return storage_ && !disposedHandle_ ? storage_->surface() : none;
}

void Texture::dispose() {
    if (disposedHandle_) return;
    disposedHandle_ = true;
    // A sub-texture marks just its own handle. Releasing a root's storage reaches its sub-textures
    // too, because disposed() also asks the shared storage.
    if (!parent_ && storage_) storage_->release();
}

bool Texture::disposed() const { return disposedHandle_ || !storage_ || storage_->disposed(); }

uint32_t Texture::getPixel(int x, int y) const {
    // The test is against the region, not the storage, so a sub-texture does not read its
    // neighbours in the atlas.
    if (disposed() || x < 0 || y < 0 || x >= region_.w || y >= region_.h) return 0;
    return surface().getPixel32(region_.x + x, region_.y + y);
}

} // namespace rt::gpu
