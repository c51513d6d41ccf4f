/*
 * Turns strings into cairo path outlines. The first call to a public function here builds one
 * process-wide Fonts object, which ties a pango font map and context to a private fontconfig
 * setup, and later calls reuse it. When the setup fails, its reason stays in error, fontReady()
 * turns false and textPath() adds nothing, so callers ask fontReady() before they draw.
 */
#include "assetgen/Text.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <cstdlib>
#include <filesystem>

namespace assetgen {

namespace {

constexpr const char* FONT_FILE = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Outlines only: hinting off so shapes do not snap to the pixel grid of one size.
constexpr const char* RULES = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <match target="font">
    <edit name="hinting" mode="assign"><bool>false</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintnone</const></edit>
    <edit name="autohint" mode="assign"><bool>false</bool></edit>
    <edit name="embeddedbitmap" mode="assign"><bool>false</bool></edit>
  </match>
</fontconfig>
)";

struct Fonts {
    PangoFontMap* map = nullptr;
    PangoContext* context = nullptr;
    bool ready = false;
    std::string error;

    // FcConfigCreate() starts with an empty configuration, so the only font a family lookup can
    // find is the one file added here.
    Fonts() {
        // Unset and empty both mean the default file.
        const char* env = std::getenv("VINDREL_FONT_FILE");
        std::string file = (env && *env) ? env : FONT_FILE;
        FcConfig* config = FcConfigCreate();
        FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(RULES), FcTrue);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec))
            error = "font file not found: " + file + " (install fonts-wqy-microhei)";
        else if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str())))
            error = "font file not usable: " + file;
        else
            ready = true;
        map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        if (map && PANGO_IS_FC_FONT_MAP(map)) pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
        // The font map keeps its own reference to the configuration, so this one can be dropped.
        FcConfigDestroy(config);
        if (!map) {
            ready = false;
            error = "no FreeType font map";
            return;
        }
        context = pango_font_map_create_context(map);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
        pango_cairo_context_set_resolution(context, 72);
        // Without rounding, glyph advances keep their fractions and the spacing scales evenly with
        // the size.
        pango_context_set_round_glyph_positions(context, FALSE);
        pango_context_set_language(context, pango_language_from_string("zh-cn"));
        pango_context_set_base_dir(context, PANGO_DIRECTION_LTR);
    }
};

Fonts& fonts() {
    static Fonts* f = new Fonts(); // lives to the end: layouts may refer to it
    return *f;
}

} // namespace

bool fontReady() { return fonts().ready; }
const std::string& fontError() { return fonts().error; }

// Returns a zero box and leaves the path untouched when the font is not ready.
TextBox textPath(cairo_t* cr, std::string_view text, double sizePx, double cx, double cy) {
    Fonts& f = fonts();
    if (!f.ready) return {};
    PangoLayout* layout = pango_layout_new(f.context);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, FONT_FAMILY);
    // Pango counts in 1/1024 of a pixel here: a size of 40 is passed as 40960.
    pango_font_description_set_absolute_size(desc, sizePx * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(layout, text.data(), int(text.size()));
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
    const double iw = double(ink.width) / PANGO_SCALE, ih = double(ink.height) / PANGO_SCALE;
    const double ix = double(ink.x) / PANGO_SCALE, iy = double(ink.y) / PANGO_SCALE;
    cairo_save(cr);
    // The ink box rarely starts at the layout's origin, so its offset is taken off too. With cx
    // 100, ink width 40 and ink x 2, the origin goes to 78 and the ink spans 80 to 120.
    cairo_move_to(cr, cx - iw / 2 - ix, cy - ih / 2 - iy);
    pango_cairo_layout_path(cr, layout);
    cairo_restore(cr); // the path survives restore
    g_object_unref(layout);
    return {iw, ih};
}

} // namespace assetgen
