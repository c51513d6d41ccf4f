#pragma once
// Tool tips: a component's toolTip appears near the pointer once the pointer has rested on it for
// `delay` ms of the frame clock, and goes when the pointer leaves or presses. showToolTip shows a
// text at once; closeToolTip hides it.
#include <memory>
#include <string>

#include "display/Sprite.h"
#include "ui/Label.h"

namespace rt::ui {

class TipManager : public Sprite {
    RT_CLASS(TipManager)
public:
    TipManager();
    ~TipManager() override;

    double delay() const { return delay_; }
    void setDelay(double ms) { delay_ = ms; }

    void showToolTip(const std::string& text);
    void closeToolTip();
    // The pointer came onto something with this tip: shown after the delay.
    void hover(const std::string& text);

    bool showing() const { return label_->visible(); }
    std::string text() const { return label_->text(); }
    const std::shared_ptr<Label>& label() const { return label_; }

private:
    double delay_ = 300;
    std::shared_ptr<Label> label_;
};

} // namespace rt::ui
