/*
 * Reads the device settings from environment variables the first time they are asked for and keeps
 * them in one process-wide slot. Later changes to the environment go unseen until the slot is
 * emptied, and a configuration set before the first use means that settings does not read the
 * environment.
 */
#include "device/DeviceSettings.h"

#include <cstdlib>
#include <optional>

namespace rt {

namespace {

std::string env(const char* name) {
    // getenv gives null for an unset variable; it becomes an empty string, so unset and empty take
    // the same fallbacks.
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::filesystem::path home() {
    std::string h = env("HOME");
    return h.empty() ? std::filesystem::path("/tmp") : std::filesystem::path(h);
}

std::optional<DeviceSettings>& current() {
    static std::optional<DeviceSettings> s;
    return s;
}

} // namespace

DeviceSettings DeviceSettings::fromEnvironment() {
    DeviceSettings s;
    std::string data = env("XDG_DATA_HOME");
    s.storageDir = (data.empty() ? home() / ".local/share" : std::filesystem::path(data)) / "vindrel";
    std::string album = env("VINDREL_ALBUM_DIR");
    std::string pictures = env("XDG_PICTURES_DIR");
    if (!album.empty()) s.albumDir = album;
    else s.albumDir = (pictures.empty() ? home() / "Pictures" : std::filesystem::path(pictures)) / "vindrel";
    s.openUrls = env("VINDREL_OPEN_URLS") == "1";
    return s;
}

namespace device {

const DeviceSettings& settings() {
    auto& s = current();
    if (!s) s = DeviceSettings::fromEnvironment();
    return *s;
}

void configure(DeviceSettings settings) { current() = std::move(settings); }

void resetSettings() { current().reset(); }

} // namespace device

} // namespace rt
