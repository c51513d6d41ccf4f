/*
 * Stacks sections by their current heights and scrolls them as one content view. A change of fold
 * state runs through setStates(), restack() and snap() in that order, because each step measures
 * what the one before left. A drag listens on the stage from press to release, and dragged_
 * outlives it so that the following click can be told from a tap.
 */
#include "engine/display/FoldList.h"

#include <algorithm>
#include <cmath>

#include "display/MouseEvent.h"
#include "engine/common/EngineGlobals.h"
#include "engine/display/ElasticDrag.h"
#include "tween/Tween.h"

namespace engine::display {

RT_DEFINE_CLASS(FoldList, "engine::display::FoldList", common::ViewSprite)

FoldList::FoldList(double top, double bottom, double w)
    : top_(top), bottom_(bottom), content_(std::make_shared<common::ViewSprite>()) {
    content_->setY(top);
    if (w == 0) w = content_->width();
    hot_ = std::make_shared<rt::Shape>();
    hot_->setName("hotSbm");
    hot_->graphics().beginFill(0, 0);
    hot_->graphics().drawRect(0, 0, w, bottom);
    hot_->graphics().endFill();
    addChild(hot_);
    addChild(content_);
    // The window clips by a scroll rectangle at (0, 0): cheaper to paint than a mask.
    setScrollRect(rt::Rectangle(0, 0, w, bottom));
    addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener(this, &FoldList::onPress));
}

double FoldList::contentHeight() const { return content_ ? content_->height() : 0; }

void FoldList::addItem(const std::shared_ptr<FoldItem>& item) {
    // The sign is the key, so it must be set before the item is added and stay unchanged
    // afterwards.
    if (!item || !content_ || items_.count(item->itemSign)) return;
    if (order_.empty()) {
        item->fold(false);
        item->setY(0);
    } else {
        item->fold(true);
        const auto& before = order_.back();
        // With the section before at y 0 and 200 high, and a gap of 20, this one goes to 220.
        item->setY(before->y() + before->height() + itemSpace);
    }
    item->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &FoldList::onItemTap));
    content_->addChild(item);
    items_[item->itemSign] = item;
    order_.push_back(item);
}

// Callers check the sign first; an unknown one would fold every section.
void FoldList::setStates(const std::string& sign, bool toggle) {
    for (auto& item : order_) {
        if (item->itemSign != sign) item->fold(true);
        else item->fold(toggle ? !item->isFolded() : false);
    }
}

void FoldList::openOnly(const std::string& sign) {
    if (!items_.count(sign)) return;
    setStates(sign, false);
    restack();
    snap(false);
}

void FoldList::toggleSection(const std::string& sign) {
    if (!items_.count(sign)) return;
    setStates(sign, true);
    restack();
    snap(false);
}

void FoldList::restack() {
    // Front to back, as each position builds on the one just set; the first section keeps its y.
    for (std::size_t i = 1; i < order_.size(); ++i) {
        const auto& before = order_[i - 1];
        order_[i]->setY(before->y() + before->height() + itemSpace);
    }
}

void FoldList::tweenTo(double y) {
    if (std::abs(content_->y() - y) <= 0.9) return;
    rt::tween::Tween::to(content_, SNAP_SECONDS, {{"y", y}});
}

void FoldList::snap(bool elasticOnly) {
    if (!content_) return;
    const double h = contentHeight(), v = bottom_ - top_, y = content_->y();
    if (h > v) {
        // With top 0, bottom 400 and content 1000 high the rests are 0 and -600: from 50 it
        // returns to 0, from -650 to -600.
        if (y > top_) tweenTo(top_);
        else if (y < v - h) tweenTo(v - h);
    } else if (!elasticOnly) {
        // Folding can leave short content scrolled away: 300 high at y -600 in a 400 window, it
        // comes back to 0. A drag never moves short content, so its release skips this.
        if (y < top_) tweenTo(top_);
        else if (y > v - h) tweenTo(v - h);
    }
}

void FoldList::onPress(rt::Event& e) {
    auto* mouse = dynamic_cast<rt::MouseEvent*>(&e);
    auto stage = this->stage();
    if (!mouse || !stage || !content_) return;
    // Stops a snap still running, which would otherwise pull against the pointer.
    rt::tween::Tween::killTweensOf(content_);
    stopFollowing();
    lastY_ = mouse->stageY;
    dragged_ = false;
    // Remembered because the list may have left the stage by the time the listeners must go.
    following_ = stage;
    stage->addEventListener(rt::MouseEvent::MOUSE_MOVE, rt::Listener(this, &FoldList::onMove));
    stage->addEventListener(rt::MouseEvent::MOUSE_UP, rt::Listener(this, &FoldList::onRelease));
}

void FoldList::onMove(rt::Event& e) {
    auto* mouse = dynamic_cast<rt::MouseEvent*>(&e);
    if (!mouse || !content_) return;
    // Stage distance to design units: at scale 2, a step of 20 becomes 10, which is over TAP_SLOP.
    double d = (mouse->stageY - lastY_) / common::EngineGlobals::scale;
    // Each single step is tested, not the distance from the press.
    if (std::abs(d) > TAP_SLOP) dragged_ = true;
    // Past a rest the step shrinks: 60 beyond it, half of SPACE, a further outward step of 10
    // moves the content by 5.
    content_->setY(ElasticDrag::step(content_->y(), d, top_, bottom_ - top_, contentHeight(), SPACE));
    lastY_ = mouse->stageY;
}

void FoldList::onRelease(rt::Event&) {
    stopFollowing();
    snap(true);
}

void FoldList::onItemTap(rt::Event& e) {
    if (dragged_ || !callBack) return;
    // The listener sits on the section, so currentTarget is the section and target the object hit
    // inside it.
    auto* item = dynamic_cast<FoldItem*>(e.currentTarget().get());
    auto target = std::dynamic_pointer_cast<rt::DisplayObject>(e.target());
    if (!item || !target) return;
    // The callback may release this list.
    auto call = callBack;
    // The copy is called because release() clears callBack, which would destroy the function while
    // it runs. Folding is left to the callback.
    call(item->itemSign, target->name());
}

void FoldList::stopFollowing() {
    if (auto stage = following_.lock()) {
        stage->removeEventListener(rt::MouseEvent::MOUSE_MOVE, rt::Listener(this, &FoldList::onMove));
        stage->removeEventListener(rt::MouseEvent::MOUSE_UP, rt::Listener(this, &FoldList::onRelease));
    }
    following_.reset();
}

void FoldList::release() {
    stopFollowing();
    removeEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener(this, &FoldList::onPress));
    // The items' own release does not remove this listener, as it was added from here.
    for (auto& item : order_) item->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &FoldList::onItemTap));
    if (content_) {
        rt::tween::Tween::killTweensOf(content_);
        content_->release();
    }
    callBack = nullptr;
    items_.clear();
    order_.clear();
    content_.reset();
    setScrollRect(std::nullopt);
    hot_.reset();
    ViewSprite::release();
}

} // namespace engine::display
