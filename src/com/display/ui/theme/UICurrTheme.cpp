/*
 * Builds a theme's screen on its first showing and drops the content in clean, with ui telling the
 * two states apart. The chain answer fills keyArr, then the strip, the period buttons and the
 * first candidate request follow in that order. A candidate's preview runs through onFly, an
 * optional wait for the strip, startFly and landFly, which writes it into tempArr and leaves
 * keyArr as the server sent it. Strip taps then open the viewer on tempArr. Answers and animation
 * callbacks hold the screen weakly, and generation_ turns away an answer that belongs to content
 * already dropped.
 */
#include "com/display/ui/theme/UICurrTheme.h"

#include <algorithm>

#include "com/display/ui/HeadManager.h"
#include "com/display/ui/pcenter/PersonalCenter.h"
#include "com/display/ui/theme/UIHandscrollView.h"
#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "com/event/vo/ShowUIEventVO.h"
#include "com/manager/DrawManager_w.h"
#include "com/manager/GameSoundManager.h"
#include "com/util/GlobalConstants.h"
#include "com/vo/DrawingRecord.h"
#include "com/vo/GameVO.h"
#include "com/vo/UserVO.h"
#include "display/MouseEvent.h"
#include "tavrin/framework/manager/Tavrin_Load.h"

namespace com::display::ui::theme {

RT_DEFINE_CLASS(UICurrTheme, "com.display.ui.theme::UICurrTheme", base::ThemeSubLevel)
COM_DEFINE_SKINNED(UICurrTheme)

using cards::UICard;
using vo::DrawingRecord;

namespace {

// The payload's pictures come as bitmaps or as bare pixels.
std::shared_ptr<rt::BitmapData> pixelsOf(const rt::Value& v) {
    // Bare pixels are tried first, then a bitmap's own. Anything else gives null, so callers check
    // for null and for disposed pixels before drawing.
    if (auto data = v.as<rt::BitmapData>()) return data;
    if (auto bitmap = v.as<rt::Bitmap>()) return bitmap->bitmapData();
    return nullptr;
}

} // namespace

UICurrTheme::UICurrTheme(const rt::ui::Skin& skin) : ThemeSubLevel(skin) {
    // A skin may lack a part, so each pointer is tested before use here and in build.
    bind({{"backBtn", backBtn},
          {"user_head", user_head},
          {"head_zhezhao", head_zhezhao},
          {"paint", paint},
          {"title_txt", title_txt}});
    // These listeners sit on skin parts, which outlive clean; they are added once here and removed
    // in destory, not at each showing.
    if (backBtn) backBtn->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &UICurrTheme::onBack));
    if (paint) paint->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &UICurrTheme::onPaint));
    if (user_head) {
        user_head->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &UICurrTheme::onAvatar));
        if (head_zhezhao) user_head->setMask(head_zhezhao);
    }
}

UICurrTheme::~UICurrTheme() = default;

// The loose comparison also accepts the mode as text, so "9" counts like 9.
bool UICurrTheme::pastMode() const { return data()["currUIID"].looseEquals(rt::Value(PAST_MODE)); }

void UICurrTheme::initFun() {
    vo::GameVO::I()->currFace = "UICurrTheme";
    // A showing while the content still stands keeps strip and period buttons and asks for the
    // candidates of the current period anew.
    if (ui) {
        reloadCandidates();
        return;
    }
    build();
}

void UICurrTheme::build() {
    const rt::Value theme = data();
    const std::string title = theme["Title"].isNullish() ? "" : theme["Title"].toString();
    // A null title and an empty one both end up as the placeholder text.
    if (title_txt) title_txt->setText(title.empty() ? "xx主题" : title);
    const bool past = pastMode();
    // A past theme takes no more drawings, so the avatar and the paint button are hidden; their
    // handlers test pastMode as well.
    if (user_head) user_head->setVisible(!past);
    if (paint) paint->setVisible(!past);
    if (!past && user_head) HeadManager::I()->loadPerHead(vo::UserVO::I()->Avatar, user_head, 60, 60, 30, 30);

    subscribe(true);
    flyLayer_ = std::make_shared<rt::Sprite>();
    nperLayer_ = std::make_shared<rt::Sprite>();
    // Child order matters: the fly layer goes on top of the buttons. makeStrip later inserts the
    // strip under both, and makeGrid puts the grid under the strip.
    addChild(nperLayer_);
    addChild(flyLayer_);

    // The request carries the number of this build. If clean runs before the answer comes,
    // generation_ has moved on, say from 3 to 4, and chainAnswer drops the answer marked 3.
    const int generation = ++generation_;
    std::weak_ptr<UICurrTheme> self = sharedAs<UICurrTheme>();
    util::GlobalConstants::setTHEMES_CURR_ID(theme["Id"].toString());
    tavrin::framework::manager::Tavrin_Load::I().load(util::GlobalConstants::currThemeContentURL(), nullptr, nullptr,
                                                     [self, generation](const rt::Value& answer) {
                                                         if (auto screen = self.lock()) screen->chainAnswer(answer, generation);
                                                     });
    ui = true;
}

void UICurrTheme::subscribe(bool on) {
    // One table serves both directions, so what is added here is exactly what is removed later. A
    // new event needs a single new row.
    auto bus = event::MyEventDispatcher::I();
    const std::pair<const char*, rt::Listener> handlers[] = {
        {event::MyEvent::CARD_CLONE_EVENT, rt::Listener(this, &UICurrTheme::onFly)},
        {event::MyEvent::SEQUENCER_UI, rt::Listener(this, &UICurrTheme::onStripTap)},
        {util::PSContentScroll::TWEEN_COMPLETE, rt::Listener(this, &UICurrTheme::onTweenComplete)},
        {event::MyEvent::NPER_CHANGE_EVENT, rt::Listener(this, &UICurrTheme::onPeriod)},
        {event::MyEvent::SHOW_LIST_CONTENT, rt::Listener(this, &UICurrTheme::onListButton)},
        {event::MyEvent::RESET_CARD_CLICK_EVENT, rt::Listener(this, &UICurrTheme::onResetCards)},
        {event::MyEvent::HIDE_XIN, rt::Listener(this, &UICurrTheme::onHideHearts)},
        {manager::DrawManager_w::DAWR_SUCCESUP_LOAD, rt::Listener(this, &UICurrTheme::onUploaded)},
    };
    for (const auto& [type, listener] : handlers) {
        if (on)
            bus->addEventListener(type, listener);
        else
            bus->removeEventListener(type, listener);
    }
}

// --- the chain --------------------------------------------------------------------------------

void UICurrTheme::chainAnswer(const rt::Value& answer, int generation) {
    // Without this test a late answer would build a strip on a screen that was left, or a second
    // one on a screen shown again.
    if (!ui || generation != generation_) return;
    const rt::Value records = DrawingRecord::okRecords(DrawingRecord::decode(answer));
    if (!records.isArray()) return;
    keyArr = records.asArray().copy();
    total_qishu = count = int(keyArr.size());
    // tempArr is the chain as previewed. It starts equal to keyArr and goes back to it when
    // another period is chosen.
    tempArr = keyArr.copy();
    makeStrip();
    buildPeriods();
    // makeStrip made one card per record in the same order, so index i names the same link in arr1
    // and keyArr. The pictures are asked for after the whole strip stands.
    for (std::size_t i = 0; i < arr1.size(); ++i) {
        arr1[i]->initImageVars(keyArr.get(i), rt::Point{PICTURE_W, PICTURE_H});
        arr1[i]->initSizeImage();
    }
}

void UICurrTheme::makeStrip() {
    scroll_ = std::make_shared<util::PSContentScroll>(STRIP_W, STRIP_H);
    scroll_->setX(0);
    scroll_->setY(STRIP_Y);
    // Taking the button layer's index pushes that layer and the fly layer up by one, so both stay
    // above the strip.
    addChildAt(scroll_, getChildIndex(nperLayer_));
    auto strip = scroll_->draggableContainer();
    const int L = total_qishu;
    for (int i = 0; i < L; ++i) {
        auto card = rt::ui::build<UICard>(rt::ui::Skin("ui_Npercard"));
        // The first card's size serves the whole strip and the fly's target. With a width of 500,
        // three links stand at 0, 500 and 1000 and the new slot at 1500.
        if (i == 0) {
            cardW_ = card->width();
            cardH_ = card->height();
        }
        card->setX(i * cardW_);
        card->ID = i;
        // The value -1 marks a card of an existing link. The new slot gets L instead, which is 0
        // or more even for an empty chain, and onStripTap tells the two apart by this.
        card->maxID = -1;
        card->ruxuan = true;
        strip->addChild(card);
        arr1.push_back(card);
    }
    crossCard = rt::ui::build<UICard>(rt::ui::Skin("ui_newCard"));
    // An empty chain has no link card to measure, so the new slot gives the size; otherwise the
    // fly would shrink its picture to nothing.
    if (L == 0) {
        cardW_ = crossCard->width();
        cardH_ = crossCard->height();
    }
    crossCard->setX(L * cardW_);
    crossCard->ID = L;
    crossCard->maxID = L;
    // In past mode the slot is hidden but still made, so the code that dims or fills it needs no
    // special case.
    crossCard->setVisible(!pastMode());
    strip->addChild(crossCard);
    strip->refreshView(false);
}

// --- the fly preview ------------------------------------------------------------------------

void UICurrTheme::onFly(rt::Event& e) {
    auto* me = dynamic_cast<event::MyEvent*>(&e);
    // One fly at a time: a second request is ignored until the first has landed or been given up.
    if (!me || !ui || flying_ || !scroll_) return;
    auto image = pixelsOf(me->data["image"]);
    if (!image || image->disposed()) return;
    obj_data = me->data;
    flying_ = true;
    // Input stays off for the whole fly. Each way out has to turn it on again: landFly, the
    // failure branch of startFly, onFlyWaitOver and clean.
    setMouseChildren(false);
    // The payload gives stage coordinates, while the flying picture lives in this screen's own, so
    // they are converted once here.
    flyFrom_ = globalToLocal({obj_data["stageX"].toNumber(), obj_data["stageY"].toNumber()});
    flyWhenReady();
}

void UICurrTheme::flyWhenReady() {
    auto strip = scroll_->draggableContainer();
    // The target slot is curr_qishu + 1. With 5 links and curr_qishu 4 it is slot 5, the new one
    // at the far end, so the strip scrolls first; with curr_qishu 2 it is slot 3 and the fly
    // starts at once.
    if (strip->maxScroll() > 0 && curr_qishu + 1 == total_qishu) {
        // The new slot lies at the end: the strip goes there first. Its report may never come,
        // so input comes back after a while in any case.
        waitingStrip_ = true;
        waitTimer_ = std::make_shared<rt::Timer>(FLY_WAIT_SECONDS * 1000, 1);
        waitTimer_->addEventListener(rt::TimerEvent::TIMER, rt::Listener(this, &UICurrTheme::onFlyWaitOver));
        waitTimer_->start();
        // Started last, so that an end reported during this very call already finds waitingStrip_
        // set and the timer in place.
        strip->doTween(strip->maxScroll());
        return;
    }
    startFly();
}

// Also called from clean when nothing is waiting, hence the test for the timer.
void UICurrTheme::endFlyWait() {
    waitingStrip_ = false;
    if (waitTimer_) {
        waitTimer_->stop();
        waitTimer_->removeEventListener(rt::TimerEvent::TIMER, rt::Listener(this, &UICurrTheme::onFlyWaitOver));
    }
    waitTimer_.reset();
}

// The preview is given up here: nothing lands and tempArr stays as it was. A scroll end reported
// later finds waitingStrip_ false and starts no fly.
void UICurrTheme::onFlyWaitOver(rt::Event&) {
    if (!waitingStrip_) return;
    endFlyWait();
    flying_ = false;
    setMouseChildren(true);
}

void UICurrTheme::onTweenComplete(rt::Event&) {
    // Cleared on each report, including those of scrolls that have no fly waiting behind them.
    vo::GameVO::I()->isTweening = false;
    if (!waitingStrip_) return;
    endFlyWait();
    startFly();
}

void UICurrTheme::startFly() {
    auto image = pixelsOf(obj_data["image"]);
    // Tested again because the pixels may have been disposed while the strip was scrolling. Giving
    // up must restore input, or the screen would stay dead to touches.
    if (!image || image->disposed() || !scroll_) {
        flying_ = false;
        setMouseChildren(true);
        return;
    }
    auto strip = scroll_->draggableContainer();
    flyPicture_ = std::make_shared<rt::Bitmap>(image, rt::PixelSnapping::AUTO, true);
    // The picture is centred on the touched point: 200 wide at x 600, it starts at 500.
    flyPicture_->setX(flyFrom_.x - image->width() / 2.0);
    flyPicture_->setY(flyFrom_.y - image->height() / 2.0);
    flyLayer_->addChild(flyPicture_);
    const double offset = strip->maxScroll() > 0 ? strip->scrollX() : 0;
    // The slot's place in the strip less what is scrolled away: curr_qishu 2, a card width of 500
    // and an offset of 300 give 3 * 500 - 300 = 1200.
    const double tx = (curr_qishu + 1) * cardW_ - offset;
    rt::tween::Options o;
    o.ease = rt::tween::Regular::easeOut;
    o.owner = rt::tween::Life(*this);
    std::weak_ptr<UICurrTheme> self = sharedAs<UICurrTheme>();
    o.onComplete = [self] {
        if (auto screen = self.lock()) screen->landFly();
    };
    // The scales bring the picture to card size, one pixel narrower than the card: for a card
    // width of 501 and an image 250 wide, 500 / 250 = 2.
    flyTween_ = rt::tween::Tween::to(flyPicture_, FLY_SECONDS,
                                     {{"x", tx},
                                      {"y", STRIP_Y},
                                      {"scaleX", (cardW_ - 1) / image->width()},
                                      {"scaleY", cardH_ / image->height()}},
                                     o);
    manager::GameSoundManager::I()->play("fly");
}

void UICurrTheme::landFly() {
    flyTween_.reset();
    flying_ = false;
    setMouseChildren(true);
    const int slot = curr_qishu + 1;
    auto image = pixelsOf(obj_data["image"]);
    if (image && !image->disposed()) {
        // The slot gets a fresh bitmap with the image and the thumb drawn over it. It can't share
        // the payload's image, because freeFlyLayer below disposes those pixels.
        auto composed = std::make_shared<rt::BitmapData>(image->width(), image->height(), true, 0);
        composed->draw(*image, std::nullopt, std::nullopt, "", std::nullopt, true);
        if (auto thumb = pixelsOf(obj_data["oriImage"]); thumb && !thumb->disposed())
            composed->draw(*thumb, std::nullopt, std::nullopt, "", std::nullopt, true);
        // A slot past the last link is the new one, so its picture goes to crossCard.
        auto target = slot < int(arr1.size()) ? arr1[std::size_t(slot)] : crossCard;
        if (target) target->addCardBit(std::make_shared<rt::Bitmap>(composed, rt::PixelSnapping::AUTO, true));
    }
    freeFlyLayer();

    // Starting again from keyArr keeps a single preview in tempArr. With 4 links, slot 2 replaces
    // the third record and slot 4 is appended as a fifth.
    tempArr = keyArr.copy();
    if (slot < total_qishu)
        tempArr.set(std::size_t(slot), obj_data["key"]);
    else
        tempArr.push(obj_data["key"]);
    dim(slot, obj_data["ruxuan"].toBoolean());
}

// Decides what follows the previewed slot. A candidate that isn't the chosen one departs from the
// chain, so the later links no longer belong to it and are dimmed.
void UICurrTheme::dim(int slot, bool chosen) {
    const int L = total_qishu;
    auto after = [&](auto&& fn) {
        for (int i = slot + 1; i < L; ++i) fn(*arr1[std::size_t(i)]);
        if (crossCard) fn(*crossCard);
    };
    // The preview extends the chain, so no link is dimmed and all L count. hasBo makes a tap on
    // the new slot open the viewer.
    if (slot >= L) {
        count = L;
        hasBo = true;
    } else if (!chosen) {
        after([](UICard& c) { c.onMengceng(); });
        // This counts the links up to and including the slot: of 6 links with curr_qishu 2, slot 3
        // is previewed, count is 4, and cards 4 and 5 and the new slot are dimmed.
        count = curr_qishu + 2;
        hasBo = true;
    } else {
        after([](UICard& c) { c.offMengceng(); });
        count = L;
        // The chosen candidate is the chain's own next link, so the full chain holds again and the
        // new slot leads back to the board.
        hasBo = false;
    }
}

// Disposes the pixels as well as removing the pictures, so whatever is still needed must be copied
// before. It also frees a picture caught in mid-flight by clean.
void UICurrTheme::freeFlyLayer() {
    if (!flyLayer_) return;
    for (int i = 0; i < flyLayer_->numChildren(); ++i)
        if (auto b = std::dynamic_pointer_cast<rt::Bitmap>(flyLayer_->getChildAt(i)))
            if (b->bitmapData() && !b->bitmapData()->disposed()) b->bitmapData()->dispose();
    flyLayer_->removeChildren();
    flyPicture_.reset();
}

// --- taps ------------------------------------------------------------------------------------

void UICurrTheme::onStripTap(rt::Event& e) {
    auto* me = dynamic_cast<event::MyEvent*>(&e);
    if (!me || !ui) return;
    const int maxID = me->data["maxID"].toInt();
    // The new slot opens the drawing board while no preview has set hasBo. Link cards carry -1 and
    // go to the viewer in either case.
    if (maxID != -1 && !hasBo) {
        openBoard();
        return;
    }
    openViewer(me->data["ID"].toInt());
}

void UICurrTheme::openViewer(int id) {
    // isC says whether the new slot holds a picture, since total_qishu never counts that slot.
    // After a departing preview it is cut to count, for example 4 of 6, while keyArr still carries
    // the whole of tempArr.
    rt::Record payload{{"isC", crossCard && crossCard->hasCardBit()},
                       {"total_qishu", std::min(count, total_qishu)},
                       {"ID", id},
                       {"keyArr", tempArr.copy()},
                       {"title", data()["Title"]}};
    dispatch(event::MyEvent::NEXT_UI,
             std::make_shared<event::vo::ShowUIEventVO>(UIHandscrollView::staticClass(), payload, 1));
}

void UICurrTheme::openBoard() {
    // Nothing to continue without a link.
    if (keyArr.empty()) return;
    // The drawing continues the last link of the stored chain, not a preview. The thumbnails come
    // from tempArr and so do show a landed preview.
    const rt::Value last = keyArr.get(keyArr.size() - 1);
    std::vector<std::string> thumbs;
    for (const auto& record : tempArr) thumbs.push_back(record["ThumbImage"].toString());
    manager::DrawManager_w::I()->setViewImage(DrawingRecord::bgColor(last), data()["Id"].toString(),
                                              last["Id"].toString(), last["Image"].toString(), thumbs);
}

void UICurrTheme::onPaint(rt::Event&) {
    if (!ui || pastMode()) return;
    openBoard();
}

void UICurrTheme::onBack(rt::Event&) {
    dispatch(event::MyEvent::PREV_UI);
    // The pooled screen is used again: it only lets its content go.
    clean();
}

void UICurrTheme::onAvatar(rt::Event&) {
    if (pastMode()) return;
    clean();
    dispatch(event::MyEvent::NEXT_UI, std::make_shared<event::vo::ShowUIEventVO>(pcenter::PersonalCenter::staticClass()));
}

// --- tear-down -------------------------------------------------------------------------------

void UICurrTheme::clean() {
    // Both are changed before anything is released, so an answer or bus event arriving from here
    // on is turned away.
    ui = false;
    ++generation_;
    tearDownGrid();
    clearPeriods();
    for (auto& card : arr1) card->de_fun();
    arr1.clear();
    if (scroll_) {
        scroll_->destory();
        if (scroll_->parentPtr()) removeChild(scroll_);
        scroll_.reset();
    }
    subscribe(false);
    endFlyWait();
    // The tween is ended before freeFlyLayer disposes the picture it moves.
    if (flyTween_) flyTween_->kill();
    flyTween_.reset();
    // Leaving in mid-fly means landFly won't run, so input is restored here for the next showing.
    if (flying_) {
        flying_ = false;
        setMouseChildren(true);
    }
    keyArr.clear();
    tempArr.clear();
    if (crossCard) crossCard->de_fun();
    crossCard.reset();
    if (nperLayer_) {
        nperLayer_->removeChildren();
        if (nperLayer_->parentPtr()) removeChild(nperLayer_);
        nperLayer_.reset();
    }
    freeFlyLayer();
    if (flyLayer_ && flyLayer_->parentPtr()) removeChild(flyLayer_);
    flyLayer_.reset();
    hasBo = false;
    obj_data = rt::Value();
}

void UICurrTheme::destory() {
    // A second call does nothing; the base class comes last, after the skin parts have lost their
    // listeners.
    if (destoryed()) return;
    clean();
    if (backBtn) backBtn->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &UICurrTheme::onBack));
    if (paint) paint->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &UICurrTheme::onPaint));
    if (user_head) user_head->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &UICurrTheme::onAvatar));
    ThemeSubLevel::destory();
}

} // namespace com::display::ui::theme
