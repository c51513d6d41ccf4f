/*
 * Turns touches on a two-state button into one triggered event. onTouch() moves the button between
 * up and pressed, and resetContents() is the common way back to up, whether by release, dragging
 * away or a change of enabled state. Picture and text sit in an inner sprite, contents_, so the
 * pressed scale and the disabled fade never alter the scale or alpha that the user set on the
 * button itself.
 */
#include "gpu/Button.h"

#include "gpu/Stage.h"
#include "gpu/Touch.h"

namespace rt::gpu {

RT_DEFINE_CLASS(Button, "rt.gpu::Button", DisplayObjectContainer)

namespace {
constexpr double MAX_DRAG_DISTANCE = 50;
}

Button::Button(TexturePtr upState, std::string text, TexturePtr downState)
    : up_(std::move(upState)), down_(downState ? std::move(downState) : up_), explicitDown_(downState != nullptr),
      scaleWhenDown_(explicitDown_ ? 1.0 : 0.9) {
    contents_ = std::make_shared<Sprite>();
    background_ = std::make_shared<Image>(up_);
    contents_->addChild(background_);
    addChild(contents_);
    // Must follow the creation of background_ and contents_, which ensureContents() uses to size
    // and hold the text field.
    setText(std::move(text));
    addEventListener(TouchEvent::TOUCH, Listener(this, &Button::onTouch));
}

Button::~Button() = default;

void Button::setUpState(TexturePtr texture) {
    const bool followDown = !explicitDown_;
    up_ = std::move(texture);
    if (followDown) down_ = up_;
    // While pressed, the shown picture is left alone; resetContents() brings in the new up_ later.
    if (!isDown_) {
        background_->setTexture(up_);
        background_->readjustSize();
    }
}

void Button::setDownState(TexturePtr texture) {
    explicitDown_ = texture != nullptr;
    down_ = explicitDown_ ? std::move(texture) : up_;
    if (isDown_) background_->setTexture(down_);
}

// Does nothing once the field exists, so text later set to empty keeps the field and only blanks
// it.
void Button::ensureContents() {
    if (textField_ || text_.empty()) return;
    textField_ = std::make_shared<TextField>(background_->quadWidth(), background_->quadHeight(), "", font_, fontSize_,
                                             fontColor_, fontBold_);
    textField_->setTouchable(false);
    contents_->addChild(textField_);
}

void Button::setText(std::string text) {
    text_ = std::move(text);
    ensureContents();
    if (textField_) textField_->setText(text_);
}

// Before the field exists the values are just stored, and ensureContents() uses them when it
// creates it.
void Button::setFont(std::string font, double size, uint32_t color, bool bold) {
    font_ = std::move(font);
    fontSize_ = size;
    fontColor_ = color;
    fontBold_ = bold;
    if (textField_) {
        textField_->setFont(font_);
        textField_->setFontSize(size);
        textField_->setColor(color);
        textField_->setBold(bold);
    }
}

void Button::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    contents_->setAlpha(enabled ? 1.0 : alphaWhenDisabled_);
    // Also drops a press in progress, so the end of that touch triggers nothing.
    resetContents();
}

void Button::setAlphaWhenDisabled(double a) {
    alphaWhenDisabled_ = a;
    if (!enabled_) contents_->setAlpha(a);
}

// Undoes everything onTouch() changes on a press; a new pressed effect needs its reversal here.
void Button::resetContents() {
    isDown_ = false;
    background_->setTexture(up_);
    contents_->setX(0);
    contents_->setY(0);
    contents_->setScaleX(1);
    contents_->setScaleY(1);
}

void Button::onTouch(TouchEvent& event) {
    TouchPtr touch = event.getTouch(this);
    if (!enabled_ || !touch) return;
    if (touch->phase() == TouchPhase::Began && !isDown_) {
        background_->setTexture(down_);
        if (scaleWhenDown_ != 1.0) {
            contents_->setScaleX(scaleWhenDown_);
            contents_->setScaleY(scaleWhenDown_);
            // Scaling works from the top left corner, so the contents are shifted to stay centred:
            // at scale 0.9 and width 100 the offset is 5, giving 5 to 95.
            contents_->setX((1.0 - scaleWhenDown_) / 2.0 * background_->quadWidth());
            contents_->setY((1.0 - scaleWhenDown_) / 2.0 * background_->quadHeight());
        }
        isDown_ = true;
    } else if (touch->phase() == TouchPhase::Moved && isDown_) {
        // Bounds and touch are compared in global coordinates. With bounds from 100 to 200 across,
        // the press is dropped below 50 or above 250. Moving back does not restore it, since only
        // a Began phase presses.
        const render::RectF r = getBounds(nullptr);
        if (touch->globalX() < r.x - MAX_DRAG_DISTANCE || touch->globalY() < r.y - MAX_DRAG_DISTANCE ||
            touch->globalX() > r.right() + MAX_DRAG_DISTANCE || touch->globalY() > r.bottom() + MAX_DRAG_DISTANCE)
            resetContents();
    } else if (touch->phase() == TouchPhase::Ended && isDown_) {
        // Reset comes first, so listeners find the button up and may change it freely.
        resetContents();
        dispatchEventWith(GpuEvent::TRIGGERED, true);
    }
}

} // namespace rt::gpu
