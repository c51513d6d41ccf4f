#pragma once
// The frame-rate and memory overlay that the debug menu switches on and off. It samples only while
// shown, so a hidden overlay costs nothing per frame.
#include <memory>

#include "display/Sprite.h"
#include "display/Stage.h"
#include "display/TextField.h"

namespace jorvTools::debug {

class StatsOverlay : public rt::Sprite {
    RT_CLASS(StatsOverlay)
public:
    StatsOverlay();
    ~StatsOverlay() override;

    // Puts the overlay on the stage, hidden; only the first call does anything.
    void init(const std::shared_ptr<rt::Stage>& stage, const std::shared_ptr<rt::DisplayObjectContainer>& root);
    bool initialised() const { return initialised_; }
    void show();
    void hide();
    bool sampling() const { return sampling_; }
    std::shared_ptr<rt::TextField> text() const { return text_; }

private:
    void onEnterFrame(rt::Event& event);
    void refresh();

    bool initialised_ = false;
    bool sampling_ = false;
    std::shared_ptr<rt::TextField> text_;
    int frames_ = 0;
    int markTime_ = 0;
    double rate_ = 0;
};

} // namespace jorvTools::debug
