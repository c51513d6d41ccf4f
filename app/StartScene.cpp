#include "StartScene.h"

#include "DemoScene.h"
#include "ShellScene.h"

namespace app {

std::unique_ptr<Scene> startScene(SceneContext& context) {
    if (context.settings.demo) return std::make_unique<DemoScene>(context.stage);
    return std::make_unique<ShellScene>(context);
}

} // namespace app
