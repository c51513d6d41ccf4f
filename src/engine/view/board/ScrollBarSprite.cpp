/*
 * Turns finger drags on the strip into a value from 0 to 1 and sends it as an event. A touch that
 * begins on the hit area arms dragging_, each move then shifts the thumb by the finger's travel
 * since the last one, and the end disarms it. scrollTo() sets the same thumb from code and stays
 * silent unless asked to notify.
 */
#include "engine/view/board/ScrollBarSprite.h"

#include <algorithm>

#include "engine/utils/Log.h"
#include "engine/view/board/BoardArt.h"
#include "engine/view/board/ScrollBarEvent.h"
#include "gpu/Touch.h"

namespace engine::view::board {

RT_DEFINE_CLASS(ScrollBarSprite, "engine::view::board::ScrollBarSprite", common::SViewSprite)

ScrollBarSprite::ScrollBarSprite() = default;
ScrollBarSprite::~ScrollBarSprite() = default;

void ScrollBarSprite::createChildren() {
    if ((track_ = BoardArt::placed("imgBoardScrollH", 0, 21.5))) addChild(track_);
    if ((thumb_ = BoardArt::placed("imgBoardScrollV", TRAVEL, 0))) addChild(thumb_);
    // Added last, so it lies over track and thumb and takes their touches; onTouch() recognises it
    // by its name.
    hot_ = std::make_shared<rt::gpu::Quad>(148, 48);
    hot_->setName("hotspr");
    hot_->setAlpha(0);
    addChild(hot_);
    addEventListener(rt::gpu::TouchEvent::TOUCH, rt::Listener(this, &ScrollBarSprite::onTouch));
}

void ScrollBarSprite::onTouch(rt::Event& e) {
    auto* te = dynamic_cast<rt::gpu::TouchEvent*>(&e);
    if (!te) return;
    if (auto began = te->getTouch(this, rt::gpu::TouchPhase::Began)) {
        auto target = began->target();
        const std::string name = target ? target->name() : "";
        if (!name.empty()) utils::Log::debug("ScrollBarSprite:接触:" + name);
        dragging_ = name == "hotspr";
        lastX_ = began->globalX();
    }
    if (auto moved = te->getTouch(this, rt::gpu::TouchPhase::Moved); moved && dragging_ && thumb_) {
        // Works on steps, not on the absolute finger position, so the thumb doesn't jump to the
        // finger. From 120, a move of 20 stops at 130 and sends 1; moving 13 back gives 117 and
        // sends 0.9.
        thumb_->setX(std::clamp(thumb_->x() + moved->globalX() - lastX_, 0.0, TRAVEL));
        lastX_ = moved->globalX();
        send(thumb_->x() / TRAVEL);
    }
    if (te->getTouch(this, rt::gpu::TouchPhase::Ended)) dragging_ = false;
}

void ScrollBarSprite::scrollTo(double p, bool notify) {
    p = std::clamp(p, 0.0, 1.0);
    if (thumb_) thumb_->setX(TRAVEL * p);
    if (notify) send(p);
}

void ScrollBarSprite::send(double parame) {
    ScrollBarEvent e(ScrollBarEvent::SCROLL_MOVE, parame);
    dispatchEvent(e);
}

void ScrollBarSprite::release() {
    track_.reset();
    thumb_.reset();
    hot_.reset();
    SViewSprite::release();
}

} // namespace engine::view::board
