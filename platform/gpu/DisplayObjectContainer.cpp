/*
 * Keeps the child list and the parent links in step and reports changes to them as events. The
 * list owns the children, while each child points back with a bare pointer, so both sides are
 * updated together. Adding detaches the child from its old parent, links it, then sends ADDED and,
 * on a stage, ADDED_TO_STAGE; removing sends its events first and unlinks afterwards. Listeners
 * run inside these calls and may change the tree, so positions are checked again after them.
 * Drawing goes through the children in list order, hit testing in reverse.
 */
#include "gpu/DisplayObjectContainer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Error.h"
#include "gpu/Stage.h"

namespace rt::gpu {

RT_DEFINE_CLASS(DisplayObjectContainer, "rt.gpu::DisplayObjectContainer", DisplayObject)
RT_DEFINE_CLASS(Sprite, "rt.gpu::Sprite", DisplayObjectContainer)

using render::Affine;
using render::RectF;

namespace {

// Kept as strings: "removedFromStage" is too long for the short-string buffer, and a
// temporary per lookup would allocate on every add and remove.
const std::string& addedType() {
    static const std::string s = Event::ADDED;
    return s;
}
const std::string& removedType() {
    static const std::string s = Event::REMOVED;
    return s;
}
const std::string& addedToStageType() {
    static const std::string s = Event::ADDED_TO_STAGE;
    return s;
}
const std::string& removedFromStageType() {
    static const std::string s = Event::REMOVED_FROM_STAGE;
    return s;
}

// Whether the object or an ancestor listens: a bubbling event nobody hears is not built.
bool chainListens(const DisplayObject* o, const std::string& type) {
    // Follows the path that dispatchEvent will climb, so the child must be linked to its parent
    // when this is asked.
    for (; o; o = o->parentPtr())
        if (o->hasEventListener(type)) return true;
    return false;
}

// Whether the object or a descendant listens for a broadcast.
bool treeListens(const DisplayObject* o, const std::string& type) {
    if (o->hasEventListener(type)) return true;
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(o))
        for (const auto& child : c->children())
            if (treeListens(child.get(), type)) return true;
    return false;
}

// Sends a stage event to the object and its descendants when one of them listens.
void sendStageEvent(DisplayObject& o, const std::string& type) {
    if (!treeListens(&o, type)) return;
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o))
        c->broadcastEventWith(type);
    else
        o.dispatchEventWith(type);
}

} // namespace

DisplayObjectContainer::DisplayObjectContainer() = default;

DisplayObjectContainer::~DisplayObjectContainer() {
    // Others may still hold a child after its container is gone, and its parent pointer must not
    // be left dangling.
    for (auto& c : children_)
        if (c->parentPtr() == this) c->setParent(nullptr);
}

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

DisplayObjectPtr DisplayObjectContainer::addChild(const DisplayObjectPtr& child) {
    return addChildAt(child, numChildren());
}

DisplayObjectPtr DisplayObjectContainer::addChildAt(const DisplayObjectPtr& child, int index) {
    if (!child) throw ArgumentError("Parameter child must be non-null.");
    if (index < 0 || index > numChildren()) throw RangeError("Invalid child index");
    if (child->parentPtr() == this) {
        // The count includes this child, so with 3 children an append at index 3 becomes 2. This
        // is a reorder only, and no events are sent.
        setChildIndex(child, std::min(index, numChildren() - 1));
        return child;
    }
    // A cycle would make the walks along the parent links endless.
    for (const DisplayObject* p = this; p; p = p->parentPtr())
        if (p == child.get())
            throw ArgumentError("An object cannot be added as a child to itself or one of its children");
    // child may refer to the very entry in the old parent's list that the removal erases, so a
    // copy is held.
    DisplayObjectPtr keep = child;
    keep->removeFromParent();
    index = std::min(index, numChildren()); // a listener of the removal may have changed the list
    children_.insert(children_.begin() + index, keep);
    keep->setParent(this);
    // Sent only after linking, so the event climbs through the new ancestors. stage() is asked
    // after these listeners have run and reflects where this container is by then.
    if (chainListens(keep.get(), addedType())) keep->dispatchEventWith(addedType(), true);
    if (stage()) sendStageEvent(*keep, addedToStageType());
    return keep;
}

DisplayObjectPtr DisplayObjectContainer::removeChild(const DisplayObjectPtr& child, bool dispose) {
    return removeChild(child.get(), dispose);
}

DisplayObjectPtr DisplayObjectContainer::removeChild(DisplayObject* child, bool dispose) {
    int index = getChildIndex(child);
    if (index < 0) return nullptr;
    return removeChildAt(index, dispose);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index, bool dispose) {
    if (index < 0 || index >= numChildren()) throw RangeError("Invalid child index");
    DisplayObjectPtr child = children_[size_t(index)];
    // The child is still linked here, so REMOVED climbs through this container, and listeners can
    // still ask for the parent and the stage.
    if (chainListens(child.get(), removedType())) child->dispatchEventWith(removedType(), true);
    if (stage()) sendStageEvent(*child, removedFromStageType());
    // Listeners may have moved it meanwhile.
    auto it = std::find(children_.begin(), children_.end(), child);
    // If a listener has already taken the child out, there is nothing left to unlink; its index
    // may also have shifted, hence the new search by pointer.
    if (it != children_.end()) {
        children_.erase(it);
        if (child->parentPtr() == this) child->setParent(nullptr);
    }
    // Comes last because disposing drops the listeners that the events above are meant for.
    if (dispose) child->dispose();
    return child;
}

void DisplayObjectContainer::removeChildren(int begin, int end, bool dispose) {
    if (end < 0 || end >= numChildren()) end = numChildren() - 1;
    // Later children move down after each removal, so the same index is removed each time and i
    // only counts. With 4 children, begin 1 and end 2 remove the original second and third. The
    // size check ends the loop when listeners have removed more.
    for (int i = begin; i <= end && begin < numChildren(); ++i) removeChildAt(begin, dispose);
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) throw RangeError("Invalid child index");
    return children_[size_t(index)];
}

DisplayObjectPtr DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return int(i);
    return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObjectPtr& child, int index) {
    int old = getChildIndex(child);
    if (old < 0) throw ArgumentError("Not a child of this container");
    if (index < 0 || index >= numChildren()) throw RangeError("Invalid child index");
    if (old == index) return;
    DisplayObjectPtr keep = children_[size_t(old)];
    children_.erase(children_.begin() + old);
    // index is the final position, counted after the erase: moving A to 2 in A B C first leaves B
    // C, then gives B C A.
    children_.insert(children_.begin() + index, keep);
}

void DisplayObjectContainer::swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b) {
    int ia = getChildIndex(a), ib = getChildIndex(b);
    if (ia < 0 || ib < 0) throw ArgumentError("Not a child of this container");
    swapChildrenAt(ia, ib);
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren()) throw RangeError("Invalid child index");
    std::swap(children_[size_t(a)], children_[size_t(b)]);
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (const DisplayObject* p = object; p; p = p->parentPtr())
        if (p == this) return true;
    return false;
}

void DisplayObjectContainer::sortChildren(
    const std::function<bool(const DisplayObjectPtr&, const DisplayObjectPtr&)>& less) {
    std::stable_sort(children_.begin(), children_.end(), less);
}

void DisplayObjectContainer::collectReceivers(const std::string& type, std::vector<DisplayObjectPtr>& out) {
    // The container comes before its children, so receivers hear a broadcast from the top down.
    if (hasEventListener(type)) out.push_back(sharedAs<DisplayObject>());
    for (auto& c : children_) {
        if (auto* cc = dynamic_cast<DisplayObjectContainer*>(c.get()))
            cc->collectReceivers(type, out);
        else if (c->hasEventListener(type))
            out.push_back(c);
    }
}

void DisplayObjectContainer::broadcastEvent(Event& event) {
    // A bubbling event would climb again from each receiver, reaching shared ancestors repeatedly.
    if (event.bubbles()) throw ArgumentError("Broadcast of bubbling events is prohibited");
    std::vector<DisplayObjectPtr> receivers;
    collectReceivers(event.type(), receivers);
    for (auto& r : receivers)
        if (r) r->dispatchEvent(event);
}

void DisplayObjectContainer::broadcastEventWith(const std::string& type) {
    Event e(type);
    broadcastEvent(e);
}

RectF DisplayObjectContainer::ownBounds(const Affine&) const { return {}; }

RectF DisplayObjectContainer::getBounds(const DisplayObject* targetSpace) const {
    const Affine m = getTransformationMatrix(targetSpace);
    double l = std::numeric_limits<double>::infinity(), t = l, r = -l, b = -l;
    bool any = false;
    auto add = [&](const RectF& rc) {
        l = std::min(l, rc.x), t = std::min(t, rc.y), r = std::max(r, rc.right()), b = std::max(b, rc.bottom());
        any = true;
    };
    RectF own = ownBounds(m);
    if (!own.empty()) add(own);
    // Children are added even when empty, as points, so an empty one far away widens the result;
    // empty own content is skipped.
    for (auto& c : children_) add(c->getBounds(targetSpace));
    RectF result;
    if (!any) {
        double x = 0, y = 0;
        m.apply(x, y);
        result = {x, y, 0, 0};
    } else {
        result = {l, t, r - l, b - t};
    }
    if (clipRect_) {
        RectF clip = m.mapRect(*clipRect_);
        double cl = std::max(result.x, clip.x), ct = std::max(result.y, clip.y);
        double cr = std::min(result.right(), clip.right()), cb = std::min(result.bottom(), clip.bottom());
        result = cr > cl && cb > ct ? RectF{cl, ct, cr - cl, cb - ct} : RectF{cl, ct, 0, 0};
    }
    return result;
}

DisplayObjectPtr DisplayObjectContainer::hitTest(Point p, bool forTouch) {
    if (forTouch && (!visible() || !touchable())) return nullptr;
    if (clipRect_) {
        const RectF& c = *clipRect_;
        if (!(p.x >= c.x && p.y >= c.y && p.x < c.right() && p.y < c.bottom())) return nullptr;
    }
    // Top child first; a child may be removed by nothing here, but keep a copy anyway.
    for (size_t i = children_.size(); i-- > 0;) {
        DisplayObjectPtr child = children_[i];
        Affine inv;
        // A child scaled to nothing has no inverse and no area to hit.
        if (!child->transformationMatrix().inverted(inv)) continue;
        Point q = p;
        inv.apply(q.x, q.y);
        if (auto hit = child->hitTest(q, forTouch)) return hit;
    }
    // Own content lies under the children, so it gets its turn last.
    if (hitOwn(p)) return sharedAs<DisplayObject>();
    return nullptr;
}

void DisplayObjectContainer::dispose() {
    for (size_t i = children_.size(); i-- > 0;) children_[i]->dispose();
    DisplayObject::dispose();
}

void DisplayObjectContainer::collectOwn(DrawList&, const RenderState&) const {}

RenderState DisplayObjectContainer::clippedState(const RenderState& state) const {
    RenderState s = state;
    if (clipRect_) {
        RectF r = state.matrix.mapRect(*clipRect_);
        const double lim = 1 << 28;
        // The edges are rounded rather than the size, so 10.4 to 20.6 becomes 10 to 21, which is
        // 11 wide. The limit of 2^28 keeps both the edges and their difference, at most 2^29,
        // within int.
        double l = std::clamp(std::round(r.x), -lim, lim), t = std::clamp(std::round(r.y), -lim, lim);
        double rr = std::clamp(std::round(r.right()), -lim, lim), bb = std::clamp(std::round(r.bottom()), -lim, lim);
        s.clip = s.clip.intersected({int(l), int(t), int(rr - l), int(bb - t)});
    }
    return s;
}

void DisplayObjectContainer::collectSelf(DrawList& list, const RenderState& own) const {
    // Own content is handed the state before the clip rectangle is applied; the narrowed state
    // goes to the children.
    collectOwn(list, own);
    const RenderState inner = clippedState(own);
    if (inner.clip.empty()) return;
    for (auto& c : children_) c->collect(list, inner);
}

} // namespace rt::gpu
