#pragma once
// DirtyRegion: the parts of the stage that changed since the last frame, as a short list of
// integer rectangles. Rectangles are clipped to the stage bounds; overlapping or touching ones
// are merged, and when the list grows past maxRects the pair whose union wastes least is merged,
// so a frame redraws a few rectangles at most.
#include <cstddef>
#include <vector>

#include "render/Geometry.h"

typedef struct _cairo cairo_t;

namespace rt::render {

class DirtyRegion {
public:
    explicit DirtyRegion(IRect bounds = {}, size_t maxRects = 8);

    void setBounds(const IRect& bounds); // clips what is already there
    const IRect& bounds() const { return bounds_; }
    void setMaxRects(size_t n);

    void add(const IRect& r);
    // A float rectangle is widened to whole pixels (plus one for antialiasing) before adding.
    void add(const RectF& r);
    void addAll() { add(bounds_); }
    void clear() { rects_.clear(); }

    bool empty() const { return rects_.empty(); }
    const std::vector<IRect>& rects() const { return rects_; }
    IRect unionRect() const;
    long long area() const;
    bool intersects(const IRect& r) const;
    bool intersects(const RectF& r) const;

    // Sets the context's clip to the region (device space). Does nothing to an empty region.
    void clip(cairo_t* cr) const;

private:
    void mergeTouching(size_t index);
    void reduce();

    IRect bounds_;
    size_t maxRects_;
    std::vector<IRect> rects_;
};

} // namespace rt::render
