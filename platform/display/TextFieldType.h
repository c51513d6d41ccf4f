#pragma once
// Kinds of text field: dynamic (shown, maybe selectable) and input (the user edits it).
namespace rt {

struct TextFieldType {
    static constexpr const char* DYNAMIC = "dynamic";
    static constexpr const char* INPUT = "input";
};

} // namespace rt
