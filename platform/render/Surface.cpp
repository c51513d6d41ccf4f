/*
 * Owns cairo ARGB32 image surfaces and gives direct access to their pixels. Memory holds
 * premultiplied values; getPixel32, getPixels and getVector convert to straight ARGB, and their
 * setters convert back. Code that touches the memory follows one order: clip to the surface, flush
 * pending cairo drawing, access the rows, then mark what was written as dirty. Invalid sizes and
 * failed allocations give a null Surface, not an exception.
 */
#include "render/Surface.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

#include "render/PixelOps.h"

namespace rt::render {

const char* describe(SurfaceError error) {
    switch (error) {
    case SurfaceError::None: return "no error";
    case SurfaceError::InvalidSize: return "invalid surface size";
    case SurfaceError::TooLarge: return "surface too large";
    case SurfaceError::OutOfMemory: return "out of memory for surface";
    case SurfaceError::Unreadable: return "unreadable image";
    }
    return "unknown surface error";
}

void CairoDeleter::operator()(cairo_t* cr) const {
    if (cr) cairo_destroy(cr);
}

uint32_t premultiply(uint32_t argb) { return px::premultiply(argb); }
uint32_t unpremultiply(uint32_t p) { return px::unpremultiply(p); }

namespace {

void setError(SurfaceError* out, SurfaceError e) {
    if (out) *out = e;
}

// Takes over the caller's reference without adding one; the last shared_ptr copy destroys the
// surface. The caller must not destroy it as well.
std::shared_ptr<cairo_surface_t> own(cairo_surface_t* s) {
    return std::shared_ptr<cairo_surface_t>(s, [](cairo_surface_t* p) { cairo_surface_destroy(p); });
}

} // namespace

// A new cairo image surface starts zeroed, so the result is fully transparent. *error is reset
// first and therefore reads None after success.
Surface Surface::create(int width, int height, SurfaceError* error) {
    setError(error, SurfaceError::None);
    if (width < 1 || height < 1) {
        setError(error, SurfaceError::InvalidSize);
        return {};
    }
    // The product is taken as long long because 50000 * 50000 = 2.5 billion would overflow a
    // 32-bit int.
    if (width > MAX_SURFACE_SIDE || height > MAX_SURFACE_SIDE || (long long)width * height > MAX_SURFACE_PIXELS) {
        setError(error, SurfaceError::TooLarge);
        return {};
    }
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        setError(error, SurfaceError::OutOfMemory);
        return {};
    }
    return Surface(own(s));
}

// Uses the caller's memory without copying or ever freeing it, so data must outlive every use of
// the surface. stride is in bytes: a width of 10 needs at least 40, and 42 is refused because rows
// are accessed as 32-bit words.
Surface Surface::wrap(unsigned char* data, int width, int height, int stride) {
    if (!data || width < 1 || height < 1 || stride < width * 4 || stride % 4 != 0) return {};
    cairo_surface_t* s = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, width, height, stride);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return {};
    }
    return Surface(own(s));
}

// Consumes the caller's reference even when it refuses the surface, so the caller must not use or
// destroy s on that reference afterwards. Other formats are refused because the pixel code here
// reads premultiplied 32-bit words.
Surface Surface::adopt(cairo_surface_t* s) {
    if (!s) return {};
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS || cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32) {
        cairo_surface_destroy(s);
        return {};
    }
    return Surface(own(s));
}

// pixels holds width * height straight ARGB values, row after row without padding. With null
// pixels the surface stays transparent.
Surface Surface::fromArgb32(const uint32_t* pixels, int width, int height, SurfaceError* error) {
    Surface s = create(width, height, error);
    if (s && pixels) s.setVector(s.rect(), pixels, size_t(width) * height);
    return s;
}

int Surface::width() const { return surface_ ? cairo_image_surface_get_width(surface_.get()) : 0; }
int Surface::height() const { return surface_ ? cairo_image_surface_get_height(surface_.get()) : 0; }
int Surface::stride() const { return surface_ ? cairo_image_surface_get_stride(surface_.get()) : 0; }
// Does not flush: call flush() before using the pointer and markDirty() after writing through it.
unsigned char* Surface::data() const { return surface_ ? cairo_image_surface_get_data(surface_.get()) : nullptr; }

void Surface::flush() const {
    if (surface_) cairo_surface_flush(surface_.get());
}

// Tells cairo the pixels changed outside its own drawing, so it does not go on using cached
// copies.
void Surface::markDirty() const {
    if (surface_) cairo_surface_mark_dirty(surface_.get());
}

// The context holds its own reference to the cairo surface. A null Surface gives a null pointer,
// so check before drawing.
CairoPtr Surface::context() const {
    if (!surface_) return CairoPtr();
    return CairoPtr(cairo_create(surface_.get()));
}

Surface Surface::clone() const {
    if (!surface_) return {};
    Surface out = create(width(), height());
    if (!out) return {};
    flush();
    const int rowBytes = width() * 4;
    // Copied row by row because the strides can differ: a wrapped surface may have padding after
    // each row.
    for (int y = 0; y < height(); ++y) std::memcpy(out.row(y), row(y), rowBytes);
    out.markDirty();
    return out;
}

// Outside the surface this returns 0, which a caller cannot tell from a transparent pixel.
uint32_t Surface::getPremultiplied(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    flush();
    return row(y)[x];
}

uint32_t Surface::getPixel32(int x, int y) const { return px::unpremultiply(getPremultiplied(x, y)); }

void Surface::setPremultiplied(int x, int y, uint32_t p) {
    if (!surface_ || x < 0 || y < 0 || x >= width() || y >= height()) return;
    flush();
    row(y)[x] = p;
    cairo_surface_mark_dirty_rectangle(surface_.get(), x, y, 1, 1);
}

// Low alpha loses colour precision: 0x02400000 stores red as round(64 * 2 / 255) = 1, which
// getPixel32 reads back as 0x02800000.
void Surface::setPixel32(int x, int y, uint32_t argb) { setPremultiplied(x, y, px::premultiply(argb)); }

// Overwrites the pixels, alpha included; a translucent colour is not blended.
void Surface::fillRect(const IRect& r, uint32_t argb) {
    IRect c = r.intersected(rect());
    if (c.empty()) return;
    flush();
    const uint32_t p = px::premultiply(argb);
    for (int y = c.y; y < c.bottom(); ++y) std::fill_n(row(y) + c.x, c.w, p);
    cairo_surface_mark_dirty_rectangle(surface_.get(), c.x, c.y, c.w, c.h);
}

void Surface::copyPixels(const Surface& src, const IRect& srcRect, int dx, int dy, bool mergeAlpha) {
    if (!surface_ || !src.surface_) return;
    // Clip the source rectangle to the source, then the destination, keeping them aligned.
    IRect s = srcRect.intersected(src.rect());
    if (s.empty()) return;
    // Shifts the destination by whatever was cut off the source: srcRect.x = -2 with dx = 10
    // starts at source column 0 and destination column 12.
    dx += s.x - srcRect.x;
    dy += s.y - srcRect.y;
    IRect d = IRect{dx, dy, s.w, s.h}.intersected(rect());
    if (d.empty()) return;
    // The reverse correction: with dx = -3 and s.x = 0 the first three columns fall outside, so
    // reading starts at source column 3.
    s = {s.x + (d.x - dx), s.y + (d.y - dy), d.w, d.h};
    src.flush();
    flush();
    const bool same = sharesPixelsWith(src);
    // When pixels move down within one surface, going top to bottom would overwrite source rows
    // before they are read.
    const bool bottomUp = same && d.y > s.y;
    for (int i = 0; i < d.h; ++i) {
        int k = bottomUp ? d.h - 1 - i : i;
        const uint32_t* sp = src.row(s.y + k) + s.x;
        uint32_t* dp = row(d.y + k) + d.x;
        if (!mergeAlpha) {
            // memmove copes with source and destination overlapping within a row.
            std::memmove(dp, sp, size_t(d.w) * 4);
        } else if (same && sp < dp && dp < sp + d.w) {
            // The destination overlaps to the right of the source, so blending runs right to left
            // to read each source pixel before it is overwritten.
            for (int x = d.w - 1; x >= 0; --x) dp[x] = px::over(sp[x], dp[x]);
        } else {
            for (int x = 0; x < d.w; ++x) dp[x] = px::over(sp[x], dp[x]);
        }
    }
    cairo_surface_mark_dirty_rectangle(surface_.get(), d.x, d.y, d.w, d.h);
}

// Pixels moved past the edge are lost, and the uncovered strip keeps its old content: scroll(0,
// 10) leaves the top 10 rows unchanged.
void Surface::scroll(int dx, int dy) {
    if (!surface_ || (dx == 0 && dy == 0)) return;
    copyPixels(*this, rect(), dx, dy, false);
}

// Null surfaces and different sizes yield -1 and so count as not the same, even when both surfaces
// are null.
bool Surface::samePixels(const Surface& other) const { return maxChannelDifference(other) == 0; }

// Compares the stored premultiplied values, so colour differences at low alpha weigh little.
int Surface::maxChannelDifference(const Surface& other) const {
    if (!surface_ || !other.surface_ || width() != other.width() || height() != other.height()) return -1;
    flush();
    other.flush();
    int worst = 0;
    for (int y = 0; y < height(); ++y) {
        const uint32_t* a = row(y);
        const uint32_t* b = other.row(y);
        // Shortcut for identical rows; the length leaves out any stride padding.
        if (std::memcmp(a, b, size_t(width()) * 4) == 0) continue;
        for (int x = 0; x < width(); ++x) {
            if (a[x] == b[x]) continue;
            for (int sh = 0; sh < 32; sh += 8) {
                int d = std::abs(int((a[x] >> sh) & 0xFF) - int((b[x] >> sh) & 0xFF));
                worst = std::max(worst, d);
            }
        }
    }
    return worst;
}

CompareResult Surface::compare(const Surface& other) const {
    CompareResult r;
    if (!surface_ || !other.surface_) {
        r.code = CompareResult::Invalid;
        return r;
    }
    if (width() != other.width()) {
        r.code = CompareResult::DifferentWidth;
        return r;
    }
    if (height() != other.height()) {
        r.code = CompareResult::DifferentHeight;
        return r;
    }
    flush();
    other.flush();
    bool differs = false;
    // One entry per pixel in row order, 0 where the two match. It is handed to the result only if
    // some pixel differs.
    std::vector<uint32_t> diff(size_t(width()) * height(), 0);
    for (int y = 0; y < height(); ++y) {
        for (int x = 0; x < width(); ++x) {
            uint32_t a = px::unpremultiply(row(y)[x]), b = px::unpremultiply(other.row(y)[x]);
            if (a == b) continue;
            differs = true;
            // Differences wrap modulo 256: red 10 against 20 gives 246, not -10.
            uint32_t dr = (px::red(a) - px::red(b)) & 0xFF, dg = (px::green(a) - px::green(b)) & 0xFF;
            uint32_t db = (px::blue(a) - px::blue(b)) & 0xFF, da = (px::alpha(a) - px::alpha(b)) & 0xFF;
            // A colour difference is stored opaque and hides any alpha difference. If only alpha
            // differs, that difference goes into the alpha byte over white.
            diff[size_t(y) * width() + x] = (dr | dg | db) ? px::pack(0xFF, dr, dg, db) : px::pack(da, 0xFF, 0xFF, 0xFF);
        }
    }
    if (differs) {
        r.code = CompareResult::Different;
        r.diff = std::move(diff);
    }
    return r;
}

// Returns straight colour as A, R, G, B bytes for the part of r inside the surface, with no filler
// for the rest: four columns with two outside give 8 bytes per row.
std::vector<uint8_t> Surface::getPixels(const IRect& r) const {
    std::vector<uint8_t> out;
    IRect c = r.intersected(rect());
    if (c.empty()) return out;
    flush();
    out.reserve(size_t(c.area()) * 4);
    for (int y = c.y; y < c.bottom(); ++y) {
        const uint32_t* p = row(y) + c.x;
        for (int x = 0; x < c.w; ++x) {
            uint32_t v = px::unpremultiply(p[x]);
            out.push_back(uint8_t(v >> 24));
            out.push_back(uint8_t(v >> 16));
            out.push_back(uint8_t(v >> 8));
            out.push_back(uint8_t(v));
        }
    }
    return out;
}

// Takes bytes in getPixels order for the clipped rectangle, not for r, so the same r restores what
// getPixels returned. Returns the number of pixels written.
size_t Surface::setPixels(const IRect& r, const uint8_t* bytes, size_t size) {
    IRect c = r.intersected(rect());
    if (c.empty() || !bytes) return 0;
    flush();
    size_t n = 0, pos = 0;
    for (int y = c.y; y < c.bottom(); ++y) {
        uint32_t* p = row(y) + c.x;
        for (int x = 0; x < c.w; ++x) {
            // Stops at an incomplete pixel: with size 10, two pixels are written and the last two
            // bytes ignored. The jump leaves both loops but still marks the area dirty.
            if (pos + 4 > size) goto done;
            uint32_t v = px::pack(bytes[pos], bytes[pos + 1], bytes[pos + 2], bytes[pos + 3]);
            p[x] = px::premultiply(v);
            pos += 4;
            ++n;
        }
    }
done:
    cairo_surface_mark_dirty_rectangle(surface_.get(), c.x, c.y, c.w, c.h);
    return n;
}

std::vector<uint32_t> Surface::getVector(const IRect& r) const {
    std::vector<uint32_t> out;
    IRect c = r.intersected(rect());
    if (c.empty()) return out;
    flush();
    out.reserve(size_t(c.area()));
    for (int y = c.y; y < c.bottom(); ++y) {
        const uint32_t* p = row(y) + c.x;
        for (int x = 0; x < c.w; ++x) out.push_back(px::unpremultiply(p[x]));
    }
    return out;
}

// Like setPixels, consumes values only for the clipped rectangle. It stops after count values,
// leaves the remaining pixels unchanged and returns how many it wrote.
size_t Surface::setVector(const IRect& r, const uint32_t* pixels, size_t count) {
    IRect c = r.intersected(rect());
    if (c.empty() || !pixels) return 0;
    flush();
    size_t n = 0;
    for (int y = c.y; y < c.bottom() && n < count; ++y) {
        uint32_t* p = row(y) + c.x;
        for (int x = 0; x < c.w && n < count; ++x) p[x] = px::premultiply(pixels[n++]);
    }
    cairo_surface_mark_dirty_rectangle(surface_.get(), c.x, c.y, c.w, c.h);
    return n;
}

} // namespace rt::render
