#pragma once
// Finger scrolling with inertia, an elastic pull beyond the edges and fading bars for a list on the
// classic display list. The content is never moved: its scroll rectangle is. Input comes from the
// container that holds the content; while the content moves its children get no pointer input, so a
// drag or a tap that stops a glide never reaches an item as a tap.
#include <array>
#include <memory>
#include <optional>

#include "core/Object.h"
#include "display/DisplayObjectContainer.h"
#include "display/MouseEvent.h"
#include "display/Point.h"
#include "display/Rectangle.h"
#include "display/Shape.h"
#include "time/Timer.h"

namespace scroller {

class ScrollController : public rt::Object {
    RT_CLASS(ScrollController)
public:
    static constexpr double SCROLLING_MIN_AMPLITUDE = 1;
    static constexpr double SCROLLING_MIN_SPEED = 0.01;
    static constexpr double SCROLLING_MAX_SPEED = 4;
    static constexpr double FREE_SCROLLING_FRICTION_COEF = 0.0015;
    static constexpr double BOUNCING_FRICTION_COEF = 3;
    static constexpr double BOUNCING_SPRING_RATE = 0.03;
    static constexpr double BOUNCING_FINGER_SLOW_DOWN_COEF = 0.5;
    static constexpr double SCROLLBAR_THICKNESS = 10;
    static constexpr double SCROLLBAR_MIN_LENGTH_WHEN_FREE = 100;
    static constexpr double SCROLLBAR_MIN_LENGTH_WHEN_BOUNCING = 10;
    static constexpr double SCROLLBAR_CORNER_RADIUS = 10;
    static constexpr double SCROLLBAR_SIDE_MARGIN = 2;
    static constexpr std::uint32_t SCROLLBAR_COLOR = 0xFF6699;
    static constexpr double SCROLLBAR_ALPHA = 0.5;
    static constexpr double SCROLLBAR_FADEOUT_DELAY = 250;

    ScrollController();
    ~ScrollController() override;

    bool verticalScrollingEnabled = true;
    bool horizontalScrollingEnabled = true;
    bool displayVerticalScrollbar = true;
    bool displayHorizontalScrollbar = true;

    void addScrollControll(const std::shared_ptr<rt::DisplayObject>& content,
                           const std::shared_ptr<rt::DisplayObjectContainer>& container,
                           const rt::Rectangle& containerViewport, const rt::Rectangle& contentRect,
                           double scaleRatio = 1);
    void setContentRect(const rt::Rectangle& rect);
    void removeScrollControll();

    // ---- State, for hosts and tests -------------------------------------------------------------
    bool attached() const { return content_ != nullptr; }
    const rt::Rectangle& contentRect() const { return _contentRect; }
    rt::Point speed() const { return _speed; }
    bool listeningFrames() const { return frameListening_; }
    std::shared_ptr<rt::Shape> verticalBar() const { return bars_[1]; }
    std::shared_ptr<rt::Shape> horizontalBar() const { return bars_[0]; }
    // Pointer and frame handlers, public so a host can drive them.
    void onMouseDown(rt::MouseEvent& event);
    void onMouseMove(rt::MouseEvent& event);
    void onMouseOut(rt::MouseEvent& event);
    void onMouseUp(rt::MouseEvent& event);
    void onEnterFrame(rt::Event& event);

private:
    // Per-axis views of the scroll rectangle and the content rectangle: axis 0 is x, 1 is y.
    double scrollPos(int axis) const;
    double viewExtent(int axis) const;
    double contentStart(int axis) const;
    double contentExtent(int axis) const;
    double scrollingRelativePosition(int axis) const;
    bool scrollingWithinContentArea() const;
    bool enabled(int axis) const { return axis == 0 ? horizontalScrollingEnabled : verticalScrollingEnabled; }

    void frameStep();
    void manageFingerScrolling(double dt);
    void manageFreeScrolling(double dt);
    void moveContentFromDelta(rt::Point delta, double dt, double maxSpeedX, double maxSpeedY, bool stopAfter);
    void stopMovement();
    void widen(double width, double height);
    void jumpIfOutside();
    void listenPointer(bool on);
    void listenFrames(bool on);

    void updateScrollBars();
    void showScrollBars();
    void hideScrollBars();
    void onFadeTimer(rt::TimerEvent& event);
    void fadeOutScrollBar(rt::Event& event);
    void stopFade();

    std::shared_ptr<rt::DisplayObject> content_;
    std::shared_ptr<rt::DisplayObjectContainer> container_;
    std::optional<rt::Rectangle> _containerViewport;
    rt::Rectangle _contentRect;
    double _scaleRatio = 1;
    std::array<std::shared_ptr<rt::Shape>, 2> bars_{}; // horizontal, vertical
    std::array<double, 2> drawnLength_{-1, -1};        // the length each bar's shape was drawn at
    std::shared_ptr<rt::Timer> fadeTimer_;
    bool fading_ = false;
    bool frameListening_ = false;

    bool _touchingScreen = false;
    bool _pendingTouch = false;
    double _timeOfLastFrame = 0;
    double _timeOfLastMouseDown = 0;
    rt::Point _previousFingerPosition;
    rt::Point _currentFingerPosition;
    rt::Point _speed;
    std::array<rt::Point, 2> _previousScrollPositions{}; // [0] the last, [1] the one before
};

} // namespace scroller
