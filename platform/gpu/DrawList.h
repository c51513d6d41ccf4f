#pragma once
// Rendering of the GPU-style layer in two passes: the display tree is flattened into a draw
// list (one item per image, quad, shape or text, with its final matrix, alpha, blend mode and
// clip), then the list is executed into a pixel buffer. The stage keeps last frame's list and
// compares it with the new one to find what changed on screen.
#include <cstdint>
#include <vector>

#include "gpu/Raster.h"
#include "render/Blend.h"
#include "render/Geometry.h"

namespace rt::gpu {

class DisplayObject;
class TextureStorage;

// What a display object is drawn with: object space -> target pixels, accumulated alpha, the
// resolved blend mode (never Auto) and the clip in target pixels.
struct RenderState {
    render::Affine matrix;
    double alpha = 1;
    render::BlendMode blend = render::BlendMode::Normal;
    render::IRect clip;
};

struct DrawItem {
    const DisplayObject* object = nullptr; // valid while the list is executed
    std::uint64_t serial = 0;              // the object's identity across frames
    std::uint32_t part = 0;                // which of the object's items (shapes have several)
    RenderState state;
    render::IRect bounds;                  // target pixels the item may touch
    std::uint64_t content = 0;             // the object's content version
    // The texture drawn, if any: its storage, version and the texels used (storage pixels).
    const TextureStorage* storage = nullptr;
    std::uint64_t storageId = 0;
    std::uint64_t storageVersion = 0;
    render::IRect texels;
    // Maps storage pixels to target pixels (for the texture's changed areas).
    render::Affine texelMatrix;
};

struct DrawList {
    std::vector<DrawItem> items;
    void clear() { items.clear(); }
};

// Executes every item (or those meeting `area`) into the target, clipped to `area`.
void executeDrawList(const DrawList& list, const raster::Target& target, const render::IRect& area);

} // namespace rt::gpu
