/*
 * Decides from the number of samples which piece of the path the newest one completes, and stamps
 * tip images along it. step picks nothing, a straight piece or a curve; curve cuts its piece into
 * short chords, and both end in stamp. The carried distance goes through every call and comes
 * back, so the spacing runs on across joints.
 */
#include "engine/tools/BrushPathStep.h"

#include "engine/tools/StrokeGeometry.h"

namespace engine::tools {

double BrushPathStep::stamp(rt::gpu::DisplayObjectContainer& layer, TipImagePool& pool, Point from, Point to,
                            double carried, const Style& style) {
    return StrokeGeometry::stampSegment(layer, pool, from, to, carried, style.spacing, style.scale, style.color,
                                        style.colorable, style.alpha, style.direction);
}

double BrushPathStep::curve(rt::gpu::DisplayObjectContainer& layer, TipImagePool& pool, Point p, Point q, Point r,
                            double carried, const Style& style) {
    Point last = p;
    // Each chord starts where the last one ended and takes over its carried distance; restarting
    // from 0 would bunch images at the chord ends.
    for (int j = 0; j <= 10; ++j) {
        const Point next = StrokeGeometry::curvePoint({p, q, r}, j / 10.0);
        carried = stamp(layer, pool, last, next, carried, style);
        last = next;
    }
    return carried;
}

double BrushPathStep::step(rt::gpu::DisplayObjectContainer& layer, TipImagePool* pool,
                           const std::vector<Point>& s, std::optional<Point> previous, double carried,
                           const Style& style) {
    const std::size_t n = s.size();
    if (n == 0 || !pool || !pool->texture()) return carried; // no tip: nothing to draw
    const double spacing = style.spacing;
    if (!previous) {
        // Lead-in: one spacing (less what is carried) to the left, so that a tap stamps its point.
        const double lead = StrokeGeometry::usableSpacing(spacing) ? spacing - carried : 0;
        // With spacing 12 and 5 carried, the lead-in starts 7 px to the left of the point.
        previous = Point{s[n - 1].x - lead, s[n - 1].y};
    }
    if (n == 1) return stamp(layer, *pool, *previous, s[0], carried, style);
    if (n % 3 == 0) {
        const Point a = s[n - 3], b = s[n - 2], c = s[n - 1];
        // With spacing 12 the ends must lie more than 36 px apart to be curved; closer ones are
        // joined straight, without b.
        if (StrokeGeometry::distance(a, c) > 3 * spacing) return curve(layer, *pool, a, b, c, carried, style);
        return stamp(layer, *pool, a, c, carried, style);
    }
    // At n = 5 this joins s(2) to s(3), with s(1) and s(4) giving the directions in and out. n = 2
    // is kept out because n - 4 would wrap below 0.
    if (n % 3 == 2 && n >= 5) {
        const Point z = s[n - 4], a = s[n - 3], b = s[n - 2], c = s[n - 1];
        const double turn = StrokeGeometry::turnAngle(z, a, b, c);
        if (StrokeGeometry::distance(a, b) > spacing && turn > 40 && turn < 170)
            return curve(layer, *pool, a, StrokeGeometry::cornerControlPoint(z, a, b, c), b, carried, style);
        return stamp(layer, *pool, a, b, carried, style);
    }
    return carried;
}

} // namespace engine::tools
