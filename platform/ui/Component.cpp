/*
 * Gives sprites a size that is either set explicitly or measured from their children, plus
 * tooltips, a disabled state and greying. Setting a size stores it and calls changeSize, where
 * subclasses lay themselves out; until then width and height come from the measure methods.
 */
#include "ui/Component.h"

#include <algorithm>

#include "display/ColorMatrixFilter.h"
#include "ui/Framework.h"
#include "ui/TipManager.h"

namespace rt::ui {

RT_DEFINE_CLASS(Component, "rt.ui::Component", Sprite)
RT_DEFINE_CLASS(Box, "rt.ui::Box", Component)

Component::Component() = default;
Component::~Component() = default;

double Component::width() const { return hasWidth_ ? width_ : measureWidth(); }
double Component::height() const { return hasHeight_ ? height_ : measureHeight(); }

void Component::setWidth(double w) {
    // The flag is tested too, so a first explicit width equal to the stored value still takes
    // effect.
    if (hasWidth_ && width_ == w) return;
    width_ = w;
    hasWidth_ = true;
    changeSize();
}

void Component::setHeight(double h) {
    if (hasHeight_ && height_ == h) return;
    height_ = h;
    hasHeight_ = true;
    changeSize();
}

void Component::setSize(double w, double h) {
    width_ = w;
    height_ = h;
    // Both sizes are in place before the single changeSize call, so a layout does not see one new
    // and one old value.
    hasWidth_ = hasHeight_ = true;
    changeSize();
}

// Measures from x 0 to the furthest right edge: a child at 10 that is 50 wide gives 60, and space
// left of the origin adds nothing. Masks and children with empty bounds are skipped.
double Component::measureWidth() const {
    double right = 0;
    for (const auto& c : children()) {
        if (c->maskOwner()) continue;
        auto b = c->getBounds(this);
        if (b.width > 0 || b.height > 0) right = std::max(right, b.right());
    }
    return right;
}

double Component::measureHeight() const {
    double bottom = 0;
    for (const auto& c : children()) {
        if (c->maskOwner()) continue;
        auto b = c->getBounds(this);
        if (b.width > 0 || b.height > 0) bottom = std::max(bottom, b.bottom());
    }
    return bottom;
}

void Component::setToolTip(const std::string& text) {
    toolTip_ = text;
    // Listeners are added once, with the first non-empty text. Later changes need no new ones
    // because onTipOver reads the current text, and an empty one shows nothing.
    if (!tipListening_ && !text.empty()) {
        tipListening_ = true;
        addEventListener(MouseEvent::ROLL_OVER, Listener(this, &Component::onTipOver));
        addEventListener(MouseEvent::ROLL_OUT, Listener(this, &Component::onTipOut));
        addEventListener(MouseEvent::MOUSE_DOWN, Listener(this, &Component::onTipOut));
    }
}

void Component::onTipOver(MouseEvent&) {
    if (!toolTip_.empty()) Framework::tip()->hover(toolTip_);
}

void Component::onTipOut(MouseEvent&) { Framework::tip()->closeToolTip(); }

void Component::setDisabled(bool v) {
    disabled_ = v;
    setMouseEnabled(!v);
    setMouseChildren(!v);
    setGray(v);
}

void Component::setGray(bool v) {
    gray_ = v;
    if (!v) {
        setFilters({});
        return;
    }
    // Luminance-weighted grey, alpha unchanged.
    const double r = 0.3086, g = 0.6094, b = 0.082;
    // The three colour rows are the same, so red, green and blue come out equal; the weights add
    // up to 1, so white stays white.
    setFilters({std::make_shared<ColorMatrixFilter>(std::vector<double>{r, g, b, 0, 0, r, g, b, 0, 0, r, g, b, 0, 0,
                                                                       0, 0, 0, 1, 0})});
}

void Component::remove() {
    if (auto* p = parentPtr()) p->removeChildAt(p->getChildIndex(this));
}

Box::Box() = default;
Box::~Box() = default;

// The child must not be null, as it is positioned before being added.
std::shared_ptr<DisplayObject> Box::addElement(const std::shared_ptr<DisplayObject>& child, double x, double y) {
    child->setX(x);
    child->setY(y);
    return addChild(child);
}

} // namespace rt::ui
