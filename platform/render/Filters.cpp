/*
 * Applies colour transforms, colour matrices, blurs, glows and shadows to premultiplied surfaces,
 * and works out how far a filter grows a picture. applyFilters() chains applyFilter(), whose
 * results carry an offset saying where their top-left corner lies relative to the source.
 * filterBounds() predicts the same rectangles without drawing; the two agree because both take
 * their reach from blurRadius() and shadowOffset(), so a change to the growth must be made on both
 * sides. Functions that change a surface in place flush it first and mark it dirty afterwards, as
 * cairo requires for direct access.
 */
#include "render/Filters.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "render/PixelOps.h"

namespace rt::render {

namespace {

inline uint32_t clampByte(double v) {
    // The negated test also sends NaN to 0. Adding 0.5 below rounds: 127.5 becomes 128.
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    return uint32_t(v + 0.5);
}

constexpr double PI = 3.14159265358979323846;

} // namespace

// ---- colour transform ------------------------------------------------------------------

ColorTransform ColorTransform::concat(const ColorTransform& in) const {
    // The result applies in first and this transform second: multiplier 0.5 and offset 20,
    // followed by multiplier 2 and offset 10, give multiplier 1 and offset 10 + 2 * 20 = 50.
    // apply() clamps and concat() does not, so two separate steps can differ when the value in
    // between leaves 0..255.
    ColorTransform r;
    r.redMultiplier = redMultiplier * in.redMultiplier;
    r.greenMultiplier = greenMultiplier * in.greenMultiplier;
    r.blueMultiplier = blueMultiplier * in.blueMultiplier;
    r.alphaMultiplier = alphaMultiplier * in.alphaMultiplier;
    r.redOffset = redOffset + redMultiplier * in.redOffset;
    r.greenOffset = greenOffset + greenMultiplier * in.greenOffset;
    r.blueOffset = blueOffset + blueMultiplier * in.blueOffset;
    r.alphaOffset = alphaOffset + alphaMultiplier * in.alphaOffset;
    return r;
}

// Expects and returns straight colour, so callers holding premultiplied pixels convert before and
// after.
uint32_t ColorTransform::apply(uint32_t c) const {
    return px::pack(clampByte(px::alpha(c) * alphaMultiplier + alphaOffset),
                    clampByte(px::red(c) * redMultiplier + redOffset),
                    clampByte(px::green(c) * greenMultiplier + greenOffset),
                    clampByte(px::blue(c) * blueMultiplier + blueOffset));
}

void applyColorTransform(Surface& s, const IRect& r, const ColorTransform& ct) {
    IRect c = r.intersected(s.rect());
    if (c.empty() || ct.isIdentity()) return;
    s.flush();
    if (ct.isAlphaOnly()) {
        // Premultiplied pixels scale as a whole: no round trip through straight colour.
        const uint32_t f = clampByte(ct.alphaMultiplier * 255);
        for (int y = c.y; y < c.bottom(); ++y) {
            uint32_t* p = s.row(y) + c.x;
            for (int x = 0; x < c.w; ++x) p[x] = px::scale(p[x], f);
        }
    } else {
        // Rows of a region often repeat colours; remember the last conversion.
        uint32_t lastIn = 0, lastOut = px::premultiply(ct.apply(0));
        for (int y = c.y; y < c.bottom(); ++y) {
            uint32_t* p = s.row(y) + c.x;
            for (int x = 0; x < c.w; ++x) {
                // The cache starts with the transparent pixel 0 and its result, which need not be
                // transparent: an alphaOffset of 255 makes it opaque.
                if (p[x] != lastIn) {
                    lastIn = p[x];
                    lastOut = px::premultiply(ct.apply(px::unpremultiply(p[x])));
                }
                p[x] = lastOut;
            }
        }
    }
    cairo_surface_mark_dirty_rectangle(s.cairoSurface(), c.x, c.y, c.w, c.h);
}

// ---- colour matrix -----------------------------------------------------------------------

void applyColorMatrix(Surface& s, const IRect& r, const std::array<double, 20>& m) {
    IRect c = r.intersected(s.rect());
    if (c.empty()) return;
    s.flush();
    for (int y = c.y; y < c.bottom(); ++y) {
        uint32_t* p = s.row(y) + c.x;
        for (int x = 0; x < c.w; ++x) {
            // The matrix works on straight colour. Transparent pixels are not skipped, since m[19]
            // alone can give them alpha.
            uint32_t v = px::unpremultiply(p[x]);
            double R = px::red(v), G = px::green(v), B = px::blue(v), A = px::alpha(v);
            // A row of five holds the weights for R, G, B and A, then a constant in 0..255 units:
            // with m[0] = 0.5, m[4] = 20 and zeros between, R = 100 gives 70.
            uint32_t nr = clampByte(m[0] * R + m[1] * G + m[2] * B + m[3] * A + m[4]);
            uint32_t ng = clampByte(m[5] * R + m[6] * G + m[7] * B + m[8] * A + m[9]);
            uint32_t nb = clampByte(m[10] * R + m[11] * G + m[12] * B + m[13] * A + m[14]);
            uint32_t na = clampByte(m[15] * R + m[16] * G + m[17] * B + m[18] * A + m[19]);
            p[x] = px::premultiply(px::pack(na, nr, ng, nb));
        }
    }
    cairo_surface_mark_dirty_rectangle(s.cairoSurface(), c.x, c.y, c.w, c.h);
}

// ---- box blur ------------------------------------------------------------------------------

namespace {

// One box pass over `n` pixels spaced `step` apart, through a temporary line buffer.
void boxLine(uint32_t* data, int n, int step, int radius, std::vector<uint32_t>& line) {
    // The line is copied because the window still needs old values to the left of i after data has
    // been overwritten there.
    line.resize(size_t(n));
    for (int i = 0; i < n; ++i) line[size_t(i)] = data[size_t(i) * step];
    const uint32_t size = uint32_t(2 * radius + 1);
    // Fixed-point reciprocal: exact enough for sums up to 255 * 511.
    const uint64_t mul = ((uint64_t(1) << 32) + size - 1) / size;
    uint32_t sa = 0, sr = 0, sg = 0, sb = 0;
    // Pixels beyond the line count as transparent, so a shape that reaches the edge fades there.
    // applyFilter() enlarges the surface first to give the blur room.
    auto at = [&](int i) -> uint32_t { return (i < 0 || i >= n) ? 0u : line[size_t(i)]; };
    for (int i = -radius; i <= radius; ++i) {
        uint32_t p = at(i);
        sa += px::alpha(p), sr += px::red(p), sg += px::green(p), sb += px::blue(p);
    }
    // Adding size / 2 rounds to nearest: radius 1 gives size 3, and a sum of 500 becomes (500 + 1)
    // / 3 = 167.
    auto div = [&](uint32_t v) { return uint32_t(((uint64_t(v) + size / 2) * mul) >> 32); };
    for (int i = 0; i < n; ++i) {
        // The min keeps colour channels at or below alpha, which premultiplied pixels require.
        data[size_t(i) * step] = px::pack(div(sa), std::min(div(sr), div(sa)), std::min(div(sg), div(sa)),
                                          std::min(div(sb), div(sa)));
        uint32_t add = at(i + radius + 1), sub = at(i - radius);
        // The unsigned difference may wrap, but adding it wraps back, because the true total of
        // the window is never negative.
        sa += px::alpha(add) - px::alpha(sub);
        sr += px::red(add) - px::red(sub);
        sg += px::green(add) - px::green(sub);
        sb += px::blue(add) - px::blue(sub);
    }
}

// Vertical box pass over a region, row by row with per-column running sums (cache friendly).
void boxColumns(Surface& s, const IRect& c, int radius, std::vector<uint32_t>& copy) {
    const size_t w = size_t(c.w);
    copy.resize(w * size_t(c.h));
    // The copy supplies old rows that are about to leave the window, which the output has already
    // overwritten in s.
    for (int y = 0; y < c.h; ++y) std::memcpy(&copy[size_t(y) * w], s.row(c.y + y) + c.x, w * 4);
    std::vector<uint32_t> sums(w * 4, 0);
    auto addRow = [&](int y, int sign) {
        // Rows outside the region add nothing, which gives the same transparent edge as in
        // boxLine().
        if (y < 0 || y >= c.h) return;
        const uint32_t* r = &copy[size_t(y) * w];
        for (size_t x = 0; x < w; ++x) {
            const uint32_t p = r[x];
            uint32_t* sm = &sums[x * 4];
            if (sign > 0) {
                sm[0] += px::alpha(p), sm[1] += px::red(p), sm[2] += px::green(p), sm[3] += px::blue(p);
            } else {
                sm[0] -= px::alpha(p), sm[1] -= px::red(p), sm[2] -= px::green(p), sm[3] -= px::blue(p);
            }
        }
    };
    const uint32_t size = uint32_t(2 * radius + 1);
    const uint64_t mul = ((uint64_t(1) << 32) + size - 1) / size;
    auto div = [&](uint32_t v) { return uint32_t(((uint64_t(v) + size / 2) * mul) >> 32); };
    for (int y = -radius; y <= radius; ++y) addRow(y, 1);
    for (int y = 0; y < c.h; ++y) {
        uint32_t* out = s.row(c.y + y) + c.x;
        for (size_t x = 0; x < w; ++x) {
            const uint32_t* sm = &sums[x * 4];
            const uint32_t a = div(sm[0]);
            out[x] = px::pack(a, std::min(div(sm[1]), a), std::min(div(sm[2]), a), std::min(div(sm[3]), a));
        }
        // Prepares the window for row y + 1: row y + radius + 1 enters and row y - radius leaves.
        addRow(y + radius + 1, 1);
        addRow(y - radius, -1);
    }
}

} // namespace

int blurRadius(double blur, int quality) {
    if (!(blur > 0) || quality < 1) return 0;
    // Half the blur width per pass, cut to whole pixels, times the passes: blur 5 at quality 3
    // reaches 2 * 3 = 6 pixels, and a blur below 2 gives 0. The cap at 255 limits a pass to radius
    // 127, a window of 255 pixels, which stays within the sums that the reciprocal in boxLine() is
    // meant for.
    int r = int(std::min(blur, 255.0) / 2);
    return r * std::min(quality, 15);
}

void boxBlur(Surface& s, const IRect& r, int rx, int ry, int passes) {
    IRect c = r.intersected(s.rect());
    if (c.empty() || passes < 1 || (rx <= 0 && ry <= 0)) return;
    s.flush();
    std::vector<uint32_t> line;
    // Repeated box passes approach a Gaussian shape. rx and ry are the radii of one pass, not the
    // total reach that blurRadius() returns.
    for (int pass = 0; pass < passes; ++pass) {
        if (rx > 0)
            for (int y = c.y; y < c.bottom(); ++y) boxLine(s.row(y) + c.x, c.w, 1, rx, line);
        if (ry > 0) boxColumns(s, c, ry, line);
    }
    cairo_surface_mark_dirty_rectangle(s.cairoSurface(), c.x, c.y, c.w, c.h);
}

// ---- bounds -------------------------------------------------------------------------------

namespace {

struct Spread {
    int rx = 0, ry = 0; // blur radius (all passes)
    int dx = 0, dy = 0; // shadow offset
};

void shadowOffset(double distance, double angleDegrees, int& dx, int& dy) {
    // Positive dy moves down the rows: distance 4 at 45 degrees gives 2.83 each way, rounded to
    // (3, 3).
    double a = angleDegrees * PI / 180.0;
    dx = int(std::lround(distance * std::cos(a)));
    dy = int(std::lround(distance * std::sin(a)));
}

} // namespace

IRect filterBounds(const IRect& r, const Filter& filter) {
    if (r.empty()) return r;
    if (const auto* b = std::get_if<BlurFilter>(&filter)) {
        return r.inflated(blurRadius(b->blurX, b->quality), blurRadius(b->blurY, b->quality));
    }
    if (const auto* g = std::get_if<GlowFilter>(&filter)) {
        if (g->inner) return r;
        return r.inflated(blurRadius(g->blurX, g->quality), blurRadius(g->blurY, g->quality));
    }
    if (const auto* d = std::get_if<DropShadowFilter>(&filter)) {
        if (d->inner) return r;
        int dx, dy;
        shadowOffset(d->distance, d->angle, dx, dy);
        IRect shadow = r.translated(dx, dy).inflated(blurRadius(d->blurX, d->quality), blurRadius(d->blurY, d->quality));
        // With the object hidden the result covers the shadow alone, which can lie wholly outside
        // r when the offset is large.
        return d->hideObject ? shadow : r.united(shadow);
    }
    return r;
}

IRect filterBounds(const IRect& r, const std::vector<Filter>& filters) {
    IRect out = r;
    // Each filter works on the output of the one before, so growth adds up: blur radii of 2 and 3
    // widen each side by 5.
    for (const auto& f : filters) out = filterBounds(out, f);
    return out;
}

// ---- applying ------------------------------------------------------------------------------

namespace {

// Shadow or glow of `src`: its alpha (or inverted alpha for inner ones), shifted, blurred,
// strengthened, coloured. `area` is the output rectangle in source coordinates.
struct ShadowParams {
    // Read as 0xRRGGBB; the bits above are ignored.
    uint32_t color;
    double alpha, blurX, blurY, strength;
    int quality, dx, dy;
    bool inner, knockout, hideObject;
};

FilteredImage shadowFilter(const Surface& src, const ShadowParams& p) {
    const int rx = blurRadius(p.blurX, p.quality), ry = blurRadius(p.blurY, p.quality);
    const int passes = std::clamp(p.quality, 1, 15);
    // blurRadius() multiplied by the same number of passes, so this division leaves no remainder.
    const int prx = rx / passes, pry = ry / passes;
    const IRect srcRect = src.rect();
    IRect area;
    if (p.inner) {
        area = srcRect;
    } else {
        IRect shadow = srcRect.translated(p.dx, p.dy).inflated(rx, ry);
        area = p.hideObject ? shadow : srcRect.united(shadow);
    }
    FilteredImage out;
    out.offsetX = area.x;
    out.offsetY = area.y;
    out.surface = Surface::create(area.w, area.h);
    if (!out.surface) return out;

    // Mask of alpha values, one byte per channel of an ARGB pixel (so the blur treats it alike).
    // Inner ones need the inverted alpha beyond the edges too: pad by the blur reach.
    IRect maskArea = p.inner ? srcRect.inflated(rx + std::abs(p.dx), ry + std::abs(p.dy)) : area;
    Surface mask = Surface::create(maskArea.w, maskArea.h);
    if (!mask) return {};
    src.flush();
    for (int y = 0; y < maskArea.h; ++y) {
        uint32_t* m = mask.row(y);
        // The mask is the source moved by (dx, dy), so a mask position looks back by that amount:
        // with dx = 3, column 5 reads source column 2.
        const int sy = maskArea.y + y - p.dy;
        for (int x = 0; x < maskArea.w; ++x) {
            const int sx = maskArea.x + x - p.dx;
            uint32_t a = srcRect.contains(sx, sy) ? px::alpha(src.row(sy)[sx]) : 0;
            // For inner effects the surroundings become 255 and opaque parts 0, so the blur
            // spreads from outside into the shape.
            if (p.inner) a = 255 - a;
            m[x] = a * 0x01010101u;
        }
    }
    boxBlur(mask, mask.rect(), prx, pry, passes);
    mask.flush();

    const uint32_t colour = px::pack(255, (p.color >> 16) & 0xFF, (p.color >> 8) & 0xFF, p.color & 0xFF);
    const double gain = std::max(0.0, p.strength) * std::clamp(p.alpha, 0.0, 1.0);
    uint32_t lut[256];
    // One entry per mask value saves the floating-point work per pixel. A gain above 1 saturates:
    // with gain 2, mask 100 becomes 200 and masks from 128 up become 255.
    for (int a = 0; a < 256; ++a) lut[a] = px::scale(colour, clampByte(a * gain));
    for (int y = 0; y < area.h; ++y) {
        uint32_t* o = out.surface.row(y);
        const int ay = area.y + y;
        // The output can reach beyond the source; there the source counts as transparent.
        const uint32_t* srow = (ay >= 0 && ay < srcRect.h) ? src.row(ay) : nullptr;
        const uint32_t* mrow = mask.row(ay - maskArea.y);
        for (int x = 0; x < area.w; ++x) {
            const int ax = area.x + x;
            const uint32_t s = (srow && ax >= 0 && ax < srcRect.w) ? srow[ax] : 0;
            uint32_t g = lut[px::alpha(mrow[ax - maskArea.x])];
            if (p.inner) {
                // Glow inside the shape only, then over the shape (or alone for knockout).
                g = px::scale(g, px::alpha(s));
                o[x] = p.knockout ? g : px::over(g, s);
            } else if (p.knockout) {
                // Knockout cuts the source's shape out of the shadow and does not draw the source
                // itself.
                o[x] = px::scale(g, 255 - px::alpha(s));
            } else if (p.hideObject) {
                o[x] = g;
            } else {
                o[x] = px::over(s, g);
            }
        }
    }
    out.surface.markDirty();
    return out;
}

} // namespace

FilteredImage applyFilter(const Surface& source, const Filter& filter) {
    FilteredImage out;
    if (!source) return out;
    if (const auto* cm = std::get_if<ColorMatrixFilter>(&filter)) {
        out.surface = source.clone();
        applyColorMatrix(out.surface, out.surface.rect(), cm->matrix);
        return out;
    }
    if (const auto* b = std::get_if<BlurFilter>(&filter)) {
        const int rx = blurRadius(b->blurX, b->quality), ry = blurRadius(b->blurY, b->quality);
        const int passes = std::clamp(b->quality, 1, 15);
        out.offsetX = -rx;
        out.offsetY = -ry;
        out.surface = Surface::create(source.width() + 2 * rx, source.height() + 2 * ry);
        if (!out.surface) return {};
        // Centres the source in the enlarged surface, so the blur has rx and ry pixels to fade
        // into on each side.
        out.surface.copyPixels(source, source.rect(), rx, ry);
        boxBlur(out.surface, out.surface.rect(), rx / passes, ry / passes, passes);
        return out;
    }
    if (const auto* g = std::get_if<GlowFilter>(&filter)) {
        // A glow is a shadow with no offset and with the object kept.
        return shadowFilter(source, {g->color, g->alpha, g->blurX, g->blurY, g->strength, g->quality, 0, 0, g->inner,
                                     g->knockout, false});
    }
    if (const auto* d = std::get_if<DropShadowFilter>(&filter)) {
        int dx, dy;
        shadowOffset(d->distance, d->angle, dx, dy);
        return shadowFilter(source, {d->color, d->alpha, d->blurX, d->blurY, d->strength, d->quality, dx, dy, d->inner,
                                     d->knockout, d->hideObject && !d->inner});
    }
    return out;
}

FilteredImage applyFilters(const Surface& source, const std::vector<Filter>& filters) {
    FilteredImage acc;
    acc.surface = source;
    bool copied = false;
    for (const auto& f : filters) {
        FilteredImage next = applyFilter(acc.surface, f);
        // One failed filter discards the chain: the caller gets a null surface rather than a
        // half-filtered picture.
        if (!next.surface) return {};
        // The new offset is relative to the previous result, so the sum refers to the original
        // source: blurs reaching 2 and then 3 pixels end at -5.
        next.offsetX += acc.offsetX;
        next.offsetY += acc.offsetY;
        acc = std::move(next);
        copied = true;
    }
    // Never hand back the caller's own pixels as "the result".
    if (!copied && acc.surface) acc.surface = source.clone();
    return acc;
}

} // namespace rt::render
