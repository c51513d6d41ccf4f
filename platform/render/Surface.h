#pragma once
// Surface: a premultiplied ARGB32 image (a cairo image surface). Copies of a Surface share the
// same pixels by reference count; clone() makes an independent copy. A default-constructed
// Surface is null (valid() == false); every operation on a null surface is a harmless no-op.
//
// Pixel values at this API are straight (non-premultiplied) 0xAARRGGBB unless a name says
// "premultiplied". In memory, each pixel is one native-endian uint32 holding premultiplied ARGB.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/Geometry.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

namespace rt::render {

// Size limits: the runtime's limit per side and on the total pixel count (64 MiB of pixels).
constexpr int MAX_SURFACE_SIDE = 8192;
constexpr long long MAX_SURFACE_PIXELS = 16777216;

enum class SurfaceError { None, InvalidSize, TooLarge, OutOfMemory, Unreadable };
const char* describe(SurfaceError error);

// Owns one reference to a cairo_t; destroyed with the object.
struct CairoDeleter {
    void operator()(cairo_t* cr) const;
};
using CairoPtr = std::unique_ptr<cairo_t, CairoDeleter>;

// Straight <-> premultiplied conversions of one ARGB pixel (rounded to nearest).
uint32_t premultiply(uint32_t straightArgb);
uint32_t unpremultiply(uint32_t premultipliedArgb);

// Result of Surface::compare, after the runtime's BitmapData.compare.
struct CompareResult {
    enum Code { Equal = 0, DifferentWidth = -3, DifferentHeight = -4, Different = 1, Invalid = -2 };
    Code code = Equal;
    // For Different: per pixel, 0 where equal; 0xFFrrggbb of the colour differences where the
    // colour differs; 0xZZFFFFFF with the alpha difference ZZ where only alpha differs.
    std::vector<uint32_t> diff;
};

class Surface {
public:
    Surface() = default;

    // New transparent-black surface. Returns a null Surface (and sets *error) when the size is
    // outside 1..MAX_SURFACE_SIDE per side or MAX_SURFACE_PIXELS in total, or allocation fails.
    static Surface create(int width, int height, SurfaceError* error = nullptr);
    // Wraps caller-owned premultiplied ARGB32 pixels (for example a window's back buffer). The
    // caller keeps `data` alive for as long as any copy of the Surface exists.
    static Surface wrap(unsigned char* data, int width, int height, int stride);
    // Takes over one reference to an ARGB32 image surface (null Surface if it is not one).
    static Surface adopt(cairo_surface_t* surface);
    // From straight ARGB values, row by row (width * height values).
    static Surface fromArgb32(const uint32_t* pixels, int width, int height, SurfaceError* error = nullptr);

    bool valid() const { return surface_ != nullptr; }
    explicit operator bool() const { return valid(); }
    int width() const;
    int height() const;
    int stride() const; // bytes per row
    IRect rect() const { return {0, 0, width(), height()}; }
    size_t byteSize() const { return size_t(stride()) * size_t(height()); }

    // Raw premultiplied pixels. Call flush() before reading raw pixels that cairo may have drawn,
    // and markDirty() after writing them directly, so cairo sees the change.
    unsigned char* data() const;
    uint32_t* row(int y) const { return reinterpret_cast<uint32_t*>(data() + size_t(y) * stride()); }
    void flush() const;
    void markDirty() const;
    cairo_surface_t* cairoSurface() const { return surface_.get(); }
    // A new drawing context on this surface (null for a null surface).
    CairoPtr context() const;

    // Same pixel buffer (not merely equal pixels).
    bool sharesPixelsWith(const Surface& other) const { return surface_ && surface_ == other.surface_; }
    long useCount() const { return surface_.use_count(); }
    Surface clone() const;

    // Straight ARGB of one pixel; 0 outside the surface.
    uint32_t getPixel32(int x, int y) const;
    // Premultiplied value as stored; 0 outside.
    uint32_t getPremultiplied(int x, int y) const;
    // Stores a straight ARGB pixel (premultiplied on the way in); ignored outside.
    void setPixel32(int x, int y, uint32_t straightArgb);
    void setPremultiplied(int x, int y, uint32_t premultipliedArgb);

    // Replaces every pixel of `r` (clipped to the surface) with a straight ARGB colour.
    void fillRect(const IRect& r, uint32_t straightArgb);
    void clear() { fillRect(rect(), 0); }
    // Copies `srcRect` of `src` to (dx, dy). Without mergeAlpha the pixels are replaced; with it
    // they are composited over the destination. Clipped to both surfaces; `src` may be *this
    // (overlapping copies are handled).
    void copyPixels(const Surface& src, const IRect& srcRect, int dx, int dy, bool mergeAlpha = false);
    // Moves the content by (dx, dy); uncovered pixels keep their old values, as the runtime's
    // BitmapData.scroll does.
    void scroll(int dx, int dy);

    // Same size and identical stored pixels.
    bool samePixels(const Surface& other) const;
    // Largest difference of any premultiplied channel (-1 if the sizes differ or one is null).
    int maxChannelDifference(const Surface& other) const;
    CompareResult compare(const Surface& other) const;

    // Straight ARGB as bytes A,R,G,B per pixel (the runtime's byte order), rows of `r`.
    std::vector<uint8_t> getPixels(const IRect& r) const;
    // Writes straight A,R,G,B bytes into `r` row by row; returns the number of pixels written
    // (stops early when `size` runs out).
    size_t setPixels(const IRect& r, const uint8_t* bytes, size_t size);
    std::vector<uint32_t> getVector(const IRect& r) const;
    size_t setVector(const IRect& r, const uint32_t* pixels, size_t count);

private:
    explicit Surface(std::shared_ptr<cairo_surface_t> s) : surface_(std::move(s)) {}
    std::shared_ptr<cairo_surface_t> surface_;
};

} // namespace rt::render
