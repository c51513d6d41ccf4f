#pragma once
// When the board bakes a tool's live layer: after every apply ("continuous") or once at the end
// of the touch ("clickDraw").
#include <optional>
#include <string>

namespace engine::tools {

struct ToolCacheType {
    static constexpr const char* CONTINUOUS = "continuous";
    static constexpr const char* CLICKDRAW = "clickDraw";
    // True exactly for the two texts above, compared case-sensitively.
    static bool isValid(const std::optional<std::string>& value) {
        return value && (*value == CONTINUOUS || *value == CLICKDRAW);
    }
};

} // namespace engine::tools
