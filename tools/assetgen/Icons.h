#pragma once
// Icon glyphs, drawn in white around the origin within about +-24 pixels. `face` is the colour
// of what lies beneath, for cut-out details.
#include <cairo.h>

#include <string>
#include <vector>

#include "assetgen/Draw.h"

namespace assetgen {

struct Icon {
    const char* name;
    void (*draw)(cairo_t* cr, Rgb face);
};

const std::vector<Icon>& icons();
const Icon* findIcon(const std::string& name);

} // namespace assetgen
