#pragma once
// DisplayObjectContainer: children in paint order (index 0 at the bottom).
//
// The add and remove operations are virtual so that a subclass can refuse them (by throwing); the
// protected addChildInternal / removeChildInternal do the work and stay available to it. Stage
// events are sent synchronously inside them: ADDED (bubbles) to the child, then ADDED_TO_STAGE to the
// child and each of its descendants when the container is on the stage; REMOVED (bubbles), then
// REMOVED_FROM_STAGE to the child and its descendants while `stage` is still set, then the removal.
#include <memory>
#include <string>
#include <vector>

#include "display/InteractiveObject.h"

namespace rt {

class DisplayObjectContainer : public InteractiveObject {
    RT_CLASS(DisplayObjectContainer)
public:
    DisplayObjectContainer();
    ~DisplayObjectContainer() override;

    // A child that is already elsewhere is moved. Errors (the runtime's texts): TypeError #2007 for
    // null, ArgumentError #2024 for the container itself, #2150 for an ancestor, RangeError #2006 for
    // a bad index.
    virtual std::shared_ptr<DisplayObject> addChild(const std::shared_ptr<DisplayObject>& child);
    virtual std::shared_ptr<DisplayObject> addChildAt(const std::shared_ptr<DisplayObject>& child, int index);
    // ArgumentError #2025 when it is not a child.
    virtual std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child);
    virtual std::shared_ptr<DisplayObject> removeChildAt(int index);
    // Removes the children in [begin, end] (end clamped to the last index).
    virtual void removeChildren(int beginIndex = 0, int endIndex = 0x7fffffff);

    int numChildren() const { return int(children_.size()); }
    // RangeError #2006 outside 0..numChildren-1.
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    // The first child with that name, or null.
    std::shared_ptr<DisplayObject> getChildByName(const std::string& name) const;
    // ArgumentError #2025 when it is not a child.
    int getChildIndex(const DisplayObject* child) const;
    int getChildIndex(const std::shared_ptr<DisplayObject>& child) const { return getChildIndex(child.get()); }
    void setChildIndex(const std::shared_ptr<DisplayObject>& child, int index);
    void swapChildren(const std::shared_ptr<DisplayObject>& a, const std::shared_ptr<DisplayObject>& b);
    void swapChildrenAt(int a, int b);
    // True for the container itself and any descendant.
    bool contains(const DisplayObject* object) const;
    bool contains(const std::shared_ptr<DisplayObject>& object) const { return contains(object.get()); }
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

    // False: pointer input on a child makes this container the target.
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }
    bool tabChildren() const { return tabChildren_; }
    void setTabChildren(bool v) { tabChildren_ = v; }

protected:
    // The work behind addChildAt / removeChildAt, with the same checks and events; not virtual.
    std::shared_ptr<DisplayObject> addChildInternal(const std::shared_ptr<DisplayObject>& child, int index);
    std::shared_ptr<DisplayObject> removeChildInternal(int index);

private:
    friend class DisplayObject;
    friend class DisplayRenderer;
    friend class Stage;
    std::vector<std::shared_ptr<DisplayObject>> children_;
    bool mouseChildren_ = true;
    bool tabChildren_ = true;
};

} // namespace rt
