#include "host/GpuLayer.h"

namespace rt::host {

void GpuLayer::touch(int id, TouchPhase phase, double x, double y, bool) {
    gpu::TouchPhase p = gpu::TouchPhase::Moved;
    if (id == 0) {
        // The mouse: moves without a press are hovers.
        if (phase == TouchPhase::Down) mouseDown_ = true;
        else if (phase == TouchPhase::Up) {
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
