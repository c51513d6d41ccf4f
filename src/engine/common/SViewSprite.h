#pragma once
// The engine's base view on the GPU layer: children built once, on the first "added"
// notification, and release() disposing everything, the last child first.
#include "gpu/DisplayObjectContainer.h"

namespace engine::common {

class SViewSprite : public rt::gpu::Sprite {
    RT_CLASS(SViewSprite)
public:
    SViewSprite();
    ~SViewSprite() override;

    // Takes the children off from the top, releasing views and disposing each; then removes every
    // listener of the view. The view stays in its container.
    virtual void release();
    virtual void resetView() {}
    bool released() const { return released_; }

protected:
    virtual void createChildren() {}
    virtual void onAddedToStage() {}
    virtual void onRemovedFromStage() {}

private:
    void onAdded(rt::Event&);
    void onStageAdded(rt::Event&);
    void onStageRemoved(rt::Event&);

    bool built_ = false;
    bool released_ = false;
};

} // namespace engine::common
