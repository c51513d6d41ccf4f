/*
 * Draws the first finger's newest segment as a textured line and records the point with its width,
 * colour and alpha. apply opens the record at a touch's first sample, or when there is none, and
 * leaves the drawing to ShapeStrokeKit. The line lives in the layer's vector graphics until bake
 * draws it into the canvas and clears it.
 */
#include "engine/tools/ScrapeTool.h"

#include "engine/tools/ShapeStrokeKit.h"
#include "engine/tools/ToolBlendMode.h"
#include "engine/tools/ToolType.h"

namespace engine::tools {

ScrapeTool::ScrapeTool(double size, std::uint32_t color, double alpha, std::optional<std::string> cacheType,
                       std::optional<std::string> renderMode)
    : RecordingTool(size, color, alpha, std::move(cacheType), std::move(renderMode)) {}

ScrapeTool::~ScrapeTool() = default;

void ScrapeTool::beginStroke(rt::gpu::Shape&) {
    playerdata = std::make_shared<player::ScratchRecord>();
    playerdata->tooltype = ToolType::GUATU;
    playerdata->bitmapCacheRenderMode = _cacheRenderMode;
    playerdata->bitmapname = _bitmapname;
}

void ScrapeTool::apply(rt::gpu::Shape& layer, const std::vector<TouchTrack>& tracks) {
    if (tracks.empty() || tracks.front().points().empty()) return;
    const TouchTrack& track = tracks.front();
    _previousPointRef = track.previousPoint();
    _nextPointRef = track.currentPoint();
    if (track.points().size() == 1 || !playerdata) beginStroke(layer);
    // A tap becomes a line from (x - 1, y - 1) to (x, y). The record below receives only the real
    // sample.
    if (!_previousPointRef) _previousPointRef = Point{_nextPointRef->x - 1, _nextPointRef->y - 1};
    std::vector<int> commands;
    std::vector<double> data;
    ShapeStrokeKit::texturedSegment(layer, &commands, &data, _bitmap, size_, color_, alpha_, *_previousPointRef,
                                    *_nextPointRef);
    playerdata->drawingData.insert(playerdata->drawingData.end(), {_nextPointRef->x, _nextPointRef->y});
    // Three values per point against two coordinates: point k has its width at paramData[3k] and
    // its x at drawingData[2k].
    playerdata->paramData.insert(playerdata->paramData.end(), {size_, double(color_), alpha_});
}

void ScrapeTool::bake(common::SRenderTexture& canvas, rt::gpu::Shape& layer) {
    // Bakes with "auto" whatever mode is set; _cacheRenderMode only goes into the record.
    // renderLayer has also cleared the line, so the next line removes children alone.
    renderLayer(canvas, layer, ToolBlendMode::AUTO);
    layer.removeChildren(0, -1, true);
    collectMemory();
}

} // namespace engine::tools
