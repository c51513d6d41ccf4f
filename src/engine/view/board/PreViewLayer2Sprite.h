#pragma once
// The GPU half of the handscroll preview: a transparent cover that takes every touch, so the
// drawing screen beneath stays still, and a strip clipped to 2048 by 768 at (0, 512) that shows
// the snapshot of the board on a white backing. The display-list half moves it through scrollTo.
#include <memory>

#include "engine/common/SViewSprite.h"
#include "engine/display/TouchScroller.h"
#include "gpu/DisplayObject.h"
#include "gpu/Image.h"

namespace engine::view::board {

class PreViewLayer2Sprite : public common::SViewSprite {
    RT_CLASS(PreViewLayer2Sprite)
public:
    static constexpr const char* NAME = "PreViewLayer2Sprite";

    PreViewLayer2Sprite();
    ~PreViewLayer2Sprite() override;

    // An image is named "scrollview"; the backing goes under it at its x.
    void addView(const rt::gpu::DisplayObjectPtr& view);
    void scrollTo(double x);
    void release() override;

    const std::shared_ptr<rt::gpu::Image>& bg() const { return bg_; }
    const std::shared_ptr<rt::gpu::Image>& bbg() const { return bbg_; }
    const std::shared_ptr<common::SViewSprite>& scrollPanel() const { return scrollPanel_; }

protected:
    void createChildren() override;

private:
    std::shared_ptr<rt::gpu::Image> bg_;
    std::shared_ptr<rt::gpu::Image> bbg_;
    std::shared_ptr<common::SViewSprite> scrollPanel_;
    display::TouchScrollerPtr window_;
};

} // namespace engine::view::board
