// The server setting: the flag and the environment variable obey the same rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Settings.h"

namespace {

TEST(Settings, TheServerFromTheFlagOrTheVariableIsHttpAndEndsInASlash) {
    struct Case {
        const char* env; // nullptr: unset
        std::vector<std::string> args;
        const char* server; // nullptr: refused
        const char* error;  // part of the error text
    };
    const Case cases[] = {
        {nullptr, {}, "http://127.0.0.1:8077/", ""},
        {"", {}, "http://127.0.0.1:8077/", ""},
        {nullptr, {"--server", "http://a:1"}, "http://a:1/", ""},
        {nullptr, {"--server", "https://a/x/"}, "https://a/x/", ""},
        {nullptr, {"--server", "ftp://a/"}, nullptr, "--server wants an http:// or https:// address"},
        {nullptr, {"--server", ""}, nullptr, "--server wants"},
        {"http://e:2", {}, "http://e:2/", ""},
        {"https://e/srv/", {}, "https://e/srv/", ""},
        {"ftp://e/", {}, nullptr, "VINDREL_SERVER wants an http:// or https:// address"},
        {"127.0.0.1:8077", {}, nullptr, "VINDREL_SERVER wants"},
        {"ftp://e/", {"--server", "http://f"}, "http://f/", ""}, // the flag wins
    };
    for (const Case& c : cases) {
        if (c.env) setenv("VINDREL_SERVER", c.env, 1);
        else unsetenv("VINDREL_SERVER");
        app::ParseResult r = app::parseSettings(c.args);
        std::string label = std::string(c.env ? c.env : "(unset)") + (c.args.empty() ? "" : " " + c.args[1]);
        if (c.server) {
            EXPECT_EQ(r.error, "") << label;
            EXPECT_EQ(r.settings.server, c.server) << label;
        } else {
            EXPECT_NE(r.error.find(c.error), std::string::npos) << label << ": " << r.error;
        }
    }
    unsetenv("VINDREL_SERVER");
}

} // namespace
