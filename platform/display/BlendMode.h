/*
 * Plain string constants that convert to the std::string setBlendMode takes. That method parses
 * the text at run time, so a misspelt literal is silently ignored there, while a misspelt constant
 * does not compile.
 */
#pragma once
// Blend-mode names of the classic display list (DisplayObject::setBlendMode, BitmapData::draw).
namespace rt {

// The constants are pointers: compare them through std::string, since == between two of them
// compares addresses.
struct BlendMode {
    static constexpr const char* NORMAL = "normal";
    static constexpr const char* LAYER = "layer";
    static constexpr const char* ADD = "add";
    static constexpr const char* MULTIPLY = "multiply";
    static constexpr const char* SCREEN = "screen";
    static constexpr const char* ERASE = "erase";
    static constexpr const char* ALPHA = "alpha";
    static constexpr const char* LIGHTEN = "lighten";
    static constexpr const char* DARKEN = "darken";
    static constexpr const char* DIFFERENCE = "difference";
    static constexpr const char* OVERLAY = "overlay";
    static constexpr const char* HARDLIGHT = "hardlight";
    static constexpr const char* INVERT = "invert";
    static constexpr const char* SUBTRACT = "subtract";
};

} // namespace rt
