#include "StartScene.h"

#include "DemoScene.h"

namespace app {

std::unique_ptr<Scene> startScene(SceneContext& context) { return std::make_unique<DemoScene>(context.stage); }

} // namespace app
