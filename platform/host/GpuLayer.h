#pragma once
// The GPU-style layer as a host layer. It lies under the classic display list and hears every
// touch on its own, whatever the classic list shows above it.
#include <functional>
#include <memory>

#include "display/Stage.h"
#include "gpu/Stage.h"
#include "host/Layer.h"

namespace rt::host {

class GpuLayer : public Layer {
public:
    explicit GpuLayer(std::shared_ptr<gpu::Stage> stage) : stage_(std::move(stage)) {}
    gpu::Stage& stage() { return *stage_; }

    // The layer paints its stage colour under its content, so it decides the background.
    std::optional<std::uint32_t> background() const override { return 0xFF000000u | stage_->color(); }
    // A stage drawn through a viewport keeps its own size: its viewport places it on the screen.
    void resize(int width, int height) override {
        if (!stage_->hasViewPort()) stage_->setStageSize(width, height);
    }
    void collectDirty(render::DirtyRegion& region) override { stage_->collectDirty(region); }
    void render(render::Surface& target, const render::DirtyRegion& region) override { stage_->render(target, region); }
    void touch(int id, TouchPhase phase, double x, double y, bool primary) override;

private:
    std::shared_ptr<gpu::Stage> stage_;
    bool mouseDown_ = false;
};

// How a GPU layer starts under a classic stage.
struct GpuLayerOptions {
    // Makes the layer's root object; called on a later step, never inside startGpuLayer.
    std::function<gpu::DisplayObjectPtr()> makeRoot;
    // Where the stage is drawn on the screen (empty: the stage's space is the screen's).
    render::RectF viewPort{};
    int stageWidth = 2048;
    int stageHeight = 1536;
};

// Starts a GPU stage of the given size on the runtime (advanced each frame) and, when a live host
// shows `classicStage`, puts a GpuLayer for it right below that stage's layer, kept by the host.
// Without such a host the stage still runs on the current runtime (nothing is drawn). The root
// is set (setRoot(makeRoot()), ROOT_CREATED) at the next step boundary.
std::shared_ptr<gpu::Stage> startGpuLayer(const std::shared_ptr<Stage>& classicStage, GpuLayerOptions options);
// Takes a started stage's layer off its host and stops advancing it.
void stopGpuLayer(const std::shared_ptr<gpu::Stage>& stage);

} // namespace rt::host
