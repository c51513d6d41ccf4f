/*
 * Picks the first scene from the settings: demo wins over enginePreview when both are set, and
 * ShellScene is the fallback.
 */
#include "StartScene.h"

#include "DemoScene.h"
#include "EnginePreview.h"
#include "ShellScene.h"

namespace app {

std::unique_ptr<Scene> startScene(SceneContext& context) {
    if (context.settings.demo) return std::make_unique<DemoScene>(context.stage);
    if (context.settings.enginePreview) return std::make_unique<EnginePreview>(context);
    return std::make_unique<ShellScene>(context);
}

} // namespace app
