#pragma once
// What the vertical and the horizontal scroll containers share: a viewport of a settable size
// whose content follows the finger along one axis.
//
// Rules (the list screens rely on them):
// - A touch on the viewport stops a running throw or animated scroll where it is.
// - The first 9 px of a gesture decide it. Along the axis: "startScroll" goes out and the content
//   follows the finger one to one, also past its ends. Across the axis: the vertical container
//   sends "horizontalSwipe" (a SwipeEvent with the finger's direction) and does not scroll; the
//   horizontal one ignores the gesture. Content that fits the viewport never scrolls.
// - On release the content is thrown with the finger's speed over the last 100 ms; the speed
//   decays (time constant 325 ms) until it is below 10 px/s. Content left or thrown past an end
//   bounces back to that end in 0.3 s.
// - Released more than 80 px past the far end (the bottom, the right), the container sends
//   MyEvent.REFRESH_LOADING with data 1 on itself (never on the bus), then bounces back.
// - "tweenComplete" goes out once whenever a movement comes to rest: the end of a drag, throw,
//   bounce or animated scroll (a drag released still sends it at once), so whoever marked the
//   start on "startScroll" always hears the end. Leaving the stage ends a drag or throw there.
//
// Scroll positions: the content's origin sits at minus the position along the axis. The range
// runs from the start offset to the content's extent plus the end offset minus the viewport;
// the shell's lists pass 0, 0 (or -30, 70 for a top gap and room for the end-of-list note).
//
// addChild and the other child operations work on the scrolled content; call refreshView after
// changing it. Moving the content changes one transform only: nothing is measured while dragging.
#include <cstdint>
#include <memory>
#include <vector>

#include "display/Shape.h"
#include "display/Sprite.h"
#include "display/TouchEvent.h"
#include "tween/Tween.h"

namespace com::util {

class DraggableContainer : public rt::Sprite {
    RT_CLASS(DraggableContainer)
public:
    static constexpr const char* START_SCROLL = "startScroll";
    static constexpr const char* TWEEN_COMPLETE = "tweenComplete";
    static constexpr double GESTURE_PX = 9;
    static constexpr double REFRESH_PULL_PX = 80;
    static constexpr double BOUNCE_SECONDS = 0.3;
    static constexpr double TWEEN_SECONDS = 0.5;
    static constexpr double VELOCITY_WINDOW_MS = 100;
    static constexpr double THROW_DECAY_MS = 325;
    static constexpr double THROW_STOP_SPEED = 10;

    enum class Axis { Vertical, Horizontal };

    // scrollBarWidth 0: no bar. The background (bgColor, bgAlpha) takes touches where there is no
    // content; bounce false keeps the content inside its range while dragging and throwing.
    DraggableContainer(Axis axis, double scrollBarWidth, std::uint32_t bgColor, double bgAlpha, bool bounce,
                       double offsetStart, double offsetEnd, std::uint32_t barColor, double barAlpha);
    ~DraggableContainer() override;

    // The viewport, not a scale.
    double width() const override { return viewW_; }
    void setWidth(double v) override;
    double height() const override { return viewH_; }
    void setHeight(double v) override;

    // The scrolled content.
    std::shared_ptr<rt::DisplayObject> addChild(const std::shared_ptr<rt::DisplayObject>& child) override;
    std::shared_ptr<rt::DisplayObject> addChildAt(const std::shared_ptr<rt::DisplayObject>& child, int index) override;
    std::shared_ptr<rt::DisplayObject> removeChild(const std::shared_ptr<rt::DisplayObject>& child) override;
    std::shared_ptr<rt::DisplayObject> removeChildAt(int index) override;
    void removeChildren(int beginIndex = 0, int endIndex = 0x7fffffff) override;
    int numChildren() const { return content_->numChildren(); }
    std::shared_ptr<rt::DisplayObject> getChildAt(int index) const { return content_->getChildAt(index); }
    bool contains(const rt::DisplayObject* object) const { return object == this || (object != content_.get() && content_->contains(object)); }
    bool contains(const std::shared_ptr<rt::DisplayObject>& object) const { return contains(object.get()); }
    const std::shared_ptr<rt::Sprite>& content() const { return content_; }

    // Measures the content again; toStart scrolls back to the start, else the position is kept
    // inside the new range.
    void refreshView(bool toStart = false);

    // Position along the axis and its range (the end is below the start when the content fits).
    double position() const;
    double rangeStart() const { return offsetStart_; }
    double rangeEnd() const { return extent_ + offsetEnd_ - viewportLength(); }
    bool fits() const { return rangeEnd() <= rangeStart(); }
    // Jumps to a position inside the range.
    void jumpTo(double target);
    // An animated scroll to a position inside the range.
    void animateTo(double target);
    // Ends a drag, a throw or an animated scroll where it is (bouncing back when past an end).
    void stopScrolling();

    bool dragging() const { return gesture_ == Gesture::Scroll; }
    bool throwing() const { return throwing_; }

protected:
    // The cross-axis gesture's report; the vertical container sends "horizontalSwipe".
    virtual void crossGesture(double dx, double dy) {}

private:
    enum class Gesture { None, Undecided, Scroll, Cross, Ignored };
    struct Sample {
        double time, finger;
    };

    double viewportLength() const { return axis_ == Axis::Vertical ? viewH_ : viewW_; }
    double along(double x, double y) const { return axis_ == Axis::Vertical ? y : x; }
    void setPosition(double p);
    double clampToRange(double p) const;
    void redrawViewport();
    void updateBar();

    void onTouchBegin(rt::TouchEvent& e);
    void onStageMove(rt::TouchEvent& e);
    void onStageEnd(rt::TouchEvent& e);
    void onRemovedFromStage(rt::Event& e);
    void onThrowFrame(rt::Event& e);
    void listenStage(bool on);
    void release(double finger);
    double releaseSpeed(double now) const;
    void startThrow(double speed);
    void stopThrow();
    void killTween();
    void settle();
    void bounceTo(double target);
    // The one eased scroll of the content to a position, reported by rest() when it ends.
    void tweenTo(double target, double seconds);
    void rest();

    Axis axis_;
    double barWidth_;
    std::uint32_t bgColor_;
    double bgAlpha_;
    bool bounce_;
    double offsetStart_, offsetEnd_;
    std::uint32_t barColor_;
    double barAlpha_;

    double viewW_ = 100, viewH_ = 100;
    double extent_ = 0;
    std::shared_ptr<rt::Sprite> content_;
    std::shared_ptr<rt::Shape> bar_;

    Gesture gesture_ = Gesture::None;
    int touchId_ = -1;
    double startX_ = 0, startY_ = 0, startMs_ = 0;
    double dragFrom_ = 0;
    std::vector<Sample> samples_;
    std::weak_ptr<rt::Stage> listenedStage_;

    bool throwing_ = false;
    double throwSpeed_ = 0; // position units per second
    double lastFrameMs_ = 0;
    rt::tween::TweenPtr tween_;
    bool moving_ = false;
};

} // namespace com::util
