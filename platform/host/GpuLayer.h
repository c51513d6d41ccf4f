#pragma once
// The GPU-style layer as a host layer. It lies under the classic display list and hears every
// touch on its own, whatever the classic list shows above it.
#include <memory>

#include "gpu/Stage.h"
#include "host/Layer.h"

namespace rt::host {

class GpuLayer : public Layer {
public:
    explicit GpuLayer(std::shared_ptr<gpu::Stage> stage) : stage_(std::move(stage)) {}
    gpu::Stage& stage() { return *stage_; }

    // The layer paints its stage colour under its content, so it decides the background.
    std::optional<std::uint32_t> background() const override { return 0xFF000000u | stage_->color(); }
    void resize(int width, int height) override { stage_->setStageSize(width, height); }
    void collectDirty(render::DirtyRegion& region) override { stage_->collectDirty(region); }
    void render(render::Surface& target, const render::DirtyRegion& region) override { stage_->render(target, region); }
    void touch(int id, TouchPhase phase, double x, double y, bool primary) override;

private:
    std::shared_ptr<gpu::Stage> stage_;
    bool mouseDown_ = false;
};

} // namespace rt::host
