#pragma once
// A horizontal window over a content that is dragged sideways with elastic ends. With W the
// content's width and V = right - left, content wider than the window rests at x = left or
// x = V - W and may be pulled up to 120 past either; a release past a rest position brings it back
// in 0.2 s. movecallBack hears every new content x; a press without a pointer step of more than
// 9 design units is a tap and tells callBack the name of what lies under the release.
#include <functional>
#include <memory>
#include <string>

#include "core/Event.h"
#include "display/DisplayObject.h"
#include "display/Shape.h"
#include "display/Stage.h"
#include "engine/common/ViewSprite.h"

namespace engine::display {

class HDragScroller : public common::ViewSprite {
    RT_CLASS(HDragScroller)
public:
    // height 0: the content's height. Without content the scroller stays inert.
    explicit HDragScroller(std::shared_ptr<rt::DisplayObject> scroll = nullptr, double left = 0, double right = 0,
                           double height = 0);

    std::function<void(const std::string& name)> callBack;
    std::function<void(double x)> movecallBack;
    double space = SPACE;

    void release() override;

    const std::shared_ptr<rt::DisplayObject>& content() const { return content_; }
    bool moved() const { return moved_; }

    static constexpr double SPACE = 120;
    static constexpr double TAP_SLOP = 9;
    static constexpr double SNAP_SECONDS = 0.2;

private:
    void onPress(rt::Event& e);
    void onMove(rt::Event& e);
    void onRelease(rt::Event& e);
    void stopFollowing();
    void tell();
    double contentWidth() const { return content_ ? content_->width() : 0; }

    std::shared_ptr<rt::DisplayObject> content_;
    std::shared_ptr<rt::Shape> hot_;
    double left_, right_;
    std::weak_ptr<rt::Stage> following_;
    double lastX_ = 0;
    bool moved_ = false;
};

} // namespace engine::display
