/*
 * Shows a frame rate averaged over several frames together with the process memory. init has to
 * succeed before show does anything; show then starts the counting and hide ends it. The
 * ENTER_FRAME listener is attached exactly while sampling_ is true.
 */
#include "jorvTools/debug/StatsOverlay.h"

#include <cstdio>

#include "display/TextFieldAutoSize.h"
#include "display/TextFormat.h"
#include "jorvTools/debug/FPS.h"
#include "time/Clock.h"

namespace jorvTools::debug {

RT_DEFINE_CLASS(StatsOverlay, "jorvTools.debug::StatsOverlay", rt::Sprite)

namespace {
// Frames between two readings of the rate and the memory.
constexpr int kSampleFrames = 15;
} // namespace

StatsOverlay::StatsOverlay() {
    setVisible(false);
    setMouseEnabled(false);
    setMouseChildren(false);
    graphics().beginFill(0x000033, 0.75);
    graphics().drawRect(0, 0, 140, 32);
    graphics().endFill();
    text_ = std::make_shared<rt::TextField>();
    rt::TextFormat format;
    format.size = 11;
    format.color = 0x00FFFF;
    text_->setDefaultTextFormat(format);
    text_->setAutoSize(rt::TextFieldAutoSize::LEFT);
    text_->setSelectable(false);
    text_->setX(4);
    addChild(text_);
}

StatsOverlay::~StatsOverlay() = default;

void StatsOverlay::init(const std::shared_ptr<rt::Stage>& stage, const std::shared_ptr<rt::DisplayObjectContainer>&) {
    // A null stage leaves the flag unset, so a later call can still succeed.
    if (initialised_ || !stage) return;
    initialised_ = true;
    // The nominal rate stands in until the first measurement, since show refreshes the text at
    // once.
    rate_ = stage->frameRate();
    stage->addChild(sharedAs<StatsOverlay>());
}

void StatsOverlay::show() {
    if (!initialised_) return;
    // Raises the overlay above whatever was added since, even when it is already showing.
    if (auto p = parent()) p->setChildIndex(sharedAs<StatsOverlay>(), p->numChildren() - 1);
    setVisible(true);
    if (sampling_) return;
    sampling_ = true;
    // Starting afresh keeps the hidden time out of the first average.
    frames_ = 0;
    markTime_ = rt::getTimer();
    refresh();
    addEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &StatsOverlay::onEnterFrame));
}

void StatsOverlay::hide() {
    setVisible(false);
    if (!sampling_) return;
    sampling_ = false;
    removeEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &StatsOverlay::onEnterFrame));
}

void StatsOverlay::onEnterFrame(rt::Event&) {
    if (++frames_ < kSampleFrames) return;
    const int now = rt::getTimer();
    // 15 frames in 250 ms give 60. With no time elapsed the previous rate stays, which avoids a
    // division by zero.
    if (now > markTime_) rate_ = frames_ * 1000.0 / (now - markTime_);
    frames_ = 0;
    markTime_ = now;
    refresh();
}

void StatsOverlay::refresh() {
    char line[64];
    std::snprintf(line, sizeof line, "FPS: %.1f", rate_);
    text_->setText(std::string(line) + "\nMEM: " + FPS::sizeText(FPS::processMemory()));
}

} // namespace jorvTools::debug
