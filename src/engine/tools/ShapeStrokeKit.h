#pragma once
// Vector shapes and stroke pieces shared by the eraser, the scrape tool and the record player, so
// that live drawing and replay give the same picture.
//
// Decisions:
// - roundShape(20, 0, "r") is a filled disc of diameter 20 centred on its origin (a 20 x 20
//   tip once rendered); "r" is the only kind, any other draws the same disc.
// - eraseSegment places a copy of the tip at `from`, one every `spacing` px after it, and one at
//   `to`, so that a tap erases a spot. It ignores the point buffer (the player passes none).
//   The constants every caller passes (1, 0.02, "ZI", 0.25, 5) are the largest scale, the step
//   per copy, the mode (only "ZI", growing towards the largest scale), the smallest scale and
//   the least spacing: the scale stays in [0.25, 1] and moves 0.02 per copy towards 1; strokes
//   start at 1, so copies keep scale 1.
// - The erase copies come from a pool of the kit: clearLayer takes them off the layer and gives
//   them back (that stands for disposing them), and disposes anything else on the layer.
// - texturedSegment is one textured line with round caps. Its texture is anchored at the
//   layer's origin, which is the canvas origin, so live drawing and replay show the same texels.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/tools/TipImagePool.h"
#include "engine/tools/TouchTrack.h"
#include "gpu/Shape.h"

namespace engine::tools {

class ShapeStrokeKit {
public:
    ShapeStrokeKit();
    ~ShapeStrokeKit();
    ShapeStrokeKit(const ShapeStrokeKit&) = delete;
    ShapeStrokeKit& operator=(const ShapeStrokeKit&) = delete;

    static std::shared_ptr<rt::gpu::Shape> roundShape(double size, std::uint32_t color, const std::string& kind);

    // Returns the scale reached, which the next call continues from. Without a tip nothing is
    // added and the scale still develops.
    double eraseSegment(rt::gpu::DisplayObjectContainer& layer, std::vector<double>* points,
                        const rt::gpu::TexturePtr& tip, double spacing, int direction, double maxScale,
                        double scaleStep, const std::string& mode, double minScale, double minSpacing,
                        double carriedScale, double alpha, Point from, Point to);

    // A line of `width` from `from` to `to` whose surface shows `texture` tinted by `color`,
    // drawn with `alpha`. The path buffers, when given, get the move and line commands (1, 2)
    // and their points. Without a texture nothing is drawn.
    static void texturedSegment(rt::gpu::Shape& layer, std::vector<int>* commands, std::vector<double>* data,
                                const rt::gpu::TexturePtr& texture, double width, std::uint32_t color, double alpha,
                                Point from, Point to);

    // Empties a layer after it was rendered: its vector graphics cleared, the kit's copies given
    // back, every other child removed and disposed.
    void clearLayer(rt::gpu::Shape& layer);

    const TipImagePool& pool() const { return pool_; }
    // Frees the pooled copies.
    void dispose();

private:
    void placeCopy(rt::gpu::DisplayObjectContainer& layer, Point at, double scale, double alpha);
    TipImagePool pool_;
};

} // namespace engine::tools
