/*
 * Stamps copies of a round tip along each finger's newest segment and bakes them with the erase
 * blend. buildTip or setBitmap supplies the tip, and apply passes it to the kit, which places the
 * copies and takes them back in bake. The first finger alone opens and extends the record, while
 * oldScale runs on through the segments of all fingers.
 */
#include "engine/tools/EraserTool.h"

#include <cmath>

#include "engine/common/SRenderTexture.h"
#include "engine/tools/ToolBlendMode.h"
#include "engine/tools/ToolType.h"

namespace engine::tools {

EraserTool::EraserTool(double size, std::uint32_t color, double alpha, std::optional<std::string> cacheType,
                       std::optional<std::string> renderMode)
    : RecordingTool(size, color, alpha, std::move(cacheType), std::move(renderMode)) {}

EraserTool::~EraserTool() { kit_.dispose(); }

rt::gpu::TexturePtr EraserTool::makeTip() {
    auto shape = ShapeStrokeKit::roundShape(TIP_SIZE, 0, "r");
    const auto bounds = shape->getBounds(shape.get());
    // The disc is drawn around the origin, from -10 to 10. A pivot of -10 moves it to 0 to 20,
    // inside the texture; without it three quarters would be cut off.
    shape->setPivotX(-bounds.w / 2);
    shape->setPivotY(-bounds.h / 2);
    const int w = int(std::ceil(bounds.w)), h = int(std::ceil(bounds.h));
    auto tip = std::make_shared<common::SRenderTexture>(w, h);
    if (tip->valid()) tip->draw(*shape);
    shape->dispose();
    if (!tip->valid()) return nullptr;
    return tip;
}

void EraserTool::buildTip() {
    auto tip = makeTip();
    if (!tip) return; // over the texture budget: no tip, nothing erased
    // The old tip is disposed only once the new one exists, so a failed build leaves it in place.
    if (_bitmap) _bitmap->dispose();
    _bitmap = tip;
}

void EraserTool::beginStroke(rt::gpu::Shape&) {
    playerdata = std::make_shared<player::BrushRecord>();
    playerdata->tooltype = ToolType::CA;
    playerdata->scale = 1;
    playerdata->color = _color;
    playerdata->alpha = _alpha;
    playerdata->direction = 1;
    playerdata->midu = SPACING;
    oldScale = 1;
}

void EraserTool::apply(rt::gpu::Shape& layer, const std::vector<TouchTrack>& tracks) {
    _numberInteractions = int(tracks.size());
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const TouchTrack& track = tracks[i];
        if (track.points().empty()) continue;
        _previousPointRef = track.previousPoint();
        _nextPointRef = track.currentPoint();
        if (i == 0) {
            // A missing record is replaced in mid-touch too, since the lines below write to it.
            if (track.points().size() == 1 || !playerdata) beginStroke(layer);
            playerdata->drawingData.push_back(roundCoordinate(_nextPointRef->x));
            playerdata->drawingData.push_back(roundCoordinate(_nextPointRef->y));
        }
        // A first sample gets a start 1 px up and left, so a tap erases as well. This point is not
        // recorded.
        if (!_previousPointRef) _previousPointRef = Point{_nextPointRef->x - 1, _nextPointRef->y - 1};
        // Scale starts at 1 and is capped at 1, so the growth of 0.02 changes nothing here and the
        // copies keep full size.
        oldScale = kit_.eraseSegment(layer, &drawingData, _bitmap, SPACING, 1, 1, 0.02, "ZI", 0.25, 5, oldScale, 1,
                                     *_previousPointRef, *_nextPointRef);
    }
}

void EraserTool::bake(common::SRenderTexture& canvas, rt::gpu::Shape& layer) {
    // The erase blend is fixed here; the tool's own render mode has no part in it.
    renderLayer(canvas, layer, ToolBlendMode::ERASE);
    kit_.clearLayer(layer);
    collectMemory();
}

void EraserTool::release() {
    _previousPointRef.reset();
    _nextPointRef.reset();
    // Whatever tip is set gets disposed, including one given through setBitmap, so it must not be
    // shared with another user.
    if (_bitmap) _bitmap->dispose();
    _bitmap.reset();
    kit_.dispose();
    SizedToolBase::release();
}

} // namespace engine::tools
