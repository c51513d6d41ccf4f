#pragma once
// What the bars' layout sprites share: append() places a child in the next cell and keeps its
// name, so the bars find their items by name afterwards. Children added with addChild (a tick)
// take no cell and lie on top.
#include <memory>

#include "gpu/DisplayObjectContainer.h"

namespace engine::display {

class LayoutSprite : public rt::gpu::Sprite {
    RT_CLASS(LayoutSprite)
public:
    LayoutSprite();
    ~LayoutSprite() override;

    void append(const rt::gpu::DisplayObjectPtr& child);
    // Cells filled so far.
    int count() const { return count_; }
    // The height a scroll view without one of its own gives this content: its bounds here.
    virtual double naturalHeight() const { return height(); }

protected:
    // Positions the child of cell `index` (0 first) in this sprite's coordinates.
    virtual void place(rt::gpu::DisplayObject& child, int index) = 0;

private:
    int count_ = 0;
};

} // namespace engine::display
