/*
 * Takes a handscroll payload from showing to teardown. initFun picks the payload, build lays the
 * cards out on a hidden strip, and a one-shot timer leads to placeAndLoad, which scrolls to the
 * opening card, reveals the strip and queues the pictures. A replay request scrolls the strip
 * first and reports the card's place once the scroll is done. strip_ doubles as the "built" flag
 * that late callbacks test, and tearDown is the common way out for back, close, rebuild and
 * destruction.
 */
#include "com/display/ui/theme/UIHandscrollView.h"

#include <algorithm>
#include <cmath>

#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "com/vo/GameVO.h"
#include "com/vo/PageStackVO.h"
#include "display/MouseEvent.h"

namespace com::display::ui::theme {

RT_DEFINE_CLASS(UIHandscrollView, "com.display.ui.theme::UIHandscrollView", base::UISubLevel)
COM_DEFINE_SKINNED(UIHandscrollView)

using cards::BoxCard;

UIHandscrollView::UIHandscrollView(const rt::ui::Skin& skin) : UISubLevel(skin) {
    bind({{"backbtn", backbtn}, {"title_txt", title_txt}});
    if (backbtn) backbtn->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &UIHandscrollView::onBack));
    auto bus = event::MyEventDispatcher::I();
    // These two stay registered between showings, so their handlers can run while no strip exists
    // and must test for it.
    bus->addEventListener(BoxCard::BOFANG_GUNDONG, rt::Listener(this, &UIHandscrollView::onBofang));
    bus->addEventListener(util::PSContentScroll::TWEEN_COMPLETE, rt::Listener(this, &UIHandscrollView::onTweenComplete));
}

UIHandscrollView::~UIHandscrollView() = default;

void UIHandscrollView::initFun() {
    auto stack = vo::PageStackVO::I();
    rt::Value payload = data();
    // A record means a new visit and is pushed before building, so that a later return without
    // data finds it on top of the stack.
    if (payload.isRecord()) {
        stack->drawDataArray.push(payload);
        // The pooled screen keeps its data, and a return hands none: the stack holds it now.
        setData(rt::Value());
    } else {
        if (stack->drawDataArray.empty()) return;
        payload = stack->drawDataArray.get(stack->drawDataArray.size() - 1);
    }
    // build overwrites strip_ and appends to arr1, so content left from an earlier showing has to
    // go first.
    if (built()) tearDown();
    build(payload);
}

void UIHandscrollView::build(const rt::Value& payload) {
    const std::string title = payload["title"].isNullish() ? "" : payload["title"].toString();
    if (title_txt) title_txt->setText(title.empty() ? "xx主题" : title);
    event::MyEventDispatcher::I()->addEventListener(event::MyEvent::CLOSE_UI, rt::Listener(this, &UIHandscrollView::onCloseUI));
    // Remembers that the CLOSE_UI listener is on, so that tearDown takes it off once and can run
    // again with nothing built.
    closeListened_ = true;

    keyArr = payload["keyArr"].isArray() ? payload["keyArr"].asArray().copy() : rt::Array();
    const rt::Value p = payload["p"];
    cardLayer_ = std::make_shared<rt::Sprite>();
    strip_ = std::make_shared<util::PSContentScroll>(STRIP_W, STRIP_H);
    strip_->setX(p.isRecord() ? p["x"].toNumber() : STRIP_X);
    strip_->setY(p.isRecord() ? p["y"].toNumber() : STRIP_Y);
    addChild(strip_);

    // isC adds one card. With total_qishu 5, isC true and 4 records, wanted is 6 and totalCard
    // becomes 4.
    const int wanted = payload["total_qishu"].toInt() + (payload["isC"].toBoolean() ? 1 : 0);
    // Never more cards than records given.
    totalCard = std::clamp(wanted, 0, int(keyArr.size()));
    // With 4 cards an ID of 9 opens card 3 and a negative one card 0. The zero case is split off
    // because std::clamp needs an upper bound not below the lower one.
    currID = totalCard > 0 ? std::clamp(payload["ID"].toInt(), 0, totalCard - 1) : 0;
    auto self = sharedAs<UIHandscrollView>();
    for (int i = 0; i < totalCard; ++i) {
        auto card = rt::ui::build<BoxCard>(rt::ui::Skin(BoxCard::SKIN));
        // The first card's width sets the spacing of the whole row and, later, the scroll
        // arithmetic.
        if (i == 0) boxCardwidth = card->width();
        // Numbers run from the right: of 4 cards the leftmost gets 3 and the rightmost 0. onBofang
        // uses the same formula to turn a number back into an arr1 index.
        card->currCardIndex = totalCard - i - 1;
        card->setX(i * boxCardwidth + 1);
        card->key = keyArr.get(std::size_t(i));
        card->playHost = self;
        cardLayer_->addChild(card);
        arr1.push_back(card);
        card->initData();
    }
    strip_->draggableContainer()->addChild(cardLayer_);
    strip_->draggableContainer()->refreshView(false);
    // Hidden until placeAndLoad has set the scroll, so the strip does not appear at the wrong card
    // during the delay.
    strip_->setVisible(false);
    showTimer_ = std::make_shared<rt::Timer>(SHOW_DELAY_MS, 1);
    showTimer_->addEventListener(rt::TimerEvent::TIMER, rt::Listener(this, &UIHandscrollView::onShowTimer));
    showTimer_->start();
}

void UIHandscrollView::stopShowTimer() {
    if (!showTimer_) return;
    showTimer_->stop();
    showTimer_->removeEventListener(rt::TimerEvent::TIMER, rt::Listener(this, &UIHandscrollView::onShowTimer));
    showTimer_.reset();
}

void UIHandscrollView::onShowTimer(rt::Event&) {
    // The timer is released on its first tick; the built() test then covers a strip that has gone
    // in the meantime.
    stopShowTimer();
    if (built()) placeAndLoad();
}

void UIHandscrollView::placeAndLoad() {
    auto strip = strip_->draggableContainer();
    // The first card sits at the left end and the last at the right end. An inner one keeps the
    // inset: card 2 at width 500 scrolls to 2 * 500 - 350 = 650, and its x of 1001 then shows 351
    // from the strip's left edge.
    if (currID == 0)
        strip->setScrollX(0);
    else if (currID == totalCard - 1)
        strip->setScrollX(strip->maxScroll());
    else
        strip->setScrollX(currID * boxCardwidth - OPEN_INSET);
    strip_->setVisible(true);

    queue_ = std::make_shared<rt::LoaderQueue>(1);
    // Held weakly, so a picture finishing late neither keeps the view alive nor reaches a dead
    // one.
    std::weak_ptr<UIHandscrollView> self = sharedAs<UIHandscrollView>();
    queue_->setItemDone([self](const std::string&, const std::shared_ptr<rt::Bitmap>& bitmap) {
        if (auto view = self.lock()) view->onPictureDone(bitmap);
    });
    std::vector<int> order;
    // The opening card goes first, the rest follow from left to right: with 4 cards and currID 2
    // the order is 2, 0, 1, 3.
    if (totalCard > 0) order.push_back(currID);
    for (int i = 0; i < totalCard; ++i)
        if (i != currID) order.push_back(i);
    for (int i : order) {
        const auto& card = arr1[std::size_t(i)];
        if (!card->_sub) continue;
        queue_->append(card->key["Image"].toString(), card->_sub, card->subWidth(), card->subHeight());
        // loading_ mirrors the queue entry for entry, which is why a card without _sub is left out
        // of both. onPictureDone relies on the finished pictures coming in this order.
        loading_.push_back(i);
    }
    queue_->start();
}

void UIHandscrollView::onPictureDone(const std::shared_ptr<rt::Bitmap>& bitmap) {
    if (!built() || loading_.empty()) return;
    const int i = loading_.front();
    // Popped before the bitmap is checked, so a failed picture uses up its entry too and the
    // following ones still match their cards.
    loading_.pop_front();
    // A failed picture leaves its progress clip where it is.
    if (!bitmap || i < 0 || std::size_t(i) >= arr1.size()) return;
    if (auto bar = arr1[std::size_t(i)]->_bar) {
        bar->gotoAndStop(bar->totalFrames());
        if (auto p = bar->parent()) p->removeChild(bar);
    }
}

// --- replay placement --------------------------------------------------------------------------

void UIHandscrollView::onBofang(rt::Event& e) {
    auto* me = dynamic_cast<event::MyEvent*>(&e);
    if (!me || !built() || totalCard == 0) return;
    const int k = me->data.toInt();
    // k counts from the right: with 8 cards, k 2 is index 5.
    const int index = totalCard - k - 1;
    if (index < 0 || index >= totalCard) return;
    placeIndex_ = index;
    auto strip = strip_->draggableContainer();
    // Each step from the right end takes one card width off the maximum scroll. With maximum 2000
    // and width 500, k 2 gives 1000, while k 5 would give -500 and stops at 0.
    const double target = std::max(0.0, strip->maxScroll() - k * boxCardwidth);
    // Within half a pixel there is nothing to animate, so the place is sent at once instead of
    // waiting for a tween to complete.
    if (std::abs(strip->scrollX() - target) < 0.5) {
        strip->setScrollX(target);
        sendPlace();
        return;
    }
    // Set before the tween starts, so that its completion is recognised however soon it comes.
    waitingTween_ = true;
    strip->doTween(target);
}

void UIHandscrollView::onTweenComplete(rt::Event&) {
    vo::GameVO::I()->isTweening = false;
    // isTweening is cleared on each completion heard, but a place goes out only if onBofang asked
    // for the scroll and no teardown has come since.
    if (!waitingTween_) return;
    waitingTween_ = false;
    if (built()) sendPlace();
}

void UIHandscrollView::sendPlace() {
    if (placeIndex_ < 0 || placeIndex_ >= totalCard) return;
    const auto& card = arr1[std::size_t(placeIndex_)];
    const double offset = strip_->draggableContainer()->scrollX();
    // Turns the card's position on the strip into one on screen: strip x 0, card x 1501 and scroll
    // 1000 give 501.
    event::MyEvent place(BoxCard::BIG_CARD_BOFANG, rt::Record{{"x", strip_->x() + card->x() - offset},
                                                              {"y", strip_->y()},
                                                              {"w", boxCardwidth}});
    event::MyEventDispatcher::I()->dispatchEvent(place);
}

// --- leaving -----------------------------------------------------------------------------------

void UIHandscrollView::onBack(rt::Event&) {
    tearDown();
    // Popped first: the screen shown again may be this pooled viewer, reading the stack's top.
    auto stack = vo::PageStackVO::I();
    if (!stack->drawDataArray.empty()) stack->drawDataArray.pop();
    dispatch(event::MyEvent::PREV_UI);
}

void UIHandscrollView::onCloseUI(rt::Event&) { tearDown(); }

// Can run repeatedly, since each part is checked or already empty. The payload on the stack is
// left alone; only onBack pops it.
void UIHandscrollView::tearDown() {
    if (closeListened_)
        event::MyEventDispatcher::I()->removeEventListener(event::MyEvent::CLOSE_UI, rt::Listener(this, &UIHandscrollView::onCloseUI));
    closeListened_ = false;
    stopShowTimer();
    waitingTween_ = false;
    placeIndex_ = -1;
    keyArr.clear();
    for (auto& card : arr1) {
        card->destroy();
        if (auto p = card->parent()) p->removeChild(card);
    }
    arr1.clear();
    loading_.clear();
    if (cardLayer_) {
        cardLayer_->removeChildren();
        if (auto p = cardLayer_->parent()) p->removeChild(cardLayer_);
        cardLayer_.reset();
    }
    if (strip_) {
        strip_->destory();
        if (auto p = strip_->parent()) p->removeChild(strip_);
        strip_.reset();
    }
    if (queue_) {
        // The callback is cleared before unloading, so that stopping the queue cannot call back
        // into a view whose cards are gone.
        queue_->setItemDone({});
        queue_->unload();
        queue_->dispose();
        queue_.reset();
    }
    totalCard = 0;
}

// Listeners are removed with the same object and method pairs the constructor used, and before the
// base class finishes the destruction.
void UIHandscrollView::destory() {
    if (destoryed()) return;
    tearDown();
    if (backbtn) backbtn->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &UIHandscrollView::onBack));
    auto bus = event::MyEventDispatcher::I();
    bus->removeEventListener(BoxCard::BOFANG_GUNDONG, rt::Listener(this, &UIHandscrollView::onBofang));
    bus->removeEventListener(util::PSContentScroll::TWEEN_COMPLETE, rt::Listener(this, &UIHandscrollView::onTweenComplete));
    UISubLevel::destory();
}

} // namespace com::display::ui::theme
