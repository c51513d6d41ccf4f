#pragma once
// The "tooltype" values of the drawing record. The clear record's "cleardraw" is not a tool's.
namespace engine::tools {

struct ToolType {
    static constexpr const char* bitmapBrush = "bitmapBrush";
    static constexpr const char* caihongbitmapBrush = "caihongbitmapBrush";
    static constexpr const char* DualbitmapBrush = "DualbitmapBrush";
    static constexpr const char* MutilbitmapBrush = "MutilbitmapBrush";
    static constexpr const char* TIETU = "tietu";
    static constexpr const char* ZHANG = "zhang";
    static constexpr const char* GAME = "game";
    static constexpr const char* CA = "ca";
    static constexpr const char* GUATU = "guatu";
};

} // namespace engine::tools
