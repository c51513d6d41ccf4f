#include "gpu/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define RT_GPU_X86 1
#endif

namespace rt::gpu::raster {

using render::Affine;
using render::BlendMode;
using render::IRect;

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

// For tests: scaled draws through the general sampling kernel.
bool g_generalSampling = false;

#define KERNEL_NS base
#define KERNEL_AVX2 0
#include "gpu/RasterKernels.inc"
#undef KERNEL_NS
#undef KERNEL_AVX2

#if defined(RT_GPU_X86)
// Every function of the second copy is compiled for AVX2; clang ignores the GCC pragma and
// takes the attribute pushed over the region instead.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
#define KERNEL_NS avx2
#define KERNEL_AVX2 1
#include "gpu/RasterKernels.inc"
#undef KERNEL_NS
#undef KERNEL_AVX2
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

bool g_portable = false;
bool haveAvx2() {
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes && !g_portable;
}

// The AVX2 kernels can leave the upper halves of the vector registers dirty; every SSE
// instruction after that (pixman, cairo, libc) then pays a state transition, which made a plain
// composite run three times slower after a stamp. Cleared on the way out of each AVX2 draw.
__attribute__((target("avx"))) void leaveAvx() { _mm256_zeroupper(); }
#else
void leaveAvx() {}
bool g_portable = false;
bool haveAvx2() { return false; }
namespace avx2 = base;
#endif

} // namespace

void usePortableKernels(bool portable) { g_portable = portable; }

void useGeneralSampling(bool general) { g_generalSampling = general; }

void blendRow(BlendMode mode, const uint32_t* src, uint32_t* dst, int n) {
    if (!haveAvx2()) return base::blendRowImpl(mode, src, dst, n);
    avx2::blendRowImpl(mode, src, dst, n);
    leaveAvx();
}

IRect drawTexture(const Target& target, const TextureDraw& draw) {
    if (!haveAvx2()) return base::drawTextureImpl(target, draw);
    const IRect r = avx2::drawTextureImpl(target, draw);
    leaveAvx();
    return r;
}

IRect drawSolid(const Target& target, const SolidDraw& draw) {
    if (!haveAvx2()) return base::drawSolidImpl(target, draw);
    const IRect r = avx2::drawSolidImpl(target, draw);
    leaveAvx();
    return r;
}

IRect blendImage(const Target& target, const render::Surface& image, int atX, int atY, BlendMode mode,
                 const IRect& clip) {
    if (!haveAvx2()) return base::blendImageImpl(target, image, atX, atY, mode, clip);
    const IRect r = avx2::blendImageImpl(target, image, atX, atY, mode, clip);
    leaveAvx();
    return r;
}

} // namespace rt::gpu::raster
