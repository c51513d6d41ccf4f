#include "App.h"

#include "StartScene.h"
#include "Vindrel.h"
#include "com/vo/UserVO.h"
#include "com/util/GlobalConstants.h"
#include "device/CommonExtension.h"
#include "engine/common/EngineGlobals.h"
#include "engine/net/NetMonitor.h"
#include "net/Net.h"

namespace app {

App::App(const Settings& settings, rt::host::Host& host, bool window, SceneFactory scene)
    : settings_(settings), host_(host), platform_(settings_, host, window),
      stage_(std::make_shared<rt::Stage>(host.width(), host.height())), layer_(stage_) {
    // Before anything reads an address, the store identifier or the user's profile.
    com::util::GlobalConstants::setServerRoot(settings_.server);
    engine::common::EngineGlobals::serverRoot = settings_.server;
    // No request waits for ever on a connection, and the reachability probe asks our own server.
    rt::net::setConnectTimeoutMs(15000);
    engine::net::NetMonitor::setProbeAddress(settings_.server);
    if (!settings_.storeId.empty()) com::util::GlobalConstants::STORE_ID = settings_.storeId;
    if (!settings_.supportEmail.empty()) com::vo::UserVO::setSupportEmail(settings_.supportEmail);
    if (!settings_.fallbackLanguage.empty()) Vindrel::setFallbackLanguage(settings_.fallbackLanguage);
    host_.addLayer(&layer_);
    platform_.addOverlay();
    rt::CommonExtension::setExitHandler([this](int code) {
        exitCode_ = code;
        if (onExit_) onExit_(code);
    });
    SceneContext context{settings_, host_, stage_, window};
    scene_ = scene ? scene(context) : startScene(context);
    if (!scene_) scene_ = std::make_unique<Scene>();
}

App::~App() {
    // The scene goes first: its teardown may still reach the stage and the alert layer.
    scene_.reset();
    rt::CommonExtension::setExitHandler({});
    host_.removeLayer(&layer_);
}

} // namespace app
