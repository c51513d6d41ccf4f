#pragma once
// The multi-line text fields of the module's pages: word-wrapped to a width, growing downwards
// with their text, not selectable, in the module's font.
#include <cstdint>
#include <memory>
#include <string>

#include "display/TextField.h"

namespace view {

class ModuleText {
public:
    static constexpr const char* FONT = "微软雅黑";
    static constexpr double SIZE = 35;

    static std::shared_ptr<rt::TextField> make(double width, std::uint32_t color, const std::string& text = {});
    // The index after an item prefix ("iconImage5" -> 5), or -1 when the name is not of that form.
    static int indexAfter(const std::string& name, const std::string& prefix);
};

} // namespace view
