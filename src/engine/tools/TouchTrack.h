#pragma once
// One finger's samples during a touch, in canvas pixels, oldest first. The board's touch tracker
// fills it; the tools read the newest sample, the one before it and the whole list.
#include <optional>
#include <vector>

#include "gpu/DisplayObject.h"

namespace engine::tools {

using Point = rt::gpu::Point;

class TouchTrack {
public:
    TouchTrack() = default;
    explicit TouchTrack(std::vector<Point> points) : points_(std::move(points)) {}

    // Appends the newest sample.
    void addPoint(Point p) { points_.push_back(p); }

    // The sample before the newest; none at the first sample of the touch.
    std::optional<Point> previousPoint() const {
        if (points_.size() < 2) return std::nullopt;
        return points_[points_.size() - 2];
    }
    // The newest sample ((0, 0) for a track with no sample, which the tracker never hands on).
    Point currentPoint() const { return points_.empty() ? Point{} : points_.back(); }
    const std::vector<Point>& points() const { return points_; }

private:
    std::vector<Point> points_;
};

} // namespace engine::tools
