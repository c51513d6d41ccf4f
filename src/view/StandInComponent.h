#pragma once
// What the about, feedback and recommended-apps pages share until their module is written: made
// with no arguments, they show a labelled panel when first added to the display list and count
// the calls of release(), which the host makes before taking them off.
#include <memory>
#include <string>

#include "display/Sprite.h"
#include "display/TextField.h"

namespace view {

class StandInComponent : public rt::Sprite {
    RT_CLASS(StandInComponent)
public:
    // The panel's place inside the host screen (below the tabs).
    static constexpr double PANEL_X = 124;
    static constexpr double PANEL_Y = 220;
    static constexpr double PANEL_WIDTH = 1800;
    static constexpr double PANEL_HEIGHT = 1220;

    explicit StandInComponent(std::string label = {});
    ~StandInComponent() override;

    // Tears the content down; the host removes the component afterwards.
    virtual void release();
    int releaseCount() const { return releaseCount_; }
    // The label shown, or empty before the panel was built.
    std::string shownLabel() const;

private:
    void onAdded(rt::Event& event);

    std::string label_;
    std::shared_ptr<rt::TextField> text_;
    int releaseCount_ = 0;
};

} // namespace view
