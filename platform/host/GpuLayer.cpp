/*
 * Connects a GPU stage to the host: it turns host touches into stage touches, and starts and stops
 * the stage's layer. startGpuLayer finds the host through the classic stage, inserts the layer,
 * attaches the stage to the runtime and queues the creation of the root.
 */
#include "host/GpuLayer.h"

#include "host/Host.h"
#include "host/StageLayer.h"
#include "runtime/Runtime.h"

namespace rt::host {

void GpuLayer::touch(int id, TouchPhase phase, double screenX, double screenY, bool) {
    const gpu::Point at = stage_->screenToStage(screenX, screenY);
    const double x = at.x, y = at.y;
    gpu::TouchPhase p = gpu::TouchPhase::Moved;
    if (id == 0) {
        // The mouse: moves without a press are hovers.
        if (phase == TouchPhase::Down) mouseDown_ = true;
        else if (phase == TouchPhase::Up) {
            // A release without a recorded press is dropped, so the stage gets no end for a mouse
            // touch that never began.
            if (!mouseDown_) return;
            mouseDown_ = false;
        } else if (!mouseDown_) {
            stage_->touch(id, gpu::TouchPhase::Hover, x, y);
            return;
        }
    }
    if (phase == TouchPhase::Down) p = gpu::TouchPhase::Began;
    else if (phase == TouchPhase::Up) p = gpu::TouchPhase::Ended;
    stage_->touch(id, p, x, y);
}

} // namespace rt::host

namespace rt::host {

namespace {

// The host and layer showing a classic stage, if any.
std::pair<Host*, Layer*> hostOf(const Stage* classic) {
    for (Host* h : Host::all())
        for (Layer* l : h->layers())
            if (auto* sl = dynamic_cast<StageLayer*>(l); sl && &sl->stage() == classic) return {h, l};
    return {nullptr, nullptr};
}

} // namespace

std::shared_ptr<gpu::Stage> startGpuLayer(const std::shared_ptr<Stage>& classicStage, GpuLayerOptions options) {
    auto stage = std::make_shared<gpu::Stage>(options.stageWidth, options.stageHeight);
    const auto& vp = options.viewPort;
    // The viewport must be set before the host adopts the layer, because adoption calls resize,
    // which replaces the stage size when there is no viewport.
    stage->setViewPort(vp.x, vp.y, vp.w, vp.h);
    auto [host, above] = hostOf(classicStage.get());
    Runtime* runtime = host ? &host->runtime() : Runtime::current();
    if (host) host->adoptLayerBelow(std::make_unique<GpuLayer>(stage), above);
    if (runtime) {
        stage->attach(*runtime);
        std::weak_ptr<gpu::Stage> weak = stage;
        // The queued call holds the stage weakly, so it does not prolong its life, and makeRoot is
        // not run for a stage that is already gone.
        runtime->callLater([weak, make = std::move(options.makeRoot)] {
            auto s = weak.lock();
            if (!s) return;
            s->setRoot(make ? make() : std::make_shared<gpu::Sprite>());
        });
    }
    return stage;
}

void stopGpuLayer(const std::shared_ptr<gpu::Stage>& stage) {
    if (!stage) return;
    stage->detach();
    // The layer list is copied for the loop because dropLayer erases from the host's own list.
    for (Host* h : Host::all())
        for (Layer* l : std::vector<Layer*>(h->layers()))
            if (auto* gl = dynamic_cast<GpuLayer*>(l); gl && &gl->stage() == stage.get()) h->dropLayer(l);
}

} // namespace rt::host
