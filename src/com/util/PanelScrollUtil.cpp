/*
 * Turns a touch drag of a row of panels into a change of index_ and a tween to that panel's place.
 * A touch on the container starts the drag and a listener on the stage; the touch end stops both,
 * and release picks the panel. restingX gives the x of an index for both release and setIndex.
 * Container and stage are held weakly, so the handlers check that they still exist.
 */
#include "com/util/PanelScrollUtil.h"

#include <algorithm>
#include <utility>

#include "display/Stage.h"
#include "jorvTools/debug/DebugText.h"
#include "time/Clock.h"
#include "tween/Tween.h"

namespace com::util {

RT_DEFINE_CLASS(PanelScrollUtil, "com.util::PanelScrollUtil", rt::Object)

PanelScrollUtil::PanelScrollUtil(std::string scrollType, const std::shared_ptr<rt::Sprite>& container, int count,
                                 double panelWidth, double panelHeight)
    : scrollType_(std::move(scrollType)), container_(container), bounds_(0, 0, panelWidth, panelHeight),
      count_(count) {
    // Touch events come for every touch point on this runtime; there is no input mode to switch.
    if (!container) return;
    container->setX(bounds_.x);
    container->setY(bounds_.y);
    container->addEventListener(rt::TouchEvent::TOUCH_BEGIN, rt::Listener(this, &PanelScrollUtil::onTouchBegin),
                                false, 0, true);
}

PanelScrollUtil::~PanelScrollUtil() {
    // The stage listener exists only during a touch. This removes it when the object goes in the
    // middle of a drag.
    listenStage(nullptr);
    if (auto c = container_.lock())
        c->removeEventListener(rt::TouchEvent::TOUCH_BEGIN, rt::Listener(this, &PanelScrollUtil::onTouchBegin));
}

void PanelScrollUtil::setIndex(int index) {
    // With a count of 0 the upper bound becomes 0 instead of -1, since std::clamp needs a range
    // that is not reversed.
    index_ = std::clamp(index, 0, std::max(0, count_ - 1));
    if (auto c = container_.lock()) {
        // A snap still running would go on moving x after it has been set.
        rt::tween::Tween::killTweensOf(c);
        c->setX(restingX(index_));
    }
}

void PanelScrollUtil::listenStage(const std::shared_ptr<rt::Stage>& stage) {
    if (auto old = stage_.lock())
        old->removeEventListener(rt::TouchEvent::TOUCH_END, rt::Listener(this, &PanelScrollUtil::onStageTouchEnd));
    stage_.reset();
    if (!stage) return;
    stage->addEventListener(rt::TouchEvent::TOUCH_END, rt::Listener(this, &PanelScrollUtil::onStageTouchEnd));
    stage_ = stage;
}

void PanelScrollUtil::onTouchBegin(rt::TouchEvent& e) {
    auto c = container_.lock();
    if (!c) return;
    jorvTools::debug::DebugText::I().print("有触屏");
    rt::tween::Tween::killTweensOf(c);
    touchId_ = e.touchPointID;
    startX_ = endX_ = e.stageX;
    startTime_ = endTime_ = rt::getTimer();
    // The height of 0 holds y still, while the wide x range lets the row be dragged beyond its
    // first and last panel; release brings it back.
    c->startTouchDrag(touchId_, false, rt::Rectangle(bounds_.x - 9999, bounds_.y, 9999999, 0));
    listenStage(c->stage());
}

void PanelScrollUtil::onStageTouchEnd(rt::TouchEvent& e) {
    // Done before the container check, so the listener goes even when the container no longer
    // exists.
    listenStage(nullptr);
    auto c = container_.lock();
    if (!c) return;
    c->stopTouchDrag(touchId_);
    endX_ = e.stageX;
    endTime_ = rt::getTimer();
    release();
}

void PanelScrollUtil::release() {
    auto c = container_.lock();
    // Released in the same millisecond: a move gives an infinite speed, no move NaN, and then
    // the position alone decides.
    const double velocity = (endX_ - startX_) / ((endTime_ - startTime_) / 1000);
    const double x = c->x();
    // With panels 1000 wide and index 1, the row rests at -1000: it goes back when x is above -500
    // and on when x is below -1500. A move of 60 px in 100 ms is 600 px/s and turns the page from
    // any x. The index tests keep the result between 0 and count_ - 1.
    if (index_ > 0 && (velocity > FLICK_SPEED || x > -(index_ - 0.5) * bounds_.width + bounds_.x)) {
        --index_;
    } else if (index_ < count_ - 1 &&
               (velocity < -FLICK_SPEED || x < -(index_ + 0.5) * bounds_.width + bounds_.x)) {
        ++index_;
    }
    rt::tween::Options o;
    o.ease = rt::tween::Strong::easeOut;
    // Runs even when the index did not change, which pulls a short or overlong drag back into
    // place.
    rt::tween::Tween::to(c, SNAP_SECONDS, {{"x", restingX(index_)}}, o);
}

} // namespace com::util
