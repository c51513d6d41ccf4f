#pragma once
// The scene the program starts: the one place that decides what the app shows.
#include <memory>

#include "Scene.h"

namespace app {

std::unique_ptr<Scene> startScene(SceneContext& context);

} // namespace app
