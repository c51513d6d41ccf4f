/*
 * Shows a single clear button and turns a finished touch on it into a click sound, a closed bar
 * and an empty canvas. The board and the panel are held weakly, so the bar keeps neither alive and
 * skips whichever is gone.
 */
#include "engine/view/board/ClearBarSprite.h"

#include "engine/media/EffectSoundPlayer.h"
#include "engine/utils/Log.h"
#include "engine/view/board/BoardArt.h"
#include "engine/view/board/DrawBoard.h"
#include "engine/view/board/IBoardPanel.h"
#include "gpu/Touch.h"

namespace engine::view::board {

RT_DEFINE_CLASS(ClearBarSprite, "engine::view::board::ClearBarSprite", common::SViewSprite)

ClearBarSprite::ClearBarSprite() {
    setX(X);
    setY(Y);
    auto button = BoardArt::placed("imgClear", 0, 0, "btnclear");
    // Without the picture the bar stays empty and reacts to nothing.
    if (!button) return;
    button->setAlpha(0.65);
    addChild(button);
    addEventListener(rt::gpu::TouchEvent::TOUCH, rt::Listener(this, &ClearBarSprite::onTouch));
}

ClearBarSprite::~ClearBarSprite() = default;

void ClearBarSprite::onTouch(rt::Event& e) {
    auto* te = dynamic_cast<rt::gpu::TouchEvent*>(&e);
    if (!te) return;
    if (te->getTouch(this, rt::gpu::TouchPhase::Began)) utils::Log::debug("ClearBarSprite:接触开始:");
    auto ended = te->getTouch(this, rt::gpu::TouchPhase::Ended);
    if (!ended) return;
    // The listener sits on the whole bar, so the name of the touched object decides whether the
    // button was hit; it must match the name given in the constructor.
    auto target = ended->target();
    const std::string name = target ? target->name() : "";
    utils::Log::debug("ClearBarSprite:接触结束:" + name);
    if (name != "btnclear") return;
    media::EffectSoundPlayer::instance()->play(CLICK_SOUND);
    // Holds the bar alive until the handler returns: closeSubBar may let go of it, and drawboard
    // is still read afterwards.
    auto self = sharedAs<ClearBarSprite>();
    if (auto panel = drawpanel.lock()) panel->closeSubBar();
    if (auto board = drawboard.lock(); board && !board->released()) board->clearCanvas();
}

void ClearBarSprite::release() {
    // Names the same object and method as the registration in the constructor. It also runs when
    // the picture was missing and nothing was registered.
    removeEventListener(rt::gpu::TouchEvent::TOUCH, rt::Listener(this, &ClearBarSprite::onTouch));
    setClipRect(std::nullopt);
    drawboard.reset();
    drawpanel.reset();
    SViewSprite::release();
}

} // namespace engine::view::board
