#pragma once
// Painter: the render context that display objects of both layers paint through. A thin layer
// over cairo_t that tracks the current matrix and opacity, and opens an offscreen group only when
// the result needs one (opacity over overlapping children, a non-normal blend mode, a colour
// transform, filters, a mask). Group surfaces come from a pool and are reused frame after frame.
//
// Coordinates: user space is the current matrix's space; the target's pixels are device space.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "render/Blend.h"
#include "render/Filters.h"
#include "render/Geometry.h"
#include "render/Surface.h"

namespace rt::render {

enum class LineCap { Round, None, Square };
enum class LineJoin { Round, Miter, Bevel };
enum class FillRule { EvenOdd, NonZero };

// A vector path in user units, recorded once and replayed into cairo; Graphics keeps one per fill.
class Path {
public:
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    // Quadratic Bezier from the current point through control (cx, cy) to (x, y).
    void curveTo(double cx, double cy, double x, double y);
    void cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
    void close();
    void rect(double x, double y, double w, double h);
    // Rounded rectangle; ellipseWidth/Height are the corner ellipse's full size (the runtime's).
    void roundRect(double x, double y, double w, double h, double ellipseWidth, double ellipseHeight);
    void circle(double cx, double cy, double r);
    void ellipse(double x, double y, double w, double h); // bounding box, as drawEllipse
    void clear();

    bool empty() const { return ops_.empty(); }
    // Bounds of the control points (a slight over-estimate for curves).
    RectF bounds() const;
    // Point-in-fill test in user units.
    bool contains(double x, double y, FillRule rule = FillRule::EvenOdd) const;
    // Appends the path to the context's current path.
    void replay(cairo_t* cr) const;

private:
    enum Op : uint8_t { Move, Line, Cubic, Close };
    std::vector<Op> ops_;
    std::vector<double> pts_;
    double curX_ = 0, curY_ = 0, startX_ = 0, startY_ = 0;
    bool hasCurrent_ = false;
};

struct StrokeStyle {
    double width = 1; // 0 draws a hairline of one device pixel
    uint32_t color = 0; // RGB
    double alpha = 1;
    LineCap cap = LineCap::Round;
    LineJoin join = LineJoin::Round;
    double miterLimit = 3;
    bool scaleStroke = true; // false: width in device pixels whatever the matrix
};

// Bitmap fill: the surface painted through `matrix` (bitmap space -> user space).
struct BitmapFill {
    Surface surface;
    Affine matrix;
    bool repeat = true;
    bool smooth = false;
};

struct DrawOptions {
    double alpha = 1;
    bool smoothing = false;
    BlendMode blend = BlendMode::Normal;
    std::optional<IRect> sourceRect;              // part of the surface to draw
    std::optional<ColorTransform> colorTransform; // e.g. the GPU layer's tint
};

// What a pushLayer asks for; the painter decides whether a group is needed.
struct LayerOptions {
    double alpha = 1;
    BlendMode blend = BlendMode::Normal;
    // The content overlaps itself (several children): alpha < 1 then needs a group so that
    // children do not show through each other. A single shape or bitmap can leave this false.
    bool overlapping = true;
    std::optional<ColorTransform> colorTransform;
    std::vector<Filter> filters;
    bool useMask = false; // paint through the mask made by the last beginMask()/endMask()
    // Device-space bounds of the content, when known: keeps the group small. For None and
    // Alpha, which replace what lies under the whole group, they are the coverage: pass them.
    std::optional<RectF> deviceBounds;
};

class Painter {
public:
    // Paints into `target`. The painter keeps a reference to the surface.
    explicit Painter(const Surface& target);
    // Paints through an existing context (its matrix and clip are the starting state).
    explicit Painter(cairo_t* cr);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    cairo_t* cairo() const; // current drawing context (a group's while one is open)
    const Surface& target() const { return target_; }

    // Matrix (user -> device).
    Affine matrix() const;
    void setMatrix(const Affine& m);
    void transform(const Affine& m); // current = current * m
    void translate(double x, double y) { transform(Affine::translation(x, y)); }
    // Opacity applied to everything drawn now (product of enclosing layers without groups).
    double alpha() const;

    // Saves and restores matrix, clip and opacity (no group).
    void save();
    void restore();
    // Intersects the clip with a user-space rectangle (scrollRect) or a device rectangle.
    void clipRect(const RectF& userRect);
    void clipDevice(const IRect& deviceRect);
    // Device-space bounds of the current clip (empty: nothing can be drawn).
    IRect clipBounds() const;
    // True when a device-space rectangle lies wholly outside the clip (skip drawing it).
    bool clippedOut(const RectF& deviceRect) const;

    // Layers: every pushLayer is matched by a popLayer. Also saves and restores like save().
    void pushLayer(const LayerOptions& options);
    void popLayer();
    // Whether pushLayer(options) would open a group (for tests and statistics).
    static bool layerNeedsGroup(const LayerOptions& options);

    // Mask content is drawn between these two; the next pushLayer with useMask paints through
    // its alpha. An unused mask is dropped at the next beginMask or when the painter ends.
    void beginMask();
    void endMask();

    // Filled paths and strokes in user space; `alpha` is multiplied by alpha().
    void fillPath(const Path& path, uint32_t rgb, double alpha, FillRule rule = FillRule::EvenOdd);
    void fillPath(const Path& path, const BitmapFill& fill, double alpha = 1, FillRule rule = FillRule::EvenOdd);
    void strokePath(const Path& path, const StrokeStyle& style);
    void fillRect(const RectF& r, uint32_t rgb, double alpha);
    void fillRoundRect(const RectF& r, double ellipseWidth, double ellipseHeight, uint32_t rgb, double alpha);

    // Draws a surface through `m` (surface space -> user space).
    void drawSurface(const Surface& surface, const Affine& m, const DrawOptions& options = {});

    // Statistics, reset by resetStats(): groups opened and scratch surfaces allocated.
    struct Stats {
        int groups = 0;
        int scratchAllocations = 0;
    };
    const Stats& stats() const { return stats_; }
    void resetStats() { stats_ = {}; }

    struct Impl;

private:
    Surface target_;
    std::unique_ptr<Impl> impl_;
    Stats stats_;
};

// Releases the pooled scratch surfaces (e.g. after a resize or in memory-pressure tests).
void releaseScratchSurfaces();

} // namespace rt::render
