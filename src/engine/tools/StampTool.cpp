/*
 * Drops randomly varied copies of one image along the first finger's path and records each copy's
 * centre and variation. beginStroke opens the record, apply decides when a copy is due, place
 * makes it, and bake renders the layer before disposing the copies. drawPoint carries the spacing
 * reference from one apply call to the next.
 */
#include "engine/tools/StampTool.h"

#include <cmath>

#include "core/Random.h"
#include "engine/tools/StrokeGeometry.h"
#include "engine/tools/ToolBlendMode.h"
#include "engine/tools/ToolType.h"

namespace engine::tools {

StampTool::StampTool(double size, std::uint32_t color, double alpha, std::optional<std::string> cacheType,
                     std::optional<std::string> renderMode)
    : RecordingTool(size, color, alpha, std::move(cacheType), std::move(renderMode)) {}

StampTool::~StampTool() { disposeCopies(); }

void StampTool::beginStroke(rt::gpu::Shape&) {
    playerdata = std::make_shared<player::StampRecord>();
    playerdata->tooltype = ToolType::ZHANG;
    playerdata->bitmapCacheRenderMode = _cacheRenderMode;
    playerdata->colorable = false;
    playerdata->bitmapname = _bitmapname;
}

void StampTool::place(rt::gpu::Shape& layer, Point p) {
    // The random numbers are drawn whether or not there is a texture, so a replay of the
    // record stays in step with what was drawn.
    const double rotation = _isrotion != "0" ? std::round(rt::random() * 360) : 0;
    // A random value of 0.5 gives scale 1 here and alpha 0.7 below.
    const double scale = 0.5 + rt::random();
    const double alpha = 0.4 + rt::random() * 0.6;
    auto copy = std::make_shared<common::SImage>(_bitmap);
    copy->setPivotX(copy->quadWidth() / 2);
    copy->setPivotY(copy->quadHeight() / 2);
    copy->setX(p.x);
    copy->setY(p.y);
    copy->setRotation(rotation);
    copy->setScale(scale);
    copy->setAlpha(alpha);
    playerdata->drawingData.insert(playerdata->drawingData.end(), {p.x, p.y});
    playerdata->paramData.insert(playerdata->paramData.end(), {copy->rotation(), copy->scaleX(), copy->alpha()});
    // Tested only after the record is written, because the recorded values are read back from the
    // copy.
    if (!_bitmap || _bitmap->disposed()) {
        copy->dispose();
        return;
    }
    _bitmapV.push_back(copy);
    layer.addChild(copy);
}

void StampTool::apply(rt::gpu::Shape& layer, const std::vector<TouchTrack>& tracks) {
    if (tracks.empty() || tracks.front().points().empty()) return;
    const TouchTrack& track = tracks.front();
    _previousPointRef = track.previousPoint();
    _nextPointRef = track.currentPoint();
    // A single sample marks a new touch. The null check opens a record when the first call already
    // brings several samples, since place writes through playerdata.
    if (track.points().size() == 1 || !playerdata) beginStroke(layer);
    // drawPoint moves to the newest point here, so the distance test below sees 0 and adds no
    // second copy.
    if (!_previousPointRef || !drawPoint) {
        drawPoint = _nextPointRef;
        place(layer, *_nextPointRef);
    }
    // At the default 100, a move of exactly 100 places nothing, while a jump of 350 places one
    // copy at its end, with no filling between.
    if (StrokeGeometry::distance(*drawPoint, *_nextPointRef) > charx) {
        place(layer, *_nextPointRef);
        drawPoint = _nextPointRef;
    }
}

void StampTool::disposeCopies() {
    for (auto& copy : _bitmapV) {
        copy->removeFromParent();
        copy->dispose();
    }
    _bitmapV.clear();
}

void StampTool::bake(common::SRenderTexture& canvas, rt::gpu::Shape& layer) {
    renderLayer(canvas, layer, ToolBlendMode::AUTO);
    // Must follow renderLayer, which needs the copies still on the layer.
    disposeCopies();
    layer.removeChildren(0, -1, true);
    collectMemory();
}

void StampTool::release() {
    disposeCopies();
    _bitmapV.shrink_to_fit();
    TexturedToolBase::release();
}

} // namespace engine::tools
