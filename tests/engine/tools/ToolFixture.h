#pragma once
// What the tool tests share: a 2048 x 1536 canvas, a live layer and touch tracks built from points.
#include <memory>
#include <vector>

#include "engine/common/SRenderTexture.h"
#include "engine/tools/TouchTrack.h"
#include "gpu/Shape.h"

namespace toolstest {

using engine::tools::Point;
using engine::tools::TouchTrack;

struct ToolFixture {
    std::shared_ptr<engine::common::SRenderTexture> canvas =
        std::make_shared<engine::common::SRenderTexture>(2048, 1536);
    std::shared_ptr<rt::gpu::Shape> layer = std::make_shared<rt::gpu::Shape>();

    // The track of one finger after each of its samples, as the board hands them on.
    static std::vector<TouchTrack> growing(const std::vector<Point>& points) {
        std::vector<TouchTrack> out;
        TouchTrack t;
        for (Point p : points) {
            t.addPoint(p);
            out.push_back(t);
        }
        return out;
    }

    // The layer's images: their centres (the tools centre every tip on its point).
    std::vector<Point> centres() const {
        std::vector<Point> out;
        for (const auto& child : layer->children()) {
            const auto b = child->getBounds(layer.get());
            out.push_back({b.x + b.w / 2, b.y + b.h / 2});
        }
        return out;
    }
};

} // namespace toolstest
