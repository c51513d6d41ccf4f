#pragma once
// Labels drawn as paths of the shipped CJK font through a private font setup, so the result
// does not depend on the user's font configuration.
#include <cairo.h>

#include <string>
#include <string_view>

namespace assetgen {

constexpr const char* FONT_FAMILY = "WenQuanYi Micro Hei";

// True when the font could be loaded; error() says why not.
bool fontReady();
const std::string& fontError();

struct TextBox {
    double width = 0, height = 0; // ink extents in pixels
};

// Appends the outline of `text` (size in pixels) to cr's path, its ink box centred on (cx, cy).
TextBox textPath(cairo_t* cr, std::string_view text, double sizePx, double cx, double cy);

} // namespace assetgen
