/*
 * Shows one of several state objects according to the pointer, and lends that object's bounds,
 * shape and painting to the button. Pointer events update two flags, the flags choose a phase, and
 * the phase chooses the state; a phase change invalidates the content. States are hosted by the
 * button instead of being its children, so every slot change goes through setState, which keeps
 * the host link right.
 */
#include "display/SimpleButton.h"

#include "display/DisplayRenderer.h"
#include "display/MouseEvent.h"

namespace rt {

RT_DEFINE_CLASS(SimpleButton, "flash.display::SimpleButton", InteractiveObject)

SimpleButton::SimpleButton(std::shared_ptr<DisplayObject> upState, std::shared_ptr<DisplayObject> overState,
                           std::shared_ptr<DisplayObject> downState, std::shared_ptr<DisplayObject> hitTestState) {
    setState(up_, upState);
    setState(over_, overState);
    setState(down_, downState);
    setState(hit_, hitTestState);
    setTabEnabled(true);
    for (const char* type : {MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT, MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP,
                             MouseEvent::RELEASE_OUTSIDE})
        addEventListener(type, Listener(this, &SimpleButton::onPointer));
}

SimpleButton::~SimpleButton() {
    // Only states hosted by this button are released; one that sits under another object keeps its
    // link.
    for (auto* slot : {&up_, &over_, &down_, &hit_})
        if (*slot && (*slot)->upPtr() == this) (*slot)->setHost(nullptr);
}

void SimpleButton::setState(std::shared_ptr<DisplayObject>& slot, const std::shared_ptr<DisplayObject>& s) {
    if (slot == s) return;
    // Runs before the slot is touched, so a refused state leaves the button as it was.
    refuseCycle(s.get());
    auto old = slot;
    slot = s;
    // One object may fill several slots, so the old one loses its host only when the last slot
    // naming it has changed.
    bool stillUsed = old && (old == up_ || old == over_ || old == down_ || old == hit_);
    if (old && !stillUsed && old->upPtr() == this) old->setHost(nullptr);
    if (s && !s->parentPtr()) s->setHost(this);
    invalidateContent();
}

std::shared_ptr<DisplayObject> SimpleButton::currentState() const {
    switch (phase_) {
    // Missing states fall back towards up: a button with only an up state shows it in every phase.
    case Phase::Down: return down_ ? down_ : (over_ ? over_ : up_);
    case Phase::Over: return over_ ? over_ : up_;
    case Phase::Up: break;
    }
    return up_;
}

void SimpleButton::setEnabled(bool v) {
    enabled_ = v;
    if (!v) setPhase(Phase::Up);
}

void SimpleButton::setPhase(Phase p) {
    if (p == phase_) return;
    phase_ = p;
    invalidateContent();
}

void SimpleButton::onPointer(Event& e) {
    // Events bubbling up from elsewhere must not change the button's own flags.
    if (e.targetPtr() != this) return;
    const std::string& t = e.type();
    if (t == MouseEvent::ROLL_OVER) inside_ = true;
    else if (t == MouseEvent::ROLL_OUT) inside_ = false;
    else if (t == MouseEvent::MOUSE_DOWN) pressed_ = true;
    else if (t == MouseEvent::MOUSE_UP || t == MouseEvent::RELEASE_OUTSIDE) pressed_ = false;
    // The flags are kept current even while disabled, but the phase waits for the next pointer
    // event after enabling.
    if (!enabled_) return;
    // Pressing and then rolling out shows up; rolling back in with the press still held shows down
    // again.
    setPhase(pressed_ && inside_ ? Phase::Down : inside_ ? Phase::Over : Phase::Up);
}

namespace {
// A state that is on the display list may come to hold its own button. Measuring, drawing or
// hit-testing it then comes back to the button, where the state counts as nothing.
struct Visiting {
    bool& busy;
    explicit Visiting(bool& b) : busy(b) { busy = true; }
    ~Visiting() { busy = false; }
    Visiting(const Visiting&) = delete;
    Visiting& operator=(const Visiting&) = delete;
};
} // namespace

render::RectF SimpleButton::contentBounds(bool withStroke) const {
    auto s = currentState();
    if (!s || visiting_) return {};
    Visiting v(visiting_);
    render::RectF b = s->subtreeBounds();
    if (b.empty()) return b;
    return s->localAffine().mapRect(b);
}

bool SimpleButton::hitTestContent(double x, double y, bool shapeFlag) const {
    // Without a hit-test state, the state shown now takes the input.
    auto s = hit_ ? hit_ : currentState();
    if (!s || visiting_) return false;
    Visiting v(visiting_);
    render::Affine inv;
    // A state scaled to nothing has no inverse matrix and cannot be hit.
    if (!s->localAffine().inverted(inv)) return false;
    inv.apply(x, y);
    if (!shapeFlag) {
        render::RectF b = s->subtreeBounds();
        return !b.empty() && x >= b.x && y >= b.y && x <= b.right() && y <= b.bottom();
    }
    return s->hitShapeLocal(x, y);
}

void SimpleButton::paintContent(render::Painter& painter, const PaintContext& context) const {
    auto s = currentState();
    if (!s || visiting_) return;
    Visiting v(visiting_);
    DisplayRenderer::paintNested(painter, *s, context);
}

} // namespace rt
