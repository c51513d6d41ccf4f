/*
 * Builds wrapped text fields and reads the index at the end of item names, by which the pages
 * match events and taps to their records.
 */
#include "view/ModuleText.h"

#include <charconv>

#include "display/TextFieldAutoSize.h"
#include "display/TextFormat.h"

namespace view {

std::shared_ptr<rt::TextField> ModuleText::make(double width, std::uint32_t color, const std::string& text) {
    auto field = std::make_shared<rt::TextField>();
    field->setDefaultTextFormat(rt::TextFormat(FONT, SIZE, color));
    field->setMultiline(true);
    field->setWordWrap(true);
    field->setSelectable(false);
    field->setWidth(width);
    field->setAutoSize(rt::TextFieldAutoSize::LEFT);
    if (!text.empty()) field->setText(text);
    return field;
}

int ModuleText::indexAfter(const std::string& name, const std::string& prefix) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
    int index = -1;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    // The whole tail must be a number: "iconImage5" gives 5, while "iconImage5a", "iconImage-1"
    // and a number too big for int give -1.
    auto [end, ec] = std::from_chars(first, last, index);
    return ec == std::errc() && end == last && index >= 0 ? index : -1;
}

} // namespace view
