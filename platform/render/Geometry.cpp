/*
 * Converts affine matrices to and from cairo's, where b is yx, c xy.
 */
#include "render/Geometry.h"

#include <cairo.h>

namespace rt::render {

void Affine::toCairo(cairo_matrix_t& m) const { cairo_matrix_init(&m, a, b, c, d, tx, ty); }

Affine Affine::fromCairo(const cairo_matrix_t& m) { return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}; }

} // namespace rt::render
