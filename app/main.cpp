// vindrel: the desktop program. Reads the flags and hands over to the app library.
#include <cstdio>
#include <string>
#include <vector>

#include "Program.h"
#include "Settings.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = app::parseSettings(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "vindrel: %s\n%s", parsed.error.c_str(), app::usage().c_str());
        return 2;
    }
    if (parsed.settings.help) {
        std::fputs(app::usage().c_str(), stdout);
        return 0;
    }
    return app::runProgram(parsed.settings);
}
