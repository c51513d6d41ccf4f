/*
 * Collects changed rectangles in a list that add() keeps clipped to bounds_, free of overlap and
 * within maxRects_. A new rectangle is first merged with those it touches, then reduce() joins
 * pairs while the list is too long. clip() hands the result to cairo.
 */
#include "render/DirtyRegion.h"

#include <cairo.h>

#include <cmath>
#include <limits>

namespace rt::render {

DirtyRegion::DirtyRegion(IRect bounds, size_t maxRects) : bounds_(bounds), maxRects_(maxRects < 1 ? 1 : maxRects) {}

void DirtyRegion::setBounds(const IRect& bounds) {
    bounds_ = bounds;
    // Adding the old rectangles again clips them to the new bounds; parts cut off by smaller
    // bounds do not return if the bounds grow later.
    std::vector<IRect> old;
    old.swap(rects_);
    for (const auto& r : old) add(r);
}

void DirtyRegion::setMaxRects(size_t n) {
    maxRects_ = n < 1 ? 1 : n;
    reduce();
}

void DirtyRegion::add(const IRect& r) {
    IRect c = r.intersected(bounds_);
    if (c.empty()) return;
    for (const auto& e : rects_)
        if (e.contains(c)) return;
    rects_.push_back(c);
    mergeTouching(rects_.size() - 1);
    reduce();
}

void DirtyRegion::add(const RectF& r) {
    if (r.empty() || !std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.w) || !std::isfinite(r.h)) return;
    add(r.covering().inflated(1, 1));
}

// Merges rects_[index] with every rectangle it overlaps or touches, repeatedly, since a union
// can reach further rectangles.
void DirtyRegion::mergeTouching(size_t index) {
    IRect cur = rects_[index];
    // Taken out first so that cur is not compared with itself. It goes back in at the end of the
    // list, so its index can change.
    rects_.erase(rects_.begin() + long(index));
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < rects_.size(); ++i) {
            if (rects_[i].touches(cur)) {
                cur = cur.united(rects_[i]);
                rects_.erase(rects_.begin() + long(i));
                merged = true;
                break;
            }
        }
    }
    rects_.push_back(cur);
}

// Too many rectangles: merge the pair whose union adds the least area, until few enough.
void DirtyRegion::reduce() {
    while (rects_.size() > maxRects_) {
        size_t bi = 0, bj = 1;
        long long best = std::numeric_limits<long long>::max();
        for (size_t i = 0; i < rects_.size(); ++i)
            for (size_t j = i + 1; j < rects_.size(); ++j) {
                // Area the union covers beyond the pair: two 10x10 squares side by side with a gap
                // of 10 give 300 - 100 - 100 = 100.
                long long waste = rects_[i].united(rects_[j]).area() - rects_[i].area() - rects_[j].area();
                if (waste < best) best = waste, bi = i, bj = j;
            }
        rects_[bi] = rects_[bi].united(rects_[bj]);
        // bj is greater than bi, so erasing it leaves bi valid. The joined rectangle may now touch
        // others, hence the merge.
        rects_.erase(rects_.begin() + long(bj));
        mergeTouching(bi);
    }
}

IRect DirtyRegion::unionRect() const {
    IRect u;
    for (const auto& r : rects_) u = u.united(r);
    return u;
}

long long DirtyRegion::area() const {
    long long a = 0;
    for (const auto& r : rects_) a += r.area();
    return a;
}

bool DirtyRegion::intersects(const IRect& r) const {
    for (const auto& e : rects_)
        if (e.intersects(r)) return true;
    return false;
}

bool DirtyRegion::intersects(const RectF& r) const { return intersects(r.covering().inflated(1, 1)); }

void DirtyRegion::clip(cairo_t* cr) const {
    if (rects_.empty()) return;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    for (const auto& r : rects_) cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    // Cairo keeps the path in device space and outside the saved state, so it survives the
    // restore. A clip set before the restore would be undone by it.
    cairo_restore(cr);
    cairo_clip(cr);
}

} // namespace rt::render
