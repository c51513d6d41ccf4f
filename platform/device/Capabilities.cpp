#include "device/Capabilities.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "device/CameraRoll.h"

namespace rt {

namespace {

struct State {
    std::optional<std::string> os, version, language, touchscreen;
    std::optional<std::vector<std::string>> languages;
    std::optional<int> resX, resY;
    std::optional<double> dpi;
    std::optional<bool> camera, audio;
};

State& state() {
    static State s;
    return s;
}

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string upper(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string systemOs() {
    struct utsname u {};
    if (::uname(&u) != 0) return "Linux";
    std::string release = u.release;
    // Keep major.minor: "6.1.0-18-amd64" -> "6.1".
    std::string kept;
    int dots = 0;
    for (char c : release) {
        if (c == '.') {
            if (++dots == 2) break;
        } else if (!std::isdigit(static_cast<unsigned char>(c))) {
            break;
        }
        kept += c;
    }
    if (!kept.empty() && kept.back() == '.') kept.pop_back();
    return std::string(u.sysname) + (kept.empty() ? "" : " " + kept);
}

std::string systemArchitecture() {
    struct utsname u {};
    if (::uname(&u) != 0) return "x86";
    std::string m = u.machine;
    if (m == "x86_64" || (m.size() == 4 && m[0] == 'i' && m.substr(2) == "86")) return "x86";
    if (m.rfind("arm", 0) == 0 || m == "aarch64") return "ARM";
    return m;
}

} // namespace

std::string Capabilities::languageTag(const std::string& posixLocale) {
    std::string s = posixLocale;
    s = s.substr(0, s.find_first_of(".@"));
    if (s.empty() || s == "C" || s == "POSIX") return {};
    auto sep = s.find_first_of("_-");
    std::string lang = lower(s.substr(0, sep));
    if (lang.size() < 2 || lang.size() > 3 ||
        !std::all_of(lang.begin(), lang.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
        return {};
    if (sep == std::string::npos) return lang;
    std::string rest = s.substr(sep + 1);
    if (rest.size() == 2) rest = upper(rest);
    return rest.empty() ? lang : lang + "-" + rest;
}

std::string Capabilities::languageCode(const std::string& tag) {
    std::string lang = lower(tag.substr(0, tag.find('-')));
    if (lang != "zh") return lang.empty() ? "en" : lang;
    std::string rest = upper(tag.size() > 2 ? tag.substr(3) : "");
    bool traditional = rest.find("HANT") != std::string::npos || rest.find("TW") != std::string::npos ||
                       rest.find("HK") != std::string::npos || rest.find("MO") != std::string::npos;
    return traditional ? "zh-TW" : "zh-CN";
}

std::vector<std::string> Capabilities::languagesFromEnvironment() {
    std::string locale = env("LC_ALL");
    if (locale.empty()) locale = env("LC_MESSAGES");
    if (locale.empty()) locale = env("LANG");
    std::string localeTag = languageTag(locale);
    std::vector<std::string> out;
    auto add = [&](const std::string& tag) {
        if (!tag.empty() && std::find(out.begin(), out.end(), tag) == out.end()) out.push_back(tag);
    };
    // LANGUAGE is honoured only under a real locale, as gettext does.
    if (!localeTag.empty()) {
        std::stringstream list(env("LANGUAGE"));
        std::string item;
        while (std::getline(list, item, ':')) add(languageTag(item));
    }
    add(localeTag);
    if (out.empty()) out.push_back("en");
    return out;
}

std::string Capabilities::os() { return state().os.value_or(systemOs()); }
std::string Capabilities::version() { return state().version.value_or("LNX 50,0,0,0"); }
int Capabilities::screenResolutionX() { return state().resX.value_or(2048); }
int Capabilities::screenResolutionY() { return state().resY.value_or(1536); }
double Capabilities::screenDPI() { return state().dpi.value_or(96); }

std::vector<std::string> Capabilities::languages() {
    auto& s = state();
    return s.languages ? *s.languages : languagesFromEnvironment();
}

std::string Capabilities::language() {
    auto& s = state();
    if (s.language) return *s.language;
    return languageCode(languages().front());
}

std::string Capabilities::touchscreenType() { return state().touchscreen.value_or("finger"); }
bool Capabilities::hasCamera() { return state().camera.value_or(CameraUI::isSupported()); }
bool Capabilities::hasAudio() { return state().audio.value_or(true); }
std::string Capabilities::manufacturer() { return "Linux"; }
std::string Capabilities::cpuArchitecture() { return systemArchitecture(); }

void Capabilities::setOs(std::string text) { state().os = std::move(text); }
void Capabilities::setVersion(std::string text) { state().version = std::move(text); }
void Capabilities::setScreenResolution(int x, int y) {
    state().resX = std::max(0, x);
    state().resY = std::max(0, y);
}
void Capabilities::setScreenDPI(double dpi) { state().dpi = dpi; }
void Capabilities::setLanguages(std::vector<std::string> languages) {
    if (languages.empty()) languages.push_back("en");
    state().languages = std::move(languages);
    state().language.reset();
}
void Capabilities::setLanguage(std::string language) { state().language = std::move(language); }
void Capabilities::setTouchscreenType(std::string type) { state().touchscreen = std::move(type); }
void Capabilities::setHasCamera(bool has) { state().camera = has; }
void Capabilities::setHasAudio(bool has) { state().audio = has; }
void Capabilities::reset() { state() = State{}; }

} // namespace rt
