#pragma once
// The app as a library: its start-up around a host. The program, the in-process tests and the
// tools start it the same way: folders and device settings from the settings, the display list on
// the host, the native alert layer above it, then the scene (startScene unless told otherwise).
#include <functional>
#include <memory>
#include <optional>

#include "Platform.h"
#include "Scene.h"
#include "Settings.h"
#include "host/Host.h"
#include "host/StageLayer.h"

namespace app {

class App {
public:
    using SceneFactory = std::function<std::unique_ptr<Scene>(SceneContext&)>;

    // window: the host is a real window. scene: what to put on the stage (tests pass a fixture);
    // empty means startScene.
    App(const Settings& settings, rt::host::Host& host, bool window, SceneFactory scene = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    const Settings& settings() const { return settings_; }
    rt::host::Host& host() { return host_; }
    const std::shared_ptr<rt::Stage>& stage() const { return stage_; }
    Scene& scene() { return *scene_; }
    rt::AlertLayer& alerts() { return platform_.alerts(); }

    // Called when the app asks to quit (the device's exit), with its code.
    void onExit(std::function<void(int code)> fn) { onExit_ = std::move(fn); }
    // The code the app asked to quit with, once it has.
    std::optional<int> exitCode() const { return exitCode_; }

private:
    Settings settings_;
    rt::host::Host& host_;
    PlatformSession platform_;
    std::shared_ptr<rt::Stage> stage_;
    rt::host::StageLayer layer_;
    std::function<void(int)> onExit_;
    std::optional<int> exitCode_;
    std::unique_ptr<Scene> scene_;
};

} // namespace app
