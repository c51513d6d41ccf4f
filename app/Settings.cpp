#include "Settings.h"

#include <cstdlib>

namespace app {

namespace {
std::string env(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

bool parseLong(const std::string& text, long min, long max, long& out) {
    try {
        std::size_t used = 0;
        long v = std::stol(text, &used);
        if (used != text.size() || v < min || v > max) return false;
        out = v;
        return true;
    } catch (...) {
        return false;
    }
}
// An http or https address, given its final "/" when it lacks one.
bool checkServer(std::string& address) {
    if (address.rfind("http://", 0) != 0 && address.rfind("https://", 0) != 0) return false;
    if (address.back() != '/') address += '/';
    return true;
}
} // namespace

std::string usage() {
    return "usage: vindrel [flags]\n"
           "  --headless          run without a window, on a virtual clock\n"
           "  --frames N          stop after N frames\n"
           "  --screenshot FILE   write the last frame as PNG when stopping\n"
           "  --width W           window or picture width in pixels\n"
           "  --height H          window or picture height in pixels\n"
           "  --server URL        base address of the server (env VINDREL_SERVER)\n"
           "  --data-dir DIR      folder for storage and documents (env VINDREL_DATA_DIR)\n"
           "  --skin-gallery LIBRARY OUTDIR\n"
           "                      write a PNG of every symbol of a skin library (or image of an\n"
           "                      atlas folder) and an index.html into OUTDIR, then stop\n"
           "  --help              this text\n";
}

ParseResult parseSettings(const std::vector<std::string>& args) {
    ParseResult r;
    Settings& s = r.settings;
    s.server = env("VINDREL_SERVER", "http://127.0.0.1:8077/");
    std::string serverFrom = "VINDREL_SERVER"; // named in the error: the flag wins over the variable
    s.dataDir = env("VINDREL_DATA_DIR", "");
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        long n = 0;
        if (a == "--help" || a == "-h") s.help = true;
        else if (a == "--headless") s.headless = true;
        else if (a == "--frames") {
            if (!value(v)) break;
            if (!parseLong(v, 0, 100000000, n)) { r.error = "--frames wants a whole number, not " + v; break; }
            s.frames = n;
        } else if (a == "--screenshot") {
            if (!value(s.screenshot)) break;
        } else if (a == "--width" || a == "--height") {
            if (!value(v)) break;
            if (!parseLong(v, 64, 8192, n)) { r.error = a + " wants a size from 64 to 8192, not " + v; break; }
            (a == "--width" ? s.width : s.height) = static_cast<int>(n);
        } else if (a == "--server") {
            if (!value(s.server)) break;
            serverFrom = "--server";
        } else if (a == "--skin-gallery") {
            if (i + 2 >= args.size()) {
                r.error = "--skin-gallery needs a library and an output folder";
                break;
            }
            s.skinGalleryLibrary = args[++i];
            s.skinGalleryOut = args[++i];
        } else if (a == "--data-dir") {
            if (!value(s.dataDir)) break;
        } else {
            r.error = "unknown flag " + a;
            break;
        }
    }
    if (r.error.empty() && !checkServer(s.server)) r.error = serverFrom + " wants an http:// or https:// address";
    return r;
}

} // namespace app
