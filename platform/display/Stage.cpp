/*
 * Turns host input into display events and tracks which pixels need repainting. A pointer call
 * first moves any drag, then picks the target from front to back, sends the out and over events,
 * and last the press, move or release itself; the primary touch also drives the mouse events. Key
 * and text input goes to the focused object. Changed objects are queued by markDirty, and
 * commitPending later measures them, adding their old and new rectangles to the dirty region.
 * Rendering paints the tree once for each dirty rectangle, clipped to it.
 */
#include "display/Stage.h"

#include <algorithm>

#include "core/Log.h"
#include "core/ScratchVector.h"
#include "core/Utf.h"
#include "display/DisplayRenderer.h"
#include "display/FocusEvent.h"
#include "display/KeyboardEvent.h"
#include "display/MouseEvent.h"
#include "display/Sprite.h"
#include "display/TextEvent.h"
#include "display/TouchEvent.h"
#include "runtime/Runtime.h"
#include "time/Clock.h"

namespace rt {

RT_DEFINE_CLASS(Stage, "flash.display::Stage", DisplayObjectContainer)

namespace {

constexpr double kDoubleClickMs = 500;

std::shared_ptr<InteractiveObject> lockInteractive(InteractiveObject* o) {
    if (!o) return nullptr;
    return std::static_pointer_cast<InteractiveObject>(o->weak_from_this().lock());
}

// Ancestors from the object up to the stage (InteractiveObjects all: containers are interactive).
using Chain = ScratchVector<std::shared_ptr<InteractiveObject>>;
// Fills the leased vector with the object first and the outermost ancestor last. The strong
// references keep the whole chain alive while listeners run, even if one of them removes an
// object.
std::vector<std::shared_ptr<InteractiveObject>>& chainOf(const std::shared_ptr<InteractiveObject>& o, Chain& lease) {
    auto& out = *lease;
    if (!o) return out;
    out.push_back(o);
    for (DisplayObjectContainer* p = o->parentPtr(); p; p = p->parentPtr()) {
        auto sp = lockInteractive(p);
        if (sp) out.push_back(std::move(sp));
    }
    return out;
}

// Result of picking: a target, "hit but let the parent decide" (an object whose mouseEnabled is
// off, or a Shape / Bitmap), or nothing.
struct Pick {
    enum Kind { Miss, Hit, Propagate } kind = Miss;
    InteractiveObject* target = nullptr;
};

} // namespace

Stage::Stage(int width, int height) : width_(width), height_(height), dirty_(render::IRect{0, 0, width, height}) {
    // The stage is its own stage, so code that asks an object for its stage works on the root as
    // well.
    stage_ = this;
    dirty_.addAll();
    if (Runtime* r = Runtime::current()) frameRate_ = r->frameRate();
}

Stage::~Stage() {
    // Children can outlive the stage through other owners, so their pointers to it are cleared
    // here.
    for (auto& child : children_) child->setStageRecursive(nullptr);
}

// --- properties ---------------------------------------------------------------------------------

void Stage::setSize(int width, int height) {
    // Negative sizes become 0 before the comparison, so setSize(-5, 0) on an empty stage changes
    // nothing and sends no RESIZE.
    width = std::max(0, width), height = std::max(0, height);
    if (width == width_ && height == height_) return;
    width_ = width, height_ = height;
    dirty_.setBounds({0, 0, width, height});
    dirty_.addAll();
    dispatchEvent(Event(Event::RESIZE));
}

double Stage::frameRate() const {
    // A running runtime owns the rate; the stored value only serves when there is none.
    if (Runtime* r = Runtime::current()) return r->frameRate();
    return frameRate_;
}

void Stage::setFrameRate(double fps) {
    // Written this way to refuse NaN along with zero and negative rates; the rest is clamped to
    // 0.01 to 1000.
    if (!(fps > 0)) return;
    frameRate_ = std::clamp(fps, 0.01, 1000.0);
    if (Runtime* r = Runtime::current()) r->setFrameRate(frameRate_);
}

void Stage::setColor(uint32_t rgb) {
    // Only the low 24 bits count, so 0xFF112233 and 0x112233 are the same colour and the second
    // call repaints nothing.
    rgb &= 0xFFFFFF;
    if (rgb == color_) return;
    color_ = rgb;
    dirty_.addAll();
}

void Stage::setDisplayState(const std::string& v) {
    if (v == displayState_) return;
    displayState_ = v;
    dispatchEvent(Event(Event::FULLSCREEN));
}

void Stage::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    EventDispatcher::broadcast(active ? Event::ACTIVATE : Event::DEACTIVATE);
}

// --- focus and keys ------------------------------------------------------------------------------

void Stage::setFocus(const std::shared_ptr<InteractiveObject>& object) {
    std::shared_ptr<InteractiveObject> next = object;
    // The stage itself, or an object that is not on this stage, counts as no focus.
    if (next && (next.get() == this || next->stagePtr() != this)) next = nullptr;
    auto old = focus_.lock();
    if (old == next) return;
    // Stored before any event goes out, so FOCUS_OUT listeners already see the new owner.
    focus_ = next;
    if (old) {
        FocusEvent out(FocusEvent::FOCUS_OUT, true, false, next);
        old->dispatchEvent(out);
        old->onFocusOut();
    }
    // A FOCUS_OUT listener may have moved the focus again; this call then must not announce an
    // owner that has already been replaced.
    if (next && focus_.lock() == next) {
        FocusEvent in(FocusEvent::FOCUS_IN, true, false, old);
        next->dispatchEvent(in);
        next->onFocusIn();
    }
}

bool Stage::wantsTextInput() const {
    auto f = focus_.lock();
    return f && f->acceptsTextInput();
}

void Stage::injectKey(bool down, unsigned keyCode, unsigned charCode, bool ctrl, bool alt, bool shift) {
    // Holds the stage alive until the call ends, as a listener may drop the last outside reference
    // to it.
    auto self = weak_from_this().lock();
    auto focus = focus_.lock();
    if (focus && focus->stagePtr() != this) focus = nullptr;
    KeyboardEvent e(down ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP, true, true, charCode, keyCode, 0, ctrl, alt,
                    shift);
    if (focus) focus->dispatchEvent(e);
    else dispatchEvent(e);
    // The object's built-in key handling comes after the listeners, so preventDefault can stop it.
    // Without a focused object the stage gets the event and nothing more happens.
    if (focus && !e.isDefaultPrevented()) {
        if (down) focus->onKeyDown(e);
        else focus->onKeyUp(e);
    }
}

void Stage::injectText(const std::string& utf8) {
    auto focus = focus_.lock();
    if (!focus || focus->stagePtr() != this || utf8.empty()) return;
    TextEvent e(TextEvent::TEXT_INPUT, true, true, utf8);
    focus->dispatchEvent(e);
    if (!e.isDefaultPrevented()) focus->onTextInput(e);
}

void Stage::injectComposition(const std::string& utf8, int cursor) {
    auto focus = focus_.lock();
    if (!focus || focus->stagePtr() != this) return;
    // A negative cursor means the end of the text, counted in UTF-16 units instead of UTF-8 bytes.
    focus->onComposition(utf8, cursor < 0 ? int(utf::length16(utf8)) : cursor);
}

// Gives the focus to the nearest focusable object from the target upwards. A press where nothing
// below the stage is focusable takes the focus away.
void Stage::focusOnPress(const std::shared_ptr<InteractiveObject>& target) {
    Chain chain;
    for (auto& o : chainOf(target, chain)) {
        if (o.get() == this) break;
        if (o->isFocusable()) {
            setFocus(o);
            return;
        }
    }
    setFocus(nullptr);
}

// --- hit testing ---------------------------------------------------------------------------------

namespace {

bool shapeAtGlobal(const DisplayObject& o, double gx, double gy, bool asMask = false) {
    Point p = o.globalToLocal({gx, gy});
    return asMask ? o.maskCovers(p.x, p.y) : o.hitShapeLocal(p.x, p.y);
}

// Finds the front object under a global point, with parent being the matrix of everything above o.
// Hidden objects, objects serving as a mask, and points outside the scrollRect or the mask end the
// search early. Otherwise children are tried before the object's own content.
Pick pick(const DisplayObject& o, double gx, double gy, const render::Affine& parent) {
    if (!o.visible() || o.maskOwner()) return {};
    render::Affine m = parent * o.localAffine();
    render::Affine inv;
    // A matrix with no inverse, such as a scale of 0, flattens the object, so no point can hit it.
    if (!m.inverted(inv)) return {};
    double lx = gx, ly = gy;
    inv.apply(lx, ly);
    if (auto sr = o.scrollRect(); sr && !sr->contains(lx, ly)) return {};
    // The mask may sit elsewhere in the tree, so it is tested with the global point and its own
    // matrix.
    if (auto mask = o.mask(); mask && !shapeAtGlobal(*mask, gx, gy, true)) return {};

    auto* io = dynamic_cast<const InteractiveObject*>(&o);
    if (!io) return o.hitTestContent(lx, ly, true) ? Pick{Pick::Propagate, nullptr} : Pick{};
    auto* self = const_cast<InteractiveObject*>(io);
    // What a hit on this object itself means: the object as target, or a pass to the parent when
    // its mouse input is off.
    const Pick hitSelf = io->mouseEnabledInForce() ? Pick{Pick::Hit, self} : Pick{Pick::Propagate, nullptr};

    if (auto* sprite = dynamic_cast<const Sprite*>(&o)) {
        // A hit area replaces both the sprite's drawing and its children. Naming the sprite itself
        // changes nothing and falls through to the normal test.
        if (auto area = sprite->hitArea(); area && area.get() != sprite)
            return shapeAtGlobal(*area, gx, gy) ? hitSelf : Pick{};
    }
    auto* c = dynamic_cast<const DisplayObjectContainer*>(&o);
    if (!c) return io->hitTestContent(lx, ly, true) ? hitSelf : Pick{};

    render::RectF b = o.subtreeBounds();
    if (!o.pickableOutsideBounds() && (b.empty() || lx < b.x || ly < b.y || lx > b.right() || ly > b.bottom()))
        return {};
    bool propagated = false;
    const auto& kids = c->children();
    // Later children are drawn on top, so the search runs backwards and the first real hit wins.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        const DisplayObject& child = **it;
        Pick r = pick(child, gx, gy, m);
        if (r.kind == Pick::Miss) continue;
        if (!dynamic_cast<const InteractiveObject*>(&child)) return hitSelf; // a Shape or Bitmap
        // With mouseChildren off, the container stands in for whichever child was hit.
        if (r.kind == Pick::Hit) return c->mouseChildren() ? r : hitSelf;
        propagated = true; // passes through to what lies below, else to this container
    }
    if (o.hitTestContent(lx, ly, true)) return hitSelf;
    // A child that passed its hit on still counts for the container when nothing below it took the
    // point.
    return propagated ? hitSelf : Pick{};
}

} // namespace

// Falls back to the stage when nothing is hit, so empty areas still deliver events there.
std::shared_ptr<InteractiveObject> Stage::hitTarget(double x, double y) {
    Pick r = pick(*this, x, y, {});
    if (r.kind == Pick::Hit && r.target) {
        if (auto t = lockInteractive(r.target)) return t;
    }
    return std::static_pointer_cast<InteractiveObject>(weak_from_this().lock());
}

// --- pointer input -------------------------------------------------------------------------------

namespace {

void fillMouse(MouseEvent& e, InteractiveObject& target, double x, double y) {
    // Worked out for each receiver, so every object in a roll-over chain gets the point in its own
    // space.
    Point l = target.globalToLocal({x, y});
    e.localX = l.x, e.localY = l.y;
    e.stageX = x, e.stageY = y;
}

void sendMouse(const std::shared_ptr<InteractiveObject>& target, const char* type, double x, double y, bool down,
               const std::shared_ptr<InteractiveObject>& related = nullptr, bool bubbles = true, int delta = 0) {
    if (!target) return;
    MouseEvent e(type, bubbles, false, 0, 0, related, false, false, false, down, delta);
    fillMouse(e, *target, x, y);
    target->dispatchEvent(e);
}

void sendTouch(const std::shared_ptr<InteractiveObject>& target, const char* type, int id, bool primary, double x,
               double y, const std::shared_ptr<InteractiveObject>& related = nullptr, bool bubbles = true) {
    if (!target) return;
    TouchEvent e(type, bubbles, false, id, primary);
    Point l = target->globalToLocal({x, y});
    e.localX = l.x, e.localY = l.y;
    e.stageX = x, e.stageY = y;
    e.relatedObject = related;
    target->dispatchEvent(e);
}

} // namespace

// Moves a pointer from its old target to a new one, for touch events, mouse events or both. The
// out event goes to the old target, then roll-outs run from the inside outwards, roll-overs from
// the outside inwards, and the over event comes last. A null target means the pointer is over
// nothing.
void Stage::updateOver(Pointer& p, const std::shared_ptr<InteractiveObject>& target, int touchId, bool mouse, bool touch,
                       bool primary) {
    auto old = p.over.lock();
    if (old == target) return;
    // Set before the events, so a listener that injects input again starts from the new target.
    p.over = target;
    Chain oldLease, newLease;
    auto &oldChain = chainOf(old, oldLease), &newChain = chainOf(target, newLease);
    auto inNew = [&](const std::shared_ptr<InteractiveObject>& o) {
        return std::find(newChain.begin(), newChain.end(), o) != newChain.end();
    };
    // Shared ancestors get no roll events. For the old chain a, box, stage and the new chain b,
    // box, stage both counts are 1: only a is rolled out and only b rolled over.
    size_t common = 0; // objects of the old chain that the pointer left
    while (common < oldChain.size() && !inNew(oldChain[common])) ++common;
    size_t newOnly = 0; // objects of the new chain that it entered
    while (newOnly < newChain.size() &&
           std::find(oldChain.begin(), oldChain.end(), newChain[newOnly]) == oldChain.end())
        ++newOnly;
    const double x = p.x, y = p.y;
    if (old) {
        if (touch) sendTouch(old, TouchEvent::TOUCH_OUT, touchId, primary, x, y, target);
        if (mouse) sendMouse(old, MouseEvent::MOUSE_OUT, x, y, p.down, target);
        for (size_t i = 0; i < common; ++i) {
            if (touch) sendTouch(oldChain[i], TouchEvent::TOUCH_ROLL_OUT, touchId, primary, x, y, target, false);
            if (mouse) sendMouse(oldChain[i], MouseEvent::ROLL_OUT, x, y, p.down, target, false);
        }
    }
    if (target) {
        // Counts down because the chain starts at the innermost object and the outermost must be
        // entered first.
        for (size_t i = newOnly; i-- > 0;) {
            if (touch) sendTouch(newChain[i], TouchEvent::TOUCH_ROLL_OVER, touchId, primary, x, y, old, false);
            if (mouse) sendMouse(newChain[i], MouseEvent::ROLL_OVER, x, y, p.down, old, false);
        }
        if (touch) sendTouch(target, TouchEvent::TOUCH_OVER, touchId, primary, x, y, old);
        if (mouse) sendMouse(target, MouseEvent::MOUSE_OVER, x, y, p.down, old);
    }
}

void Stage::injectTouch(int id, TouchPhase phase, double x, double y, std::optional<bool> primary) {
    auto self = weak_from_this().lock();
    if (phase != TouchPhase::Down) {
        // A point that never went down (a host glitch) moves or lifts nothing.
        auto it = pointers_.find(id);
        // This test also avoids creating an entry, which the lookup by index below would do for an
        // unknown id.
        if (it == pointers_.end() || !it->second.down) return;
    }
    // Unless the host says otherwise, a finger is primary when no other one is down: with finger 1
    // held, finger 2 is not primary and sends no mouse events.
    bool anyOtherDown = false;
    for (auto& [tid, tp] : pointers_)
        if (tid != id && tp.down) anyOtherDown = true;
    Pointer& tp = pointers_[id];
    if (phase == TouchPhase::Down) tp.primary = primary.value_or(!anyOtherDown);
    else if (primary) tp.primary = *primary;
    const bool isPrimary = tp.primary;
    tp.x = x, tp.y = y;
    if (isPrimary) {
        pointerX_ = x, pointerY_ = y;
        mouse_.x = x, mouse_.y = y;
    }
    if (phase == TouchPhase::Move) {
        // Drags move before the hit test, so the target is found with the sprite at its new place.
        // The primary finger moves the mouse drag in slot -1 as well.
        applyDrag(id, x, y);
        if (isPrimary) applyDrag(-1, x, y);
    }
    auto target = hitTarget(x, y);

    switch (phase) {
    case TouchPhase::Down: {
        tp.down = true;
        // The over events precede TOUCH_BEGIN and MOUSE_DOWN, so an object knows the pointer is
        // inside before it is pressed.
        updateOver(tp, target, id, false, true, isPrimary);
        if (isPrimary) {
            mouse_.down = true;
            updateOver(mouse_, target, id, true, false, true);
        }
        sendTouch(target, TouchEvent::TOUCH_BEGIN, id, isPrimary, x, y);
        tp.downTarget = target;
        if (isPrimary) {
            sendMouse(target, MouseEvent::MOUSE_DOWN, x, y, true);
            mouse_.downTarget = target;
            focusOnPress(target);
        }
        break;
    }
    case TouchPhase::Move: {
        updateOver(tp, target, id, false, true, isPrimary);
        if (isPrimary) updateOver(mouse_, target, id, true, false, true);
        if (tp.down) sendTouch(target, TouchEvent::TOUCH_MOVE, id, isPrimary, x, y);
        if (isPrimary) sendMouse(target, MouseEvent::MOUSE_MOVE, x, y, mouse_.down);
        break;
    }
    case TouchPhase::Up: {
        updateOver(tp, target, id, false, true, isPrimary);
        if (isPrimary) updateOver(mouse_, target, id, true, false, true);
        auto downTarget = tp.downTarget.lock();
        sendTouch(target, TouchEvent::TOUCH_END, id, isPrimary, x, y);
        // A tap needs the finger to lift over the same object it went down on; sliding from one
        // object to another gives none.
        if (target && target == downTarget) sendTouch(target, TouchEvent::TOUCH_TAP, id, isPrimary, x, y);
        if (isPrimary) {
            mouse_.down = false;
            // Taken and cleared before MOUSE_UP, so a listener that injects input does not find a
            // stale press.
            auto mouseDown = mouse_.downTarget.lock();
            mouse_.downTarget.reset();
            sendMouse(target, MouseEvent::MOUSE_UP, x, y, false);
            if (target && target == mouseDown) {
                double now = clock().elapsedMs();
                if (target->doubleClickEnabled() && lastClickTarget_.lock() == target &&
                    now - lastClickTime_ <= kDoubleClickMs) {
                    // Puts the last click far in the past, so a third quick click starts a new
                    // pair. Clicks at 1000, 1400 and 1700 ms on an object with double clicks
                    // enabled give CLICK, DOUBLE_CLICK, CLICK.
                    lastClickTime_ = -1e9;
                    sendMouse(target, MouseEvent::DOUBLE_CLICK, x, y, false);
                } else {
                    lastClickTarget_ = target;
                    lastClickTime_ = now;
                    sendMouse(target, MouseEvent::CLICK, x, y, false);
                }
            } else if (mouseDown) {
                // Released over something else: the pressed object is told, as MOUSE_UP went to
                // another target.
                sendMouse(mouseDown, MouseEvent::RELEASE_OUTSIDE, x, y, false);
            }
        }
        // A lifted finger hovers nowhere.
        auto it = pointers_.find(id);
        // Looked up again because listeners ran since the first search. The entry is copied and
        // erased first, so the final out events are sent for a pointer that is already gone from
        // the map.
        if (it != pointers_.end()) {
            Pointer gone = it->second;
            pointers_.erase(it);
            updateOver(gone, nullptr, id, false, true, isPrimary);
        }
        drags_.erase(id);
        break;
    }
    }
}

void Stage::injectMouseMove(double x, double y) {
    auto self = weak_from_this().lock();
    mouse_.x = x, mouse_.y = y;
    pointerX_ = x, pointerY_ = y;
    // As with touches, the drag moves first so that the hit test sees the sprite's new position.
    applyDrag(-1, x, y);
    auto target = hitTarget(x, y);
    updateOver(mouse_, target, 0, true, false, true);
    sendMouse(target, MouseEvent::MOUSE_MOVE, x, y, mouse_.down);
}

void Stage::injectWheel(double x, double y, int delta) {
    auto self = weak_from_this().lock();
    auto target = hitTarget(x, y);
    sendMouse(target, MouseEvent::MOUSE_WHEEL, x, y, mouse_.down, nullptr, true, delta);
}

// --- dragging ------------------------------------------------------------------------------------

void Stage::beginDrag(const std::shared_ptr<Sprite>& sprite, int touchId, bool lockCenter,
                      const std::optional<Rectangle>& bounds) {
    if (!sprite) return;
    Drag d;
    d.sprite = sprite;
    d.lockCenter = lockCenter;
    d.bounds = bounds;
    // Starts from the last primary position; a touch id that is known uses that finger's own
    // position instead.
    double px = pointerX_, py = pointerY_;
    if (touchId >= 0) {
        auto it = pointers_.find(touchId);
        if (it != pointers_.end()) px = it->second.x, py = it->second.y;
    }
    Point local = sprite->parentPtr() ? sprite->parentPtr()->globalToLocal({px, py}) : Point{px, py};
    // Keeps the grabbed spot under the pointer: a sprite at x=100 grabbed at 130 gets offset -30,
    // so a move to 150 puts it at 120.
    if (!lockCenter) d.offsetX = sprite->x() - local.x, d.offsetY = sprite->y() - local.y;
    drags_[touchId] = d;
    // Locking the centre moves the sprite to the pointer at once instead of waiting for the next
    // move.
    if (lockCenter) applyDrag(touchId, px, py);
}

void Stage::endDrag(const Sprite* sprite, int touchId) {
    auto it = drags_.find(touchId);
    if (it == drags_.end()) return;
    auto s = it->second.sprite.lock();
    // An entry whose sprite has died may be removed by anyone; a living sprite can end only its
    // own drag.
    if (!s || s.get() == sprite) drags_.erase(it);
}

void Stage::applyDrag(int touchId, double x, double y) {
    auto it = drags_.find(touchId);
    if (it == drags_.end()) return;
    Drag& d = it->second;
    auto s = d.sprite.lock();
    // A sprite that died or left this stage ends its drag at the next move.
    if (!s || s->stagePtr() != this) {
        drags_.erase(it);
        return;
    }
    Point local = s->parentPtr() ? s->parentPtr()->globalToLocal({x, y}) : Point{x, y};
    double nx = local.x + d.offsetX, ny = local.y + d.offsetY;
    if (d.bounds) {
        const Rectangle& b = *d.bounds;
        // The edges are sorted because std::clamp needs low <= high, which a rectangle of negative
        // width would break.
        nx = std::clamp(nx, std::min(b.left(), b.right()), std::max(b.left(), b.right()));
        ny = std::clamp(ny, std::min(b.top(), b.bottom()), std::max(b.top(), b.bottom()));
    }
    s->setX(nx);
    s->setY(ny);
}

// --- dirty tracking ------------------------------------------------------------------------------

void Stage::markDirty(DisplayObject* object) {
    // The flag keeps an object in the queue once, however many changes it sees before the next
    // commit.
    if (object->dirtyPending_) return;
    object->dirtyPending_ = true;
    dirty_.add(object->stageRect_); // where it was painted: cleared at the next render
    pending_.push_back(std::static_pointer_cast<DisplayObject>(object->weak_from_this().lock()));
}

void Stage::objectLeaving(DisplayObject* object) {
    dirty_.add(object->stageRect_);
    // The focus is also lost when the focused object lies inside the container that leaves.
    if (auto f = focus_.lock(); f && (f.get() == object || (dynamic_cast<DisplayObjectContainer*>(object) &&
                                                              static_cast<DisplayObjectContainer*>(object)->contains(f.get())))) {
        // Leaving the stage takes the focus away, without a new owner.
        focus_.reset();
        FocusEvent out(FocusEvent::FOCUS_OUT, true, false, nullptr);
        f->dispatchEvent(out);
        f->onFocusOut();
    }
}

// Measures a subtree and stores what each visited object covers on the stage, children included.
// The clip is the part that ancestors let through, already narrowed by their scrollRects.
void Stage::updateStageRects(DisplayObject* o, const render::Affine& parent, const render::IRect& clip) {
    if (!o->visible_ || o->maskOwner_) {
        o->stageRect_ = {};
        return;
    }
    render::Affine m = parent * o->localAffine();
    render::IRect r;
    render::RectF content = o->contentBounds(true);
    if (!content.empty()) r = m.mapRect(content).covering().inflated(1, 1);
    render::IRect inner = clip;
    if (o->scrollRect_) {
        const Rectangle& sr = *o->scrollRect_;
        // The object's own scrollRect narrows both its content and the clip handed to its
        // children, but not its final clip, so filters may still spread past it.
        inner = clip.intersected(m.mapRect({sr.x, sr.y, sr.width, sr.height}).covering().inflated(1, 1));
        r = r.intersected(inner);
    }
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(o)) {
        for (auto& child : c->children_) {
            // Children wholly clipped away (most of a long scrolled list) paint nothing; their own
            // children keep older rectangles, which can only make a later redraw a little larger.
            if (!DisplayRenderer::deviceBounds(*child, m * child->localAffine()).intersects(inner)) {
                child->stageRect_ = {};
                continue;
            }
            updateStageRects(child.get(), m, inner);
            r = r.united(child->stageRect_);
        }
    }
    // Filters work on the whole subtree, so their spread is added after the children's rectangles
    // are joined.
    if (!o->renderFilters_.empty() && !r.empty()) r = render::filterBounds(r, o->renderFilters_);
    o->stageRect_ = r.intersected(clip);
}

void Stage::commitPending() {
    if (pending_.empty()) return;
    // Borrows the vector kept from the last commit to reuse its capacity. The strong references
    // hold the objects while they are measured.
    auto objects = std::move(committing_);
    for (auto& w : pending_)
        if (auto o = w.lock()) objects.push_back(std::move(o));
    pending_.clear();
    const render::IRect stageRect{0, 0, width_, height_};
    for (auto& o : objects) {
        // Skips objects that have moved to another stage since they were queued.
        if (o->stage_ != this || !o->dirtyPending_) continue;
        if (o.get() == this) {
            dirty_.addAll();
            stageRect_ = stageRect;
            continue;
        }
        // An ancestor waiting too will measure this subtree with its own.
        ancestors_.clear();
        bool coveredAbove = false;
        // Collects ancestors from the nearest up, stopping at one that is waiting itself.
        for (DisplayObject* a = o->up_; a && !coveredAbove; a = a->up_) {
            coveredAbove = a->dirtyPending_;
            ancestors_.push_back(a);
        }
        if (coveredAbove) continue;
        // The ancestors' matrix and scrollRect clip.
        render::Affine parentM;
        render::IRect clip = stageRect;
        // Walks from the stage down, since each matrix builds on its parent's.
        for (auto it = ancestors_.rbegin(); it != ancestors_.rend(); ++it) {
            DisplayObject* a = *it;
            render::Affine am = parentM * a->localAffine();
            if (a->scrollRect_) {
                const Rectangle& sr = *a->scrollRect_;
                clip = clip.intersected(am.mapRect({sr.x, sr.y, sr.width, sr.height}).covering().inflated(1, 1));
            }
            parentM = am;
        }
        updateStageRects(o.get(), parentM, clip);
        dirty_.add(o->stageRect_);
        // Ancestors only grow here, so a later change to one still clears everything drawn inside
        // it. They may stay larger than needed until they are measured themselves.
        for (DisplayObject* a : ancestors_) a->stageRect_ = a->stageRect_.united(o->stageRect_);
    }
    // An object that moved to another stage meanwhile waits there.
    for (auto& o : objects)
        if (o->stage_ == this) o->dirtyPending_ = false;
    objects.clear(); // keeps nothing alive, only the capacity
    committing_ = std::move(objects);
}

const render::DirtyRegion& Stage::dirtyRegion() {
    commitPending();
    return dirty_;
}

// --- rendering -----------------------------------------------------------------------------------

void Stage::render(render::Surface& target, const render::DirtyRegion& region, Background background) {
    if (!target || region.empty()) return;
    // Nothing is painted beyond the stage or the surface, whichever is smaller on each side.
    const render::IRect bounds = render::IRect{0, 0, width_, height_}.intersected(target.rect());
    std::vector<render::IRect> rects;
    for (auto& r : region.rects()) {
        render::IRect c = r.intersected(bounds);
        if (!c.empty()) rects.push_back(c);
    }
    if (rects.empty()) return;
    // Each rectangle is filled before anything is drawn: with opaque stage colour, or with 0 for a
    // transparent ground. Keep draws over what is already there.
    if (background != Background::Keep)
        for (auto& r : rects) target.fillRect(r, background == Background::Color ? (0xFF000000u | color_) : 0u);
    render::Painter painter(target);
    for (auto& r : rects) {
        painter.save();
        painter.clipDevice(r);
        DisplayRenderer::Root root;
        root.clip = r;
        DisplayRenderer::paint(painter, *this, root);
        painter.restore();
    }
}

void Stage::render(render::Surface& target, Background background) {
    render::DirtyRegion all(render::IRect{0, 0, width_, height_});
    all.addAll();
    render(target, all, background);
}

render::DirtyRegion Stage::renderDirty(render::Surface& target, Background background) {
    // A copy, because the member is cleared below while the caller still gets the list of painted
    // areas.
    render::DirtyRegion painted = dirtyRegion();
    render(target, painted, background);
    dirty_.clear();
    return painted;
}

} // namespace rt
