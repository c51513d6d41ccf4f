#pragma once
// Turns the touches on the board's canvas into tracks, one per finger in the order the fingers
// came down, in the canvas's own pixels. Every new sample (the first one included) is reported
// to the move callback with all tracks; the end callback comes once the last finger is lifted.
#include <functional>
#include <memory>
#include <vector>

#include "core/Event.h"
#include "engine/tools/TouchTrack.h"
#include "gpu/DisplayObject.h"

namespace engine::view::board {

class CanvasTouchTracker {
public:
    using MoveCallback = std::function<void(const std::vector<tools::TouchTrack>&)>;
    using EndCallback = std::function<void()>;

    CanvasTouchTracker(const rt::gpu::DisplayObjectPtr& target, MoveCallback onMove, EndCallback onEnd);
    ~CanvasTouchTracker();
    CanvasTouchTracker(const CanvasTouchTracker&) = delete;
    CanvasTouchTracker& operator=(const CanvasTouchTracker&) = delete;

    // The tracks of the fingers down now.
    const std::vector<tools::TouchTrack>& tracks() const { return tracks_; }
    // Stops listening and forgets the fingers and callbacks.
    void dispose();

private:
    void onTouch(rt::Event& e);

    std::weak_ptr<rt::gpu::DisplayObject> target_;
    rt::Listener listener_;
    MoveCallback onMove_;
    EndCallback onEnd_;
    std::vector<int> ids_;
    std::vector<tools::TouchTrack> tracks_;
};

} // namespace engine::view::board
