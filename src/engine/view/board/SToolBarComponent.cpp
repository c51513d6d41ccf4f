/*
 * Runs the board's toolbar: it turns a lifted touch on a named button into a tool command, and
 * shows the state of the tools by fading buttons. A command goes to the panel and then to the
 * board, both held weakly and skipped when gone. The buttons are found by name in the toolbar
 * sprite at each use, so a missing sprite or button makes a state change do nothing. Sliding the
 * bar swaps its up and down buttons, and scroll positions go to the panel alone.
 */
#include "engine/view/board/SToolBarComponent.h"

#include "engine/media/EffectSoundPlayer.h"
#include "engine/utils/Log.h"
#include "engine/view/board/BoardArt.h"
#include "engine/view/board/DrawBoard.h"
#include "engine/view/board/IBoardPanel.h"
#include "engine/view/board/ScrollBarEvent.h"
#include "engine/view/board/ScrollBarSprite.h"
#include "gpu/Image.h"
#include "gpu/Touch.h"
#include "tween/Tween.h"

namespace engine::view::board {

RT_DEFINE_CLASS(SToolBarComponent, "engine::view::board::SToolBarComponent", common::SViewSprite)

namespace {
const std::string TOOL_PREFIX = "btnTool";
}

SToolBarComponent::SToolBarComponent()
    : toolNames{"btnToolBack",    "btnToolView", "btnToolColor",       "btnToolPencil", "btnToolYinZhang",
                "btnToolTieZhi",  "btnToolCha",  "btnToolHisBack",     "btnToolHisAntiBack",
                "btnToolStore",   "btnToolFinish", "btnToolUp",        "btnToolDown"} {}

SToolBarComponent::~SToolBarComponent() = default;

void SToolBarComponent::createChildren() {
    toolbar = BoardArt::sprite("sprBoardToolBar");
    if (!toolbar) return;
    addChild(toolbar);
    // The bar starts in the state slide() leaves after a move to 0: the up button on offer, the
    // down button hidden.
    if (auto down = button("btnToolDown")) down->setVisible(false);
    setScrollBarDimmed(true);
    setViewButtonDimmed(true);
    toolbar->addEventListener(rt::gpu::TouchEvent::TOUCH, rt::Listener(this, &SToolBarComponent::onTouch));
}

rt::gpu::DisplayObjectPtr SToolBarComponent::button(const std::string& name) const {
    return toolbar ? toolbar->getChildByName(name) : nullptr;
}

void SToolBarComponent::onTouch(rt::Event& e) {
    if (untouch) return;
    auto* te = dynamic_cast<rt::gpu::TouchEvent*>(&e);
    // Acts when a finger lifts, so a press or a move alone triggers nothing.
    auto ended = te && toolbar ? te->getTouch(toolbar.get(), rt::gpu::TouchPhase::Ended) : nullptr;
    if (!ended) return;
    auto target = ended->target();
    if (!target || target->name().empty()) return;
    const std::string name = target->name();
    utils::Log::debug("SToolBarComponent:接触:" + name);
    if (name.compare(0, TOOL_PREFIX.size(), TOOL_PREFIX) != 0) return;
    media::EffectSoundPlayer::instance()->play(CLICK_SOUND);
    // "btnToolHisBack" is passed on as "HisBack"; panel and board get the same text.
    const std::string rest = name.substr(TOOL_PREFIX.size());
    // The panel may release the toolbar in its call: keep it alive until the board has had its turn.
    auto self = sharedAs<SToolBarComponent>();
    if (auto panel = drawpanel.lock()) panel->useTool(rest);
    // The board is looked up after the panel's call, which may have released it.
    if (auto board = drawboard.lock(); board && !board->released()) board->useTool(rest);
}

void SToolBarComponent::setScrollBarDimmed(bool dim) {
    if (!scrollbar) return;
    scrollbar->setAlpha(dim ? 0.5 : 1);
    scrollbar->setTouchable(!dim);
}

void SToolBarComponent::setViewButtonDimmed(bool dim) { setEnabled("btnToolView", !dim, 0.5); }
void SToolBarComponent::setUndoEnabled(bool on) { setEnabled("btnToolHisBack", on, 0.4); }
void SToolBarComponent::setRedoEnabled(bool on) { setEnabled("btnToolHisAntiBack", on, 0.4); }

// Fading and touch go together, so a button that looks off also takes no touches.
void SToolBarComponent::setEnabled(const std::string& name, bool on, double offAlpha) {
    auto b = button(name);
    if (!b) return;
    b->setAlpha(on ? 1 : offAlpha);
    b->setTouchable(on);
}

// The button may be the image itself or a container with an image of the same name inside; the
// tint goes to the image in both cases.
void SToolBarComponent::tintColorButton(std::uint32_t color) {
    auto b = button("btnToolColor");
    if (auto img = std::dynamic_pointer_cast<rt::gpu::Image>(b)) {
        img->setColor(color);
        return;
    }
    if (auto box = std::dynamic_pointer_cast<rt::gpu::DisplayObjectContainer>(b))
        if (auto inner = std::dynamic_pointer_cast<rt::gpu::Image>(box->getChildByName("btnToolColor")))
            inner->setColor(color);
}

void SToolBarComponent::setColorButtonAlpha(double alpha) {
    if (auto b = button("btnToolColor")) b->setAlpha(alpha);
}

void SToolBarComponent::hideBar() { slide(HIDDEN_Y); }
void SToolBarComponent::showBar() { slide(0); }

// A call during a running slide is dropped, not queued: showBar() in the middle of a hide leaves
// the bar hidden. The buttons swap only once the bar has arrived.
void SToolBarComponent::slide(double y) {
    if (hiding || !toolbar) return;
    hiding = true;
    const bool up = y < 0;
    // Weak, so that a waiting tween does not prolong the component's life; if it is gone by then,
    // the callback does nothing.
    std::weak_ptr<SToolBarComponent> weak = sharedAs<SToolBarComponent>();
    rt::tween::Tween::to(toolbar, SLIDE_SECONDS, {{"y", y}}, {.onComplete = [weak, up] {
        auto self = weak.lock();
        if (!self) return;
        self->hiding = false;
        if (auto b = self->button("btnToolUp")) b->setVisible(!up);
        if (auto b = self->button("btnToolDown")) b->setVisible(up);
    }});
}

// With a scroll bar the move goes through it, and notify is handed on. Without one the panel is
// told directly, whatever notify says.
void SToolBarComponent::scrollTo(double p, bool notify) {
    if (scrollbar) {
        scrollbar->scrollTo(p, notify);
        return;
    }
    // The board has no split of its own to move.
    if (auto panel = drawpanel.lock()) panel->useToolScroll(p);
}

// Passes the position carried by the scroll bar's event to the panel; another kind of event is
// ignored.
void SToolBarComponent::onScrollMove(rt::Event& e) {
    auto* s = dynamic_cast<ScrollBarEvent*>(&e);
    if (!s) return;
    if (auto panel = drawpanel.lock()) panel->useToolScroll(s->parame);
}

void SToolBarComponent::release() {
    if (toolbar) {
        // Needs toolbar still set: the slide is stopped and the handler taken off before the
        // pointer is dropped.
        rt::tween::Tween::killTweensOf(toolbar);
        toolbar->removeEventListener(rt::gpu::TouchEvent::TOUCH, rt::Listener(this, &SToolBarComponent::onTouch));
    }
    drawboard.reset();
    drawpanel.reset();
    toolbar.reset();
    if (scrollbar) {
        scrollbar->removeEventListener(ScrollBarEvent::SCROLL_MOVE, rt::Listener(this, &SToolBarComponent::onScrollMove));
        scrollbar.reset();
    }
    toolNames.clear();
    SViewSprite::release();
}

} // namespace engine::view::board
