#pragma once
// What every tool shares: the cache type (when the board bakes) and the blend mode name of the
// bake. The operations of the interface do nothing here.
//
// Decisions:
// - A null cache type or mode is a state of its own (after release), not "".
// - Recorded points that are rounded round as the record's readers do: floor(x + 0.5), so
//   10.4 -> 10, 20.6 -> 21, -2.5 -> -2.
#include <optional>
#include <string>

#include "engine/tools/IDrawTool.h"

namespace engine::tools {

class DrawToolBase : public IDrawTool {
public:
    explicit DrawToolBase(std::optional<std::string> cacheType = std::nullopt,
                          std::optional<std::string> renderMode = std::nullopt);
    ~DrawToolBase() override;

    // A ToolCacheType value; anything else, null included, sets "continuous".
    const std::optional<std::string>& cacheType() const { return _cacheType; }
    void setCacheType(const std::optional<std::string>& value);
    // A ToolBlendMode name; anything else, null included, sets "auto".
    const std::optional<std::string>& renderMode() const { return _cacheRenderMode; }
    void setRenderMode(const std::optional<std::string>& name);

    void bake(common::SRenderTexture& canvas, rt::gpu::Shape& layer) override;
    void beginStroke(rt::gpu::Shape& layer) override;
    void apply(rt::gpu::Shape& layer, const std::vector<TouchTrack>& tracks) override;
    std::shared_ptr<player::IRecordData> getRecord() override { return nullptr; }
    void setRecord(std::shared_ptr<player::IRecordData> record) override;
    // Both texts become null.
    void release() override;

    static double roundCoordinate(double v);

protected:
    // The first half of every bake: the layer drawn into the canvas at identity with `mode`,
    // then the layer's mode back to "auto" and its vector graphics cleared.
    static void renderLayer(common::SRenderTexture& canvas, rt::gpu::Shape& layer, const std::string& mode);
    // The end of every bake: an immediate memory collection.
    static void collectMemory();

    std::optional<std::string> _cacheType;
    std::optional<std::string> _cacheRenderMode;
};

} // namespace engine::tools
