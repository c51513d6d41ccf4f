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
    // --skin-gallery LIBRARY OUTDIR: render a skin library or atlas folder and stop.
    std::string skinGalleryLibrary;
    std::string skinGalleryOut;
};

struct ParseResult {
    Settings settings;
    std::string error; // empty when the flags were understood
};

// argv without the program name. Reads VINDREL_SERVER and VINDREL_DATA_DIR for defaults; the
// server address is checked and completed the same way whether it comes from the flag or the variable.
ParseResult parseSettings(const std::vector<std::string>& args);
std::string usage();

} // namespace app
