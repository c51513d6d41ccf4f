#pragma once
// Drives a running App on the headless host as a user would: taps, drags and two-finger gestures
// in design coordinates (mapped through the scene's screen fit), device keys, typed text, answers
// to the native alert, the virtual clock; and reads back what is shown. The in-process tests and
// the script runner both use it; it changes nothing in how the app behaves.
#include <cstdint>
#include <optional>
#include <string>

#include "App.h"
#include "StageQuery.h"
#include "display/Point.h"
#include "render/Surface.h"

namespace app {

class Driver {
public:
    explicit Driver(App& app);

    App& app() { return app_; }
    rt::Runtime& runtime() { return app_.host().runtime(); }
    std::uint64_t frame() { return runtime().frameCount(); }

    // Advances the virtual clock by ms in whole frames.
    void wait(double ms);
    // Design coordinates to stage pixels.
    rt::Point toStage(double x, double y) const;
    double toStageLength(double d) const { return d * app_.scene().screenFit().scale; }

    // Input. Each returns the path of instance names of what the press reached (StageQuery::pressPath).
    std::string tap(double x, double y);
    // The first visible, touchable object of that name (at StageQuery::pressPoint); nothing when there is none.
    std::optional<std::string> tapName(const std::string& name);
    // Press, move once a frame over ms, release.
    std::string drag(double x1, double y1, double x2, double y2, double ms);
    // Two touch points about (x, y), horizontally apart by `from`, moved apart to `to` over ms.
    std::string pinch(double x, double y, double from, double to, double ms);
    // Two touch points 200 apart about (x, y), turned by `degrees` (clockwise on screen) over ms.
    std::string turn(double x, double y, double degrees, double ms);
    void key(unsigned keyCode);
    // Text for the field that has the focus.
    void type(const std::string& utf8);
    // Answers the open native alert with its button `index`; false when none is open or it has no such button.
    bool answerAlert(int index);

    StageQuery query() const;
    std::string currentScreen() const { return app_.scene().currentScreen(); }
    // The picture as it is now (what changed is rendered first), and a region of it in design coordinates.
    const rt::render::Surface& picture();
    rt::render::Surface region(double x, double y, double w, double h);
    bool screenshot(const std::string& path, std::string* error = nullptr);

private:
    // Two points moved together once a frame: at(t) gives both for t in [0, 1].
    template <class F>
    std::string twoFinger(double ms, F at);
    int stepsFor(double ms);

    App& app_;
};

} // namespace app
