/*
 * Holds an object's position, pivot, scale, skew and rotation as separate numbers and builds a
 * matrix from them on request; no matrix is cached here. Coordinate conversions climb the parent
 * links to the top of the tree, multiplying matrices, and come down into a target space by
 * inverting its matrix. Drawing runs the other way: collect takes the parent's state, childState
 * folds in this object's own, and collectSelf emits the items. Bubbling events follow the same
 * parent links upwards.
 */
#include "gpu/DisplayObject.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "core/Error.h"
#include "gpu/DisplayObjectContainer.h"
#include "gpu/Stage.h"

namespace rt::gpu {

RT_DEFINE_CLASS(DisplayObject, "rt.gpu::DisplayObject", EventDispatcher)

using render::Affine;
using render::RectF;

namespace {

std::uint64_t g_nextSerial = 1;

double reduceAngle(double v) {
    constexpr double PI = std::numbers::pi, TWO_PI = 2 * std::numbers::pi;
    if (v >= -PI && v <= PI) return v;
    // fmod keeps the sign of v and leaves less than one turn, so a single correction is enough:
    // 3pi/2 stays 3pi/2 here, exceeds pi and becomes -pi/2.
    v = std::fmod(v, TWO_PI);
    if (v < -PI)
        v += TWO_PI;
    else if (v > PI)
        v -= TWO_PI;
    return v;
}

// Matrix from this object up to the top of its tree (each object's own transform included).
Affine toTop(const DisplayObject* o) {
    Affine m;
    // Each parent is multiplied on the left, so a point passes through the object's own matrix
    // first and the topmost one last.
    for (const DisplayObject* p = o; p; p = p->parentPtr()) m = p->transformationMatrix() * m;
    return m;
}

} // namespace

bool BlendMode::isValid(const std::string& name) {
    return render::parseBlendMode(name, render::BlendFamily::Gpu).has_value();
}

DisplayObject::DisplayObject() : serial_(g_nextSerial++) {}
DisplayObject::~DisplayObject() = default;

void DisplayObject::setX(double v) { x_ = v; }
void DisplayObject::setY(double v) { y_ = v; }
void DisplayObject::setPivotX(double v) { pivotX_ = v; }
void DisplayObject::setPivotY(double v) { pivotY_ = v; }
void DisplayObject::setScaleX(double v) { scaleX_ = v; }
void DisplayObject::setScaleY(double v) { scaleY_ = v; }
void DisplayObject::setSkewX(double v) { skewX_ = reduceAngle(v); }
void DisplayObject::setSkewY(double v) { skewY_ = reduceAngle(v); }
void DisplayObject::setRotation(double v) { rotation_ = reduceAngle(v); }
void DisplayObject::setAlpha(double v) { alpha_ = v < 0 ? 0 : v > 1 ? 1 : v; }

void DisplayObject::setBlendMode(const std::string& name) {
    // The name is parsed before either field changes, so a rejected one leaves the old mode in
    // place. The two fields must change together: childState reads blend_, while callers get
    // blendMode_ back.
    auto mode = render::parseBlendMode(name, render::BlendFamily::Gpu);
    if (!mode) throw ArgumentError("Invalid blend mode: " + name);
    blendMode_ = name;
    blend_ = *mode;
}

// Without a parent the null target still applies this object's own transform, so its scale counts
// in both cases; setWidth and setHeight rely on that.
double DisplayObject::width() const { return getBounds(parent_ ? static_cast<DisplayObject*>(parent_) : nullptr).w; }
double DisplayObject::height() const { return getBounds(parent_ ? static_cast<DisplayObject*>(parent_) : nullptr).h; }

void DisplayObject::setWidth(double v) {
    // Measured at scale 1 so that repeated sets do not compound rounding.
    scaleX_ = 1;
    double actual = width();
    // An object with no extent keeps scale 1, as there is nothing to divide by. An unrotated
    // object 50 wide that is set to 100 ends at scale 2, whatever scale it had before.
    if (actual != 0) scaleX_ = v / actual;
}

void DisplayObject::setHeight(double v) {
    scaleY_ = 1;
    double actual = height();
    if (actual != 0) scaleY_ = v / actual;
}

Affine DisplayObject::transformationMatrix() const {
    Affine m;
    if (skewX_ == 0 && skewY_ == 0) {
        if (rotation_ == 0) {
            // With x 100, pivotX 10 and scaleX 2, tx is 80, and the local point 10 lands on 10 * 2
            // + 80 = 100: the pivot ends up at x, y.
            m = {scaleX_, 0, 0, scaleY_, x_ - pivotX_ * scaleX_, y_ - pivotY_ * scaleY_};
            return m;
        }
        const double cs = std::cos(rotation_), sn = std::sin(rotation_);
        m.a = scaleX_ * cs;
        m.b = scaleX_ * sn;
        m.c = -scaleY_ * sn;
        m.d = scaleY_ * cs;
    } else {
        // Scale, then skew, then rotate.
        const double sxs = std::sin(skewX_), sxc = std::cos(skewX_), sys = std::sin(skewY_), syc = std::cos(skewY_);
        Affine s{scaleX_ * syc, scaleX_ * sys, -scaleY_ * sxs, scaleY_ * sxc, 0, 0};
        m = Affine::rotation(rotation_) * s;
    }
    m.tx = x_ - pivotX_ * m.a - pivotY_ * m.c;
    m.ty = y_ - pivotX_ * m.b - pivotY_ * m.d;
    return m;
}

void DisplayObject::setTransformationMatrix(const Affine& m) {
    pivotX_ = pivotY_ = 0;
    x_ = m.tx;
    y_ = m.ty;
    scaleX_ = std::sqrt(m.a * m.a + m.b * m.b);
    scaleY_ = std::sqrt(m.c * m.c + m.d * m.d);
    // Lengths are never negative, so a mirrored matrix is recorded as a negative scaleY. A
    // horizontal flip (a = -1, d = 1) comes back as scaleX 1, scaleY -1 and rotation pi, which
    // builds the same matrix.
    if (m.determinant() < 0) scaleY_ = -scaleY_;
    const double sy = std::atan2(m.b, m.a);
    const double sx = scaleY_ != 0 ? std::atan2(-m.c / scaleY_, m.d / scaleY_) : sy;
    // Equal skews act as a rotation by that angle, so they are stored as one, which lets
    // transformationMatrix take its shorter path.
    if (std::abs(sx - sy) < 1e-9) {
        rotation_ = reduceAngle(sy);
        skewX_ = skewY_ = 0;
    } else {
        rotation_ = 0;
        skewX_ = reduceAngle(sx);
        skewY_ = reduceAngle(sy);
    }
}

Affine DisplayObject::getTransformationMatrix(const DisplayObject* target) const {
    if (target == this) return {};
    if (target && target == parent_) return transformationMatrix();
    Affine mine = toTop(this);
    if (!target) return mine;
    Affine theirs = toTop(target), inv;
    // A target scaled to nothing cannot be inverted; the zero matrix sends all points to 0, 0.
    if (!theirs.inverted(inv)) return Affine{0, 0, 0, 0, 0, 0};
    return inv * mine;
}

RectF DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    const RectF lb = localBounds();
    const Affine m = getTransformationMatrix(targetSpace);
    // An empty object still has a place: its corner is mapped and returned with zero size.
    if (lb.w <= 0 && lb.h <= 0) {
        double x = lb.x, y = lb.y;
        m.apply(x, y);
        return {x, y, 0, 0};
    }
    return m.mapRect(lb);
}

Point DisplayObject::localToGlobal(Point p) const {
    getTransformationMatrix(nullptr).apply(p.x, p.y);
    return p;
}

Point DisplayObject::globalToLocal(Point p) const {
    Affine inv;
    if (!getTransformationMatrix(nullptr).inverted(inv)) return {};
    inv.apply(p.x, p.y);
    return p;
}

std::shared_ptr<DisplayObject> DisplayObject::hitTest(Point p, bool forTouch) {
    if (forTouch && (!visible_ || !touchable_)) return nullptr;
    const RectF b = localBounds();
    // Right and bottom edges are excluded, so of two objects side by side only one claims the
    // shared edge.
    if (p.x >= b.x && p.y >= b.y && p.x < b.right() && p.y < b.bottom()) return sharedAs<DisplayObject>();
    return nullptr;
}

void DisplayObject::removeFromParent(bool dispose) {
    // A parent sends the removal events before it disposes, so the object's listeners still hear
    // them.
    if (parent_)
        parent_->removeChild(this, dispose);
    else if (dispose)
        this->dispose();
}

void DisplayObject::dispose() { removeAllEventListeners(); }

std::shared_ptr<DisplayObjectContainer> DisplayObject::parent() const {
    return parent_ ? parent_->sharedAs<DisplayObjectContainer>() : nullptr;
}

DisplayObject* DisplayObject::base() const {
    const DisplayObject* p = this;
    while (p->parent_) p = p->parent_;
    return const_cast<DisplayObject*>(p);
}

std::shared_ptr<Stage> DisplayObject::stage() const {
    auto* s = dynamic_cast<Stage*>(base());
    return s ? s->sharedAs<Stage>() : nullptr;
}

std::shared_ptr<DisplayObject> DisplayObject::root() const {
    const DisplayObject* cur = this;
    while (cur->parent_) {
        if (dynamic_cast<Stage*>(cur->parent_)) return const_cast<DisplayObject*>(cur)->sharedAs<DisplayObject>();
        cur = cur->parent_;
    }
    return nullptr;
}

bool DisplayObject::dispatchEvent(Event& event) {
    if (!event.bubbles()) return EventDispatcher::dispatchEvent(event);
    // The chain is fixed when the dispatch starts and keeps its members alive.
    std::vector<std::shared_ptr<DisplayObject>> chain;
    auto self = sharedAs<DisplayObject>();
    std::vector<DisplayObject*> raw;
    for (DisplayObject* p = this; p; p = p->parent_) {
        raw.push_back(p);
        chain.push_back(p->sharedAs<DisplayObject>());
    }
    event.beginDispatch(this);
    for (size_t i = 0; i < raw.size(); ++i) {
        event.setCurrent(raw[i], i == 0 ? Event::AT_TARGET : Event::BUBBLING_PHASE);
        raw[i]->invokeListeners(event, false);
        if (event.propagationStopped()) break;
    }
    event.endDispatch();
    return !event.isDefaultPrevented();
}

bool DisplayObject::dispatchEventWith(const std::string& type, bool bubbles) {
    Event e(type, bubbles);
    return dispatchEvent(e);
}

bool DisplayObject::hasVisibleArea() const { return visible_ && alpha_ > 0 && scaleX_ != 0 && scaleY_ != 0; }

RenderState DisplayObject::childState(const RenderState& parent) const {
    RenderState s;
    // Alpha multiplies down the tree, so 0.5 inside 0.5 draws at 0.25, while Auto takes over the
    // parent's blend. The clip passes unchanged; containers narrow it later in clippedState.
    s.matrix = parent.matrix * transformationMatrix();
    s.alpha = parent.alpha * alpha_;
    s.blend = blend_ == render::BlendMode::Auto ? parent.blend : blend_;
    s.clip = parent.clip;
    return s;
}

void DisplayObject::collect(DrawList& list, const RenderState& parentState) const {
    if (!hasVisibleArea()) return;
    collectSelf(list, childState(parentState));
}

void DisplayObject::collectSelf(DrawList&, const RenderState&) const {}

void DisplayObject::drawItem(const raster::Target&, const DrawItem&, const render::IRect&) const {}

DrawItem DisplayObject::makeItem(const RenderState& state) const {
    DrawItem item;
    // A bare pointer: the object has to outlive the list, because executeDrawList calls through
    // it.
    item.object = this;
    item.serial = serial_;
    item.state = state;
    item.content = content_;
    const RectF lb = localBounds();
    item.bounds = raster::quadBounds(lb.w, lb.h, state.matrix * Affine::translation(lb.x, lb.y), state.clip);
    return item;
}

} // namespace rt::gpu
