// vindrel-script FILE [the program's flags]: starts the app headless, as `vindrel --headless` does,
// runs the script's lines on the virtual clock and exits with 0 (every line held), 1 (a check
// failed) or 2 (a malformed script or bad flags; nothing runs).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "Script.h"
#include "ScriptRunner.h"
#include "app/App.h"
#include "app/Driver.h"
#include "app/Program.h"
#include "app/Settings.h"
#include "host/HeadlessHost.h"

namespace {

const char* kUsage =
    "usage: vindrel-script FILE [flags of vindrel]\n"
    "  Starts the app headless and runs FILE's lines in order on the virtual clock. Lines:\n"
    "    wait MS | tap X Y | tap-name NAME | drag X1 Y1 X2 Y2 MS | pinch X Y FROM TO MS |\n"
    "    turn X Y DEG MS | key back | key menu | type TEXT | alert N | expect-text TEXT |\n"
    "    expect-no-text TEXT | expect-screen NAME | shot FILE | dump\n"
    "  Coordinates are design coordinates of the 2048 x 1536 stage; # starts a comment.\n"
    "  --frames N caps the run. Exit: 0 every line held, 1 a check failed, 2 a malformed script.\n";

// For mistakes on the command line: the usage follows the message, and the result is the exit
// code. A malformed script is reported without the usage.
int fail(const std::string& message) {
    std::fprintf(stderr, "vindrel-script: %s\n%s", message.c_str(), kUsage);
    return scriptrun::ScriptRunner::kMalformed;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // rfind with position 0 tests the start only, so a flag before the file is refused, while
    // "a--b" is a valid file name.
    if (args.empty() || args[0].rfind("--", 0) == 0) return fail("the first argument is the script file");
    std::string file = args[0];
    auto parsed = app::parseSettings(std::vector<std::string>(args.begin() + 1, args.end()));
    if (!parsed.error.empty()) return fail(parsed.error);
    app::Settings settings = parsed.settings;
    // Set after the flags are parsed, so no flag can turn it off.
    settings.headless = true;

    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot read " + file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Parsed before the app is made, so a malformed script costs no start and leaves no trace of a
    // run.
    auto script = scriptrun::Script::parse(text);
    if (script.error()) {
        std::cerr << file << ":" << script.error()->line << ": " << script.error()->reason << "\n";
        return scriptrun::ScriptRunner::kMalformed;
    }

    try {
        // A size of 0 means not given, and each side falls back on its own: a width of 1024 alone
        // gives 1024 x 1536. The host, app, driver and runner each use the ones before, so this
        // order also lets them be destroyed safely in reverse.
        rt::host::HeadlessHost headless(settings.width ? settings.width : 2048, settings.height ? settings.height : 1536);
        app::App app(settings, headless.host(), false);
        app::Driver driver(app);
        scriptrun::ScriptRunner runner(driver, std::cout, std::cerr, file);
        runner.setFrameCap(settings.frames);
        int rc = runner.run(script);
        int shot = app::writeScreenshot(headless.host(), settings);
        // The closing screenshot is tried after a failed check too. The run's own code goes first:
        // a failed run gives 1 whatever the screenshot returned, and a run that held gives the
        // screenshot's result.
        return rc ? rc : shot;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vindrel-script: %s\n", e.what());
        return 1;
    }
}
