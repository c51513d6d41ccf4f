#pragma once
// A scene that exercises the platform until the app's shell takes the stage: a sprite tree, a clip
// that plays, a Chinese text field, an input field and a masked, rotating group. Taps respond.
#include <memory>
#include <string>

#include "Scene.h"
#include "display/Sprite.h"
#include "display/Stage.h"

namespace app {

class DemoScene : public Scene {
public:
    explicit DemoScene(const std::shared_ptr<rt::Stage>& stage);
    ~DemoScene() override;

    std::string currentScreen() const override { return "DemoScene"; }

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace app
