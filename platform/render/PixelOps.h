/*
 * Treats a pixel as 0xAARRGGBB in a uint32_t and converts, blends and scales it with integer
 * arithmetic. premultiply, over and scale round through div255, so they agree on rounding. over
 * expects both pixels premultiplied, so straight colours go through premultiply first.
 */
#pragma once
// Internal: 8-bit channel arithmetic shared by the pixel loops of this module.
#include <cstdint>

namespace rt::render::px {

// Exact round(x / 255) for 0 <= x <= 255*255.
inline uint32_t div255(uint32_t x) {
    // Adding 128 rounds to nearest: 255 * 128 = 32640 becomes 32768, and (32768 + 128) >> 8 = 128.
    x += 128;
    return (x + (x >> 8)) >> 8;
}
inline uint32_t alpha(uint32_t p) { return p >> 24; }
inline uint32_t red(uint32_t p) { return (p >> 16) & 0xFF; }
inline uint32_t green(uint32_t p) { return (p >> 8) & 0xFF; }
inline uint32_t blue(uint32_t p) { return p & 0xFF; }
inline uint32_t pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

inline uint32_t premultiply(uint32_t argb) {
    uint32_t a = alpha(argb);
    if (a == 255) return argb;
    if (a == 0) return 0;
    return pack(a, div255(red(argb) * a), div255(green(argb) * a), div255(blue(argb) * a));
}

// a must not be 0; unpremultiply returns before calling this. The clamp catches a channel above
// its alpha: c = 200, a = 100 gives 510, returned as 255.
inline uint32_t unpremulChannel(uint32_t c, uint32_t a) {
    uint32_t v = (c * 255 + a / 2) / a;
    return v > 255 ? 255 : v;
}

inline uint32_t unpremultiply(uint32_t p) {
    uint32_t a = alpha(p);
    if (a == 255) return p;
    if (a == 0) return 0;
    return pack(a, unpremulChannel(red(p), a), unpremulChannel(green(p), a), unpremulChannel(blue(p), a));
}

// Premultiplied source-over.
inline uint32_t over(uint32_t s, uint32_t d) {
    uint32_t sa = alpha(s);
    if (sa == 255) return s;
    if (sa == 0) return d;
    // pack does not mask its arguments. With valid premultiplied input no channel exceeds its
    // alpha, so each sum stays within sa + ia = 255.
    uint32_t ia = 255 - sa;
    return pack(sa + div255(alpha(d) * ia), red(s) + div255(red(d) * ia), green(s) + div255(green(d) * ia),
                blue(s) + div255(blue(d) * ia));
}

// Every channel times f/255.
inline uint32_t scale(uint32_t p, uint32_t f) {
    if (f == 255) return p;
    if (f == 0) return 0;
    return pack(div255(alpha(p) * f), div255(red(p) * f), div255(green(p) * f), div255(blue(p) * f));
}

// scale() without branches, two channels per multiply (exact same rounding).
inline uint32_t scalePairs(uint32_t p, uint32_t f) {
    // Each 16-bit lane reaches at most 255 * 255 + 128 = 65153, so nothing carries into its
    // neighbour while f <= 255.
    uint32_t rb = (p & 0x00FF00FFu) * f + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((p >> 8) & 0x00FF00FFu) * f + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

} // namespace rt::render::px
