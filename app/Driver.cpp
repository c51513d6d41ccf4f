/*
 * Turns calls in design coordinates into touches, keys and text on the app's host, and steps the
 * virtual clock between the parts of a gesture. Points are mapped to stage pixels once, on entry,
 * and gestures work in pixels from there. A gesture runs to its release before the call returns.
 * The path it returns is looked up before the first finger goes down, because the press itself may
 * change what lies under the point.
 */
#include "Driver.h"

#include <algorithm>
#include <cmath>

#include "device/NativeAlert.h"
#include "gpu/Stage.h"

namespace app {

namespace {
using Phase = rt::host::TouchPhase;
constexpr int kFirst = 0;  // the primary point, as the first finger down is on a device
constexpr int kSecond = 1;
} // namespace

Driver::Driver(App& app) : app_(app) {}

void Driver::wait(double ms) {
    if (ms > 0) runtime().advance(ms);
}

// With a scale of 0.5 and an offset of (0, 96), design point (100, 200) becomes (50, 196).
rt::Point Driver::toStage(double x, double y) const {
    auto fit = app_.scene().screenFit();
    return {x * fit.scale + fit.x, y * fit.scale + fit.y};
}

// Built anew on each call, so it takes the GPU stage that is current at that moment.
StageQuery Driver::query() const { return StageQuery(app_.stage(), rt::gpu::Stage::current()); }

// Rounds up to whole frames, with at least one step even for 0 ms. At 20 ms a frame, 100 ms gives
// 5 steps and 101 ms gives 6; the small subtraction stops a quotient a hair above 5 from becoming
// 6.
int Driver::stepsFor(double ms) {
    return std::max(1, static_cast<int>(std::ceil(ms / runtime().frameIntervalMs() - 1e-9)));
}

std::string Driver::tap(double x, double y) {
    auto p = toStage(x, y);
    std::string path = query().pressPath(p.x, p.y);
    auto& host = app_.host();
    host.touch(kFirst, Phase::Down, p.x, p.y, true);
    host.touch(kFirst, Phase::Up, p.x, p.y, true);
    return path;
}

std::optional<std::string> Driver::tapName(const std::string& name) {
    auto found = query().findTouchable(name);
    // No touch is sent when the name is not found. The press point is used as stage pixels, so it
    // does not go through toStage.
    if (!found) return std::nullopt;
    auto q = query();
    auto [x, y] = q.pressPoint(*found);
    std::string path = q.pressPath(x, y);
    auto& host = app_.host();
    host.touch(kFirst, Phase::Down, x, y, true);
    host.touch(kFirst, Phase::Up, x, y, true);
    return path;
}

std::string Driver::drag(double x1, double y1, double x2, double y2, double ms) {
    auto a = toStage(x1, y1), b = toStage(x2, y2);
    std::string path = query().pressPath(a.x, a.y);
    auto& host = app_.host();
    host.touch(kFirst, Phase::Down, a.x, a.y, true);
    int steps = stepsFor(ms);
    double stepMs = ms / steps;
    for (int i = 1; i <= steps; ++i) {
        // The clock moves before each touch, so a move arrives after its share of the time has
        // passed. With 0 ms the clock stands still and the single move goes straight to the end
        // point.
        if (stepMs > 0) runtime().advance(stepMs);
        double t = double(i) / steps;
        host.touch(kFirst, Phase::Move, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, true);
    }
    host.touch(kFirst, Phase::Up, b.x, b.y, true);
    return path;
}

// The first finger goes down first and comes up last, and it alone is flagged as primary. The
// returned path is that of the first finger.
template <class F>
std::string Driver::twoFinger(double ms, F at) {
    auto& host = app_.host();
    auto [p0, q0] = at(0.0);
    std::string path = query().pressPath(p0.x, p0.y);
    host.touch(kFirst, Phase::Down, p0.x, p0.y, true);
    host.touch(kSecond, Phase::Down, q0.x, q0.y, false);
    int steps = stepsFor(ms);
    double stepMs = ms / steps;
    for (int i = 1; i <= steps; ++i) {
        if (stepMs > 0) runtime().advance(stepMs);
        auto [p, q] = at(double(i) / steps);
        host.touch(kFirst, Phase::Move, p.x, p.y, true);
        host.touch(kSecond, Phase::Move, q.x, q.y, false);
    }
    auto [p1, q1] = at(1.0);
    host.touch(kSecond, Phase::Up, q1.x, q1.y, false);
    host.touch(kFirst, Phase::Up, p1.x, p1.y, true);
    return path;
}

std::string Driver::pinch(double x, double y, double from, double to, double ms) {
    auto c = toStage(x, y);
    double d0 = toStageLength(from), d1 = toStageLength(to);
    return twoFinger(ms, [&](double t) {
        // Half the distance lies on each side of the centre. From 100 to 300 at scale 0.5 the
        // distance runs from 50 to 150 pixels, so halfway each finger is 50 from the centre.
        double half = (d0 + (d1 - d0) * t) / 2;
        return std::pair{rt::Point{c.x - half, c.y}, rt::Point{c.x + half, c.y}};
    });
}

std::string Driver::turn(double x, double y, double degrees, double ms) {
    auto c = toStage(x, y);
    double r = toStageLength(100);
    return twoFinger(ms, [&](double t) {
        // The fingers stay opposite each other. As y grows downwards, 90 degrees takes the first
        // finger from the left of the centre to above it.
        double a = degrees * t * M_PI / 180;
        double dx = r * std::cos(a), dy = r * std::sin(a);
        return std::pair{rt::Point{c.x - dx, c.y - dy}, rt::Point{c.x + dx, c.y + dy}};
    });
}

void Driver::key(unsigned keyCode) {
    app_.host().key(true, keyCode, 0);
    app_.host().key(false, keyCode, 0);
}

void Driver::type(const std::string& utf8) { app_.host().text(utf8); }

bool Driver::answerAlert(int index) { return app_.alerts().tap(index); }

// Returns a reference to the host's frame; region() gives a separate surface instead.
const rt::render::Surface& Driver::picture() {
    app_.host().renderFrame();
    return app_.host().frame();
}

rt::render::Surface Driver::region(double x, double y, double w, double h) {
    const auto& frame = picture();
    auto a = toStage(x, y), b = toStage(x + w, y + h);
    // The near corner is rounded down and the far one up, so partly covered pixels are included: 5
    // to 10.5 gives x = 5 and a width of 6. The result is clipped to the frame, and an area wholly
    // outside it yields a 1 x 1 surface with nothing copied in.
    rt::render::IRect r{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)), 0, 0};
    r.w = static_cast<int>(std::ceil(b.x)) - r.x;
    r.h = static_cast<int>(std::ceil(b.y)) - r.y;
    r = r.intersected(frame.rect());
    auto out = rt::render::Surface::create(std::max(r.w, 1), std::max(r.h, 1));
    if (!r.empty()) out.copyPixels(frame, r, 0, 0);
    return out;
}

bool Driver::screenshot(const std::string& path, std::string* error) {
    picture();
    return app_.host().screenshot(path, error);
}

} // namespace app
