#pragma once
// Where the device stand-ins keep their files, and whether openURL may start a browser. The program
// fills these from its flags and the environment; tests point the folders at temporary ones.
#include <filesystem>
#include <string>

namespace rt {

struct DeviceSettings {
    // Keychain strings and the device id (created 0700).
    std::filesystem::path storageDir;
    // The pictures the album picker offers, and where saved pictures go unless saveDir is set.
    std::filesystem::path albumDir;
    std::filesystem::path saveDir;
    // False: openURL only logs the address. The program turns it on for its window; tests leave it
    // off (and replace the opener with a recorder).
    bool openUrls = false;
    // Started without a shell, with the address as its one argument.
    std::string urlOpener = "xdg-open";

    // storageDir: $XDG_DATA_HOME/vindrel or ~/.local/share/vindrel; albumDir: $VINDREL_ALBUM_DIR,
    // else $XDG_PICTURES_DIR/vindrel, else ~/Pictures/vindrel; openUrls: $VINDREL_OPEN_URLS == "1".
    static DeviceSettings fromEnvironment();
    // The folder saved pictures go to.
    const std::filesystem::path& pictureSaveDir() const { return saveDir.empty() ? albumDir : saveDir; }
};

namespace device {
// The settings in use (fromEnvironment until configure is called).
const DeviceSettings& settings();
void configure(DeviceSettings settings);
// Back to fromEnvironment.
void resetSettings();
} // namespace device

} // namespace rt
