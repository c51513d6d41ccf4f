#pragma once
// What the list scroller and its strip twin share: a viewport of a fixed size around a scroll
// container, an optional top layer inside the container, and the handlers they both have.
// A sideways swipe stops the container's scroll; the up and down arrow keys (38, 40) move it by
// 100 back or forth; RESIZE on the scroller gives the container its size again and measures the
// content anew.
#include <memory>

#include "com/util/DraggableContainer.h"
#include "display/KeyboardEvent.h"
#include "display/Sprite.h"

namespace com::util {

class ScrollViewBase : public rt::Sprite {
    RT_CLASS(ScrollViewBase)
public:
    static constexpr double KEY_STEP = 100;

    // The viewport: setting it takes effect on the next RESIZE.
    double width() const override { return viewW_; }
    void setWidth(double v) override { viewW_ = v; }
    double height() const override { return viewH_; }
    void setHeight(double v) override { viewH_ = v; }

    // The end-of-list note (ContentScroll) or the strip's extra layer (PSContentScroll).
    std::shared_ptr<rt::Sprite> topLayer;

protected:
    ScrollViewBase(double width, double height);
    ~ScrollViewBase() override;

    // Listens for resizes and keys on itself and for the container's events, and sizes it; the
    // caller adds it as a child.
    void wire(const std::shared_ptr<DraggableContainer>& container);
    // Stops listening and takes the container out (its content is the caller's business).
    void unwire();
    const std::shared_ptr<DraggableContainer>& container() const { return container_; }

    virtual void onStartScroll(rt::Event&) {}
    virtual void onTweenComplete(rt::Event&) {}
    // Animates the scroll by delta along the container's axis.
    virtual void keyStep(double delta) = 0;

private:
    void onSwipe(rt::Event& e);
    void onResize(rt::Event& e);
    void onKey(rt::KeyboardEvent& e);
    void startScrollHandler(rt::Event& e) { onStartScroll(e); }
    void tweenCompleteHandler(rt::Event& e) { onTweenComplete(e); }

    double viewW_, viewH_;
    std::shared_ptr<DraggableContainer> container_;
};

} // namespace com::util
