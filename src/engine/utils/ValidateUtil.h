#pragma once
// Checks on texts from outside.
#include <optional>
#include <string>

#include "core/Value.h"

namespace engine::utils {

class ValidateUtil {
public:
    // The text, or "" when it is missing (undefined or null); other values as their text.
    static std::string nullToEmpty(const rt::Value& text);
    static std::string nullToEmpty(const std::optional<std::string>& text) { return text.value_or(""); }
};

} // namespace engine::utils
