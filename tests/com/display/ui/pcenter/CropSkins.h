#pragma once
// The crop tool's art for tests: a grey background with a clear 100 x 100 hole at (750, 300), a
// black window overlay over the whole tool, square buttons; and a 200 x 200 picture of four
// coloured quadrants (red, green / blue, yellow).
#include <memory>
#include <stdexcept>

#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "ui/SkinLibrary.h"
#include "ui/Skins.h"

namespace croptest {

inline void installCropSkins() {
    const char* text = R"({ "format": "skin-library/1", "symbols": {
      "imgPhotoCutBG": { "type": "sprite", "children": [ { "type": "shape", "draw": [
        { "fill": "#808080", "rect": [0, 0, 2048, 300] }, { "fill": "#808080", "rect": [0, 400, 2048, 1136] },
        { "fill": "#808080", "rect": [0, 300, 750, 100] }, { "fill": "#808080", "rect": [850, 300, 1198, 100] } ] } ] },
      "ImgMapWindow": { "type": "sprite", "children": [ { "type": "shape", "draw": [ { "fill": "#000000", "rect": [0, 0, 2048, 1536] } ] } ] },
      "BtnGou": { "type": "clip", "frames": [ { "children": [ { "type": "shape", "draw": [ { "fill": "#00C000", "rect": [0, 0, 100, 100] } ] } ] } ] },
      "BtnCha": { "type": "clip", "frames": [ { "children": [ { "type": "shape", "draw": [ { "fill": "#C00000", "rect": [0, 0, 100, 100] } ] } ] } ] }
    } })";
    auto r = rt::ui::SkinLibrary::parse(text, "croptest.skin.json", "croptest");
    if (!r.ok()) throw std::runtime_error(r.error());
    rt::ui::Skins::add(r.library);
}

inline void removeCropSkins() { rt::ui::Skins::remove("croptest"); }

constexpr std::uint32_t RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF, YELLOW = 0xFFFFFF00;

inline std::shared_ptr<rt::Bitmap> quadrants() {
    auto data = std::make_shared<rt::BitmapData>(200, 200, true, 0);
    data->fillRect({0, 0, 100, 100}, RED);
    data->fillRect({100, 0, 100, 100}, GREEN);
    data->fillRect({0, 100, 100, 100}, BLUE);
    data->fillRect({100, 100, 100, 100}, YELLOW);
    return std::make_shared<rt::Bitmap>(data);
}

} // namespace croptest
