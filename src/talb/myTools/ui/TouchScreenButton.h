#pragma once
// A skin clip turned into a button whose frame shows its state: 1 up, 2 pressed, 3 selected. A clip
// with fewer frames shows frame 1 for a missing one. The button only changes its look; whoever
// listens for its click decides what a tap does. Its children never take the press: the button
// is always the target.
//
// Build it with rt::ui::build<TouchScreenButton>(skin) (or through a bound field) so that it takes
// the skin child's place.
#include <memory>

#include "display/MovieClip.h"
#include "ui/BaseBuilder.h"

namespace talb::myTools::ui {

class TouchScreenButton : public rt::ui::BaseBuilder {
    RT_CLASS(TouchScreenButton)
public:
    explicit TouchScreenButton(const rt::ui::Skin& skin = {}, bool replace = true);
    ~TouchScreenButton() override;

    // True shows frame 3 (frame 1 on a shorter clip); false shows the up look.
    void setSelected(bool value) override;
    // Removes the press handlers, then tears down through the base; once only.
    void destory() override;

protected:
    // The look after a release or when the pointer leaves: selected look while selected, else
    // frame 1. Construction shows the up look with this class's own up().
    virtual void up();
    // The pressed look: frame 2, or frame 1 on a one-frame clip.
    virtual void over();
    // The skin as a vector clip, or null when it is none.
    std::shared_ptr<rt::MovieClip> mc() const { return contentAs<rt::MovieClip>(); }

private:
    void show(int frame);
    void onDown(rt::Event& event);
    void onRelease(rt::Event& event);
};

} // namespace talb::myTools::ui
