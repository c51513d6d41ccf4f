/*
 * Drags one content child sideways inside a clipped window. A press on the sprite hooks move and
 * release listeners onto the stage, a move shifts the content through ElasticDrag, and the release
 * unhooks the listeners and tweens the content to its rest position. Listening on the stage keeps
 * the drag going when the pointer leaves the window. following_ remembers that stage weakly, so
 * the listeners come off the same stage they were put on.
 */
#include "engine/display/HDragScroller.h"

#include <cmath>

#include "display/MouseEvent.h"
#include "engine/common/EngineGlobals.h"
#include "engine/display/ElasticDrag.h"
#include "tween/Tween.h"

namespace engine::display {

RT_DEFINE_CLASS(HDragScroller, "engine::display::HDragScroller", common::ViewSprite)

HDragScroller::HDragScroller(std::shared_ptr<rt::DisplayObject> scroll, double left, double right, double height)
    : content_(std::move(scroll)), left_(left), right_(right) {
    if (!content_) return;
    content_->setX(left);
    if (height == 0) height = content_->height();
    hot_ = std::make_shared<rt::Shape>();
    hot_->setName("hotSbm");
    hot_->graphics().beginFill(0, 0);
    hot_->graphics().drawRect(0, 0, right, height);
    hot_->graphics().endFill();
    // Added before the content and therefore beneath it: the transparent shape catches presses
    // where the content has gaps.
    addChild(hot_);
    addChild(content_);
    setScrollRect(rt::Rectangle(0, 0, right, height));
    addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener(this, &HDragScroller::onPress));
}

void HDragScroller::tell() {
    if (!movecallBack || !content_) return;
    // The callback may release this scroller.
    auto call = movecallBack;
    call(content_->x());
}

void HDragScroller::onPress(rt::Event& e) {
    auto* mouse = dynamic_cast<rt::MouseEvent*>(&e);
    auto stage = this->stage();
    if (!mouse || !stage || !content_) return;
    // A snap still running from the last release would go on writing x against the finger.
    rt::tween::Tween::killTweensOf(content_);
    stopFollowing();
    lastX_ = mouse->stageX;
    moved_ = false;
    following_ = stage;
    stage->addEventListener(rt::MouseEvent::MOUSE_MOVE, rt::Listener(this, &HDragScroller::onMove));
    stage->addEventListener(rt::MouseEvent::MOUSE_UP, rt::Listener(this, &HDragScroller::onRelease));
}

void HDragScroller::onMove(rt::Event& e) {
    auto* mouse = dynamic_cast<rt::MouseEvent*>(&e);
    if (!mouse || !content_) return;
    // Pointer positions are in stage pixels, the content in design units: at scale 2 a step of 20
    // pixels gives dx 10, which is over TAP_SLOP.
    double dx = (mouse->stageX - lastX_) / common::EngineGlobals::scale;
    // Each single step is tested, not the distance from the press.
    if (std::abs(dx) > TAP_SLOP) moved_ = true;
    content_->setX(ElasticDrag::step(content_->x(), dx, left_, right_ - left_, contentWidth(), space));
    lastX_ = mouse->stageX;
    tell();
}

void HDragScroller::onRelease(rt::Event& e) {
    stopFollowing();
    if (!content_) return;
    const double x = content_->x(), target = ElasticDrag::rest(x, left_, right_ - left_, contentWidth());
    // A content within 0.9 of its rest position stays where it is, without a tween.
    if (std::abs(target - x) > 0.9) {
        rt::tween::Options options;
        options.onUpdate = [this] { tell(); };
        options.owner = rt::tween::Life(this);
        rt::tween::Tween::to(content_, SNAP_SECONDS, {{"x", target}}, options);
    }
    if (!moved_ && callBack) {
        auto hit = std::dynamic_pointer_cast<rt::DisplayObject>(e.target());
        // The copy keeps the function alive while it runs, since the callback may call release(),
        // which clears callBack.
        auto call = callBack;
        call(hit ? hit->name() : std::string());
    }
    tell();
}

// Does nothing when no drag is on or the stage is gone, so press, release and teardown can call it
// freely.
void HDragScroller::stopFollowing() {
    if (auto stage = following_.lock()) {
        stage->removeEventListener(rt::MouseEvent::MOUSE_MOVE, rt::Listener(this, &HDragScroller::onMove));
        stage->removeEventListener(rt::MouseEvent::MOUSE_UP, rt::Listener(this, &HDragScroller::onRelease));
    }
    following_.reset();
}

void HDragScroller::release() {
    stopFollowing();
    removeEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener(this, &HDragScroller::onPress));
    if (content_) {
        rt::tween::Tween::killTweensOf(content_);
        if (auto view = std::dynamic_pointer_cast<common::ViewSprite>(content_)) view->release();
        if (content_->parent()) removeChild(content_);
    }
    content_.reset();
    callBack = nullptr;
    movecallBack = nullptr;
    setScrollRect(std::nullopt);
    hot_.reset();
    ViewSprite::release();
}

} // namespace engine::display
