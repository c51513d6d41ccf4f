#pragma once
// Blend mode names of the GPU layer, applied to the live layer while it is baked into the canvas.
// They are the layer's own names (rt::gpu::BlendMode), so a tool's mode goes to the layer as is.
#include <optional>
#include <string>

#include "gpu/DisplayObject.h"

namespace engine::tools {

struct ToolBlendMode {
    static constexpr const char* NORMAL = rt::gpu::BlendMode::NORMAL;
    static constexpr const char* ERASE = rt::gpu::BlendMode::ERASE;
    static constexpr const char* AUTO = rt::gpu::BlendMode::AUTO;
    static constexpr const char* NONE = rt::gpu::BlendMode::NONE;
    static constexpr const char* ADD = rt::gpu::BlendMode::ADD;
    static constexpr const char* MULTIPLY = rt::gpu::BlendMode::MULTIPLY;
    static constexpr const char* SCREEN = rt::gpu::BlendMode::SCREEN;
    static constexpr const char* BELOW = rt::gpu::BlendMode::BELOW;
    // True exactly for the eight names above.
    static bool isValid(const std::optional<std::string>& name);
};

} // namespace engine::tools
