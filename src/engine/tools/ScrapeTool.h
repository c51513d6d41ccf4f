#pragma once
// The scrape: a line of the tool's width from each of the first finger's samples to the next,
// whose surface shows the scrape texture (anchored at the canvas origin, so consecutive
// segments join and a replay shows the same texels). Recorded as "guatu" with unrounded points
// and the width, colour and alpha per point.
//
// Decision: without a texture nothing is drawn; the record is written as usual.
#include <memory>
#include <optional>
#include <string>

#include "engine/player/ScratchRecord.h"
#include "engine/tools/RecordingTool.h"
#include "engine/tools/TexturedToolBase.h"

namespace engine::tools {

class ScrapeTool : public RecordingTool<player::ScratchRecord, TexturedToolBase> {
public:
    explicit ScrapeTool(double size = 4, std::uint32_t color = 0, double alpha = 1,
                        std::optional<std::string> cacheType = std::nullopt,
                        std::optional<std::string> renderMode = std::nullopt);
    ~ScrapeTool() override;

    void bake(common::SRenderTexture& canvas, rt::gpu::Shape& layer) override;
    void beginStroke(rt::gpu::Shape& layer) override;
    void apply(rt::gpu::Shape& layer, const std::vector<TouchTrack>& tracks) override;
};

} // namespace engine::tools
