#pragma once
// What the app puts on the stage, and what a driver outside it (the in-process tests, the script
// runner) may ask of it: the screen on show and how the design stage is fitted to the window.
#include <memory>
#include <string>

#include "Settings.h"
#include "display/Stage.h"
#include "host/Host.h"

namespace app {

// Design coordinates (the 2048 x 1536 stage) to stage pixels: stage = design * scale + (x, y).
struct ScreenFit {
    double scale = 1;
    double x = 0;
    double y = 0;
};

// What a scene gets to start on.
struct SceneContext {
    const Settings& settings;
    rt::host::Host& host;
    std::shared_ptr<rt::Stage> stage;
    bool window; // a real window (not headless)
};

class Scene {
public:
    virtual ~Scene() = default;
    // The class name of the screen on show; "" when the scene has no screens of its own.
    virtual std::string currentScreen() const { return ""; }
    // Where the design stage lies on the real one (the identity until a scene fits itself).
    virtual ScreenFit screenFit() const { return {}; }
};

} // namespace app
