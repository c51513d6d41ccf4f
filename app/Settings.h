#pragma once
// The program's settings: command-line flags over environment variables over defaults.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Settings {
    bool headless = false;
    long frames = -1; // -1: until the window closes (headless: 1 frame)
    std::string screenshot;
    int width = 0;  // 0: the default for the host
    int height = 0;
    std::string server; // base address of the server: http or https, ending in "/"
    std::string dataDir;
    bool help = false;
    // --demo: the platform demo scene instead of the app.
    bool demo = false;
    // --engine-preview: only the drawing engine, showing its widgets and atlas once it is ready.
    bool enginePreview = false;
    // The product's store identifier (digits), handed to the drawing engine and the about page.
    std::string storeId;
    // Where the user's support mail goes until the account service has the user's own.
    std::string supportEmail;
    // The language tried when the device's has no language file (two lower-case letters).
    std::string fallbackLanguage;
    // --skin-gallery LIBRARY OUTDIR: render a skin library or atlas folder and stop.
    std::string skinGalleryLibrary;
    std::string skinGalleryOut;
};

struct ParseResult {
    Settings settings;
    std::string error; // empty when the flags were understood
};

// argv without the program name. Reads VINDREL_SERVER, VINDREL_DATA_DIR, VINDREL_STORE_ID,
// VINDREL_SUPPORT_EMAIL and VINDREL_FALLBACK_LANGUAGE for defaults; each value is checked the same
// way whether it comes from the flag or the variable.
ParseResult parseSettings(const std::vector<std::string>& args);
std::string usage();

} // namespace app
