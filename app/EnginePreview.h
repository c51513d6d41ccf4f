#pragma once
// --engine-preview: the drawing engine alone on the stage. Once it reports INITCOMPLETE the GPU
// window shows the atlas's board background and every widget group's pictures in rows; the
// display-list window lays a grey cover over it with a window punched through, and a toast says
// the engine is ready. A look at the engine's art and both layers without the shell.
#include <memory>

#include "Scene.h"
#include "core/Event.h"

namespace engine {
class TVQQuilletViewMain;
}

namespace app {

class EnginePreview : public Scene {
public:
    explicit EnginePreview(SceneContext& context);
    ~EnginePreview() override;

    ScreenFit screenFit() const override;

private:
    void onReady(rt::Event&);
    std::shared_ptr<engine::TVQQuilletViewMain> facade_;
};

} // namespace app
