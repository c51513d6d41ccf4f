#include "view/StandInComponent.h"

#include "display/TextFormat.h"

namespace view {

RT_DEFINE_CLASS(StandInComponent, "view::StandInComponent", rt::Sprite)

StandInComponent::StandInComponent(std::string label) : label_(std::move(label)) {
    addEventListener(rt::Event::ADDED, rt::Listener(this, &StandInComponent::onAdded));
}

StandInComponent::~StandInComponent() = default;

void StandInComponent::onAdded(rt::Event& event) {
    // ADDED also bubbles up from children added later; only our own adding builds.
    if (event.target().get() != static_cast<rt::EventDispatcher*>(this) || text_) return;
    auto& g = graphics();
    g.lineStyle(4, 0x8A6A4A);
    g.beginFill(0xFFFDF6);
    g.drawRoundRect(PANEL_X, PANEL_Y, PANEL_WIDTH, PANEL_HEIGHT, 48, 48);
    g.endFill();
    text_ = std::make_shared<rt::TextField>();
    text_->setDefaultTextFormat(rt::TextFormat("微软雅黑", 56, 0x5A4632, true, std::nullopt, std::nullopt, std::nullopt,
                                               std::nullopt, "center"));
    text_->setSelectable(false);
    text_->setMouseEnabled(false);
    text_->setX(PANEL_X);
    text_->setY(PANEL_Y + PANEL_HEIGHT / 2 - 40);
    text_->setWidth(PANEL_WIDTH);
    text_->setHeight(90);
    // Marked as a page still to come, so it is not taken for the tab of the same name.
    text_->setText(label_ + "（建设中）");
    addChild(text_);
}

void StandInComponent::release() {
    ++releaseCount_;
    graphics().clear();
    if (text_) removeChild(text_);
    text_ = nullptr;
}

std::string StandInComponent::shownLabel() const { return text_ ? text_->text() : std::string(); }

} // namespace view
