/*
 * Builds one headless run of the app inside the test process and takes it down again. The
 * constructor starts the local server first because its address goes into the flags; the parsed
 * flags then configure the app, and the driver is put on top of it. The waiting methods differ in
 * the clock that limits them: virtual time, real time or both. Folders, random seed, caches and
 * device settings belong to the whole process, so they are set or cleared for each run.
 */
#include "support/AppHarness.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "LocalServer.h"
#include "com/vo/PageStackVO.h"
#include "common/AllTemplete.h"
#include "core/Random.h"
#include "device/DeviceSettings.h"
#include "engine/timer/RTTimerManager.h"
#include "net/Net.h"
#include "render/Png.h"
#include "talb/myTools/pools/ObjectPool.h"

namespace vindrel::test {

namespace {

std::string shippedAssets() {
    // An empty variable counts as unset and falls through to the next choice.
    if (const char* a = std::getenv("VINDREL_ASSETS"); a && *a) return a;
    if (const char* s = std::getenv("VINDREL_SOURCE_DIR"); s && *s) return std::string(s) + "/assets";
    return VINDREL_DEFAULT_ASSETS;
}

// The largest difference in red, green or blue; alpha is ignored. For 0x102030 and 0x122830 the
// gaps are 2, 8 and 0, so the result is 8.
int channelGap(std::uint32_t a, std::uint32_t b) {
    int gap = 0;
    for (int shift : {16, 8, 0}) {
        int d = std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
        if (d > gap) gap = d;
    }
    return gap;
}

} // namespace

double RegionShot::share(std::uint32_t rgb, int tolerance) const {
    // Avoids a division by zero. An empty picture has a share of 0, so inkOn() reports 1 for it.
    if (!pixels.valid() || pixels.width() * pixels.height() == 0) return 0;
    long near = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (channelGap(pixels.getPixel32(x, y), rgb) <= tolerance) ++near;
    return double(near) / (double(pixels.width()) * pixels.height());
}

AppHarness::AppHarness() : AppHarness(Options{}) {}

AppHarness::AppHarness(Options options) {
    std::string assets = shippedAssets();
    rt::File::setApplicationDirectory(assets);
    rt::seedRandom(options.seed);

    std::vector<std::string> flags{"--headless", "--data-dir", folders_.root};
    if (options.server) {
        localserver::Options o;
        o.port = 0;
        // A kept folder carries the accounts and drawings of one run on to the next.
        o.dataDir = options.serverData.empty() ? folders_.root + "/server" : options.serverData;
        o.fresh = options.serverData.empty();
        o.logFile = folders_.root + "/server/requests.log";
        // The request log is kept here even when the server's data is in a kept folder elsewhere,
        // so this folder is needed in both cases.
        std::filesystem::create_directories(folders_.root + "/server");
        o.assetsDir = assets;
        o.switches = options.switches;
        o.stallMs = options.stallMs;
        std::filesystem::create_directories(o.dataDir);
        server_ = std::make_unique<localserver::LocalServer>(o);
        server_->start();
        // Port 0 leaves the choice to the server, so the address is read only after start().
        serverRoot_ = server_->root();
        flags.insert(flags.end(), {"--server", serverRoot_});
    }
    flags.insert(flags.end(), options.flags.begin(), options.flags.end());
    auto parsed = app::parseSettings(flags);
    if (!parsed.error.empty()) throw std::invalid_argument("AppHarness: " + parsed.error);
    // Without a local server the address comes from the caller's flags or from the parser's
    // default.
    if (!options.server) serverRoot_ = parsed.settings.server;

    // A new run: the module's data caches and the timer tasks of the last one go with it.
    common::AllTemplete::resetForTests();
    // Its pooled screens and page stacks too: a screen left built there still answers the bus.
    talb::myTools::pools::ObjectPool::clear();
    com::vo::PageStackVO::I()->drawDataArray.clear();
    com::vo::PageStackVO::I()->keyArray.clear();
    engine::timer::RTTimerManager::instance().removeTasks();
    headless_ = std::make_unique<rt::host::HeadlessHost>(options.width, options.height);
    app_ = std::make_unique<app::App>(parsed.settings, headless_->host(), false, options.scene);
    // Pictures the app saves stay in the temporary folders too.
    rt::DeviceSettings device = rt::device::settings();
    device.albumDir = folders_.root + "/album";
    device.saveDir.clear();
    rt::device::configure(device);
    driver_ = std::make_unique<app::Driver>(*app_);
}

// Takes things down in reverse order: the driver refers to the app and the app to the host. The
// server stops after the app is gone, and the device settings are reset for the next harness.
AppHarness::~AppHarness() {
    driver_.reset();
    app_.reset();
    headless_.reset();
    if (server_) server_->stop();
    server_.reset();
    rt::device::resetSettings();
}

std::string AppHarness::serverLog() const {
    // Read anew on each call; without a local server there is no such file and the result is
    // empty.
    std::ifstream in(folders_.root + "/server/requests.log");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool AppHarness::runUntil(const std::function<bool()>& pred, double limitMs) {
    return headless_->runtime().runUntil(pred, limitMs);
}

bool AppHarness::waitForNetwork(double limitMs) {
    // The limit is virtual time, which can run out before a slow real transfer ends;
    // settleNetwork() waits in real time instead.
    return runUntil([] { return rt::net::activeTransfers() == 0; }, limitMs);
}

std::string AppHarness::tapCentre(const std::shared_ptr<rt::DisplayObject>& object) {
    const auto b = object->getBounds(&stage());
    return tap(b.x + b.width / 2, b.y + b.height / 2);
}

// Virtual time is spent only in the advance() branch. Once realMs is used up, that branch runs
// even with a transfer open, so limitMs still ends the wait.
bool AppHarness::settleUntil(const std::function<bool()>& pred, double limitMs, int realMs) {
    auto& runtime = headless_->runtime();
    const double end = runtime.clock().elapsedMs() + limitMs;
    const auto realEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
    while (!pred()) {
        if (rt::net::activeTransfers() > 0 && std::chrono::steady_clock::now() < realEnd) {
            runtime.runFrame();
            // Gives the transfer real time to proceed, since the virtual clock does not move here.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        if (runtime.clock().elapsedMs() >= end) return pred();
        // The last step is cut to what is left: with 20 ms frames and 10 ms to go, it advances 10.
        runtime.advance(std::min(runtime.frameIntervalMs(), end - runtime.clock().elapsedMs()));
    }
    return true;
}

bool AppHarness::settleNetwork(int realMs) {
    auto& runtime = headless_->runtime();
    const auto realEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
    while (rt::net::activeTransfers() > 0) {
        // Checked only while a transfer is open, so a network that is already quiet gives true
        // even with realMs at 0.
        if (std::chrono::steady_clock::now() >= realEnd) return false;
        runtime.runFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool AppHarness::showsText(const std::string& text) const {
    for (const auto& t : visibleTexts())
        if (t.find(text) != std::string::npos) return true;
    return false;
}

RegionShot AppHarness::shot(const std::string& name, double x, double y, double w, double h) {
    RegionShot r{name, driver_->region(x, y, w, h)};
    // The file is only a copy for viewing; checks use the returned pixels. A second shot of the
    // same name writes to the same path.
    if (const char* dir = std::getenv("VINDREL_SHOT_DIR"); dir && *dir) {
        std::filesystem::create_directories(dir);
        rt::render::writePng(r.pixels, std::string(dir) + "/" + name + ".png");
    }
    return r;
}

} // namespace vindrel::test
