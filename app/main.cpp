// vindrel: the desktop program. Reads the settings, opens the window (or runs headless) and shows
// the app on the stage.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "DemoScene.h"
#include "Platform.h"
#include "Settings.h"
#include "SkinGallery.h"
#include "com/util/GlobalConstants.h"
#include "core/Log.h"
#include "device/CommonExtension.h"
#include "host/HeadlessHost.h"
#include "host/StageLayer.h"
#include "host/WindowHost.h"

namespace {

int finish(rt::host::Host& host, const app::Settings& s) {
    if (s.screenshot.empty()) return 0;
    host.renderFrame();
    std::string error;
    if (!host.screenshot(s.screenshot, &error)) {
        std::fprintf(stderr, "vindrel: cannot write %s: %s\n", s.screenshot.c_str(), error.c_str());
        return 1;
    }
    return 0;
}

int runHeadless(const app::Settings& s) {
    rt::host::HeadlessHost headless(s.width ? s.width : 2048, s.height ? s.height : 1536);
    auto stage = std::make_shared<rt::Stage>(headless.host().width(), headless.host().height());
    rt::host::StageLayer layer(stage);
    app::PlatformSession platform(s, headless.host(), false);
    headless.host().addLayer(&layer);
    platform.addOverlay();
    app::DemoScene scene(stage);
    headless.runFrames(static_cast<int>(s.frames < 0 ? 1 : s.frames));
    int rc = finish(headless.host(), s);
    headless.host().removeLayer(&layer);
    return rc;
}

int runWindow(const app::Settings& s) {
    std::unique_ptr<rt::host::WindowHost> window;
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
    auto stage = std::make_shared<rt::Stage>(window->host().width(), window->host().height());
    rt::host::StageLayer layer(stage);
    app::PlatformSession platform(s, window->host(), true);
    window->host().addLayer(&layer);
    platform.addOverlay();
    rt::host::WindowHost* w = window.get();
    rt::CommonExtension::setExitHandler([w](int) { w->exit(); });
    app::DemoScene scene(stage);
    rt::log::info("vindrel: window open, " + std::to_string(window->host().width()) + "x" +
                  std::to_string(window->host().height()));
    long frames = window->run(s.frames);
    rt::log::info("vindrel: ran " + std::to_string(frames) + " frames, presented " +
                  std::to_string(window->presentedFrames()));
    int rc = finish(window->host(), s);
    rt::CommonExtension::setExitHandler({});
    window->host().removeLayer(&layer);
    return rc;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = app::parseSettings(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "vindrel: %s\n%s", parsed.error.c_str(), app::usage().c_str());
        return 2;
    }
    const auto& s = parsed.settings;
    com::util::GlobalConstants::setServerRoot(s.server);
    if (s.help) {
        std::fputs(app::usage().c_str(), stdout);
        return 0;
    }
    try {
        if (!s.skinGalleryLibrary.empty()) return app::runSkinGallery(s.skinGalleryLibrary, s.skinGalleryOut);
        return s.headless ? runHeadless(s) : runWindow(s);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vindrel: %s\n", e.what());
        return 1;
    }
}
