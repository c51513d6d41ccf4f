/*
 * Holds the two settings shared by the tools and the common steps of a bake. The setters replace
 * unknown names by defaults, so the texts are null only after release. A tool's bake calls
 * renderLayer first, then empties the layer of its images, and ends with collectMemory.
 */
#include "engine/tools/DrawToolBase.h"

#include <cmath>

#include "engine/asset/LangAssetFactory.h"
#include "engine/tools/ToolBlendMode.h"
#include "engine/tools/ToolCacheType.h"

namespace engine::tools {

DrawToolBase::DrawToolBase(std::optional<std::string> cacheType, std::optional<std::string> renderMode) {
    // Going through the setters turns absent arguments into "continuous" and "auto".
    setCacheType(cacheType);
    setRenderMode(renderMode);
}

DrawToolBase::~DrawToolBase() = default;

void DrawToolBase::setCacheType(const std::optional<std::string>& value) {
    _cacheType = ToolCacheType::isValid(value) ? *value : std::string(ToolCacheType::CONTINUOUS);
}

void DrawToolBase::setRenderMode(const std::optional<std::string>& name) {
    _cacheRenderMode = ToolBlendMode::isValid(name) ? *name : std::string(ToolBlendMode::AUTO);
}

void DrawToolBase::bake(common::SRenderTexture&, rt::gpu::Shape&) {}
void DrawToolBase::beginStroke(rt::gpu::Shape&) {}
void DrawToolBase::apply(rt::gpu::Shape&, const std::vector<TouchTrack>&) {}
void DrawToolBase::setRecord(std::shared_ptr<player::IRecordData>) {}

void DrawToolBase::release() {
    _cacheType.reset();
    _cacheRenderMode.reset();
}

double DrawToolBase::roundCoordinate(double v) { return std::floor(v + 0.5); }

void DrawToolBase::renderLayer(common::SRenderTexture& canvas, rt::gpu::Shape& layer, const std::string& mode) {
    // A mode the layer does not know draws as "auto" rather than throwing out of a bake.
    layer.setBlendMode(rt::gpu::BlendMode::isValid(mode) ? mode : std::string(ToolBlendMode::AUTO));
    canvas.draw(layer, rt::render::Affine());
    // The live layer is used again for the next samples, so the bake's mode must not stay on it;
    // an erase mode would otherwise apply to the layer itself.
    layer.setBlendMode(ToolBlendMode::AUTO);
    // This removes lines only. Stamped images are children and stay until the calling bake takes
    // them off.
    layer.graphics().clear();
}

void DrawToolBase::collectMemory() { asset::LangAssetFactory::instance().gc(); }

} // namespace engine::tools
