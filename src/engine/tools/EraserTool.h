#pragma once
// The eraser: copies of a round tip along every finger's path, baked with the erase blend so the
// canvas loses opacity under them. Only the first finger is recorded ("ca"); every finger erases.
//
// Decisions: the copies are pooled in the eraser's shape kit, whose clearLayer takes them back
// in the bake (standing for their disposal). The eraser's size, colour and alpha do not change
// how it erases; colour and alpha go into the record.
#include <memory>
#include <optional>

#include "engine/player/BrushRecord.h"
#include "engine/tools/ShapeStrokeKit.h"
#include "engine/tools/RecordingTool.h"
#include "engine/tools/SizedToolBase.h"

namespace engine::tools {

class EraserTool : public RecordingTool<player::BrushRecord, SizedToolBase> {
public:
    static constexpr double TIP_SIZE = 20;
    static constexpr double SPACING = 5;

    explicit EraserTool(double size = 4, std::uint32_t color = 0, double alpha = 1,
                        std::optional<std::string> cacheType = std::nullopt,
                        std::optional<std::string> renderMode = std::nullopt);
    ~EraserTool() override;

    // Renders the kit's 20 px disc into a render texture of its own, which becomes the tip.
    void buildTip();
    // That tip, a new texture for the caller to dispose; none over the texture budget.
    static rt::gpu::TexturePtr makeTip();
    const rt::gpu::TexturePtr& bitmap() const { return _bitmap; }
    void setBitmap(rt::gpu::TexturePtr texture) { _bitmap = std::move(texture); }
    const ShapeStrokeKit& kit() const { return kit_; }

    void bake(common::SRenderTexture& canvas, rt::gpu::Shape& layer) override;
    void beginStroke(rt::gpu::Shape& layer) override;
    void apply(rt::gpu::Shape& layer, const std::vector<TouchTrack>& tracks) override;
    // Disposes the tip (the eraser made it) and the pooled copies.
    void release() override;

    double oldScale = 1;
    double midu = SPACING;

private:
    std::optional<Point> _previousPointRef, _nextPointRef;
    rt::gpu::TexturePtr _bitmap;
    ShapeStrokeKit kit_;
};

} // namespace engine::tools
