#pragma once
// The engine's way to the common native extension: native alerts with one or two buttons, a UID,
// keychain strings, store pages, rating links and a test whether an address can be opened.
// An ordinary object: users make one per call.
//
// The extension counts as supported where the native alert is (the program installs the alert
// layer of its window); every operation tests that first and does nothing, or answers false or
// nothing, where it fails. Our desktop stand-in is supported and modal, so the flows that wait for
// an alert's answer always go on.
#include <functional>
#include <optional>
#include <string>

namespace engine::ane {

class CommonAneBridge {
public:
    // The index of the tapped button: 0 for button1, 1 for button2.
    using AlertCallback = std::function<void(int index)>;

    // Makes a fresh UID where supported: it is not stable across bridges.
    CommonAneBridge();

    bool available() const { return available_; }
    const std::optional<std::string>& getUUID() const { return uid_; }

    // One button (button1) or two (button1, button2); callback1 is told the tapped index once.
    // An alert closed without an answer (the back key on two buttons) tells nothing.
    void alert(const std::string& title, const std::string& message, const std::string& button1 = "OK",
               AlertCallback callback1 = {}, const std::optional<std::string>& button2 = std::nullopt);
    // True for http and https addresses only.
    bool canOpenURL(const std::string& url) const;
    void showAppDetail(const std::string& appID);
    // storeName "STORE_IOS", "STORE_GOOGLE_PLAY" or "STORE_AMZON"; any other does nothing.
    void rateApp(const std::string& appID, const std::string& storeName);
    // Stores the value when the key holds none yet (in the access group, when given) or when force.
    void keychainPut(const std::string& key, const std::string& value,
                     const std::optional<std::string>& accessGroup = std::nullopt, bool force = true);
    std::optional<std::string> keychainGet(const std::string& key,
                                           const std::optional<std::string>& accessGroup = std::nullopt) const;

private:
    bool available_;
    std::optional<std::string> uid_;
};

} // namespace engine::ane
