#pragma once
// Cuts a transparent window into a display-list container so that the GPU layer beneath shows:
// the layer erases, and its opaque hole bitmap marks where.
#include <memory>

#include "display/Bitmap.h"
#include "display/DisplayObjectContainer.h"
#include "engine/common/ViewSprite.h"

namespace engine::common {

class PunchHoleLayer : public ViewSprite {
    RT_CLASS(PunchHoleLayer)
public:
    PunchHoleLayer();
    ~PunchHoleLayer() override;

    // The container is composed on its own ("layer") while the hole is in it; an earlier target
    // goes back to "normal". The caller puts this layer into the container at the hole's corner.
    void punch(const std::shared_ptr<rt::DisplayObjectContainer>& container, int w = 2048, int h = 1536);
    void unpunch();
    void release() override;

    std::shared_ptr<rt::Bitmap> holeBitmap() const { return hole_; }
    std::shared_ptr<rt::DisplayObjectContainer> target() const { return target_.lock(); }

private:
    void dropHole();
    std::shared_ptr<rt::Bitmap> hole_;
    std::weak_ptr<rt::DisplayObjectContainer> target_;
};

} // namespace engine::common
