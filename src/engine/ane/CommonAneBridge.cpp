/*
 * Forwards each request to the native extension behind one support flag, which the constructor
 * reads once and every later operation tests. The constructor also takes a UID, so getUUID holds
 * nothing where the extension is unsupported. Store page, rating and keychain calls go through a
 * temporary extension object, so no handle is kept between calls.
 */
#include "engine/ane/CommonAneBridge.h"

#include <vector>

#include "device/CommonExtension.h"
#include "device/NativeAlert.h"

namespace engine::ane {

CommonAneBridge::CommonAneBridge() : available_(rt::NativeAlert::isSupported()) {
    if (available_) uid_ = rt::CommonExtension::newUUID();
}

void CommonAneBridge::alert(const std::string& title, const std::string& message, const std::string& button1,
                            AlertCallback callback1, const std::optional<std::string>& button2) {
    // callback1 is dropped without running here, so a caller must not wait for an answer while
    // available() is false.
    if (!available_) return;
    std::vector<std::string> buttons{button1};
    if (button2) buttons.push_back(*button2);
    rt::NativeAlert::show(title, message, std::move(buttons), [callback1 = std::move(callback1)](int index) {
        if (callback1) callback1(index);
    });
}

bool CommonAneBridge::canOpenURL(const std::string& url) const {
    return available_ && rt::CommonExtension::isOpenableURL(url);
}

void CommonAneBridge::showAppDetail(const std::string& appID) {
    if (available_) rt::CommonExtension().showAppDetail(appID);
}

void CommonAneBridge::rateApp(const std::string& appID, const std::string& storeName) {
    if (available_) rt::CommonExtension().rateApp(appID, storeName);
}

void CommonAneBridge::keychainPut(const std::string& key, const std::string& value,
                                  const std::optional<std::string>& accessGroup, bool force) {
    // An absent access group is passed on as the empty string, here and in keychainGet.
    if (available_) rt::CommonExtension().keychainPut(key, value, accessGroup.value_or(""), force);
}

std::optional<std::string> CommonAneBridge::keychainGet(const std::string& key,
                                                        const std::optional<std::string>& accessGroup) const {
    if (!available_) return std::nullopt;
    return rt::CommonExtension().keychainGet(key, accessGroup.value_or(""));
}

} // namespace engine::ane
