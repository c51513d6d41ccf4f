#pragma once
// The per-sample step of a brush stroke's path, shared by the live brush and the replay of its
// records so that both stamp the same images from the same samples.
//
// The path runs in cycles of three samples: with n samples so far, n = 1 stamps a lead-in of one
// spacing (less the carried distance) from the left onto s(0); n = 3k draws s(n-3) -> s(n-1), a
// curve through s(n-2) when they lie more than 3 spacings apart; n = 3k+2 (from 5) bridges
// s(n-3) -> s(n-2), curved when it is longer than a spacing and the path turns by more than 40
// and less than 170 degrees; other n draw nothing.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/tools/TipImagePool.h"
#include "engine/tools/TouchTrack.h"
#include "gpu/DisplayObjectContainer.h"

namespace engine::tools {

class BrushPathStep {
public:
    struct Style {
        double spacing = 12;
        double scale = 1;
        std::uint32_t color = 0;
        bool colorable = true;
        double alpha = 1;
        int direction = 1;
    };

    // Stamps what the newest of `samples` adds to the path and returns the carried distance for
    // the next step. `previous` is the sample before the newest, none at the touch's first
    // sample (then the lead-in). Without a pool nothing is stamped and `carried` comes back.
    static double step(rt::gpu::DisplayObjectContainer& layer, TipImagePool* pool, const std::vector<Point>& samples,
                       std::optional<Point> previous, double carried, const Style& style);

private:
    static double curve(rt::gpu::DisplayObjectContainer& layer, TipImagePool& pool, Point p, Point q, Point r,
                        double carried, const Style& style);
    static double stamp(rt::gpu::DisplayObjectContainer& layer, TipImagePool& pool, Point from, Point to,
                        double carried, const Style& style);
};

} // namespace engine::tools
