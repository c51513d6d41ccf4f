/*
 * Keeps an ordered list of shared children and links each one back to its container through
 * parentRaw_ and up_. The public add and remove calls funnel into addChildInternal and
 * removeChildInternal, which check their arguments, change the list and dispatch the events.
 * Listeners run inside those dispatches and may themselves add, move or remove children, so both
 * methods look at the tree again afterwards instead of relying on an earlier index or parent.
 * Reordering with setChildIndex or swapChildrenAt keeps parent and stage as they are and only
 * invalidates the objects that were moved.
 */
#include "display/DisplayObjectContainer.h"

#include <algorithm>

#include "core/Error.h"
#include "core/ScratchVector.h"
#include "display/Stage.h"

namespace rt {

RT_DEFINE_CLASS(InteractiveObject, "flash.display::InteractiveObject", DisplayObject)
RT_DEFINE_CLASS(DisplayObjectContainer, "flash.display::DisplayObjectContainer", InteractiveObject)

InteractiveObject::InteractiveObject() = default;
InteractiveObject::~InteractiveObject() = default;

namespace {

[[noreturn]] void throwNotChild() {
    throw ArgumentError("Error #2025: The supplied DisplayObject must be a child of the caller.", 2025);
}
[[noreturn]] void throwBadIndex() { throw RangeError("Error #2006: The supplied index is out of bounds.", 2006); }

// The object and its descendants, parents before children, kept alive for the dispatch.
void collect(const std::shared_ptr<DisplayObject>& o, std::vector<std::shared_ptr<DisplayObject>>& out) {
    out.push_back(o);
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(o.get()))
        for (auto& child : c->children()) collect(child, out);
}

// Longer than a short string holds: kept once, never freed (removals run during teardown too).
const std::string& removedFromStage() {
    static const std::string* text = new std::string(Event::REMOVED_FROM_STAGE);
    return *text;
}

} // namespace

DisplayObjectContainer::DisplayObjectContainer() = default;

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children can outlive the container through other shared pointers, so their raw back links
    // are cleared here; otherwise they would dangle.
    for (auto& child : children_) {
        child->parentRaw_ = nullptr;
        child->up_ = nullptr;
        if (child->stage_) child->setStageRecursive(nullptr);
    }
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(const std::shared_ptr<DisplayObject>& child) {
    int index = numChildren();
    // A child that is already here does not lengthen the list, so its last slot is one lower: with
    // 3 children it goes to index 2, while a new child goes to 3.
    if (child && child->parentRaw_ == this) --index; // moving to the top
    return addChildInternal(child, index);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(const std::shared_ptr<DisplayObject>& child, int index) {
    return addChildInternal(child, index);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const std::shared_ptr<DisplayObject>& child) {
    if (!child) throw TypeError("Error #2007: Parameter child must be non-null.", 2007);
    // getChildIndex throws #2025 for an object from elsewhere before anything has changed.
    return removeChildInternal(getChildIndex(child.get()));
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) { return removeChildInternal(index); }

void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex) {
    int n = numChildren();
    // Without this line the default arguments on an empty container would give endIndex -1 and
    // fail the range check.
    if (n == 0 && beginIndex == 0) return;
    // Only this default value stands for the last index; any other end beyond the list throws.
    if (endIndex == 0x7fffffff) endIndex = n - 1;
    if (beginIndex < 0 || endIndex < beginIndex || endIndex >= n) throwBadIndex();
    // Each removal closes the gap, so the same index is removed again and again: removeChildren(1,
    // 3) on five children removes index 1 three times and leaves the first and the last.
    // numChildren() is read afresh because listeners may shrink the list meanwhile.
    for (int count = endIndex - beginIndex + 1; count > 0 && beginIndex < numChildren(); --count)
        removeChildInternal(beginIndex);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildInternal(const std::shared_ptr<DisplayObject>& child,
                                                                        int index) {
    if (!child) throw TypeError("Error #2007: Parameter child must be non-null.", 2007);
    if (child.get() == this) throw ArgumentError("Error #2024: An object cannot be added as a child of itself.", 2024);
    if (dynamic_cast<Stage*>(child.get()))
        throw ArgumentError("Error #2069: The Stage class does not implement this property or method.", 2069);
    // Runs before the first change, so a refused child keeps its old place.
    refuseCycle(child.get());
    if (child->parentRaw_ == this) {
        // Already here: only the paint order changes.
        if (index < 0 || index >= numChildren()) throwBadIndex();
        setChildIndex(child, index);
        return child;
    }
    // A new child may go one past the end, so index == numChildren() is valid here but not in the
    // branch above.
    if (index < 0 || index > numChildren()) throwBadIndex();
    // Keeps the object alive while the old parent's list drops its reference.
    std::shared_ptr<DisplayObject> keep = child;
    if (auto* old = child->parentRaw_) {
        old->removeChildInternal(old->getChildIndex(child.get()));
        if (child->parentRaw_) return child; // a listener put it somewhere else meanwhile
        // Listeners of that removal may have shortened this list, and inserting past its end would
        // be undefined.
        index = std::min(index, numChildren());
    }
    if (child->up_) child->setHost(nullptr); // a button's state moves here
    // The list and both back links are set before any event goes out, so listeners see the child
    // in its new place.
    children_.insert(children_.begin() + index, child);
    child->parentRaw_ = this;
    child->up_ = this;
    invalidateBounds();
    Stage* stage = stage_;
    if (stage) child->setStageRecursive(stage);
    child->invalidateDisplay();

    child->dispatchEvent(Event(Event::ADDED, true));
    if (stage) {
        ScratchVector<std::shared_ptr<DisplayObject>> lease;
        auto& all = *lease;
        // The subtree is copied before the first dispatch, so a listener that changes the tree
        // cannot upset the loop. The stage_ test then skips objects that an earlier listener took
        // off this stage.
        collect(child, all);
        for (auto& o : all)
            if (o->stage_ == stage) o->dispatchEvent(Event(Event::ADDED_TO_STAGE));
    }
    return child;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildInternal(int index) {
    if (index < 0 || index >= numChildren()) throwBadIndex();
    std::shared_ptr<DisplayObject> child = children_[size_t(index)];
    // Listeners run while the child is still in place and still on the stage.
    child->dispatchEvent(Event(Event::REMOVED, true));
    if (Stage* stage = child->stage_) {
        ScratchVector<std::shared_ptr<DisplayObject>> lease;
        auto& all = *lease;
        collect(child, all);
        for (auto& o : all)
            if (o->stage_ == stage) o->dispatchEvent(Event(Event::LastingType{removedFromStage()}));
    }
    // The child is searched for by pointer, because listeners may have shifted it away from the
    // index passed in.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return child; // a listener already took it out
    if (Stage* stage = child->stage_) {
        // The stage is told while the child is still linked and its stage_ still set; the next
        // call clears that.
        stage->objectLeaving(child.get());
        child->setStageRecursive(nullptr);
    }
    children_.erase(it);
    child->parentRaw_ = nullptr;
    child->up_ = nullptr;
    invalidateBounds();
    return child;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) throwBadIndex();
    return children_[size_t(index)];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(const std::string& name) const {
    // Looks at direct children only, from the bottom of the paint order up.
    for (auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    if (!child) throw TypeError("Error #2007: Parameter child must be non-null.", 2007);
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return int(i);
    throwNotChild();
}

void DisplayObjectContainer::setChildIndex(const std::shared_ptr<DisplayObject>& child, int index) {
    int from = getChildIndex(child.get());
    if (index < 0 || index >= numChildren()) throwBadIndex();
    if (from == index) return;
    auto keep = children_[size_t(from)];
    // The index is the final position: moving A to 2 in [A, B, C, D] first leaves [B, C, D], then
    // gives [B, C, A, D]. The copy in keep holds the object between the two steps.
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, keep);
    keep->invalidateDisplay();
}

void DisplayObjectContainer::swapChildren(const std::shared_ptr<DisplayObject>& a, const std::shared_ptr<DisplayObject>& b) {
    // Both lookups throw for a null or a non-child before anything is swapped.
    swapChildrenAt(getChildIndex(a.get()), getChildIndex(b.get()));
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    if (a < 0 || a >= numChildren() || b < 0 || b >= numChildren()) throwBadIndex();
    if (a == b) return;
    std::swap(children_[size_t(a)], children_[size_t(b)]);
    children_[size_t(a)]->invalidateDisplay();
    children_[size_t(b)]->invalidateDisplay();
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    // Walks up from the object, so the cost follows its depth and not the size of this subtree;
    // null gives false.
    for (const DisplayObject* o = object; o; o = o->parentPtr())
        if (o == this) return true;
    return false;
}

} // namespace rt
