#pragma once
// Turns a brush record's points back into tip images, one point at a time, through the same path
// step as the live brush: the same samples give the same stamps.
//
// Decisions:
// - Point i's stamps are tinted with the colour recorded for it (paramData[i]) when that is a
//   colour, else with the record's `color`; only when the record is colorable.
// - The rainbow brush draws as the plain brush (its colours are the record's).
// - The dual brush stamps its two textures into its two cache render textures; their images lie
//   on the drawing layer until the record's end bakes it.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/common/SImage.h"
#include "engine/common/SRenderTexture.h"
#include "engine/player/ReplayStroke.h"
#include "engine/tools/TipImagePool.h"
#include "gpu/Shape.h"

namespace engine::player {

class StrokeReplayAssist {
public:
    StrokeReplayAssist();
    ~StrokeReplayAssist();
    StrokeReplayAssist(const StrokeReplayAssist&) = delete;
    StrokeReplayAssist& operator=(const StrokeReplayAssist&) = delete;

    // The next point of the current stroke.
    void addPoint(tools::Point p);
    // The stamps that the newest point adds, for the record's point `index`.
    void draw(rt::gpu::DisplayObjectContainer& layer, tools::TipImagePool& pool, const ReplayStroke& record,
              std::size_t index);
    void drawRainbow(rt::gpu::DisplayObjectContainer& layer, tools::TipImagePool& pool, const ReplayStroke& record,
                     std::size_t index);
    void drawDual(rt::gpu::Shape& layer, tools::TipImagePool& pool, tools::TipImagePool& pool2,
                  const ReplayStroke& record, std::size_t index);

    // Makes the two cache textures of the dual brush when there are none: w x h held within the
    // design size. False when the budget cannot hold them (then there are none).
    bool makeDualCaches(double width, double height);
    bool hasDualCaches() const { return chacheBitmapdata1 != nullptr; }
    void clearDualCaches();

    // Forgets the stroke's points.
    void clear();
    void release();

    int colorStartindex = 0;
    std::shared_ptr<common::SRenderTexture> chacheBitmapdata1, chacheBitmapdata2;
    std::shared_ptr<common::SImage> chacheBitmap1, chacheBitmap2;

    const std::vector<tools::Point>& points() const { return points_; }

private:
    tools::BrushPathStep::Style styleFor(const ReplayStroke& record, std::size_t index) const;
    std::vector<tools::Point> points_;
    double carried_ = 0;
    // Stamps of one texture on their way into a cache texture.
    std::shared_ptr<rt::gpu::Sprite> scratch_;
};

} // namespace engine::player
