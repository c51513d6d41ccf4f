#pragma once
// Pages a row of equal panels left and right by touch (the theme posters of the theme home).
// A release moves at most one panel: towards the flick when the finger went faster than 500 px/s,
// else to the panel whose half the container has been dragged over; then the container snaps
// there in 0.7 s (strong ease-out). A touch on the container stops a running snap where it is.
#include <memory>
#include <string>

#include "display/Rectangle.h"
#include "display/Sprite.h"
#include "display/TouchEvent.h"

namespace com::util {

class PanelScrollUtil : public rt::Object {
    RT_CLASS(PanelScrollUtil)
public:
    static constexpr double FLICK_SPEED = 500;
    static constexpr double SNAP_SECONDS = 0.7;

    // The container holds the panels side by side, one panel width apart. It is put at (0, 0).
    PanelScrollUtil(std::string scrollType, const std::shared_ptr<rt::Sprite>& container, int count,
                    double panelWidth, double panelHeight);
    ~PanelScrollUtil() override;

    int index() const { return index_; }
    // Shows a panel at once (for a screen coming back to where it was).
    void setIndex(int index);
    int count() const { return count_; }
    const std::string& scrollType() const { return scrollType_; }
    const rt::Rectangle& bounds() const { return bounds_; }

private:
    void onTouchBegin(rt::TouchEvent& e);
    void onStageTouchEnd(rt::TouchEvent& e);
    void release();
    void listenStage(const std::shared_ptr<rt::Stage>& stage);
    double restingX(int index) const { return -index * bounds_.width + bounds_.x; }

    std::string scrollType_;
    std::weak_ptr<rt::Sprite> container_;
    rt::Rectangle bounds_;
    int index_ = 0;
    int count_;
    int touchId_ = 0;
    double startX_ = 0, endX_ = 0;
    double startTime_ = 0, endTime_ = 0;
    std::weak_ptr<rt::Stage> stage_;
};

} // namespace com::util
