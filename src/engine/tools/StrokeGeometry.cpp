/*
 * Supplies the measurements and curve points for shaping a stroke, and spaces tip images evenly
 * along it. The functions keep no state: stampSegment takes the distance left over from one
 * segment and returns the one to pass to the next, so spacing runs on across joints.
 */
#include "engine/tools/StrokeGeometry.h"

#include <cmath>
#include <numbers>

namespace engine::tools {

double StrokeGeometry::distance(Point p, Point q) { return std::hypot(q.x - p.x, q.y - p.y); }

Point StrokeGeometry::curvePoint(const std::array<Point, 3>& pqr, double t) {
    const auto& [p, q, r] = pqr;
    const double u = 1 - t;
    return {u * u * p.x + 2 * u * t * q.x + t * t * r.x, u * u * p.y + 2 * u * t * q.y + t * t * r.y};
}

double StrokeGeometry::turnAngle(Point z, Point a, Point b, Point c) {
    const double ux = a.x - z.x, uy = a.y - z.y, vx = c.x - b.x, vy = c.y - b.y;
    if ((ux == 0 && uy == 0) || (vx == 0 && vy == 0)) return 0;
    // The absolute cross product drops the turn's side, so left and right turns measure alike:
    // directions (1, 0) and (0, -1) give 90.
    const double degrees = std::atan2(std::abs(ux * vy - uy * vx), ux * vx + uy * vy) * 180 / std::numbers::pi;
    // Rounded to a billionth of a degree, so that a turn built as 40 degrees compares as 40.
    return std::round(degrees * 1e9) / 1e9;
}

Point StrokeGeometry::cornerControlPoint(Point z, Point a, Point b, Point c) {
    const Point middle{(a.x + b.x) / 2, (a.y + b.y) / 2};
    // a + s*u = b + r*v with u = a - z, v = b - c.
    const double ux = a.x - z.x, uy = a.y - z.y, vx = b.x - c.x, vy = b.y - c.y;
    const double det = ux * (-vy) - uy * (-vx);
    // With z (0, 0), a (10, 0), b (20, 10) and c (20, 20), det is 100 and s is 1, giving (20, 0).
    if (det == 0) return middle;
    const double wx = b.x - a.x, wy = b.y - a.y;
    const double s = (wx * (-vy) - wy * (-vx)) / det;
    // The negated test also catches NaN.
    if (!(s > 0) || !std::isfinite(s)) return middle;
    return {a.x + s * ux, a.y + s * uy};
}

bool StrokeGeometry::usableSpacing(double spacing) { return spacing > 0 && std::isfinite(spacing); }

double StrokeGeometry::stampSegment(rt::gpu::DisplayObjectContainer& layer, TipImagePool& pool, Point from, Point to,
                                    double carried, double spacing, double scale, std::uint32_t color,
                                    bool colorable, double alpha, int) {
    const double length = distance(from, to);
    if (!(length > 0) || !usableSpacing(spacing)) return carried;
    // Images land where the travelled distance reaches the spacing; a little slack keeps a
    // point that lies exactly one spacing away.
    constexpr double SLACK = 1e-9;
    // With length 25, spacing 10 and carried 4, images land at 6 and 16, and 9 is returned. The
    // max places one at the start when carried already exceeds spacing; last is -1 because 0 is a
    // valid position.
    double at = std::max(0.0, spacing - carried), last = -1;
    for (; at <= length + SLACK; at += spacing) {
        last = at;
        auto image = pool.getInstance();
        if (!image) continue;
        // Capped because the slack lets at pass length slightly.
        const double f = std::min(at / length, 1.0);
        image->setPivotX(image->quadWidth() / 2);
        image->setPivotY(image->quadHeight() / 2);
        image->setX(from.x + (to.x - from.x) * f);
        image->setY(from.y + (to.y - from.y) * f);
        image->setRotation(0);
        image->setScale(scale);
        image->setColor(colorable ? color : 0xFFFFFF);
        image->setAlpha(alpha);
        layer.addChild(image);
    }
    return last < 0 ? carried + length : std::max(0.0, length - last);
}

} // namespace engine::tools
