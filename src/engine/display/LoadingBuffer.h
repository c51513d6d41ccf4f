#pragma once
// The busy overlay: an invisible rectangle that takes every touch over its area, and the busy
// animation "mc_buffer" of the engine's skin in its middle. A zero size gives an empty overlay.
#include <memory>

#include "display/DisplayObject.h"
#include "engine/common/ViewSprite.h"

namespace engine::display {

class LoadingBuffer : public engine::common::ViewSprite {
    RT_CLASS(LoadingBuffer)
public:
    static constexpr const char* CLIP = "engine:mc_buffer";

    explicit LoadingBuffer(double width = 0, double height = 0);
    ~LoadingBuffer() override;

    // Clears the rectangle, then the view's release (which stops the clip).
    void release() override;
    std::shared_ptr<rt::DisplayObject> clip() const { return clip_; }

private:
    std::shared_ptr<rt::DisplayObject> clip_;
};

} // namespace engine::display
