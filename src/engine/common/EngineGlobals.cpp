/*
 * Supplies the device facts and the parameter suffix for engine requests. The device texts are
 * read together and kept in one optional, which the getters share through device(), while the
 * language is worked out afresh. resetForTests empties that optional along with restoring the
 * settings.
 */
#include "engine/common/EngineGlobals.h"

#include "device/Capabilities.h"
#include "net/URLEncoding.h"

#ifndef VINDREL_APP_VERSION
// Applies only when the build defines no version itself.
#define VINDREL_APP_VERSION "2.4.0"
#endif

namespace engine::common {

namespace {

struct DeviceTexts {
    std::string version, os, resolution;
};

// Returned by mutable reference so that resetForTests can empty it; references from the getters do
// not outlast that.
std::optional<DeviceTexts>& deviceTexts() {
    static std::optional<DeviceTexts> texts;
    return texts;
}

const DeviceTexts& device() {
    auto& t = deviceTexts();
    if (!t)
        t = DeviceTexts{rt::Capabilities::version(), rt::Capabilities::os(),
                        std::to_string(rt::Capabilities::screenResolutionX()) + "*" +
                            std::to_string(rt::Capabilities::screenResolutionY())};
    return *t;
}

} // namespace

std::string EngineGlobals::appVersion = VINDREL_APP_VERSION;

const std::string& EngineGlobals::systemVersion() { return device().version; }
const std::string& EngineGlobals::systemType() { return device().version; }
const std::string& EngineGlobals::deviceType() { return device().os; }
const std::string& EngineGlobals::deviceInfo() { return device().resolution; }

std::string EngineGlobals::appLanguage() {
    const std::string code = rt::Capabilities::language();
    // The match is exact: "zh-TW" passes unchanged, while "de" or a bare "zh" becomes "en".
    for (const char* own : {"fr", "ja", "ko", "zh-CN", "zh-TW", "es"})
        if (code == own) return code;
    return "en";
}

std::string EngineGlobals::requestParams() {
    // The runtime's texts hold blanks and commas: values are encoded, so the suffix cannot break
    // the address it is appended to.
    auto enc = [](const std::string& v) { return rt::encodeURIComponent(v); };
    // Begins with "&", so it belongs after an address that already has a first parameter.
    return "&app_id=" + enc(appid) + "&app_lang=" + enc(appLanguage()) + "&app_ver=" + enc(appVersion) +
           "&sys_ver=" + enc(systemVersion()) + "&sys_type=" + enc(systemType()) + "&device_type=" + enc(deviceType()) +
           "&device_info=" + deviceInfo();
}

void EngineGlobals::resetForTests() {
    // These values repeat the initial ones in the header; change both together.
    root.reset();
    stage.reset();
    visulWidth = 2048;
    visulHeight = 1536;
    sceneRectangle.reset();
    scale = 1;
    serverRoot = "http://127.0.0.1:8077/";
    appid = "301";
    appleid = "1000000";
    appVersion = VINDREL_APP_VERSION;
    deviceTexts().reset();
}

} // namespace engine::common
