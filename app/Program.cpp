/*
 * Picks one of three runs from the settings, carries it to its end and turns the outcome into an
 * exit code. Both app runs build a host first and the App on it, run frames, write the picture and
 * then choose the code. Exceptions that reach runProgram are printed and become 1.
 */
#include "Program.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "App.h"
#include "SkinGallery.h"
#include "core/Log.h"
#include "host/HeadlessHost.h"
#include "host/WindowHost.h"

namespace app {

namespace {

int runHeadless(const Settings& s) {
    rt::host::HeadlessHost headless(s.width ? s.width : 2048, s.height ? s.height : 1536);
    App app(s, headless.host(), false);
    // A negative count, meaning none was given, becomes one frame; 0 runs none and still goes on
    // to the screenshot. Frames run one at a time so that a quit stops the loop at once.
    long frames = s.frames < 0 ? 1 : s.frames;
    for (long i = 0; i < frames && !app.exitCode(); ++i) headless.runFrames(1);
    int rc = writeScreenshot(headless.host(), s);
    // A failed screenshot takes precedence over the app's own exit code.
    return rc ? rc : app.exitCode().value_or(0);
}

int runWindow(const Settings& s) {
    std::unique_ptr<rt::host::WindowHost> window;
    // Only a failure to open the window ends here, with code 2; later exceptions go up to
    // runProgram.
    try {
        window = std::make_unique<rt::host::WindowHost>("Vindrel", s.width ? s.width : 1024, s.height ? s.height : 768);
    } catch (const std::exception& e) {
        std::fprintf(stderr,
                     "vindrel: %s\n"
                     "  There is no display to open a window on. Run headless:\n"
                     "    vindrel --headless --frames 120 --screenshot out.png\n"
                     "  or in a virtual display:\n"
                     "    xvfb-run -s '-screen 0 2048x1536x24' vindrel\n",
                     e.what());
        return 2;
    }
    // Declared after the window, so it is destroyed first and can still take its layers off the
    // host.
    App app(s, window->host(), true);
    rt::host::WindowHost* w = window.get();
    app.onExit([w](int) { w->exit(); });
    rt::log::info("vindrel: window open, " + std::to_string(window->host().width()) + "x" +
                  std::to_string(window->host().height()));
    long frames = window->run(s.frames);
    rt::log::info("vindrel: ran " + std::to_string(frames) + " frames, presented " +
                  std::to_string(window->presentedFrames()));
    int rc = writeScreenshot(window->host(), s);
    return rc ? rc : app.exitCode().value_or(0);
}

} // namespace

int writeScreenshot(rt::host::Host& host, const Settings& s) {
    if (s.screenshot.empty()) return 0;
    // Renders first, so the picture includes changes made since the last frame.
    host.renderFrame();
    std::string error;
    if (!host.screenshot(s.screenshot, &error)) {
        std::fprintf(stderr, "vindrel: cannot write %s: %s\n", s.screenshot.c_str(), error.c_str());
        return 1;
    }
    return 0;
}

int runProgram(const Settings& s) {
    try {
        // The gallery is tested first, so it wins over the headless flag and no App is started.
        if (!s.skinGalleryLibrary.empty()) return runSkinGallery(s.skinGalleryLibrary, s.skinGalleryOut);
        return s.headless ? runHeadless(s) : runWindow(s);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vindrel: %s\n", e.what());
        return 1;
    }
}

} // namespace app
