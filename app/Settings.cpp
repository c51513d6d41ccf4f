/*
 * Builds the settings in three passes: environment variables or built-in defaults, then the flags
 * from left to right, then checks on the resulting values. A flag therefore replaces a variable
 * before the variable is ever checked. Nothing is printed here; the first problem found is
 * returned as text in the result's error, which stays empty on success.
 */
#include "Settings.h"

#include <algorithm>
#include <cstdlib>

#include "Vindrel.h"
#include "com/util/GlobalConstants.h"
#include "com/vo/UserVO.h"

namespace app {

namespace {
// A variable that is set but empty counts as not set, so the fallback applies.
std::string env(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

// Accepts the text only if all of it is a number in the given range, both ends included. "12x"
// fails because stol stops after two characters; empty text and numbers too large for a long make
// stol throw, which also ends as false. On failure out keeps its value.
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
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It also ensures the address is not empty before back() is called.
    if (address.rfind("http://", 0) != 0 && address.rfind("https://", 0) != 0) return false;
    if (address.back() != '/') address += '/';
    return true;
}
// Up to ten digits that make a positive 32-bit number (the about page keeps it as one).
bool checkStoreId(const std::string& id) {
    // The length limit comes before the conversion, so stoll cannot overflow: ten digits always
    // fit a long long. The range test below is still needed, as 2147483648 has ten digits too; "0"
    // and "000" fail there as well.
    if (id.empty() || id.size() > 10 || !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const long long v = std::stoll(id);
    return v > 0 && v <= 2147483647LL;
}
// One "@" between a name and a host, nothing blank or unprintable.
bool checkEmail(const std::string& address) {
    const auto at = address.find('@');
    // Turns down a missing "@", "@host", "name@" and a second "@" anywhere after the first.
    if (at == std::string::npos || at == 0 || at + 1 >= address.size() || address.find('@', at + 1) != std::string::npos)
        return false;
    // The cast matters where char is signed: bytes of non-ASCII UTF-8 would be negative and fail
    // the comparison. Spaces, control characters and DEL are refused.
    return std::all_of(address.begin(), address.end(), [](char c) { return static_cast<unsigned char>(c) > 0x20 && c != 0x7F; });
}
// "zh" passes; "ZH", "zho" and "zh-CN" do not.
bool checkLanguage(const std::string& code) {
    return code.size() == 2 && std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}
} // namespace

// The store identifier and support address are inserted from their constants, so the text follows
// a change there. The default language is written out and has to be kept in step with
// Vindrel::defaultFallbackLanguage() by hand.
std::string usage() {
    return "usage: vindrel [flags]\n"
           "  --headless          run without a window, on a virtual clock\n"
           "  --frames N          stop after N frames\n"
           "  --screenshot FILE   write the last frame as PNG when stopping\n"
           "  --width W           window or picture width in pixels\n"
           "  --height H          window or picture height in pixels\n"
           "  --server URL        base address of the server (env VINDREL_SERVER)\n"
           "  --data-dir DIR      folder for storage and documents (env VINDREL_DATA_DIR)\n"
           "  --store-id ID       the product's store identifier (env VINDREL_STORE_ID, default " +
           std::string(com::util::GlobalConstants::DEFAULT_STORE_ID) + ")\n"
           "  --support-email A   the support address (env VINDREL_SUPPORT_EMAIL, default " +
           std::string(com::vo::UserVO::DEFAULT_SUPPORT_EMAIL) + ")\n"
           "  --fallback-language CODE\n"
           "                      language file tried when the device's is missing (env\n"
           "                      VINDREL_FALLBACK_LANGUAGE, default zh)\n"
           "  --demo              show the platform demo scene instead of the app\n"
           "  --engine-preview    start only the drawing engine and show its widgets and atlas\n"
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
    s.storeId = env("VINDREL_STORE_ID", com::util::GlobalConstants::DEFAULT_STORE_ID);
    s.supportEmail = env("VINDREL_SUPPORT_EMAIL", com::vo::UserVO::DEFAULT_SUPPORT_EMAIL);
    s.fallbackLanguage = env("VINDREL_FALLBACK_LANGUAGE", Vindrel::defaultFallbackLanguage());
    // Like serverFrom, these name the source of each value and change together with it, so an
    // error points at the flag or the variable that supplied it.
    std::string storeFrom = "VINDREL_STORE_ID", emailFrom = "VINDREL_SUPPORT_EMAIL",
                languageFrom = "VINDREL_FALLBACK_LANGUAGE";
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // as a flag. The reference a still names the flag afterwards. Whatever follows is taken,
        // even another flag: "--server --demo" makes "--demo" the address, which then fails the
        // check at the end.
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
        // Help does not end the parsing, so a later mistake or a bad variable can still set an
        // error beside it.
        if (a == "--help" || a == "-h") s.help = true;
        else if (a == "--headless") s.headless = true;
        else if (a == "--frames") {
            // Here and below, break leaves the whole argument loop with the error already set, so
            // later arguments are not read.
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
            // Both values must be there before either is taken: with the flag at index 0, at least
            // three arguments are needed.
            if (i + 2 >= args.size()) {
                r.error = "--skin-gallery needs a library and an output folder";
                break;
            }
            s.skinGalleryLibrary = args[++i];
            s.skinGalleryOut = args[++i];
        } else if (a == "--demo") {
            s.demo = true;
        } else if (a == "--engine-preview") {
            s.enginePreview = true;
        } else if (a == "--store-id") {
            if (!value(s.storeId)) break;
            storeFrom = a;
        } else if (a == "--support-email") {
            if (!value(s.supportEmail)) break;
            emailFrom = a;
        } else if (a == "--fallback-language") {
            if (!value(s.fallbackLanguage)) break;
            languageFrom = a;
        } else if (a == "--data-dir") {
            if (!value(s.dataDir)) break;
        } else {
            // A stray word without dashes ends up here too, as there are no positional arguments.
            r.error = "unknown flag " + a;
            break;
        }
    }
    if (r.error.empty() && !checkServer(s.server)) r.error = serverFrom + " wants an http:// or https:// address";
    if (r.error.empty() && !checkStoreId(s.storeId)) r.error = storeFrom + " wants digits making a number up to 2147483647";
    if (r.error.empty() && !checkEmail(s.supportEmail)) r.error = emailFrom + " wants a mail address";
    if (r.error.empty() && !checkLanguage(s.fallbackLanguage)) r.error = languageFrom + " wants two lower-case letters";
    return r;
}

} // namespace app
