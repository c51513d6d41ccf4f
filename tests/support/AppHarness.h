#pragma once
// Starts the app in process on the headless host, as the program does, against tools/localserver
// on a free port with freshly seeded data, with temporary storage and documents folders (the
// application folder is the shipped assets/) and a fixed random seed. Then drives it as a user
// would (app::Driver): taps by design coordinates and by instance name, drags, keys, typed text,
// answers to the native alert, the virtual clock; and reads back the visible texts, the current
// screen and named regions of the picture.
//
// The current screen is the scene's own answer (app::Scene::currentScreen), which the app's
// start-up fills. One harness at a time: the app's folders and services are process-wide.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Driver.h"
#include "host/HeadlessHost.h"
#include "render/Surface.h"
#include "support/TempFolders.h"

namespace localserver {
class LocalServer;
}

namespace vindrel::test {

// A named part of the picture, for checks on what the user sees.
struct RegionShot {
    std::string name;
    rt::render::Surface pixels;

    // The share of pixels within `tolerance` (per channel) of an RGB colour.
    double share(std::uint32_t rgb, int tolerance = 24) const;
    // The share of pixels further than `tolerance` from an RGB colour (ink on a ground).
    double inkOn(std::uint32_t groundRgb, int tolerance = 48) const { return 1 - share(groundRgb, tolerance); }
};

class AppHarness {
public:
    struct Options {
        bool server = true;                  // start tools/localserver
        std::vector<std::string> switches{}; // its answer variants
        std::string serverData{};            // empty: a fresh seed in the run's folder; else this folder as left
        // The stand-in's "stall" silence in real time; a test that waits it out on the virtual clock
        // wants it far longer than its wait, or a loaded machine lets the answer through first.
        int stallMs = 6000;
        std::uint64_t seed = 1;              // the runtime's random
        int width = 2048, height = 1536;     // the headless picture
        std::vector<std::string> flags{};    // further program flags
        app::App::SceneFactory scene{};      // empty: the program's own start scene
    };

    AppHarness();
    explicit AppHarness(Options options);
    ~AppHarness();
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    app::App& app() { return *app_; }
    app::Driver& driver() { return *driver_; }
    rt::host::HeadlessHost& headless() { return *headless_; }
    rt::Stage& stage() { return *app_->stage(); }
    const TempFolders& folders() const { return folders_; }
    // Null when started without a server.
    localserver::LocalServer* server() { return server_.get(); }
    // The server root the app was given ("http://127.0.0.1:PORT/").
    const std::string& serverRoot() const { return serverRoot_; }
    // The local server's request log (one JSON line per request).
    std::string serverLog() const;

    // --- the clock ---
    void advance(double ms) { driver_->wait(ms); }
    void frames(int n) { headless_->runFrames(n); }
    bool runUntil(const std::function<bool()>& pred, double limitMs = 10000);
    // Runs frames until no network transfer is open (or the limit has passed).
    bool waitForNetwork(double limitMs = 10000);
    // As runUntil, but while a transfer is open the clock stands still and frames go on in real
    // time (up to realMs in all), so a slow answer on a loaded machine is not outrun by the
    // virtual clock. Not for waits that count on the app's own network time-outs.
    bool settleUntil(const std::function<bool()>& pred, double limitMs = 10000, int realMs = 30000);
    // Frames with the clock standing still until no transfer is open, up to realMs of real time.
    bool settleNetwork(int realMs = 30000);

    // --- input, in design coordinates ---
    std::string tap(double x, double y) { return driver_->tap(x, y); }
    // False when no visible, touchable object has the name.
    bool tapName(const std::string& name) { return driver_->tapName(name).has_value(); }
    // A tap at the middle of the object's bounds on the stage, as a finger lands on it; the path it reached.
    std::string tapCentre(const std::shared_ptr<rt::DisplayObject>& object);
    std::string drag(double x1, double y1, double x2, double y2, double ms) { return driver_->drag(x1, y1, x2, y2, ms); }
    void type(const std::string& utf8) { driver_->type(utf8); }
    void key(unsigned keyCode) { driver_->key(keyCode); }
    void back() { key(rt::host::KEY_BACK); }
    void menu() { key(rt::host::KEY_MENU); }

    // --- the native alert ---
    rt::AlertLayer& alerts() { return app_->alerts(); }
    const rt::AlertRecord* alert() const { return app_->alerts().current(); }
    bool answerAlert(int index) { return driver_->answerAlert(index); }

    // --- what is shown ---
    std::vector<std::string> visibleTexts() const { return driver_->query().visibleTexts(); }
    // A visible text holds `text`.
    bool showsText(const std::string& text) const;
    std::string currentScreen() const { return driver_->currentScreen(); }
    std::optional<app::Found> find(const std::string& name) const { return driver_->query().findTouchable(name); }
    std::string dump() const { return driver_->query().dump(); }

    // --- pictures ---
    // A region of the picture in design coordinates; also written to $VINDREL_SHOT_DIR/<name>.png
    // when that is set, for a person to look at.
    RegionShot shot(const std::string& name, double x, double y, double w, double h);
    const rt::render::Surface& picture() { return driver_->picture(); }

private:
    TempFolders folders_;
    std::unique_ptr<localserver::LocalServer> server_;
    std::string serverRoot_;
    std::unique_ptr<rt::host::HeadlessHost> headless_;
    std::unique_ptr<app::App> app_;
    std::unique_ptr<app::Driver> driver_;
};

} // namespace vindrel::test
