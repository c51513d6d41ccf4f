#pragma once
// The font setup of the text module: one shipped CJK font (WenQuanYi Micro Hei) loaded into a
// private fontconfig configuration, so that every font name reaches it and metrics are the same
// on every machine (no system fonts, no hinting, greyscale antialiasing).
#include <string>
#include <string_view>
#include <vector>

typedef struct _PangoContext PangoContext;
typedef struct _PangoFontMap PangoFontMap;

namespace rt::text {

// The family that every name resolves to.
constexpr const char* SHIPPED_FAMILY = "WenQuanYi Micro Hei";
// Where setup-deps installs it; VINDREL_FONT_FILE overrides (for tests and unusual installs).
constexpr const char* SHIPPED_FONT_FILE = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

class FontLibrary {
public:
    // The process-wide library, set up on first use.
    static FontLibrary& instance();

    // False when the font file could not be loaded; text then lays out with no glyphs.
    bool ready() const { return ready_; }
    const std::string& error() const { return error_; }
    const std::string& fontFile() const { return fontFile_; }

    // The family a font name maps to through the alias table ("微软雅黑", "宋体", "_sans",
    // "Arial", "" and anything unknown all give SHIPPED_FAMILY).
    std::string resolveFamily(std::string_view name) const;
    // The family pango actually loads for `name` (asks the font map; for tests).
    std::string loadedFamily(std::string_view name) const;
    // Names the alias table lists explicitly.
    static const std::vector<std::string>& knownAliases();

    PangoFontMap* fontMap() const { return fontMap_; }
    // Shared context with the fixed font options; layouts are made from it.
    PangoContext* context() const { return context_; }

    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

private:
    FontLibrary();
    ~FontLibrary();

    bool ready_ = false;
    std::string error_;
    std::string fontFile_;
    PangoFontMap* fontMap_ = nullptr;
    PangoContext* context_ = nullptr;
};

} // namespace rt::text
