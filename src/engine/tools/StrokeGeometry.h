#pragma once
// The geometry of a brush stroke and the stamping of tip images along it. The brush and the
// record player both draw through it, so what it draws depends only on its arguments.
//
// Decisions:
// - curvePoint is the quadratic Bezier curve of its three points.
// - cornerControlPoint(z, a, b, c) is where the line through a along z->a meets the line through
//   b along c->b; when they do not meet ahead of a (parallel, or behind a), the midpoint of a, b.
// - Tips are centred on their point. The direction flag is handed on, but every value draws the
//   tip unturned.
// - A spacing that is not a positive finite number places nothing (it would never advance).
#include <array>
#include <cstdint>

#include "engine/tools/TipImagePool.h"
#include "engine/tools/TouchTrack.h"
#include "gpu/DisplayObjectContainer.h"

namespace engine::tools {

class StrokeGeometry {
public:
    static double distance(Point p, Point q);
    // Starts at p (t = 0), ends at r (t = 1), bent towards q.
    static Point curvePoint(const std::array<Point, 3>& pqr, double t);
    // The angle in degrees (0..180) between the directions z->a and b->c; 0 when one is empty.
    static double turnAngle(Point z, Point a, Point b, Point c);
    // A control point for a curve that leaves a in the direction z->a and reaches b in the
    // direction b->c.
    static Point cornerControlPoint(Point z, Point a, Point b, Point c);

    // Adds images from the pool to the layer along from -> to, one each time the distance
    // travelled since the last image (starting from `carried`) reaches `spacing`; each scaled,
    // tinted with `color` when `colorable`, faded by `alpha` and centred on its point. Returns
    // the distance travelled since the last image placed. A segment of zero length places
    // nothing and returns `carried`. Without a tip texture the distances advance all the same
    // but nothing is added.
    static double stampSegment(rt::gpu::DisplayObjectContainer& layer, TipImagePool& pool, Point from, Point to,
                               double carried, double spacing, double scale, std::uint32_t color, bool colorable,
                               double alpha, int direction);

    // Whether a spacing can be stamped with: a positive finite number.
    static bool usableSpacing(double spacing);
};

} // namespace engine::tools
