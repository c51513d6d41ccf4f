#pragma once
// The engine's base view on the display list: its children are built once, on the first "added"
// notification (the view put into a container, or a child put into it, also from a constructor),
// and release() tears everything down, the top child first.
#include <memory>

#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/Sprite.h"

namespace engine::common {

class ViewSprite : public rt::Sprite {
    RT_CLASS(ViewSprite)
public:
    ViewSprite();
    ~ViewSprite() override;

    std::shared_ptr<rt::DisplayObject> addChild(const std::shared_ptr<rt::DisplayObject>& child) override;
    std::shared_ptr<rt::DisplayObject> addChildAt(const std::shared_ptr<rt::DisplayObject>& child, int index) override;

    // Takes the children off from the top: views are released, bitmaps' data disposed, clips
    // stopped. The view stays in its container and hears none of its hooks any more.
    virtual void release();
    // Back to the initial state; nothing here.
    virtual void resetView() {}
    bool released() const { return released_; }

    // A bitmap for a picture that others hold too (a cache): it gets its own BitmapData over the
    // same pixels, so a release disposes only this view's handle.
    static std::shared_ptr<rt::Bitmap> ownBitmap(const std::shared_ptr<rt::BitmapData>& shared);

protected:
    virtual void createChildren() {}
    virtual void onRemovedOnce() {}
    virtual void onAddedToStage() {}
    virtual void onRemovedFromStage() {}

private:
    void onAdded(rt::Event&);
    void onRemoved(rt::Event&);
    void onStageAdded(rt::Event&);
    void onStageRemoved(rt::Event&);
    void build();
    void unlisten();

    bool built_ = false;
    bool removedSeen_ = false;
    bool released_ = false;
};

} // namespace engine::common
