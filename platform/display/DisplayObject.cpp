/*
 * Implements placement, masking, invalidation, measuring, hit testing and event dispatch for one
 * node of the display tree. Setters store a value, then drop cached bounds up the tree, mark the
 * nearest object on a stage dirty, or both; bounds are recomputed only when asked for. Two upward
 * links are used: up_ follows the space an object is drawn in, including a hosting button, while
 * parentRaw_ follows real parents and carries events. Scale and skew are kept beside the matrix,
 * so each path that changes one must update the other. Transform forwards to its owner.
 */
#include "display/DisplayObject.h"

#include <algorithm>
#include <cmath>

#include "core/Error.h"
#include "core/ScratchVector.h"
#include "display/DisplayObjectContainer.h"
#include "display/Stage.h"

namespace rt {

RT_DEFINE_CLASS(DisplayObject, "flash.display::DisplayObject", EventDispatcher)

namespace {

constexpr double kPi = 3.14159265358979323846;

// cos/sin that are exact at multiples of 90 degrees, so that rotated pictures land on whole pixels.
void sinCos(double radians, double& s, double& c) {
    // Counts quarter turns: 270 degrees gives r = 3, so sine -1 and cosine 0 come from the table.
    // Plain std::cos would leave a tiny nonzero value there.
    double quarters = radians / (kPi / 2);
    double r = std::round(quarters);
    if (std::abs(quarters - r) < 1e-12) {
        // fmod runs before the cast so that a huge angle still fits an int. It keeps the sign, so
        // -90 degrees gives -1, moved to entry 3.
        int q = int(std::fmod(r, 4.0));
        if (q < 0) q += 4;
        static const double sn[4] = {0, 1, 0, -1}, cs[4] = {1, 0, -1, 0};
        s = sn[q], c = cs[q];
        return;
    }
    s = std::sin(radians), c = std::cos(radians);
}

double normalizeDegrees(double d) {
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough:
    // 270 becomes -90 and -270 becomes 90. Both 180 and -180 stay as they are.
    d = std::fmod(d, 360.0);
    if (d > 180) d -= 360;
    else if (d < -180) d += 360;
    return d;
}

// True for scaling and translation only. A quarter turn does not count, although it also maps
// boxes to boxes.
bool axisAligned(const render::Affine& m) { return m.b == 0 && m.c == 0; }

} // namespace

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() {
    // The back link is a raw pointer and must not outlive this object. The opposite link needs no
    // care here: the masked object's shared_ptr keeps its mask alive.
    if (mask_ && mask_->maskOwner_ == this) mask_->maskOwner_ = nullptr;
}

// --- transform --------------------------------------------------------------------------------------

void DisplayObject::rebuildMatrix() {
    // Rewrites only the four linear terms; the position lives solely in tx and ty. With both skews
    // at 90 degrees the result is a = 0, b = scaleX, c = -scaleY, d = 0.
    double sy, cy, sx, cx;
    sinCos(skewY_, sy, cy);
    sinCos(skewX_, sx, cx);
    matrix_.a = scaleX_ * cy;
    matrix_.b = scaleX_ * sy;
    matrix_.c = -scaleY_ * sx;
    matrix_.d = scaleY_ * cx;
}

void DisplayObject::transformChanged() {
    // Cached bounds are in the object's own space, so moving or scaling it leaves its own cache
    // valid and spoils only those above it.
    if (up_) up_->invalidateBounds();
    invalidateDisplay();
}

void DisplayObject::setX(double v) {
    // NaN is ignored, and an unchanged value returns early to avoid a needless redraw.
    if (std::isnan(v) || v == matrix_.tx) return;
    matrix_.tx = v;
    transformChanged();
}

void DisplayObject::setY(double v) {
    if (std::isnan(v) || v == matrix_.ty) return;
    matrix_.ty = v;
    transformChanged();
}

void DisplayObject::setScaleX(double v) {
    if (std::isnan(v) || v == scaleX_) return;
    scaleX_ = v;
    rebuildMatrix();
    transformChanged();
}

void DisplayObject::setScaleY(double v) {
    if (std::isnan(v) || v == scaleY_) return;
    scaleY_ = v;
    rebuildMatrix();
    transformChanged();
}

double DisplayObject::rotation() const { return normalizeDegrees(skewY_ * 180 / kPi); }

void DisplayObject::setRotation(double degrees) {
    if (!std::isfinite(degrees)) return;
    double r = normalizeDegrees(degrees) * kPi / 180;
    if (r == skewY_) return;
    // Without skew both angles stay identical. Otherwise both turn by the same amount, which keeps
    // the skew: skewX 0.5 and skewY 0.2 set to 0.3 radians become 0.6 and 0.3.
    if (skewX_ == skewY_) {
        skewX_ = skewY_ = r;
    } else {
        skewX_ += r - skewY_;
        skewY_ = r;
    }
    rebuildMatrix();
    transformChanged();
}

void DisplayObject::setMatrix(const Matrix& m) {
    if (m == matrix_) return;
    matrix_ = m;
    // Scales recovered from a matrix are never negative; a mirror shows up as differing skews. For
    // a = -1, d = 1, b = c = 0 this gives scaleX 1, skewY pi and skewX 0. A zero axis gets angle
    // 0.
    scaleX_ = std::hypot(m.a, m.b);
    scaleY_ = std::hypot(m.c, m.d);
    skewY_ = (m.a != 0 || m.b != 0) ? std::atan2(m.b, m.a) : 0;
    skewX_ = (m.c != 0 || m.d != 0) ? std::atan2(-m.c, m.d) : 0;
    transformChanged();
}

void DisplayObject::setTransform(const Transform& t) {
    if (!t.owner() || t.owner() == this) return;
    // Scale and skew are derived again from the matrix rather than copied, so a negative scale on
    // the source arrives as a positive scale with a changed angle.
    setMatrix(t.owner()->matrix_);
    setColorTransform(t.owner()->colorTransform_);
}

void DisplayObject::setAlpha(double v) {
    if (std::isnan(v) || v == colorTransform_.alphaMultiplier) return;
    // Alpha has no field of its own, so a later setColorTransform replaces it. The value is not
    // clamped.
    colorTransform_.alphaMultiplier = v;
    invalidateDisplay();
}

void DisplayObject::setColorTransform(const render::ColorTransform& ct) {
    colorTransform_ = ColorTransform(ct);
    invalidateDisplay();
}

void DisplayObject::setVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    invalidateDisplay();
}

render::Affine DisplayObject::localAffine() const {
    render::Affine m = matrix_.toAffine();
    // The offset is applied to a point before the matrix: with a scrollRect x of 10, content at x
    // = 10 lands on the object's origin and is then scaled and rotated.
    if (scrollRect_) m = m * render::Affine::translation(-scrollRect_->x, -scrollRect_->y);
    return m;
}

render::Affine DisplayObject::concatenatedAffine() const {
    render::Affine m = localAffine();
    // Follows up_ rather than parentRaw_, so a button's state includes the button's own transform.
    // Each outer matrix goes on the left because it applies last.
    for (const DisplayObject* p = up_; p; p = p->up_) m = p->localAffine() * m;
    return m;
}

Matrix DisplayObject::concatenatedMatrix() const { return Matrix::fromAffine(concatenatedAffine()); }

// --- tree -------------------------------------------------------------------------------------------

std::shared_ptr<DisplayObjectContainer> DisplayObject::parent() const {
    if (!parentRaw_) return nullptr;
    // Locking the weak reference yields null instead of a dangling pointer when the parent is no
    // longer held by a shared_ptr, for instance while it is being destroyed.
    return std::static_pointer_cast<DisplayObjectContainer>(parentRaw_->weak_from_this().lock());
}

std::shared_ptr<Stage> DisplayObject::stage() const {
    if (!stage_) return nullptr;
    return std::static_pointer_cast<Stage>(stage_->weak_from_this().lock());
}

std::shared_ptr<DisplayObject> DisplayObject::root() const {
    const DisplayObject* o = this;
    // Stops just below the stage. Off the stage, stage_ is null and the walk ends at the topmost
    // parent; an object without a parent is its own root.
    while (o->parentRaw_ && o->parentRaw_ != static_cast<const DisplayObjectContainer*>(o->stage_))
        o = o->parentRaw_;
    return std::static_pointer_cast<DisplayObject>(std::const_pointer_cast<Object>(o->weak_from_this().lock()));
}

void DisplayObject::refuseCycle(const DisplayObject* inner) const {
    // The walk starts at this object, so adding an object to itself is refused too.
    for (const DisplayObject* o = this; o; o = o->up_)
        if (o == inner)
            throw ArgumentError("Error #2150: An object cannot be added as a child to one of it's children (or children's "
                                "children, etc.).",
                                2150);
}

void DisplayObject::setHost(DisplayObject* owner) {
    // A real parent takes precedence over a host. Otherwise both the old and the new host lose
    // their cached bounds, since each gains or loses content.
    if (parentRaw_) return;
    if (up_) up_->invalidateBounds();
    up_ = owner;
    if (up_) up_->invalidateBounds();
}

void DisplayObject::setStageRecursive(Stage* s) {
    stage_ = s;
    // The painted area and the queued flag describe the stage being left, so neither may carry
    // over to a later stage.
    if (!s) {
        stageRect_ = {};
        dirtyPending_ = false;
    }
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(this))
        for (auto& child : c->children_) child->setStageRecursive(s);
}

// --- mask, scrollRect, filters, blend ------------------------------------------------------------------

void DisplayObject::setMask(const std::shared_ptr<DisplayObject>& m) {
    if (m.get() == this || m == mask_) return;
    // Holds the old mask until the function returns, so that if this was its last reference it is
    // destroyed only after all links are updated.
    auto keep = mask_;
    if (mask_) {
        mask_->maskOwner_ = nullptr;
        mask_->invalidateDisplay(); // shows again as an ordinary object
    }
    mask_ = m;
    if (m) {
        // A mask serves one object at a time, so the previous owner loses it and is redrawn
        // unclipped. mask_ already holds a reference here, so the reset cannot destroy the mask.
        if (m->maskOwner_ && m->maskOwner_ != this) {
            m->maskOwner_->invalidateDisplay();
            m->maskOwner_->mask_.reset();
        }
        m->invalidateDisplay();
        m->maskOwner_ = this;
    }
    invalidateDisplay();
}

void DisplayObject::setScrollRect(const std::optional<Rectangle>& r) {
    if (r == scrollRect_) return;
    scrollRect_ = r;
    // The rectangle replaces the measured content and shifts localAffine, so this object's bounds
    // and those above it are both out of date.
    invalidateBounds();
    invalidateDisplay();
}

std::vector<std::shared_ptr<BitmapFilter>> DisplayObject::filters() const {
    std::vector<std::shared_ptr<BitmapFilter>> out;
    for (auto& f : filters_) out.push_back(f->clone());
    return out;
}

void DisplayObject::setFilters(const std::vector<std::shared_ptr<BitmapFilter>>& filters) {
    filters_.clear();
    renderFilters_.clear();
    for (auto& f : filters) {
        // Null entries are dropped from both lists, which keeps filters_ and renderFilters_ in
        // step, index by index.
        if (!f) continue;
        filters_.push_back(f->clone());
        renderFilters_.push_back(f->toRender());
    }
    // Filters leave the measured box alone, but their spread is cached with it as boundsPad_.
    invalidateBounds();
    invalidateDisplay();
}

std::string DisplayObject::blendMode() const { return render::blendModeName(blend_); }

void DisplayObject::setBlendMode(const std::string& name) {
    auto m = render::parseBlendMode(name, render::BlendFamily::Classic);
    // An unparsable name leaves the current mode in place.
    if (!m || *m == blend_) return;
    blend_ = *m;
    invalidateDisplay();
}

// --- invalidation ------------------------------------------------------------------------------------

void DisplayObject::invalidateBounds() {
    // Stops at the first object already invalid, relying on the rule that everything above an
    // invalid object is invalid too. Validating a parent without its children would break this,
    // and later changes below would go unnoticed.
    for (DisplayObject* o = this; o && o->boundsValid_; o = o->up_) o->boundsValid_ = false;
}

void DisplayObject::invalidateContent() {
    invalidateBounds();
    invalidateDisplay();
}

void DisplayObject::invalidateDisplay() {
    // An object drawn as a mask, or inside one, changes how the masked object looks.
    static int depth = 0;
    if (depth > 16) return; // masks masking each other
    ++depth;
    DisplayObject* holder = nullptr;
    // The walk goes on to the top even after a holder is found, because any object on the way may
    // be a mask whose owner must be redrawn as well.
    for (DisplayObject* o = this; o; o = o->up_) {
        if (o->maskOwner_) o->maskOwner_->invalidateDisplay();
        if (!holder && o->stage_) holder = o; // a button's state has no stage; its button has
    }
    if (holder) holder->stage_->markDirty(holder);
    --depth;
}

// --- bounds ------------------------------------------------------------------------------------------

render::RectF DisplayObject::subtreeBounds() const {
    if (boundsValid_) return boundsCache_;
    render::RectF r;
    bool exact = true;
    int pad = 0;
    if (!renderFilters_.empty()) {
        // Measures filter spread with a single pixel: if the result runs from -4 to a right edge
        // of 5, the pad is max(4, 5 - 1) = 4. One pad covers all four sides, and the 0 keeps it
        // from going negative.
        render::IRect reach = render::filterBounds(render::IRect{0, 0, 1, 1}, renderFilters_);
        pad = std::max({-reach.x, -reach.y, reach.right() - 1, reach.bottom() - 1, 0});
    }
    int childPad = 0;
    bool anywhere = hitOutsideBounds();
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(this); c && scrollRect_)
        for (auto& child : c->children_) child->subtreeBounds(); // keeps the children's caches valid
    if (scrollRect_) {
        r = {scrollRect_->x, scrollRect_->y, scrollRect_->width, scrollRect_->height};
    } else {
        r = contentBounds(true);
        if (auto* c = dynamic_cast<const DisplayObjectContainer*>(this)) {
            for (auto& child : c->children_) {
                render::RectF cb = child->subtreeBounds();
                render::Affine m = child->localAffine();
                // An empty child adds no area, but its exactness, pad and pick flags still count.
                exact = exact && child->boundsExact_ && axisAligned(m);
                childPad = std::max(childPad, child->boundsPad_);
                anywhere = anywhere || child->pickAnywhere_;
                if (!cb.empty()) r = r.united(m.mapRect(cb));
            }
        }
    }
    boundsCache_ = r;
    boundsExact_ = exact;
    // Spreads add up along the tree but not between siblings: children with pads 3 and 4 under a
    // filter reaching 6 give 10.
    boundsPad_ = pad + childPad;
    pickAnywhere_ = anywhere;
    boundsValid_ = true;
    return r;
}

// Bounds of the subtree mapped through m (content space -> some space). The cache serves when no
// rotation is involved; otherwise each part is mapped on its own, as the runtime measures.
render::RectF DisplayObject::boundsIn(const render::Affine& m, bool withStroke) const {
    // The cache includes strokes, so it cannot answer a request without them. Mapping a cached box
    // through a rotation would also overstate: a unit square turned 45 degrees has a box 1.41
    // wide, and turning that box another 45 gives 2, while the square itself measures 1.
    if (withStroke && axisAligned(m)) {
        render::RectF b = subtreeBounds();
        if (boundsExact_) return b.empty() ? b : m.mapRect(b);
    }
    if (scrollRect_) return m.mapRect({scrollRect_->x, scrollRect_->y, scrollRect_->width, scrollRect_->height});
    render::RectF r;
    render::RectF own = contentBounds(withStroke);
    if (!own.empty()) r = m.mapRect(own);
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(this)) {
        for (auto& child : c->children_) r = r.united(child->boundsIn(m * child->localAffine(), withStroke));
    }
    return r;
}

namespace {
render::Affine spaceChange(const DisplayObject* from, const DisplayObject* to) {
    if (!to || to == from) return {};
    render::Affine inv;
    // A target whose matrix has no inverse, such as one scaled to zero, has no usable space, so
    // everything collapses to zero size.
    if (!to->concatenatedAffine().inverted(inv)) return render::Affine::scaling(0, 0);
    // Goes from the object's space up to the top of the tree, then back down into the target's
    // space.
    return inv * from->concatenatedAffine();
}

Rectangle orEmptyAt(const render::RectF& r, const render::Affine& m) {
    // An empty object still reports where its origin falls in the target space, with zero size.
    if (r.empty()) return {m.tx, m.ty, 0, 0};
    return Rectangle::fromRectF(r);
}
} // namespace

Rectangle DisplayObject::getBounds(const DisplayObject* target) const {
    render::Affine m = spaceChange(this, target);
    return orEmptyAt(boundsIn(m, true), m);
}

Rectangle DisplayObject::getRect(const DisplayObject* target) const {
    render::Affine m = spaceChange(this, target);
    return orEmptyAt(boundsIn(m, false), m);
}

double DisplayObject::width() const {
    render::RectF r = boundsIn(localAffine(), true);
    return r.empty() ? 0 : r.w;
}

double DisplayObject::height() const {
    render::RectF r = boundsIn(localAffine(), true);
    return r.empty() ? 0 : r.h;
}

void DisplayObject::setWidth(double v) {
    if (std::isnan(v)) return;
    double cur = width();
    // Scales in proportion to the current size: width 100 at scale 2, set to 50, gives scale 1. A
    // zero scale cannot be multiplied back up, so that case falls through to the unscaled bounds,
    // where 50 over a local width of 100 gives 0.5. With no local width nothing changes.
    if (cur > 0 && scaleX_ != 0) {
        setScaleX(scaleX_ * v / cur);
        return;
    }
    render::RectF local = subtreeBounds();
    if (local.w > 0) setScaleX(v / local.w);
}

void DisplayObject::setHeight(double v) {
    if (std::isnan(v)) return;
    double cur = height();
    if (cur > 0 && scaleY_ != 0) {
        setScaleY(scaleY_ * v / cur);
        return;
    }
    render::RectF local = subtreeBounds();
    if (local.h > 0) setScaleY(v / local.h);
}

// --- coordinates and hit tests ----------------------------------------------------------------------

Point DisplayObject::localToGlobal(const Point& p) const {
    double x = p.x, y = p.y;
    concatenatedAffine().apply(x, y);
    return {x, y};
}

Point DisplayObject::globalToLocal(const Point& p) const {
    render::Affine inv;
    // Without an inverse, as at zero scale, the answer is the local origin.
    if (!concatenatedAffine().inverted(inv)) return {0, 0};
    double x = p.x, y = p.y;
    inv.apply(x, y);
    return {x, y};
}

double DisplayObject::mouseX() const {
    if (!stage_) return 0;
    return globalToLocal({stage_->mouseX(), stage_->mouseY()}).x;
}

double DisplayObject::mouseY() const {
    if (!stage_) return 0;
    return globalToLocal({stage_->mouseX(), stage_->mouseY()}).y;
}

bool DisplayObject::hitShape(double x, double y, bool asMask) const {
    if (scrollRect_ && !Rectangle(*scrollRect_).contains(x, y)) return false;
    if (mask_ && !asMask) {
        // The mask may sit anywhere in the tree, so the point travels through global space into
        // the mask's own space.
        Point g = localToGlobal({x, y});
        Point mp = mask_->globalToLocal(g);
        if (!mask_->maskCovers(mp.x, mp.y)) return false;
    }
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(this)) {
        for (auto it = c->children_.rbegin(); it != c->children_.rend(); ++it) {
            const DisplayObject& child = **it;
            // An object serving as a mask is not drawn as content, so it cannot be hit as a child.
            if (child.maskOwner_) continue;
            render::Affine inv;
            // A child flattened by a zero scale covers no area and is skipped.
            if (!child.localAffine().inverted(inv)) continue;
            double cx = x, cy = y;
            inv.apply(cx, cy);
            if (child.hitShape(cx, cy, asMask)) return true;
        }
    }
    return hitTestContent(x, y, true);
}

bool DisplayObject::hitTestPoint(double x, double y, bool shapeFlag) const {
    if (!shapeFlag) {
        render::RectF r = boundsIn(concatenatedAffine(), true);
        // All four edges count as inside.
        return !r.empty() && x >= r.x && x <= r.right() && y >= r.y && y <= r.bottom();
    }
    Point p = globalToLocal({x, y});
    return hitShapeLocal(p.x, p.y);
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    render::RectF a = boundsIn(concatenatedAffine(), true);
    render::RectF b = other.boundsIn(other.concatenatedAffine(), true);
    return !a.intersected(b).empty();
}

// --- dispatch ----------------------------------------------------------------------------------------

bool DisplayObject::dispatchEvent(Event& event) {
    if (isBroadcastType(event.type())) return EventDispatcher::dispatchEvent(event);
    // Keeps this object alive if a listener drops the last outside reference; the path does the
    // same for the parents.
    auto self = weak_from_this().lock();
    // The path is fixed now: listeners that move objects do not change it.
    ScratchVector<std::shared_ptr<EventDispatcher>> lease;
    auto& path = *lease;
    // Collected from the parent outwards, so capture reads it backwards and bubbling forwards. For
    // a target C in B in A the path is B, A: capture visits A then B, and bubbling B then A. A
    // button's state does not reach its button, as only parentRaw_ is followed.
    for (DisplayObjectContainer* p = parentRaw_; p; p = p->parentRaw_) {
        auto sp = std::static_pointer_cast<EventDispatcher>(p->weak_from_this().lock());
        if (sp) path.push_back(std::move(sp));
    }
    event.beginDispatch(this);
    for (auto it = path.rbegin(); it != path.rend() && !event.propagationStopped(); ++it) {
        event.setCurrent(it->get(), Event::CAPTURING_PHASE);
        (*it)->invokeListeners(event, true);
    }
    if (!event.propagationStopped()) {
        event.setCurrent(this, Event::AT_TARGET);
        invokeListeners(event, false);
    }
    if (event.bubbles()) {
        for (auto it = path.begin(); it != path.end() && !event.propagationStopped(); ++it) {
            event.setCurrent(it->get(), Event::BUBBLING_PHASE);
            (*it)->invokeListeners(event, false);
        }
    }
    event.endDispatch();
    // False means a listener prevented the default action; stopping propagation alone does not
    // affect the result.
    return !event.isDefaultPrevented();
}

bool DisplayObject::willTrigger(const std::string& type) const {
    if (hasEventListener(type)) return true;
    // Ancestors count because they can hear the event while it is captured or bubbles.
    for (DisplayObjectContainer* p = parentRaw_; p; p = p->parentRaw_)
        if (p->hasEventListener(type)) return true;
    return false;
}

// --- Transform ---------------------------------------------------------------------------------------

Matrix Transform::matrix() const { return owner_ ? owner_->matrix() : Matrix(); }
void Transform::setMatrix(const Matrix& m) {
    // Without an owner, setters do nothing and getters return default values.
    if (owner_) owner_->setMatrix(m);
}
ColorTransform Transform::colorTransform() const { return owner_ ? owner_->colorTransform() : ColorTransform(); }
void Transform::setColorTransform(const render::ColorTransform& ct) {
    if (owner_) owner_->setColorTransform(ct);
}
Matrix Transform::concatenatedMatrix() const { return owner_ ? owner_->concatenatedMatrix() : Matrix(); }
ColorTransform Transform::concatenatedColorTransform() const {
    if (!owner_) return {};
    render::ColorTransform ct = owner_->colorTransform();
    for (const DisplayObject* p = owner_->upPtr(); p; p = p->upPtr()) {
        render::ColorTransform outer = p->colorTransform();
        // Works outwards, applying the inner transform first: alpha 0.5 inside alpha 0.5 gives
        // 0.25.
        ct = outer.concat(ct);
    }
    return ColorTransform(ct);
}
Rectangle Transform::pixelBounds() const {
    if (!owner_) return {};
    // Measured in stage space with strokes, then turned into a whole-number rectangle.
    render::IRect r = owner_->boundsIn(owner_->concatenatedAffine(), true).covering();
    return {double(r.x), double(r.y), double(r.w), double(r.h)};
}

} // namespace rt
