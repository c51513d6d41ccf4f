/*
 * Turns the first finger's samples into tip images on the live layer and, in the same pass, into a
 * record that can be replayed. apply opens a record when needed, appends the newest point and lets
 * BrushPathStep stamp the path, with currSpace carrying the distance from one call to the next.
 * bake then draws the layer into the canvas and hands the images back to the pool.
 */
#include "engine/tools/BitmapBrushTool.h"

#include "engine/tools/BrushPathStep.h"
#include "engine/tools/StrokeGeometry.h"
#include "engine/tools/ToolType.h"

namespace engine::tools {

BitmapBrushTool::BitmapBrushTool(double size, std::uint32_t color, double alpha,
                                 std::optional<std::string> cacheType, std::optional<std::string> renderMode)
    : RecordingTool(size, color, alpha, std::move(cacheType), std::move(renderMode)) {}

BitmapBrushTool::~BitmapBrushTool() {
    if (_sbitmapObjectPool) _sbitmapObjectPool->dispose();
}

void BitmapBrushTool::setBitmap(rt::gpu::TexturePtr texture) {
    _bitmap = std::move(texture);
    if (!_bitmap) return;
    if (!_sbitmapObjectPool) _sbitmapObjectPool = std::make_unique<TipImagePool>();
    _sbitmapObjectPool->setTexture(_bitmap);
}

void BitmapBrushTool::beginStroke(rt::gpu::Shape&) {
    // The derived spacing replaces the setting, so it also holds for later strokes: with a 64 px
    // wide tip, 0 becomes 16 and stays 16 after a change of tip. It must be settled before midu is
    // recorded below.
    if (!StrokeGeometry::usableSpacing(_consistency) && _bitmap) _consistency = _bitmap->width() / 4;
    playerdata = std::make_shared<player::BrushRecord>();
    playerdata->tooltype = ToolType::bitmapBrush;
    playerdata->color = _color;
    playerdata->colorable = _colorable;
    playerdata->alpha = _alpha;
    playerdata->direction = _direct;
    playerdata->scale = 1;
    playerdata->bitmapname = _bitmapname;
    playerdata->midu = _consistency;
    currSpace = 0;
}

void BitmapBrushTool::apply(rt::gpu::Shape& layer, const std::vector<TouchTrack>& tracks) {
    _numberInteractions = int(tracks.size());
    if (tracks.empty()) return;
    const TouchTrack& track = tracks.front();
    const auto& s = track.points();
    if (s.empty()) return;
    _previousPointRef = track.previousPoint();
    _nextPointRef = track.currentPoint();
    // One sample means a new touch. The second test covers a record taken away by setRecord(null)
    // while the touch goes on.
    if (s.size() == 1 || !playerdata) beginStroke(layer);
    playerdata->drawingData.push_back(roundCoordinate(_nextPointRef->x));
    playerdata->drawingData.push_back(roundCoordinate(_nextPointRef->y));
    // One colour per point, so paramData[k] belongs to drawingData[2k] and [2k + 1].
    playerdata->paramData.push_back(double(_color));
    const BrushPathStep::Style style{_consistency, _scale, _color, _colorable, _alpha, _direct};
    // The pool outlives a null texture and may still hold the earlier tip, so _bitmap decides
    // whether anything is stamped.
    currSpace = BrushPathStep::step(layer, _bitmap ? _sbitmapObjectPool.get() : nullptr, s, _previousPointRef,
                                    currSpace, style);
}

void BitmapBrushTool::bake(common::SRenderTexture& canvas, rt::gpu::Shape& layer) {
    // Must come first, while the images are still on the layer. The fallback serves a tool whose
    // mode became null in release.
    renderLayer(canvas, layer, _cacheRenderMode.value_or(rt::gpu::BlendMode::AUTO));
    if (_sbitmapObjectPool) _sbitmapObjectPool->recycleAll();
    layer.removeChildren(); // the pool owns the images
    collectMemory();
}

void BitmapBrushTool::release() {
    _previousPointRef.reset();
    _nextPointRef.reset();
    _bitmap.reset();
    if (_sbitmapObjectPool) {
        _sbitmapObjectPool->dispose();
        _sbitmapObjectPool.reset();
    }
    SizedToolBase::release();
}

} // namespace engine::tools
