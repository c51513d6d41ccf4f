#pragma once
// A scroll view of the GPU layer: shows one content clipped to its size and lets a finger drag it
// horizontally (VTouchScroller: vertically). A drag follows the finger without inertia and is held
// within the content. Touches bubble on untouched, so the bar around still sees every one; one
// that begins between the cells has the view itself as its target.
#include <limits>
#include <memory>

#include "gpu/DisplayObjectContainer.h"
#include "gpu/Touch.h"

namespace engine::display {

class TouchScroller : public rt::gpu::Sprite {
    RT_CLASS(TouchScroller)
public:
    // start: the initial scroll offset; without a height the view takes its content's.
    explicit TouchScroller(double start = 0, double width = 0,
                           double height = std::numeric_limits<double>::quiet_NaN());
    ~TouchScroller() override;

    // Replaces the content (the old one is taken out, not disposed).
    void setContent(const rt::gpu::DisplayObjectPtr& content);
    const rt::gpu::DisplayObjectPtr& content() const { return content_; }

    double viewWidth() const { return width_; }
    double viewHeight() const { return height_; }
    // How far the content is scrolled, 0 at its start.
    double scrollPosition() const;
    // Moves the content to the offset, held within the content.
    void scrollToPosition(double offset);
    // The largest offset: content size minus view size, 0 when it fits.
    double maxScroll() const;

protected:
    TouchScroller(bool vertical, double start, double width, double height);
    // The whole view takes touches, so a drag that starts between two cells moves the content too.
    bool hitOwn(rt::gpu::Point local) const override;

private:
    void onTouch(rt::Event& e);
    double contentExtent() const;

    bool vertical_;
    double start_, width_, height_;
    rt::gpu::DisplayObjectPtr content_;
};

using TouchScrollerPtr = std::shared_ptr<TouchScroller>;

} // namespace engine::display
