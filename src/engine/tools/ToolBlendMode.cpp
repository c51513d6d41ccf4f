/*
 * Accepts a blend mode name only on an exact, case-sensitive match; an absent name is invalid.
 */
#include "engine/tools/ToolBlendMode.h"

namespace engine::tools {

bool ToolBlendMode::isValid(const std::optional<std::string>& name) {
    if (!name) return false;
    for (const char* mode : {NORMAL, ERASE, AUTO, NONE, ADD, MULTIPLY, SCREEN, BELOW})
        if (*name == mode) return true;
    return false;
}

} // namespace engine::tools
