#pragma once
// The common extension on this desktop: keychain strings, a persistent device id, opening web
// addresses, store links, the rating prompt, keep-awake and exit.
//
// Keychain strings live in <storage>/keychain.json, owner-only (0600), replaced through a temporary
// file; their values are never logged. The device id is a random UUID made once and kept in
// <storage>/device-id. Every call reads the files again, so handles made one per call (as the
// callers do) see each other's writes.
//
// openURL opens only http and https addresses with a host; anything else (file:, javascript:, ...)
// is refused. The opener is started without a shell, with the address as its one argument, and only
// when DeviceSettings::openUrls is on; otherwise the address is logged.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "device/DeviceSettings.h"

namespace rt {

// A request the desktop cannot carry out itself, recorded for tests and the program.
struct DeviceRequest {
    enum class Kind { AppDetail, RateApp, Review, KeepAwake, Exit, OpenURL };
    Kind kind;
    std::string detail; // the app id, the address, "on"/"off", the exit code
};

class CommonExtension {
public:
    explicit CommonExtension(DeviceSettings settings = device::settings());

    // Keychain. An access group keeps its own keys; "" is the default group.
    std::optional<std::string> keychainGet(const std::string& key, const std::string& group = {}) const;
    // Without force an existing value is kept. False when nothing was stored (the value was kept,
    // or the file could not be written).
    bool keychainPut(const std::string& key, const std::string& value, const std::string& group = {},
                     bool force = true);
    bool keychainDelete(const std::string& key, const std::string& group = {});
    std::filesystem::path keychainPath() const { return settings_.storageDir / "keychain.json"; }

    // The same id for every handle and every run; made on first use. Empty when the storage folder
    // cannot be written.
    std::string deviceId() const;
    std::filesystem::path deviceIdPath() const { return settings_.storageDir / "device-id"; }
    // A fresh random UUID (version 4, lower-case), different at every call.
    static std::string newUUID();

    // http or https, a host, no blanks or control characters.
    static bool isOpenableURL(std::string_view url);
    bool canOpenURL(std::string_view url) const { return isOpenableURL(url); }
    // False for a refused address or an opener that failed.
    bool openURL(const std::string& url);

    // Store page and rating: logged only. rateApp knows the stores "STORE_IOS",
    // "STORE_GOOGLE_PLAY" and "STORE_AMZON"; for any other it does nothing and answers false.
    void showAppDetail(const std::string& appId);
    bool rateApp(const std::string& appId, const std::string& storeName);
    void requestReview();

    void setKeepAwake(bool on);
    static bool keepAwake();
    // Asks the program to quit through the exit handler (logged when none is set).
    void exit(int code = 0);

    // ---- hooks of the program and of tests ----
    using Opener = std::function<bool(const std::string& url)>;
    // Replaces the opener (tests record with it); null restores the default.
    static void setOpener(Opener opener);
    static void setExitHandler(std::function<void(int code)> handler);
    static void setKeepAwakeHandler(std::function<void(bool on)> handler);
    static const std::vector<DeviceRequest>& requests();
    static void clearRequests();

    // Starts `program url` without a shell and without waiting; false when it cannot be started.
    static bool spawnOpener(const std::string& program, const std::string& url);

private:
    DeviceSettings settings_;
};

} // namespace rt
