#pragma once
// The app's own scene: the document class Vindrel on the stage, started as on the device, with
// the screen on show and the screen fit answered from the shell's managers. Leaving the scene
// takes the shell's singletons down, so the next scene in the same process starts afresh.
#include <memory>
#include <string>

#include "Scene.h"

class Vindrel;

namespace app {

class ShellScene : public Scene {
public:
    explicit ShellScene(SceneContext& context);
    ~ShellScene() override;

    // The short class name of the screen the screen manager shows ("UIThemeHome"); "" before one.
    std::string currentScreen() const override;
    ScreenFit screenFit() const override;

    const std::shared_ptr<Vindrel>& root() const { return root_; }

private:
    rt::host::Host& host_;
    std::shared_ptr<rt::Stage> stage_;
    std::shared_ptr<Vindrel> root_;
};

} // namespace app
