// The start-up's settings: store identifier, support address and fallback language, each with its
// default, from the flag over the variable, and checked the same way from either.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Settings.h"

namespace {

struct Setting {
    const char* flag;
    const char* env;
    std::string app::Settings::*field;
    const char* fallback;
};

const Setting SETTINGS[] = {
    {"--store-id", "VINDREL_STORE_ID", &app::Settings::storeId, "1000000210"},
    {"--support-email", "VINDREL_SUPPORT_EMAIL", &app::Settings::supportEmail, "support@example.com"},
    {"--fallback-language", "VINDREL_FALLBACK_LANGUAGE", &app::Settings::fallbackLanguage, "zh"},
};

TEST(StartSettings, DefaultsFlagsAndVariables) {
    for (const Setting& s : SETTINGS) unsetenv(s.env);
    auto r = app::parseSettings({});
    ASSERT_EQ(r.error, "");
    EXPECT_FALSE(r.settings.demo);
    for (const Setting& s : SETTINGS) EXPECT_EQ(r.settings.*s.field, s.fallback) << s.flag;
    EXPECT_TRUE(app::parseSettings({"--demo"}).settings.demo);

    struct Case {
        const Setting& setting;
        const char* env; // nullptr: unset
        std::vector<std::string> args;
        const char* value; // nullptr: refused
    };
    const Case cases[] = {
        {SETTINGS[0], nullptr, {"--store-id", "987654321"}, "987654321"},
        {SETTINGS[0], "123", {}, "123"},
        {SETTINGS[0], "123", {"--store-id", "456"}, "456"},
        {SETTINGS[0], nullptr, {"--store-id", "12a"}, nullptr},
        {SETTINGS[0], nullptr, {"--store-id", "0"}, nullptr},
        {SETTINGS[0], nullptr, {"--store-id", "2147483648"}, nullptr},
        {SETTINGS[0], "-5", {}, nullptr},
        {SETTINGS[1], nullptr, {"--support-email", "help@vindrel.example"}, "help@vindrel.example"},
        {SETTINGS[1], "a@b", {}, "a@b"},
        {SETTINGS[1], nullptr, {"--support-email", "no-at-sign"}, nullptr},
        {SETTINGS[1], nullptr, {"--support-email", "a b@c"}, nullptr},
        {SETTINGS[1], "@c", {}, nullptr},
        {SETTINGS[2], nullptr, {"--fallback-language", "en"}, "en"},
        {SETTINGS[2], "fr", {}, "fr"},
        {SETTINGS[2], nullptr, {"--fallback-language", "EN"}, nullptr},
        {SETTINGS[2], nullptr, {"--fallback-language", "../x"}, nullptr},
        {SETTINGS[2], "zho", {}, nullptr},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.setting.flag) + " " + (c.env ? c.env : "") +
                                  (c.args.empty() ? "" : " " + c.args[1]);
        if (c.env) setenv(c.setting.env, c.env, 1);
        else unsetenv(c.setting.env);
        auto parsed = app::parseSettings(c.args);
        if (c.value) {
            EXPECT_EQ(parsed.error, "") << label;
            EXPECT_EQ(parsed.settings.*c.setting.field, c.value) << label;
        } else {
            // The error names where the value came from.
            EXPECT_NE(parsed.error.find(c.args.empty() ? c.setting.env : c.setting.flag), std::string::npos)
                << label << ": " << parsed.error;
        }
        unsetenv(c.setting.env);
    }
}

} // namespace
