#pragma once
// A display object with children, drawn in child order (the last child on top), and an
// optional clip rectangle in its own space that clips both drawing and hit testing.
#include <functional>
#include <optional>
#include <vector>

#include "gpu/DisplayObject.h"

namespace rt::gpu {

class DisplayObjectContainer : public DisplayObject {
    RT_CLASS(DisplayObjectContainer)
public:
    DisplayObjectContainer();
    ~DisplayObjectContainer() override;

    int numChildren() const { return int(children_.size()); }
    const std::vector<DisplayObjectPtr>& children() const { return children_; }

    // Adding a child that has another parent takes it from there first; adding one that is
    // already a child moves it to the new index. An index outside 0..numChildren throws
    // RangeError; adding the container itself or an ancestor throws ArgumentError.
    DisplayObjectPtr addChild(const DisplayObjectPtr& child);
    DisplayObjectPtr addChildAt(const DisplayObjectPtr& child, int index);
    // Returns the child, or null when it is not a child of this container.
    DisplayObjectPtr removeChild(const DisplayObjectPtr& child, bool dispose = false);
    DisplayObjectPtr removeChild(DisplayObject* child, bool dispose = false);
    DisplayObjectPtr removeChildAt(int index, bool dispose = false);
    // Removes children [begin, end]; end < 0 means the last one.
    void removeChildren(int begin = 0, int end = -1, bool dispose = false);
    // Throws RangeError outside 0..numChildren-1.
    DisplayObjectPtr getChildAt(int index) const;
    DisplayObjectPtr getChildByName(const std::string& name) const;
    // -1 when it is not a child.
    int getChildIndex(const DisplayObject* child) const;
    int getChildIndex(const DisplayObjectPtr& child) const { return getChildIndex(child.get()); }
    void setChildIndex(const DisplayObjectPtr& child, int index);
    void swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b);
    void swapChildrenAt(int a, int b);
    // The container itself or any descendant.
    bool contains(const DisplayObject* object) const;
    bool contains(const DisplayObjectPtr& object) const { return contains(object.get()); }
    // Stable sort by `less`.
    void sortChildren(const std::function<bool(const DisplayObjectPtr&, const DisplayObjectPtr&)>& less);

    const std::optional<render::RectF>& clipRect() const { return clipRect_; }
    void setClipRect(std::optional<render::RectF> rect) { clipRect_ = rect; }

    // Sends a (non-bubbling) event to this container and every descendant. The receivers are
    // collected first, so changes to the tree during the broadcast do not disturb it.
    void broadcastEvent(Event& event);
    void broadcastEventWith(const std::string& type);

    render::RectF getBounds(const DisplayObject* targetSpace) const override;
    DisplayObjectPtr hitTest(Point local, bool forTouch = false) override;
    void dispose() override;
    void collectSelf(DrawList& list, const RenderState& own) const override;

protected:
    // Draws this container's own content (under the children); empty here.
    virtual void collectOwn(DrawList& list, const RenderState& state) const;
    // Bounds of the own content in `targetSpace` via `m` (object -> target); empty here.
    virtual render::RectF ownBounds(const render::Affine& m) const;
    // Hit test of the own content (under the children).
    virtual bool hitOwn(Point local) const { return false; }
    // The children's state: this object's state with the clip rectangle applied.
    RenderState clippedState(const RenderState& state) const;

private:
    void collectReceivers(const std::string& type, std::vector<DisplayObjectPtr>& out);
    std::vector<DisplayObjectPtr> children_;
    std::optional<render::RectF> clipRect_;
};

using DisplayObjectContainerPtr = std::shared_ptr<DisplayObjectContainer>;

// A plain container.
class Sprite : public DisplayObjectContainer {
    RT_CLASS(Sprite)
public:
    Sprite();
    ~Sprite() override;
};

using SpritePtr = std::shared_ptr<Sprite>;

} // namespace rt::gpu
