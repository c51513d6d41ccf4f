#pragma once
// Internal: the clip of a cairo context, for the module's compositing and painting.
#include <cairo.h>

#include "render/Geometry.h"

namespace rt::render {

// Device-space bounds of the context's clip.
inline IRect deviceClipExtents(cairo_t* cr) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    cairo_restore(cr);
    return RectF{x1, y1, x2 - x1, y2 - y1}.covering();
}

} // namespace rt::render
