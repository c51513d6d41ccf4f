/*
 * Shows queued messages one at a time on a single reused layer. showTip puts a message in the
 * queue and calls showNext, which does nothing while a fade is running; the end of a fade calls
 * showNext again, so the queue drains itself. The layer, the queue and the tweening flag sit in
 * one static state shared by the calls. initialize has to come first, because showTip drops its
 * message while there is no layer.
 */
#include "engine/display/ToastTip.h"

#include "display/TextFormat.h"
#include "engine/common/EngineGlobals.h"
#include "tween/Ease.h"
#include "tween/Tween.h"

namespace engine::display {

namespace {

using engine::common::EngineGlobals;

struct State {
    std::shared_ptr<rt::Sprite> layer;
    std::shared_ptr<rt::Sprite> bg;
    std::shared_ptr<rt::TextField> text;
    bool dark = true;
    bool tweening = false;
    std::deque<ToastTip::TipItem> tipsList;
    double boxWidth = 0, boxHeight = 0;
};

State& state() {
    static State s;
    return s;
}

} // namespace

void ToastTip::initialize(const std::shared_ptr<rt::DisplayObjectContainer>& container) {
    State& s = state();
    // The killed tween can no longer reset the flag itself, so tweening is cleared here; left at
    // true it would block showNext for good. Queued messages are kept and wait for the next
    // showTip.
    if (s.layer) rt::tween::Tween::killTweensOf(s.layer);
    s.tweening = false;
    s.layer = std::make_shared<rt::Sprite>();
    s.layer->setMouseEnabled(false);
    s.layer->setMouseChildren(false);
    s.layer->setCacheAsBitmap(true);
    s.layer->setX(0);
    s.layer->setY(EngineGlobals::visulHeight / 2);
    s.layer->setVisible(false);
    s.bg = std::make_shared<rt::Sprite>();
    s.boxWidth = s.boxHeight = 100;
    s.text = std::make_shared<rt::TextField>();
    s.text->setWidth(EngineGlobals::visulWidth);
    s.text->setSelectable(false);
    s.text->setDefaultTextFormat(rt::TextFormat("微软雅黑", 45, s.dark ? 0xFFFFFFu : 0x000000u, true, std::nullopt,
                                                std::nullopt, std::nullopt, std::nullopt, "center"));
    s.layer->addChild(s.bg);
    s.layer->addChild(s.text);
    drawBox();
    if (container) container->addChild(s.layer);
}

void ToastTip::drawBox() {
    State& s = state();
    auto& g = s.bg->graphics();
    g.clear();
    g.beginFill(s.dark ? 0x000000 : 0xFFFFFF, 0.5);
    // Redrawn at the box's size: the corners keep their 20 x 20 ellipse.
    g.drawRoundRect(0, 0, s.boxWidth, s.boxHeight, 20, 20);
    g.endFill();
}

void ToastTip::showTip(const std::string& text, double time, bool bgBlack) {
    State& s = state();
    if (!s.layer) return; // no layer to show on before initialize
    // The text field keeps its last text after the fade, so visibility is tested too: the same
    // message may be shown again once it has gone.
    if (s.layer->visible() && s.text->text() == text) return;
    if (bgBlack != s.dark) {
        s.dark = bgBlack;
        drawBox();
    }
    s.tipsList.push_back({text, time < 0 ? 3 : time});
    showNext();
}

void ToastTip::showNext() {
    State& s = state();
    if (s.tweening || s.tipsList.empty() || !s.layer) return;
    TipItem item = s.tipsList.front();
    s.tipsList.pop_front();
    rt::TextFormat colour;
    colour.color = s.dark ? 0xFFFFFFu : 0x000000u;
    auto format = s.text->defaultTextFormat();
    // Only the colour is set in the merged format, so font, size and centring from initialize
    // carry over.
    format.merge(colour);
    s.text->setDefaultTextFormat(format);
    s.text->setText(item.tips);
    // Measured after setText, because the box is sized to the new text.
    const double tw = s.text->textWidth(), th = s.text->textHeight();
    s.boxWidth = tw + 20;
    s.boxHeight = 2 * th;
    drawBox();
    s.bg->setX((EngineGlobals::visulWidth - s.boxWidth) / 2);
    // Centres the box on the text: with a text height of 50 the box is 100 high and runs from -25
    // to 75 around text at 0 to 50.
    s.bg->setY(-(th / 2));
    s.layer->setAlpha(1);
    s.tweening = true;
    s.layer->setVisible(true);
    std::weak_ptr<rt::Sprite> layer = s.layer;
    // An elastic ease-in barely moves at first, so the message stays almost opaque for most of its
    // time and fades near the end.
    rt::tween::Tween::to(s.layer, item.time, {{"alpha", 0.1}},
                         {.ease = rt::tween::Elastic::easeIn, .onComplete = [layer] {
                              State& st = state();
                              // A tween of a layer that initialize has since replaced must not
                              // hide the new layer or advance the queue.
                              if (layer.lock() != st.layer) return;
                              st.layer->setVisible(false);
                              st.tweening = false;
                              showNext();
                          }});
}

std::shared_ptr<rt::Sprite> ToastTip::layer() { return state().layer; }
std::shared_ptr<rt::Sprite> ToastTip::bgSprite() { return state().bg; }
std::shared_ptr<rt::TextField> ToastTip::textField() { return state().text; }
bool ToastTip::isTweening() { return state().tweening; }
std::size_t ToastTip::queued() { return state().tipsList.size(); }

void ToastTip::resetForTests() {
    State& s = state();
    if (s.layer) {
        rt::tween::Tween::killTweensOf(s.layer);
        if (auto p = s.layer->parent()) p->removeChild(s.layer);
    }
    s = State{};
}

} // namespace engine::display
