#pragma once
// What the drawing board asks of every tool. For each move of a touch: apply with the live layer
// and the current tracks (the first is the stroke's finger), then bake when the cache type is
// "continuous"; at the touch's end bake when it is "clickDraw", take getRecord and setRecord(null).
//
// Decisions:
// - The live layer is a vector shape (tools draw lines on it and stamp images into it), the
//   canvas an SRenderTexture; a record is shared with the recording manager once taken.
// - Rendering goes through the GPU layer: the blend mode by name (rt::gpu::BlendMode), the layer
//   drawn into the canvas at identity, an image's colour as the tint of its tip, and textured
//   lines (Graphics::lineTexture) for the scrape.
#include <memory>
#include <vector>

#include "engine/common/SRenderTexture.h"
#include "engine/player/IRecordData.h"
#include "engine/tools/TouchTrack.h"
#include "gpu/Shape.h"

namespace engine::tools {

class IDrawTool {
public:
    virtual ~IDrawTool() = default;

    // Renders the live layer into the canvas with the tool's blend mode, then empties the layer.
    virtual void bake(common::SRenderTexture& canvas, rt::gpu::Shape& layer) = 0;
    // Starts a new record for a stroke.
    virtual void beginStroke(rt::gpu::Shape& layer) = 0;
    // Renders the newest samples into the live layer and extends the record.
    virtual void apply(rt::gpu::Shape& layer, const std::vector<TouchTrack>& tracks) = 0;
    virtual std::shared_ptr<player::IRecordData> getRecord() = 0;
    // The board sets null once it has stored the record.
    virtual void setRecord(std::shared_ptr<player::IRecordData> record) = 0;
    // Frees the tool's textures, images and lists.
    virtual void release() = 0;
};

} // namespace engine::tools
