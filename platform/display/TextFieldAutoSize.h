#pragma once
// How a text field follows its text: NONE keeps the box; LEFT, CENTER and RIGHT resize it to the
// text and keep the left edge, the centre or the right edge where it was.
namespace rt {

struct TextFieldAutoSize {
    static constexpr const char* NONE = "none";
    static constexpr const char* LEFT = "left";
    static constexpr const char* CENTER = "center";
    static constexpr const char* RIGHT = "right";
};

} // namespace rt
