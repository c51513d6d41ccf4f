/*
 * Draws a surface onto another with a blend mode, transform, clip and opacity. composite() folds
 * the colour transform into the source or the opacity, then lets cairo draw if nativeOperator()
 * has an operator for the mode; otherwise compositeByLoop() combines the pixels itself. Both
 * routes run with o.clip already set, but only the cairo route applies o.matrix to the context.
 * Pixels are premultiplied, and the row formulas depend on colour channels not exceeding alpha.
 */
#include "render/Blend.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/CairoClip.h"
#include "render/PixelOps.h"

namespace rt::render {

namespace {

struct NameEntry {
    const char* name;
    BlendMode mode;
};

constexpr NameEntry CLASSIC_NAMES[] = {
    {"normal", BlendMode::Normal},   {"layer", BlendMode::Layer},         {"add", BlendMode::Add},
    {"multiply", BlendMode::Multiply}, {"screen", BlendMode::Screen},     {"erase", BlendMode::Erase},
    {"alpha", BlendMode::Alpha},     {"lighten", BlendMode::Lighten},     {"darken", BlendMode::Darken},
    {"difference", BlendMode::Difference}, {"overlay", BlendMode::Overlay}, {"hardlight", BlendMode::Hardlight},
    {"invert", BlendMode::Invert},   {"subtract", BlendMode::Subtract},
};

constexpr NameEntry GPU_NAMES[] = {
    {"auto", BlendMode::Auto},     {"none", BlendMode::None},          {"normal", BlendMode::Normal},
    {"add", BlendMode::Add},       {"multiply", BlendMode::GpuMultiply}, {"screen", BlendMode::Screen},
    {"erase", BlendMode::Erase},   {"below", BlendMode::Below},
};

// Operator for the modes cairo computes exactly; CAIRO_OPERATOR_CLEAR marks "own loop".
cairo_operator_t nativeOperator(BlendMode mode) {
    // There is no default label, so compilers that check switches over enums can point out a mode
    // added without a case. A new mode with its own loop needs CAIRO_OPERATOR_CLEAR here and a
    // case in blendRow(), which otherwise draws nothing for it.
    switch (mode) {
    case BlendMode::Normal:
    case BlendMode::Layer:
    case BlendMode::Auto: return CAIRO_OPERATOR_OVER;
    case BlendMode::Add: return CAIRO_OPERATOR_ADD;
    case BlendMode::Multiply: return CAIRO_OPERATOR_MULTIPLY;
    case BlendMode::Screen: return CAIRO_OPERATOR_SCREEN;
    case BlendMode::Erase: return CAIRO_OPERATOR_DEST_OUT;
    case BlendMode::Alpha: return CAIRO_OPERATOR_DEST_IN;
    case BlendMode::Lighten: return CAIRO_OPERATOR_LIGHTEN;
    case BlendMode::Darken: return CAIRO_OPERATOR_DARKEN;
    case BlendMode::Difference: return CAIRO_OPERATOR_DIFFERENCE;
    case BlendMode::Overlay: return CAIRO_OPERATOR_OVERLAY;
    case BlendMode::Hardlight: return CAIRO_OPERATOR_HARD_LIGHT;
    case BlendMode::None: return CAIRO_OPERATOR_SOURCE;
    case BlendMode::Below: return CAIRO_OPERATOR_DEST_OVER;
    case BlendMode::Invert:
    case BlendMode::Subtract:
    case BlendMode::GpuMultiply: return CAIRO_OPERATOR_CLEAR;
    }
    return CAIRO_OPERATOR_OVER;
}

// Operators that would change the destination outside the source: confined to its bounds.
bool unbounded(BlendMode mode) { return mode == BlendMode::None || mode == BlendMode::Alpha; }

template <BlendMode M>
inline uint32_t blendPixel(uint32_t s, uint32_t d) {
    using namespace px;
    // Branch-free so that the row loops vectorise; sa == 0 leaves d unchanged in every formula.
    const uint32_t sa = alpha(s);
    const uint32_t da = alpha(d);
    if constexpr (M == BlendMode::GpuMultiply) {
        // s*d + d(1-as) = d * (s + 1 - as); alpha works out to ad.
        const uint32_t k = 255 - sa;
        // red(s) is at most sa, so red(s) + k stays within 255. With d = 200, s = 100 and sa = 128
        // the channel is 200 * (100 + 127) / 255 = 178.
        return pack(da, div255(red(d) * (red(s) + k)), div255(green(d) * (green(s) + k)),
                    div255(blue(d) * (blue(s) + k)));
    } else if constexpr (M == BlendMode::Invert) {
        // Moves dc towards its mirror image within the alpha, da - dc. With da = 255 and dc = 200,
        // sa = 255 gives 55 and sa = 128 gives (200 * 127 + 55 * 128) / 255 = 127. The subtraction
        // is unsigned and needs dc <= da.
        auto ch = [&](uint32_t dc) {
            uint32_t v = div255(dc * (255 - sa) + (da - dc) * sa);
            return std::min(v, da);
        };
        return pack(da, ch(red(d)), ch(green(d)), ch(blue(d)));
    } else {
        static_assert(M == BlendMode::Subtract);
        // Compared before subtracting because the values are unsigned: 50 - 80 must give 0, not
        // wrap to a huge number.
        auto ch = [](uint32_t dc, uint32_t sc) { return dc > sc ? dc - sc : 0u; };
        return pack(sa + div255(da * (255 - sa)), ch(red(d), red(s)), ch(green(d), green(s)), ch(blue(d), blue(s)));
    }
}

// GCC vectorises at -O2 only when asked; clang does by default and knows no such attribute.
#if defined(__clang__)
#define RT_VECTORIZE
#else
#define RT_VECTORIZE __attribute__((optimize("tree-vectorize")))
#endif

// One row of a pixel-loop mode; `a` is the source opacity in 0..255.
template <BlendMode M>
RT_VECTORIZE void blendRowT(uint32_t* d, const uint32_t* s, int n, uint32_t a) {
    if (a == 255) {
        for (int x = 0; x < n; ++x) d[x] = blendPixel<M>(s[x], d[x]);
    } else {
        for (int x = 0; x < n; ++x) d[x] = blendPixel<M>(px::scalePairs(s[x], a), d[x]);
    }
}

void blendRow(BlendMode mode, uint32_t* d, const uint32_t* s, int n, uint32_t a) {
    switch (mode) {
    case BlendMode::GpuMultiply: blendRowT<BlendMode::GpuMultiply>(d, s, n, a); break;
    case BlendMode::Invert: blendRowT<BlendMode::Invert>(d, s, n, a); break;
    case BlendMode::Subtract: blendRowT<BlendMode::Subtract>(d, s, n, a); break;
    default: break;
    }
}

void setFilter(cairo_pattern_t* p, bool smoothing, const Affine& m) {
    // With a whole-pixel shift each sample falls on one source pixel, so nearest copies it exactly
    // and interpolation would add cost without changing the picture.
    if (m.isIntegerTranslation())
        cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
    else
        cairo_pattern_set_filter(p, smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
}

// Adds the source's rectangle (or its sourceRect) in source space to the current path.
void sourceArea(cairo_t* cr, const Surface& src, const CompositeOptions& o) {
    IRect r = o.sourceRect ? o.sourceRect->intersected(src.rect()) : src.rect();
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
}

// Modes without a cairo operator: draw the transformed source into a scratch image covering
// its device bounds (clipped like the target), then combine pixel by pixel.
void compositeByLoop(cairo_t* cr, const Surface& src, BlendMode mode, const CompositeOptions& o, double alpha) {
    cairo_surface_t* target = cairo_get_target(cr);
    // The loops below address the target as rows of 32-bit pixels; a target of another type or
    // format is left as it is.
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32)
        return;
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    // Source to device space in one matrix; o.matrix has not been applied to cr on this route.
    const Affine full = Affine::fromCairo(ctm) * o.matrix;
    IRect srcArea = o.sourceRect ? o.sourceRect->intersected(src.rect()) : src.rect();
    RectF srcBounds{double(srcArea.x), double(srcArea.y), double(srcArea.w), double(srcArea.h)};
    IRect area = full.mapRect(srcBounds).covering().intersected(deviceClipExtents(cr));
    double offX = 0, offY = 0;
    // A target pixel is the device position plus this offset: with offX = -10, device column 10 is
    // pixel column 0, so the drawable area starts at 10.
    cairo_surface_get_device_offset(target, &offX, &offY);
    const int tw = cairo_image_surface_get_width(target), th = cairo_image_surface_get_height(target);
    // Device -> target pixels.
    area = area.intersected(IRect{int(-offX), int(-offY), tw, th});
    if (area.empty()) return;

    // Whole-pixel placement and a clip made of rectangles: blend straight from the source.
    if (full.isIntegerTranslation()) {
        cairo_rectangle_list_t* clips = cairo_copy_clip_rectangle_list(cr);
        // No clip at all (or one that is not a list of rectangles) is bounded by `area`.
        std::vector<IRect> rects;
        if (clips->status == CAIRO_STATUS_SUCCESS) {
            for (int i = 0; i < clips->num_rectangles; ++i) {
                const cairo_rectangle_t& r = clips->rectangles[i];
                rects.push_back(Affine::fromCairo(ctm).mapRect({r.x, r.y, r.width, r.height}).covering());
            }
        } else {
            rects.push_back(area);
        }
        cairo_rectangle_list_destroy(clips);
        const int dx = int(full.tx), dy = int(full.ty);
        const uint32_t a = uint32_t(std::lround(alpha * 255));
        IRect srcDev = srcArea.translated(dx, dy).intersected(area);
        // Cairo must finish pending drawing before the memory is touched directly, and is told of
        // the changed rectangle afterwards.
        src.flush();
        cairo_surface_flush(target);
        unsigned char* base = cairo_image_surface_get_data(target);
        const int stride = cairo_image_surface_get_stride(target);
        for (const IRect& clipRect : rects) {
            const IRect c = clipRect.intersected(srcDev);
            for (int y = c.y; y < c.bottom(); ++y) {
                uint32_t* d = reinterpret_cast<uint32_t*>(base + size_t(y + int(offY)) * stride) + int(offX);
                // Shifted by -dx so that one device column indexes both rows: with dx = 5, sp[5]
                // is source column 0.
                const uint32_t* sp = src.row(y - dy) - dx;
                blendRow(mode, d + c.x, sp + c.x, c.w, a);
            }
            if (!c.empty()) cairo_surface_mark_dirty_rectangle(target, c.x + int(offX), c.y + int(offY), c.w, c.h);
        }
        return;
    }

    // For other placements cairo resamples the source into an image of just the affected area.
    // Where the clip or the source's shape leaves alpha 0 there, the row formulas keep the target
    // pixel.
    Surface scratch = Surface::create(area.w, area.h);
    if (!scratch) return;
    {
        CairoPtr sc = scratch.context();
        // Same clip as the target, in scratch pixels.
        cairo_rectangle_list_t* clips = cairo_copy_clip_rectangle_list(cr);
        cairo_matrix_t shift;
        // Puts device position (area.x, area.y) at scratch pixel (0, 0).
        cairo_matrix_init_translate(&shift, -area.x, -area.y);
        cairo_set_matrix(sc.get(), &shift);
        if (clips->status == CAIRO_STATUS_SUCCESS) {
            // The rectangles are in the target's user space: map them through the CTM.
            for (int i = 0; i < clips->num_rectangles; ++i) {
                const cairo_rectangle_t& r = clips->rectangles[i];
                RectF dev = Affine::fromCairo(ctm).mapRect({r.x, r.y, r.width, r.height});
                cairo_rectangle(sc.get(), dev.x, dev.y, dev.w, dev.h);
            }
            // cairo_clip also empties the path, so the source rectangle added further down is
            // clipped on its own and the two clips intersect.
            cairo_clip(sc.get());
        }
        cairo_rectangle_list_destroy(clips);
        cairo_matrix_t m;
        full.toCairo(m);
        cairo_transform(sc.get(), &m);
        cairo_set_source_surface(sc.get(), src.cairoSurface(), 0, 0);
        setFilter(cairo_get_source(sc.get()), o.smoothing, full);
        sourceArea(sc.get(), src, o);
        cairo_clip(sc.get());
        // The opacity goes in here, which is why the rows below are blended with 255.
        cairo_paint_with_alpha(sc.get(), alpha);
    }
    scratch.flush();
    cairo_surface_flush(target);
    unsigned char* base = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    const int px0 = area.x + int(offX), py0 = area.y + int(offY);
    for (int y = 0; y < area.h; ++y) {
        uint32_t* d = reinterpret_cast<uint32_t*>(base + size_t(py0 + y) * stride) + px0;
        const uint32_t* s = scratch.row(y);
        blendRow(mode, d, s, area.w, 255);
    }
    cairo_surface_mark_dirty_rectangle(target, px0, py0, area.w, area.h);
}

} // namespace

std::optional<BlendMode> parseBlendMode(std::string_view name, BlendFamily family) {
    // Names match exactly, case included. The family decides what "multiply" yields: Multiply from
    // the classic table, GpuMultiply from the other.
    if (family == BlendFamily::Classic) {
        for (const auto& e : CLASSIC_NAMES)
            if (name == e.name) return e.mode;
    } else {
        for (const auto& e : GPU_NAMES)
            if (name == e.name) return e.mode;
    }
    return std::nullopt;
}

const char* blendModeName(BlendMode mode) {
    if (mode == BlendMode::GpuMultiply) return "multiply";
    for (const auto& e : CLASSIC_NAMES)
        if (e.mode == mode) return e.name;
    for (const auto& e : GPU_NAMES)
        if (e.mode == mode) return e.name;
    return "normal";
}

bool blendNeedsGroup(BlendMode mode) { return mode != BlendMode::Normal && mode != BlendMode::Auto; }

bool blendIsNative(BlendMode mode) { return nativeOperator(mode) != CAIRO_OPERATOR_CLEAR; }

void composite(cairo_t* cr, const Surface& src, BlendMode mode, const CompositeOptions& o) {
    if (!cr || !src) return;
    double alpha = std::clamp(o.alpha, 0.0, 1.0);
    // Written as a negation so that NaN, which passes through clamp, ends here too. At opacity 0
    // nothing is drawn, not even with None.
    if (!(alpha > 0)) return;

    Surface source = src;
    if (o.colorTransform && !o.colorTransform->isIdentity()) {
        if (o.colorTransform->isAlphaOnly()) {
            // An alpha-only transform becomes opacity and saves the clone: alpha 0.5 with
            // multiplier 0.5 paints at 0.25.
            alpha *= std::clamp(o.colorTransform->alphaMultiplier, 0.0, 1.0);
        } else {
            // applyColorTransform() writes in place, so it gets a clone and the caller's surface
            // keeps its pixels.
            source = src.clone();
            applyColorTransform(source, source.rect(), *o.colorTransform);
        }
    }

    cairo_save(cr);
    // Must come before o.matrix is applied, since the clip is given in destination coordinates.
    if (o.clip) {
        cairo_rectangle(cr, o.clip->x, o.clip->y, o.clip->w, o.clip->h);
        cairo_clip(cr);
    }
    if (!blendIsNative(mode)) {
        compositeByLoop(cr, source, mode, o, alpha);
        cairo_restore(cr);
        return;
    }
    cairo_matrix_t m;
    o.matrix.toCairo(m);
    cairo_transform(cr, &m);
    cairo_set_source_surface(cr, source.cairoSurface(), 0, 0);
    cairo_matrix_t ctm;
    // Read after the transform so that the filter choice sees the context's matrix and o.matrix
    // together.
    cairo_get_matrix(cr, &ctm);
    setFilter(cairo_get_source(cr), o.smoothing, Affine::fromCairo(ctm));
    // cairo_paint reaches the whole clip and counts the area beyond the surface as transparent;
    // without this clip, Alpha would erase the destination there.
    if (o.sourceRect || unbounded(mode)) {
        sourceArea(cr, source, o);
        cairo_clip(cr);
    }
    cairo_set_operator(cr, nativeOperator(mode));
    if (alpha >= 1.0)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

bool composite(Surface& dst, const Surface& src, BlendMode mode, const CompositeOptions& options) {
    // True says that both surfaces exist, not that pixels changed: an alpha of 0 also returns
    // true.
    if (!dst || !src) return false;
    CairoPtr cr = dst.context();
    composite(cr.get(), src, mode, options);
    cr.reset();
    dst.flush();
    return true;
}

} // namespace rt::render
