#pragma once
// What the runtime reports about the machine. Read from the system on first use; every value can be
// set (by the program, e.g. the screen size from the window host, and by tests) and reset.
#include <string>
#include <vector>

namespace rt {

class Capabilities {
public:
    // "Linux 6.1": the kernel's name and major.minor release.
    static std::string os();
    // The runtime's version text: platform, then major,minor,build,internal ("LNX 50,0,0,0").
    static std::string version();
    // Pixels of the screen (default 2048 x 1536 until the program sets the display's size).
    static int screenResolutionX();
    static int screenResolutionY();
    static double screenDPI();
    // "zh-CN" or "zh-TW" for Chinese, otherwise the two-letter code ("en"), from the first of
    // languages().
    static std::string language();
    // Preferred languages, most preferred first, as "ll-CC" or "ll": from LANGUAGE, then
    // LC_ALL / LC_MESSAGES / LANG; ["en"] when none is set (or the locale is C or POSIX).
    static std::vector<std::string> languages();
    // "finger", "stylus" or "none". The host maps the mouse to the primary touch point, so the
    // default is "finger".
    static std::string touchscreenType();
    // Whether a camera is there (by default: CameraUI::isSupported()).
    static bool hasCamera();
    static bool hasAudio();
    static std::string manufacturer();
    static std::string cpuArchitecture();

    static void setOs(std::string text);
    static void setVersion(std::string text);
    static void setScreenResolution(int x, int y);
    static void setScreenDPI(double dpi);
    // Sets the preferred list; language() follows its first entry.
    static void setLanguages(std::vector<std::string> languages);
    // Sets language() alone (languages() is left as it is).
    static void setLanguage(std::string language);
    static void setTouchscreenType(std::string type);
    static void setHasCamera(bool has);
    static void setHasAudio(bool has);
    // Back to what the system reports.
    static void reset();

    // The locale name of a POSIX locale ("zh_CN.UTF-8@x" -> "zh-CN", "C" -> "").
    static std::string languageTag(const std::string& posixLocale);
    // The runtime's language code of a language tag ("zh-Hans-CN" -> "zh-CN", "en-US" -> "en").
    static std::string languageCode(const std::string& tag);
    // languages() as the environment gives them.
    static std::vector<std::string> languagesFromEnvironment();
};

} // namespace rt
