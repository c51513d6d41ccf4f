#include "gpu/Raster.h"

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rt::gpu::raster {

using render::Affine;
using render::BlendMode;
using render::IRect;

namespace {

inline uint32_t div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}
inline uint32_t A(uint32_t p) { return p >> 24; }
inline uint32_t R(uint32_t p) { return (p >> 16) & 0xFF; }
inline uint32_t G(uint32_t p) { return (p >> 8) & 0xFF; }
inline uint32_t B(uint32_t p) { return p & 0xFF; }
inline uint32_t pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

// Per channel: div255(channel(p) * f(channel)) for f = factors of A,R,G,B.
inline uint32_t mulChannels(uint32_t p, uint32_t fa, uint32_t fr, uint32_t fg, uint32_t fb) {
    return pack(div255(A(p) * fa), div255(R(p) * fr), div255(G(p) * fg), div255(B(p) * fb));
}

// ---- scalar blend loops, one per mode ----

void rowNormal(const uint32_t* s, uint32_t* d, int n) {
    for (int i = 0; i < n; ++i) {
        const uint32_t sp = s[i], sa = A(sp);
        if (sa == 255) {
            d[i] = sp;
        } else if (sa) {
            const uint32_t dp = d[i], k = 255 - sa;
            d[i] = pack(sa + div255(A(dp) * k), R(sp) + div255(R(dp) * k), G(sp) + div255(G(dp) * k),
                        B(sp) + div255(B(dp) * k));
        }
    }
}

void rowErase(const uint32_t* s, uint32_t* d, int n) {
    for (int i = 0; i < n; ++i) {
        const uint32_t sa = A(s[i]);
        if (sa == 255)
            d[i] = 0;
        else if (sa) {
            const uint32_t k = 255 - sa;
            d[i] = mulChannels(d[i], k, k, k, k);
        }
    }
}

void rowNone(const uint32_t* s, uint32_t* d, int n) { std::copy(s, s + n, d); }

void rowAdd(const uint32_t* s, uint32_t* d, int n) {
    for (int i = 0; i < n; ++i) {
        const uint32_t sp = s[i], dp = d[i];
        d[i] = pack(std::min(255u, A(sp) + A(dp)), std::min(255u, R(sp) + R(dp)), std::min(255u, G(sp) + G(dp)),
                    std::min(255u, B(sp) + B(dp)));
    }
}

// s*d + d(1-as) = d(s + 1 - as); alpha keeps ad.
void rowMultiply(const uint32_t* s, uint32_t* d, int n) {
    for (int i = 0; i < n; ++i) {
        const uint32_t sp = s[i], sa = A(sp);
        if (!sa) continue;
        const uint32_t dp = d[i], k = 255 - sa;
        d[i] = pack(A(dp), div255(R(dp) * (R(sp) + k)), div255(G(dp) * (G(sp) + k)), div255(B(dp) * (B(sp) + k)));
    }
}

// s + d(1-s), every channel.
void rowScreen(const uint32_t* s, uint32_t* d, int n) {
    for (int i = 0; i < n; ++i) {
        const uint32_t sp = s[i], dp = d[i];
        d[i] = pack(A(sp) + div255(A(dp) * (255 - A(sp))), R(sp) + div255(R(dp) * (255 - R(sp))),
                    G(sp) + div255(G(dp) * (255 - G(sp))), B(sp) + div255(B(dp) * (255 - B(sp))));
    }
}

// d + s(1-ad).
void rowBelow(const uint32_t* s, uint32_t* d, int n) {
    for (int i = 0; i < n; ++i) {
        const uint32_t dp = d[i], k = 255 - A(dp);
        if (!k) continue;
        const uint32_t sp = s[i];
        d[i] = pack(A(dp) + div255(A(sp) * k), R(dp) + div255(R(sp) * k), G(dp) + div255(G(sp) * k),
                    B(dp) + div255(B(sp) * k));
    }
}

#if defined(__SSE2__)
// Exact div255 of eight 16-bit lanes (x <= 255*255).
inline __m128i div255x8(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}
// Each pixel's alpha copied to its four lanes (two pixels of 16-bit lanes).
inline __m128i alphas(__m128i px16) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, 0xFF), 0xFF);
}

void rowNormalSse(const uint32_t* s, uint32_t* d, int n) {
    const __m128i zero = _mm_setzero_si128(), c255 = _mm_set1_epi16(255);
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i sa = _mm_and_si128(sp, opaque);
        const int transparent = _mm_movemask_epi8(_mm_cmpeq_epi32(sa, zero));
        if (transparent == 0xFFFF) continue;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, opaque)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sp);
            continue;
        }
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i slo = _mm_unpacklo_epi8(sp, zero), shi = _mm_unpackhi_epi8(sp, zero);
        __m128i dlo = _mm_unpacklo_epi8(dp, zero), dhi = _mm_unpackhi_epi8(dp, zero);
        dlo = div255x8(_mm_mullo_epi16(dlo, _mm_sub_epi16(c255, alphas(slo))));
        dhi = div255x8(_mm_mullo_epi16(dhi, _mm_sub_epi16(c255, alphas(shi))));
        const __m128i out = _mm_packus_epi16(_mm_add_epi16(slo, dlo), _mm_add_epi16(shi, dhi));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
    }
    rowNormal(s + i, d + i, n - i);
}

void rowEraseSse(const uint32_t* s, uint32_t* d, int n) {
    const __m128i zero = _mm_setzero_si128(), c255 = _mm_set1_epi16(255);
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i sa = _mm_and_si128(sp, opaque);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, zero)) == 0xFFFF) continue;
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i slo = _mm_unpacklo_epi8(sp, zero), shi = _mm_unpackhi_epi8(sp, zero);
        __m128i dlo = _mm_unpacklo_epi8(dp, zero), dhi = _mm_unpackhi_epi8(dp, zero);
        dlo = div255x8(_mm_mullo_epi16(dlo, _mm_sub_epi16(c255, alphas(slo))));
        dhi = div255x8(_mm_mullo_epi16(dhi, _mm_sub_epi16(c255, alphas(shi))));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(dlo, dhi));
    }
    rowErase(s + i, d + i, n - i);
}

void rowAddSse(const uint32_t* s, uint32_t* d, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_adds_epu8(sp, dp));
    }
    rowAdd(s + i, d + i, n - i);
}

// div255(p * f) per channel with f = (fb, fg, fr, fa) lanes for two pixels.
void tintRowSse(const uint32_t* s, uint32_t* out, int n, uint32_t fa, uint32_t fr, uint32_t fg, uint32_t fb) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i f = _mm_set_epi16(short(fa), short(fr), short(fg), short(fb), short(fa), short(fr), short(fg),
                                    short(fb));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i lo = div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(sp, zero), f));
        const __m128i hi = div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(sp, zero), f));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
    for (; i < n; ++i) out[i] = mulChannels(s[i], fa, fr, fg, fb);
}
#endif

void tintRow(const uint32_t* s, uint32_t* out, int n, uint32_t fa, uint32_t fr, uint32_t fg, uint32_t fb) {
#if defined(__SSE2__)
    tintRowSse(s, out, n, fa, fr, fg, fb);
#else
    for (int i = 0; i < n; ++i) out[i] = mulChannels(s[i], fa, fr, fg, fb);
#endif
}

// Scratch rows (the layer is drawn on one thread).
uint32_t* rowBuffer(int n) {
    static std::vector<uint32_t> buf;
    if (int(buf.size()) < n) buf.resize(size_t(n));
    return buf.data();
}
uint32_t* sampleBuffer(int n) {
    static std::vector<uint32_t> buf;
    if (int(buf.size()) < n) buf.resize(size_t(n));
    return buf.data();
}

// Narrows [lo, hi] to the integers x with 0 <= f0 + df*x < limit.
void solveSpan(double f0, double df, double limit, int& lo, int& hi) {
    if (df == 0) {
        if (!(f0 >= 0 && f0 < limit)) hi = lo - 1;
        return;
    }
    const double big = 1e9;
    double a = std::clamp((0 - f0) / df, -big, big), b = std::clamp((limit - f0) / df, -big, big);
    if (df > 0) {
        lo = std::max(lo, int(std::ceil(a)));
        hi = std::min(hi, int(std::ceil(b)) - 1);
    } else {
        hi = std::min(hi, int(std::floor(a)));
        lo = std::max(lo, int(std::floor(b)) + 1);
    }
}

// Linear interpolation of two pixels, both pairs of channels at once; f in 0..256.
inline uint32_t lerp2(uint32_t a, uint32_t b, uint32_t f) {
    const uint32_t g = 256 - f;
    const uint32_t rb = (((a & 0xFF00FF) * g + (b & 0xFF00FF) * f) >> 8) & 0xFF00FF;
    const uint32_t ag = ((((a >> 8) & 0xFF00FF) * g + ((b >> 8) & 0xFF00FF) * f) >> 8) & 0xFF00FF;
    return rb | (ag << 8);
}

} // namespace

bool isLayerMode(BlendMode mode) {
    switch (mode) {
    case BlendMode::Normal:
    case BlendMode::None:
    case BlendMode::Add:
    case BlendMode::GpuMultiply:
    case BlendMode::Screen:
    case BlendMode::Erase:
    case BlendMode::Below: return true;
    default: return false;
    }
}

void blendRow(BlendMode mode, const uint32_t* src, uint32_t* dst, int n) {
    if (n <= 0) return;
    switch (mode) {
#if defined(__SSE2__)
    case BlendMode::Erase: rowEraseSse(src, dst, n); return;
    case BlendMode::Add: rowAddSse(src, dst, n); return;
#else
    case BlendMode::Erase: rowErase(src, dst, n); return;
    case BlendMode::Add: rowAdd(src, dst, n); return;
#endif
    case BlendMode::None: rowNone(src, dst, n); return;
    case BlendMode::GpuMultiply: rowMultiply(src, dst, n); return;
    case BlendMode::Screen: rowScreen(src, dst, n); return;
    case BlendMode::Below: rowBelow(src, dst, n); return;
    default:
#if defined(__SSE2__)
        rowNormalSse(src, dst, n);
#else
        rowNormal(src, dst, n);
#endif
        return;
    }
}

IRect quadBounds(double w, double h, const Affine& m, const IRect& clip) {
    if (!(w > 0) || !(h > 0)) return {};
    const render::RectF r = m.mapRect({0, 0, w, h});
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.w) || !std::isfinite(r.h)) return {};
    const double lim = 1 << 28;
    // Pixels whose centres can lie inside.
    const double l = std::clamp(std::ceil(r.x - 0.5), -lim, lim), t = std::clamp(std::ceil(r.y - 0.5), -lim, lim);
    const double rr = std::clamp(std::ceil(r.right() - 0.5), -lim, lim);
    const double bb = std::clamp(std::ceil(r.bottom() - 0.5), -lim, lim);
    return IRect{int(l), int(t), int(rr - l), int(bb - t)}.intersected(clip);
}

namespace {

// Walks the covered pixels of a w x h quad row by row: fn(y, x0, n, u0, v0, du, dv) with the
// texture coordinates of the first pixel's centre and their steps per pixel.
template <class Fn>
IRect forEachSpan(double w, double h, const Affine& m, const IRect& clip, Fn&& fn) {
    IRect area = quadBounds(w, h, m, clip);
    if (area.empty()) return {};
    Affine inv;
    if (!m.inverted(inv)) return {};
    IRect touched;
    for (int y = area.y; y < area.bottom(); ++y) {
        const double cy = y + 0.5;
        // Texture coordinates at x = 0 (pixel centre 0.5).
        const double u0 = inv.a * 0.5 + inv.c * cy + inv.tx;
        const double v0 = inv.b * 0.5 + inv.d * cy + inv.ty;
        int lo = area.x, hi = area.right() - 1;
        solveSpan(u0, inv.a, w, lo, hi);
        solveSpan(v0, inv.b, h, lo, hi);
        if (hi < lo) continue;
        fn(y, lo, hi - lo + 1, u0 + inv.a * lo, v0 + inv.b * lo, inv.a, inv.b);
        touched = touched.united({lo, y, hi - lo + 1, 1});
    }
    return touched;
}

} // namespace

IRect drawTexture(const Target& target, const TextureDraw& dr) {
    if (!target.pixels || !dr.surface || !dr.surface->valid()) return {};
    if (!(dr.alpha > 0)) return {};
    const IRect clip = dr.clip.intersected(target.rect());
    const IRect region = dr.region.intersected(dr.surface->rect());
    if (clip.empty() || region.empty()) return {};
    const BlendMode mode = isLayerMode(dr.mode) ? dr.mode : BlendMode::Normal;

    // Tint and alpha folded into one factor per channel.
    const double a = std::min(1.0, dr.alpha);
    const uint32_t fa = uint32_t(std::lround(255 * a));
    const uint32_t fr = uint32_t(std::lround(((dr.tint >> 16) & 0xFF) * a));
    const uint32_t fg = uint32_t(std::lround(((dr.tint >> 8) & 0xFF) * a));
    const uint32_t fb = uint32_t(std::lround((dr.tint & 0xFF) * a));
    const bool plain = fa == 255 && fr == 255 && fg == 255 && fb == 255;
    if (fa == 0) return {};

    const uint32_t* base = dr.surface->row(0);
    const int sstride = dr.surface->stride() / 4;
    const Affine& m = dr.matrix;

    if (m.isIntegerTranslation() && std::abs(m.tx) < (1 << 28) && std::abs(m.ty) < (1 << 28)) {
        // Unscaled at whole pixels: texels map one to one.
        const int ox = int(m.tx), oy = int(m.ty);
        const IRect area = IRect{ox, oy, region.w, region.h}.intersected(clip);
        if (area.empty()) return {};
        uint32_t* buf = plain ? nullptr : rowBuffer(area.w);
        for (int y = area.y; y < area.bottom(); ++y) {
            const uint32_t* s = base + std::ptrdiff_t(region.y + y - oy) * sstride + (region.x + area.x - ox);
            if (!plain) {
                tintRow(s, buf, area.w, fa, fr, fg, fb);
                s = buf;
            }
            blendRow(mode, s, target.row(y) + area.x, area.w);
        }
        return area;
    }

    const int W = region.w, H = region.h;
    const bool smooth = dr.smoothing;
    return forEachSpan(W, H, m, clip, [&](int y, int x0, int n, double u, double v, double du, double dv) {
        uint32_t* samples = sampleBuffer(n);
        // 16.16 fixed point; the row start is exact, the steps accumulate < 1/8 pixel at 8192.
        constexpr double ONE = 65536.0;
        if (!smooth) {
            long long uf = std::llround(u * ONE), vf = std::llround(v * ONE);
            const long long duf = std::llround(du * ONE), dvf = std::llround(dv * ONE);
            for (int i = 0; i < n; ++i, uf += duf, vf += dvf) {
                const int ix = std::clamp(int(uf >> 16), 0, W - 1), iy = std::clamp(int(vf >> 16), 0, H - 1);
                samples[i] = base[std::ptrdiff_t(region.y + iy) * sstride + region.x + ix];
            }
        } else {
            long long uf = std::llround((u - 0.5) * ONE), vf = std::llround((v - 0.5) * ONE);
            const long long duf = std::llround(du * ONE), dvf = std::llround(dv * ONE);
            for (int i = 0; i < n; ++i, uf += duf, vf += dvf) {
                const int x0i = int(uf >> 16), y0i = int(vf >> 16);
                const uint32_t fx = uint32_t((uf >> 8) & 0xFF), fy = uint32_t((vf >> 8) & 0xFF);
                const int xa = std::clamp(x0i, 0, W - 1), xb = std::clamp(x0i + 1, 0, W - 1);
                const int ya = std::clamp(y0i, 0, H - 1), yb = std::clamp(y0i + 1, 0, H - 1);
                const uint32_t* r0 = base + std::ptrdiff_t(region.y + ya) * sstride + region.x;
                const uint32_t* r1 = base + std::ptrdiff_t(region.y + yb) * sstride + region.x;
                const uint32_t top = lerp2(r0[xa], r0[xb], fx), bottom = lerp2(r1[xa], r1[xb], fx);
                samples[i] = lerp2(top, bottom, fy);
            }
        }
        if (!plain) tintRow(samples, samples, n, fa, fr, fg, fb);
        blendRow(mode, samples, target.row(y) + x0, n);
    });
}

IRect drawSolid(const Target& target, const SolidDraw& dr) {
    if (!target.pixels || !(dr.alpha > 0)) return {};
    const IRect clip = dr.clip.intersected(target.rect());
    if (clip.empty()) return {};
    const BlendMode mode = isLayerMode(dr.mode) ? dr.mode : BlendMode::Normal;
    const uint32_t a = uint32_t(std::lround(255 * std::min(1.0, dr.alpha)));
    if (!a) return {};
    const uint32_t c = pack(a, div255(((dr.color >> 16) & 0xFF) * a), div255(((dr.color >> 8) & 0xFF) * a),
                            div255((dr.color & 0xFF) * a));
    return forEachSpan(dr.width, dr.height, dr.matrix, clip, [&](int y, int x0, int n, double, double, double, double) {
        uint32_t* row = target.row(y) + x0;
        if (a == 255 && (mode == BlendMode::Normal || mode == BlendMode::None)) {
            std::fill(row, row + n, c);
            return;
        }
        uint32_t* buf = rowBuffer(n);
        std::fill(buf, buf + n, c);
        blendRow(mode, buf, row, n);
    });
}

IRect blendImage(const Target& target, const render::Surface& image, int atX, int atY, BlendMode mode,
                 const IRect& clip) {
    if (!target.pixels || !image) return {};
    const IRect area = IRect{atX, atY, image.width(), image.height()}.intersected(clip).intersected(target.rect());
    if (area.empty()) return {};
    image.flush();
    const BlendMode m = isLayerMode(mode) ? mode : BlendMode::Normal;
    for (int y = area.y; y < area.bottom(); ++y) {
        const uint32_t* s = image.row(y - atY) + (area.x - atX);
        uint32_t* d = target.row(y) + area.x;
        if (m == BlendMode::None) {
            // Replace only what the image covers, not its whole rectangle.
            for (int x = 0; x < area.w; ++x)
                if (s[x]) d[x] = s[x];
        } else {
            blendRow(m, s, d, area.w);
        }
    }
    return area;
}

} // namespace rt::gpu::raster
