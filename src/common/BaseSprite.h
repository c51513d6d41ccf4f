#pragma once
// Base of every view of the about, feedback and recommended-apps pages: children are built once, at
// the first attachment to a parent, and release() takes them down again, depth first.
#include "core/Event.h"
#include "display/Sprite.h"

namespace common {

class BaseSprite : public rt::Sprite {
    RT_CLASS(BaseSprite)
public:
    BaseSprite();
    ~BaseSprite() override;

    // Builds the view's children; the base calls it once, at the first attachment.
    virtual void createChildren() {}
    virtual void onAdded(rt::Event& event);
    virtual void onremove(rt::Event& event);
    // Detaches every child, last first: module views are released, bitmaps freed. The view itself
    // stays where it is; its owner detaches it.
    virtual void release();
    virtual void updataView() {}

    bool built() const { return built_; }

private:
    bool built_ = false;
};

} // namespace common
