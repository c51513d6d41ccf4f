/*
 * Moves a stage's changes, painting and touches between the host and the display list; hovering
 * becomes a mouse move, everything else a touch point.
 */
#include "host/StageLayer.h"

namespace rt::host {

void StageLayer::collectDirty(render::DirtyRegion& region) {
    for (auto& r : stage_->dirtyRegion().rects()) region.add(r);
    // Cleared once copied, so the next call reports only newer changes.
    stage_->clearDirtyRegion();
}

void StageLayer::render(render::Surface& target, const render::DirtyRegion& region) {
    // Lower layers (and the host's background) are already in the picture.
    stage_->render(target, region, Stage::Background::Keep);
}

void StageLayer::touch(int id, TouchPhase phase, double x, double y, bool primary) {
    if (id == 0 && phase == TouchPhase::Move && !mouseDown_) {
        stage_->injectMouseMove(x, y); // the mouse hovering: no touch point exists
        return;
    }
    if (id == 0 && phase == TouchPhase::Down) mouseDown_ = true;
    if (id == 0 && phase == TouchPhase::Up) {
        // A mouse Up without a Down before it is dropped, so the stage hears no release for a
        // press it never got.
        if (!mouseDown_) return;
        mouseDown_ = false;
    }
    rt::TouchPhase p = phase == TouchPhase::Down ? rt::TouchPhase::Down
                       : phase == TouchPhase::Up ? rt::TouchPhase::Up
                                                 : rt::TouchPhase::Move;
    stage_->injectTouch(id, p, x, y, primary);
}

} // namespace rt::host
