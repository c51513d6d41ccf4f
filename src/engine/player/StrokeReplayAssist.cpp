/*
 * Replays a brush stroke point by point, each draw working on the newest point gathered so far.
 * addPoint comes before the matching draw, and carried_ takes the result of one path step into the
 * next, so points go in order and clear() separates strokes. The dual path runs that step once per
 * pool, through a scratch sprite into two cache textures that makeDualCaches has to create first.
 */
#include "engine/player/StrokeReplayAssist.h"

#include <algorithm>
#include <cmath>

#include "engine/common/EngineGlobals.h"

namespace engine::player {

StrokeReplayAssist::StrokeReplayAssist() = default;

StrokeReplayAssist::~StrokeReplayAssist() { release(); }

void StrokeReplayAssist::addPoint(tools::Point p) { points_.push_back(p); }

tools::BrushPathStep::Style StrokeReplayAssist::styleFor(const ReplayStroke& record, std::size_t index) const {
    auto style = record.style;
    style.color = record.pointColor(index);
    return style;
}

void StrokeReplayAssist::draw(rt::gpu::DisplayObjectContainer& layer, tools::TipImagePool& pool,
                              const ReplayStroke& record, std::size_t index) {
    if (points_.empty()) return;
    // The newest point is already the last entry, so the one before it sits at size() - 2; a
    // stroke's first point has none.
    const std::optional<tools::Point> previous =
        points_.size() >= 2 ? std::optional<tools::Point>(points_[points_.size() - 2]) : std::nullopt;
    carried_ = tools::BrushPathStep::step(layer, &pool, points_, previous, carried_, styleFor(record, index));
}

void StrokeReplayAssist::drawRainbow(rt::gpu::DisplayObjectContainer& layer, tools::TipImagePool& pool,
                                     const ReplayStroke& record, std::size_t index) {
    draw(layer, pool, record, index);
}

void StrokeReplayAssist::drawDual(rt::gpu::Shape& layer, tools::TipImagePool& pool, tools::TipImagePool& pool2,
                                  const ReplayStroke& record, std::size_t index) {
    if (!hasDualCaches() || points_.empty()) return;
    if (!scratch_) scratch_ = std::make_shared<rt::gpu::Sprite>();
    const double start = carried_;
    double reached = start;
    const std::pair<tools::TipImagePool*, common::SRenderTexture*> halves[] = {{&pool, chacheBitmapdata1.get()},
                                                                              {&pool2, chacheBitmapdata2.get()}};
    for (const auto& [p, cache] : halves) {
        // Both halves start from the same carry; otherwise the second would go on from the first
        // one's end and its stamps would shift. The next point continues from the first pool's
        // result.
        carried_ = start;
        draw(*scratch_, *p, record, index);
        if (p == &pool) reached = carried_;
        if (scratch_->numChildren() > 0) cache->draw(*scratch_, rt::render::Affine());
        // Emptied before the next half, or the first texture's stamps would also be drawn into the
        // second cache.
        scratch_->removeChildren(); // the pools own the images
    }
    carried_ = reached;
    for (const auto& image : {chacheBitmap1, chacheBitmap2})
        if (image->parentPtr() != &layer) layer.addChild(image);
}

bool StrokeReplayAssist::makeDualCaches(double width, double height) {
    if (hasDualCaches()) return true;
    // 300.2 gives 301 and 0 gives 1 when max is larger; NaN or infinity gives max.
    auto side = [](double v, double max) {
        return int(std::clamp(std::isfinite(v) ? std::ceil(v) : max, 1.0, max));
    };
    const int w = side(width, common::EngineGlobals::visulWidth);
    const int h = side(height, common::EngineGlobals::visulHeight);
    auto one = std::make_shared<common::SRenderTexture>(w, h);
    auto two = one->valid() ? std::make_shared<common::SRenderTexture>(w, h) : nullptr;
    // Both caches or neither: hasDualCaches tests only the first, so the members are set once both
    // are valid.
    if (!two || !two->valid()) {
        one->dispose();
        if (two) two->dispose();
        return false;
    }
    chacheBitmapdata1 = std::move(one);
    chacheBitmapdata2 = std::move(two);
    chacheBitmap1 = std::make_shared<common::SImage>(chacheBitmapdata1);
    chacheBitmap2 = std::make_shared<common::SImage>(chacheBitmapdata2);
    return true;
}

void StrokeReplayAssist::clearDualCaches() {
    for (const auto& cache : {chacheBitmapdata1, chacheBitmapdata2})
        if (cache && cache->valid()) cache->clear();
}

void StrokeReplayAssist::clear() {
    points_.clear();
    carried_ = 0;
}

void StrokeReplayAssist::release() {
    clear();
    // Loops over pointers to the members, so that reset empties the members themselves and not
    // copies; a second call, as from the destructor, then finds nothing to dispose.
    for (auto* image : {&chacheBitmap1, &chacheBitmap2}) {
        if (*image) {
            (*image)->removeFromParent();
            (*image)->dispose();
        }
        image->reset();
    }
    for (auto* cache : {&chacheBitmapdata1, &chacheBitmapdata2}) {
        if (*cache) (*cache)->dispose();
        cache->reset();
    }
    if (scratch_) scratch_->removeChildren();
    scratch_.reset();
}

} // namespace engine::player
