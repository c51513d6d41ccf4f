#include "engine/tools/BitmapBrushTool.h"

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

void BitmapBrushTool::stamp(rt::gpu::Shape& layer, Point from, Point to) {
    if (!_sbitmapObjectPool || !_bitmap) return; // no tip: nothing to draw
    currSpace = StrokeGeometry::stampSegment(layer, *_sbitmapObjectPool, from, to, currSpace, _consistency, _scale,
                                             _color, _colorable, _alpha, _direct);
}

void BitmapBrushTool::curve(rt::gpu::Shape& layer, Point p, Point q, Point r) {
    Point last = p;
    for (int j = 0; j <= 10; ++j) {
        const Point next = StrokeGeometry::curvePoint({p, q, r}, j / 10.0);
        stamp(layer, last, next);
        last = next;
    }
}

void BitmapBrushTool::apply(rt::gpu::Shape& layer, const std::vector<TouchTrack>& tracks) {
    _numberInteractions = int(tracks.size());
    if (tracks.empty()) return;
    const TouchTrack& track = tracks.front();
    const auto& s = track.points();
    const std::size_t n = s.size();
    if (n == 0) return;
    _previousPointRef = track.previousPoint();
    _nextPointRef = track.currentPoint();
    if (n == 1 || !playerdata) beginStroke(layer);
    playerdata->drawingData.push_back(roundCoordinate(_nextPointRef->x));
    playerdata->drawingData.push_back(roundCoordinate(_nextPointRef->y));
    playerdata->paramData.push_back(double(_color));
    if (!_previousPointRef) {
        // Lead-in: one spacing (less what is carried) to the left, so that a tap stamps its point.
        const double lead = StrokeGeometry::usableSpacing(_consistency) ? _consistency - currSpace : 0;
        _previousPointRef = Point{_nextPointRef->x - lead, _nextPointRef->y};
    }
    const auto spacing = _consistency;
    if (n == 1) {
        stamp(layer, *_previousPointRef, s[0]);
    } else if (n % 3 == 0) {
        const Point a = s[n - 3], b = s[n - 2], c = s[n - 1];
        if (StrokeGeometry::distance(a, c) > 3 * spacing)
            curve(layer, a, b, c);
        else
            stamp(layer, a, c);
    } else if (n % 3 == 2 && n >= 5) {
        const Point z = s[n - 4], a = s[n - 3], b = s[n - 2], c = s[n - 1];
        const double turn = StrokeGeometry::turnAngle(z, a, b, c);
        if (StrokeGeometry::distance(a, b) > spacing && turn > 40 && turn < 170)
            curve(layer, a, StrokeGeometry::cornerControlPoint(z, a, b, c), b);
        else
            stamp(layer, a, b);
    }
}

void BitmapBrushTool::bake(common::SRenderTexture& canvas, rt::gpu::Shape& layer) {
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
