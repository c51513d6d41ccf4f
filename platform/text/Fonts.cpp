/*
 * Sets up text layout around a single font file, with one private fontconfig configuration, one
 * pango font map and one context. The constructor picks the file, fills the configuration with the
 * rules and the font, attaches it to the font map and then sets the context's drawing options. A
 * missing or unusable file does not stop construction; it leaves ready_ unset and the reason in
 * error_. Family names, known or not, resolve to the one shipped family.
 */
#include "text/Fonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "core/Log.h"

namespace rt::text {

namespace {

// Our whole configuration: no system fonts, no hinting, greyscale antialiasing, and synthetic
// bold and italic (the shipped font has one face).
constexpr const char* FONTCONFIG_RULES = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <match target="font">
    <edit name="hinting" mode="assign"><bool>false</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintnone</const></edit>
    <edit name="autohint" mode="assign"><bool>false</bool></edit>
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="rgba" mode="assign"><const>none</const></edit>
    <edit name="embeddedbitmap" mode="assign"><bool>false</bool></edit>
  </match>
  <match target="font">
    <test name="weight" compare="less_eq"><const>medium</const></test>
    <test target="pattern" name="weight" compare="more_eq"><const>bold</const></test>
    <edit name="embolden" mode="assign"><bool>true</bool></edit>
    <edit name="weight" mode="assign"><const>bold</const></edit>
  </match>
  <match target="font">
    <test name="slant"><const>roman</const></test>
    <test target="pattern" name="slant" compare="not_eq"><const>roman</const></test>
    <edit name="matrix" mode="assign">
      <times><name>matrix</name><matrix><double>1</double><double>0.2</double><double>0</double><double>1</double></matrix></times>
    </edit>
    <edit name="slant" mode="assign"><const>oblique</const></edit>
  </match>
</fontconfig>
)";

// Names the app's skins and code use, all served by the one shipped font.
const std::map<std::string, std::string, std::less<>>& aliasTable() {
    // std::less<> lets a string_view be looked up without building a std::string. Keys match
    // exactly, case included.
    static const std::map<std::string, std::string, std::less<>> table = {
        {"微软雅黑", SHIPPED_FAMILY}, {"雅黑", SHIPPED_FAMILY},       {"Microsoft YaHei", SHIPPED_FAMILY},
        {"宋体", SHIPPED_FAMILY},     {"新宋体", SHIPPED_FAMILY},     {"SimSun", SHIPPED_FAMILY},
        {"黑体", SHIPPED_FAMILY},     {"SimHei", SHIPPED_FAMILY},     {"楷体", SHIPPED_FAMILY},
        {"Arial", SHIPPED_FAMILY},    {"Helvetica", SHIPPED_FAMILY},  {"Times New Roman", SHIPPED_FAMILY},
        {"Verdana", SHIPPED_FAMILY},  {"Tahoma", SHIPPED_FAMILY},     {"_sans", SHIPPED_FAMILY},
        {"_serif", SHIPPED_FAMILY},   {"_typewriter", SHIPPED_FAMILY}, {"sans-serif", SHIPPED_FAMILY},
        {"serif", SHIPPED_FAMILY},    {"monospace", SHIPPED_FAMILY},  {SHIPPED_FAMILY, SHIPPED_FAMILY},
    };
    return table;
}

} // namespace

FontLibrary& FontLibrary::instance() {
    // Never destroyed: layouts may still be released during static destruction.
    static FontLibrary* library = new FontLibrary();
    return *library;
}

FontLibrary::FontLibrary() {
    // Read once, when the library is first built; a later change of the variable has no effect. An
    // empty value counts as unset.
    const char* env = std::getenv("VINDREL_FONT_FILE");
    fontFile_ = (env && *env) ? env : SHIPPED_FONT_FILE;

    // Starts empty rather than from the system's settings, so the only font in it is the one added
    // below.
    FcConfig* config = FcConfigCreate();
    // A failure here is only logged: the font can still load, but without the rules for hinting
    // and synthetic styles.
    if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(FONTCONFIG_RULES), FcTrue))
        log::warn("text: font rules were not accepted by fontconfig");
    std::error_code ec;
    // The error_code form does not throw; a path that cannot be examined is reported as not found.
    if (!std::filesystem::is_regular_file(fontFile_, ec)) {
        error_ = "font file not found: " + fontFile_;
    } else if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(fontFile_.c_str()))) {
        error_ = "font file not usable: " + fontFile_;
    } else {
        ready_ = true;
    }
    if (!ready_) log::error("text: " + error_ + " (install fonts-wqy-microhei)");

    // Null when this cairo has no FreeType support, in which case the platform's default font map
    // is used.
    fontMap_ = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (!fontMap_) fontMap_ = pango_cairo_font_map_new();
    // The default map may be of a kind not based on fontconfig; it then keeps its own fonts, and
    // the configuration is not used. The configuration is complete by now, so no lookup sees it
    // half filled.
    if (PANGO_IS_FC_FONT_MAP(fontMap_)) pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap_), config);
    FcConfigDestroy(config); // the font map holds its own reference

    context_ = pango_font_map_create_context(fontMap_);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_subpixel_order(options, CAIRO_SUBPIXEL_ORDER_DEFAULT);
    // The context takes a copy, so the options can be freed right after.
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
    // Sizes are given in pixels (absolute); keep positions fractional so metrics do not snap.
    pango_cairo_context_set_resolution(context_, 72);
    pango_context_set_round_glyph_positions(context_, FALSE);
    // Guides choices that depend on language, such as the Chinese form of a character shared with
    // Japanese.
    pango_context_set_language(context_, pango_language_from_string("zh-cn"));
    pango_context_set_base_dir(context_, PANGO_DIRECTION_LTR);
}

FontLibrary::~FontLibrary() {
    if (context_) g_object_unref(context_);
    if (fontMap_) g_object_unref(fontMap_);
}

std::string FontLibrary::resolveFamily(std::string_view name) const {
    const auto& table = aliasTable();
    auto it = table.find(name);
    if (it != table.end()) return it->second;
    return SHIPPED_FAMILY; // unknown names (and "") get the shipped font too
}

// Asks the font map which font it really picks, so the answer can differ from resolveFamily when
// another font file is configured. Returns an empty string when no font loads.
std::string FontLibrary::loadedFamily(std::string_view name) const {
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, resolveFamily(name).c_str());
    // Pango counts in 1/1024 units, so this is 12 * 1024 = 12288. Only the family is read back, so
    // the size merely has to be a usable one.
    pango_font_description_set_absolute_size(desc, 12 * PANGO_SCALE);
    PangoFont* font = pango_font_map_load_font(fontMap_, context_, desc);
    pango_font_description_free(desc);
    if (!font) return {};
    PangoFontDescription* got = pango_font_describe(font);
    // The name belongs to the description, so it is copied before that is freed. A description
    // without a family gives an empty string.
    std::string family = pango_font_description_get_family(got) ? pango_font_description_get_family(got) : "";
    pango_font_description_free(got);
    g_object_unref(font);
    return family;
}

// Built from the table on the first call and then shared. The names come in the map's sorted
// order, not as written above, and include the shipped family itself.
const std::vector<std::string>& FontLibrary::knownAliases() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const auto& [k, _] : aliasTable()) v.push_back(k);
        return v;
    }();
    return names;
}

} // namespace rt::text
