#pragma once
// Blend modes of both layers as compositing operators, and one function that composites a
// surface onto another with a matrix, alpha, clip and mode.
//
// Formulas on premultiplied values (s source, d destination, as/ad their alphas):
//   Normal/Layer/Auto  s + d(1-as)                 (cairo OVER)
//   Erase              d(1-as)                     (DEST_OUT)
//   Alpha              d*as, inside the source's bounds only
//   None               s, inside the source's bounds only (SOURCE clipped)
//   Add                min(1, s + d)               (ADD)
//   Multiply           s*d + s(1-ad) + d(1-as)     (classic list; cairo MULTIPLY)
//   GpuMultiply        s*d + d(1-as)               (GPU layer "multiply"; own loop)
//   Screen             s + d(1-s)                  (SCREEN)
//   Below              d + s(1-ad)                 (DEST_OVER)
//   Lighten, Darken, Difference, Overlay, Hardlight: cairo's separable modes
//   Invert             colour d + as*(ad - 2d), alpha ad (inverts what lies under the source)
//   Subtract           colour max(0, d - s), alpha as + ad(1-as)
#include <optional>
#include <string>
#include <string_view>

#include "render/Filters.h"
#include "render/Geometry.h"
#include "render/Surface.h"

namespace rt::render {

enum class BlendMode {
    Normal, Layer, Add, Multiply, Screen, Erase, Alpha, Lighten, Darken, Difference, Overlay,
    Hardlight, Invert, Subtract,
    // GPU layer only.
    Auto, None, Below, GpuMultiply,
};

// Which list a blend-mode name belongs to: "multiply" means different formulas in the two.
enum class BlendFamily { Classic, Gpu };

// Name -> mode; nullopt for a name that the family does not have.
std::optional<BlendMode> parseBlendMode(std::string_view name, BlendFamily family);
// Mode -> its name in its list ("multiply" for both multiplies).
const char* blendModeName(BlendMode mode);
// True when the mode needs its content drawn into a group first (anything but plain
// source-over; Layer too, because children then blend with each other before the parent).
bool blendNeedsGroup(BlendMode mode);
// True when cairo has an exact operator for the mode (no pixel loop needed).
bool blendIsNative(BlendMode mode);

struct CompositeOptions {
    Affine matrix;                       // source space -> destination space
    double alpha = 1.0;                  // extra opacity of the source
    std::optional<IRect> clip;           // destination-space clip
    bool smoothing = true;               // bilinear when the matrix resamples
    std::optional<ColorTransform> colorTransform; // applied to the source first
    std::optional<IRect> sourceRect;     // only this part of the source (source space)
};

// Composites `src` onto `dst` with `mode`. Returns false only for a null surface.
bool composite(Surface& dst, const Surface& src, BlendMode mode, const CompositeOptions& options = {});

// Same, onto any cairo context (its current matrix and clip stay in force and are combined
// with options.matrix / options.clip). Used by Painter; callers may use it for their own targets.
void composite(cairo_t* cr, const Surface& src, BlendMode mode, const CompositeOptions& options = {});

} // namespace rt::render
