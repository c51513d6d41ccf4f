/*
 * Shows one band of a skin picture per button state, with a label centred over it. setSkin and
 * setStateNum both go through cut, which rebuilds the bands, then has show pick one and changeSize
 * fit it. Pointer events update the over and pressed flags and choose the state from them, while a
 * selected button holds its down look.
 */
#include "ui/Button.h"

#include <algorithm>

#include "core/Log.h"
#include "ui/Framework.h"
#include "ui/Log.h"
#include "ui/Skins.h"

namespace rt::ui {

RT_DEFINE_CLASS(Button, "rt.ui::Button", Component)

Button::Button(const std::string& skin, const std::string& label)
    : bitmap_(std::make_shared<Bitmap>()), label_(std::make_shared<Label>()) {
    addChild(bitmap_);
    addChild(label_);
    setMouseChildren(false);
    setButtonMode(true);
    for (const char* type : {MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT, MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP,
                             MouseEvent::CLICK, MouseEvent::RELEASE_OUTSIDE})
        addEventListener(type, Listener(this, &Button::onPointer));
    setSkin(skin);
    setLabel(label);
}

Button::~Button() = default;

void Button::setSkin(const std::string& skin) {
    skin_ = skin;
    picture_ = skin.empty() ? nullptr : Skins::resource(skin);
    if (!skin.empty() && !picture_) Framework::log()->warn("Button: no picture " + skin);
    cut();
}

void Button::setStateNum(int n) {
    // The range matches the three states and keeps the division in cut away from zero.
    stateNum_ = std::clamp(n, 1, 3);
    cut();
}

// A picture 90 high with 3 states gives bands at y 0, 30 and 60; at 91 high the last row is left
// out. With one state, or fewer rows than states, the picture itself serves as the single band,
// uncopied.
void Button::cut() {
    bands_.clear();
    if (picture_ && !picture_->disposed()) {
        int w = picture_->width(), h = picture_->height() / stateNum_;
        if (stateNum_ == 1 || h < 1) {
            bands_.push_back(picture_);
        } else {
            for (int i = 0; i < stateNum_; ++i) {
                auto band = std::make_shared<BitmapData>(w, h, true, 0);
                band->copyPixels(*picture_, Rectangle(0, i * h, w, h), Point(0, 0));
                bands_.push_back(band);
            }
        }
    }
    show(state_);
    changeSize();
}

void Button::show(State s) {
    state_ = s;
    if (bands_.empty()) {
        bitmap_->setBitmapData(nullptr);
    } else {
        // 1 band: all; 2: up, down (over shows up); 3: up, over, down.
        std::size_t i = 0;
        if (bands_.size() == 2) i = s == DOWN ? 1 : 0;
        else if (bands_.size() >= 3) i = std::size_t(s);
        bitmap_->setBitmapData(bands_[i]);
    }
    // With two colours, down (2) is capped to index 1 and so shares the second colour with over.
    if (!labelColors_.empty()) label_->setColor(labelColors_[std::min<std::size_t>(std::size_t(s), labelColors_.size() - 1)]);
}

void Button::setLabel(const std::string& text) {
    label_->setText(text);
    label_->setVisible(!text.empty());
    changeSize();
}

void Button::setLabelColors(const std::vector<uint32_t>& colors) {
    labelColors_ = colors;
    show(state_);
}

void Button::setSelected(bool v) {
    selected_ = v;
    // over_ is tracked even while selected, so deselecting under the pointer returns to the over
    // look.
    show(v ? DOWN : (over_ ? OVER : UP));
}

void Button::onPointer(MouseEvent& e) {
    const std::string& t = e.type();
    if (t == MouseEvent::ROLL_OVER) {
        over_ = true;
        // pressed_ outlives a roll-out, so dragging off and back on shows down again.
        if (!selected_) show(pressed_ ? DOWN : OVER);
    } else if (t == MouseEvent::ROLL_OUT) {
        over_ = false;
        if (!selected_) show(UP);
    } else if (t == MouseEvent::MOUSE_DOWN) {
        pressed_ = true;
        show(DOWN);
    } else if (t == MouseEvent::MOUSE_UP || t == MouseEvent::RELEASE_OUTSIDE) {
        pressed_ = false;
        if (!selected_) show(over_ && t == MouseEvent::MOUSE_UP ? OVER : UP);
    } else if (t == MouseEvent::CLICK) {
        if (toggle_) setSelected(!selected_);
        if (click_) {
            auto handler = click_; // the handler may replace itself
            handler();
        }
    }
}

// Uses the unscaled band, not the bitmap, so a stretch made by changeSize does not feed back into
// the measured size. A hidden label counts as zero.
double Button::measureWidth() const {
    double w = bands_.empty() ? 0 : bands_[0]->width();
    return std::max(w, label_->visible() ? label_->width() : 0.0);
}

double Button::measureHeight() const {
    double h = bands_.empty() ? 0 : bands_[0]->height();
    return std::max(h, label_->visible() ? label_->height() : 0.0);
}

void Button::changeSize() {
    double bw = bands_.empty() ? 0 : bands_[0]->width(), bh = bands_.empty() ? 0 : bands_[0]->height();
    // An explicit width of 120 over a band 80 wide gives a scale of 1.5. Without an explicit size,
    // or with an empty band, the scale stays 1, which also avoids dividing by zero.
    bitmap_->setScaleX(hasWidth() && bw > 0 ? explicitWidth() / bw : 1);
    bitmap_->setScaleY(hasHeight() && bh > 0 ? explicitHeight() / bh : 1);
    // The label stands in the middle.
    double w = width(), h = height();
    label_->setX((w - label_->width()) / 2);
    label_->setY((h - label_->height()) / 2);
}

} // namespace rt::ui
