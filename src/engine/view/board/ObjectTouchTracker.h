#pragma once
// The touches on the sticker layer, as one gesture from the first finger down to the last one
// up: the begin callback when the first finger comes down, the move callback on every sample
// with one track per finger (in the order they came down), the end callback when the last finger
// is lifted. Begin and end carry the gesture's first touch, whose target is the object it hit.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/Event.h"
#include "gpu/Touch.h"

namespace engine::view::board {

// One finger: its position now and at its previous sample (none at its first), in the layer's space.
struct ObjectTouchTrack {
    rt::gpu::Point current;
    std::optional<rt::gpu::Point> previous;
};

class ObjectTouchTracker {
public:
    using TouchCallback = std::function<void(rt::gpu::TouchEvent&, rt::gpu::Touch&)>;
    using MoveCallback =
        std::function<void(const std::vector<ObjectTouchTrack>&, rt::gpu::TouchEvent&, rt::gpu::Touch&)>;

    ObjectTouchTracker(const rt::gpu::DisplayObjectPtr& target, TouchCallback onBegin, MoveCallback onMove,
                       TouchCallback onEnd);
    ~ObjectTouchTracker();
    ObjectTouchTracker(const ObjectTouchTracker&) = delete;
    ObjectTouchTracker& operator=(const ObjectTouchTracker&) = delete;

    // Off: touches are ignored and a running gesture is dropped without its end.
    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    int fingersDown() const { return int(ids_.size()); }
    void dispose();

private:
    void onTouch(rt::Event& e);
    void reset();

    std::weak_ptr<rt::gpu::DisplayObject> target_;
    rt::Listener listener_;
    TouchCallback onBegin_, onEnd_;
    MoveCallback onMove_;
    bool enabled_ = true;
    std::vector<int> ids_;
    std::vector<ObjectTouchTrack> tracks_;
    rt::gpu::TouchPtr first_;
};

} // namespace engine::view::board
