#include "ui/TipManager.h"

#include <algorithm>

#include "display/Stage.h"
#include "ui/Framework.h"
#include "ui/TimerManager.h"

namespace rt::ui {

RT_DEFINE_CLASS(TipManager, "rt.ui::TipManager", Sprite)

TipManager::TipManager() : label_(std::make_shared<Label>()) {
    auto& f = *label_->textField();
    f.setBackground(true);
    f.setBackgroundColor(0xFFFFE1);
    f.setBorder(true);
    f.setBorderColor(0x666666);
    label_->setFontSize(22);
    label_->setVisible(false);
    addChild(label_);
    setMouseEnabled(false);
    setMouseChildren(false);
}

TipManager::~TipManager() = default;

void TipManager::showToolTip(const std::string& text) {
    Framework::timer().clearTimer(TimerKey(this, "tip"));
    label_->setText(text);
    double x = 0, y = 0, w = 2048, h = 1536;
    if (Stage* s = stagePtr()) x = s->mouseX(), y = s->mouseY(), w = s->stageWidth(), h = s->stageHeight();
    // Below right of the pointer, kept on the stage.
    label_->setX(std::max(0.0, std::min(x + 10, w - label_->width())));
    label_->setY(std::max(0.0, std::min(y + 20, h - label_->height())));
    label_->setVisible(true);
}

void TipManager::closeToolTip() {
    Framework::timer().clearTimer(TimerKey(this, "tip"));
    label_->setVisible(false);
}

void TipManager::hover(const std::string& text) {
    label_->setVisible(false);
    Framework::timer().doOnce(delay_, [this, text] { showToolTip(text); }, TimerKey(this, "tip"));
}

} // namespace rt::ui
