#pragma once
// The pixel loops of the GPU-style layer: textured and solid quads through an affine matrix,
// tinted, faded and combined with the layer's blend modes, in premultiplied ARGB. This is what
// a GPU's fragment stage would do; the loops are written for speed because the drawing board
// stamps thousands of small images per second through them.
//
// Sampling follows the GPU convention: a target pixel is covered when its centre maps inside
// the quad; "bilinear" samples at the texel grid shifted by half a pixel with clamped edges, so
// an unscaled quad at whole-pixel positions copies texels exactly.
#include <cstdint>

#include "render/Blend.h"
#include "render/Geometry.h"
#include "render/Surface.h"

namespace rt::gpu::raster {

// A premultiplied ARGB32 pixel buffer to draw into.
struct Target {
    uint32_t* pixels = nullptr;
    int stride = 0; // in pixels
    int width = 0, height = 0;

    static Target of(const render::Surface& s) {
        if (!s) return {};
        return {s.row(0), s.stride() / 4, s.width(), s.height()};
    }
    render::IRect rect() const { return {0, 0, width, height}; }
    uint32_t* row(int y) const { return pixels + std::ptrdiff_t(y) * stride; }
};

// The blend modes this layer draws with (Auto is resolved by the caller; anything else is
// drawn as Normal).
bool isLayerMode(render::BlendMode mode);

// Combines n source pixels into n target pixels with `mode`.
void blendRow(render::BlendMode mode, const uint32_t* src, uint32_t* dst, int n);

struct TextureDraw {
    const render::Surface* surface = nullptr; // the storage
    render::IRect region;                     // the texture's texels inside it
    render::Affine matrix;                    // texture pixels -> target pixels
    uint32_t tint = 0xFFFFFF;                 // RGB multiplied into the texels
    double alpha = 1;
    render::BlendMode mode = render::BlendMode::Normal;
    bool smoothing = true;
    render::IRect clip; // target pixels
};

// Draws a texture; returns the target pixels it may have changed (empty when none).
render::IRect drawTexture(const Target& target, const TextureDraw& draw);

struct SolidDraw {
    double width = 0, height = 0; // quad size in its own units
    render::Affine matrix;
    uint32_t color = 0xFFFFFF; // RGB
    double alpha = 1;
    render::BlendMode mode = render::BlendMode::Normal;
    render::IRect clip;
};

render::IRect drawSolid(const Target& target, const SolidDraw& draw);

// Blends a premultiplied image whose pixel (0,0) lies at `at` in the target, clipped to `clip`.
// "none" replaces only the pixels the image covers (alpha > 0).
render::IRect blendImage(const Target& target, const render::Surface& image, int atX, int atY, render::BlendMode mode,
                         const render::IRect& clip);

// For tests: draw with the portable kernels even where AVX2 kernels could run (both give the
// same pixels).
void usePortableKernels(bool portable);

// For tests: sample textures scaled along the axes with the general kernel instead of the one
// that shares its columns between rows (both give the same pixels).
void useGeneralSampling(bool general);

// Target pixels a quad of size w x h through m may touch (clipped).
render::IRect quadBounds(double w, double h, const render::Affine& m, const render::IRect& clip);

} // namespace rt::gpu::raster
