// The engine's settings before start-up, the server language and the request suffix.
#include <gtest/gtest.h>

#include "device/Capabilities.h"
#include "engine/common/EngineGlobals.h"

using engine::common::EngineGlobals;

namespace {

// Checks the shared settings of EngineGlobals: their values before start-up, the language code
// derived from the device, and the suffix built for requests. The settings are static, so the
// fixture resets them before a test and again after it, together with the device capabilities that
// tests overwrite. Without that, a language or app id set in one test would show up in the next.
struct EngineGlobalsTest : ::testing::Test {
    EngineGlobalsTest() { EngineGlobals::resetForTests(); }
    ~EngineGlobalsTest() override {
        rt::Capabilities::reset();
        EngineGlobals::resetForTests();
    }
};

TEST_F(EngineGlobalsTest, DefaultsBeforeStartUp) {
    EXPECT_EQ(EngineGlobals::appid, "301");
    EXPECT_EQ(EngineGlobals::appleid, "1000000");
    EXPECT_EQ(EngineGlobals::appVersion, "2.4.0");
    EXPECT_DOUBLE_EQ(EngineGlobals::scale, 1);
    EXPECT_DOUBLE_EQ(EngineGlobals::visulWidth, 2048);
    EXPECT_FALSE(EngineGlobals::sceneRectangle);
    EXPECT_FALSE(EngineGlobals::stage);
}

TEST_F(EngineGlobalsTest, AppLanguageKeepsOnlyItsOwnCodes) {
    // Pairs of device language and code sent: zh-CN passes through whole, while de, pt-BR and an
    // empty text fall back to en.
    const std::pair<const char*, const char*> cases[] = {
        {"fr", "fr"}, {"ja", "ja"}, {"ko", "ko"}, {"zh-CN", "zh-CN"}, {"zh-TW", "zh-TW"}, {"es", "es"},
        {"de", "en"}, {"xu", "en"}, {"pt-BR", "en"}, {"en", "en"},   {"", "en"},
    };
    for (auto [device, sent] : cases) {
        rt::Capabilities::setLanguage(device);
        EXPECT_EQ(EngineGlobals::appLanguage(), sent) << device;
    }
}

TEST_F(EngineGlobalsTest, RequestParamsEncodeTheRuntimeTexts) {
    rt::Capabilities::setLanguage("ja");
    // Set before the first requestParams() call, since the device texts are kept from then on. In
    // the result a space becomes %20 and a comma %2C, while the asterisk in 1920*1200 stays.
    rt::Capabilities::setVersion("LNX 50,0,0,0");
    rt::Capabilities::setOs("Linux 6.1");
    rt::Capabilities::setScreenResolution(1920, 1200);
    EngineGlobals::appid = "210";
    EngineGlobals::appVersion = "2.4.0";
    EXPECT_EQ(EngineGlobals::requestParams(),
              "&app_id=210&app_lang=ja&app_ver=2.4.0&sys_ver=LNX%2050%2C0%2C0%2C0&sys_type=LNX%2050%2C0%2C0%2C0"
              "&device_type=Linux%206.1&device_info=1920*1200");
    // The device texts are read once; the language at every call.
    rt::Capabilities::setOs("Other 1");
    rt::Capabilities::setLanguage("ko");
    EXPECT_NE(EngineGlobals::requestParams().find("device_type=Linux%206.1"), std::string::npos);
    EXPECT_NE(EngineGlobals::requestParams().find("app_lang=ko"), std::string::npos);
}

} // namespace
