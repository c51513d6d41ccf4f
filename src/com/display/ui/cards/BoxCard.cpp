/*
 * Fills one drawing's card from the record in key, then serves its taps. The owner sets key before
 * initData(), which writes the labels, asks for the comment count and loads the avatar. The
 * requests share one static AccountRequest and hold the card weakly, so an answer may find it
 * gone. A replay runs in two stages: onReplay() blocks input and asks the viewer for a place, and
 * onPlace() starts the drawing there, with waitingPlace_ and replaying_ marking the stage.
 * destroy() undoes all of this and has to run before the card is let go.
 */
#include "com/display/ui/cards/BoxCard.h"

#include <cmath>

#include "com/display/ui/Account.h"
#include "com/display/ui/AccountRequest.h"
#include "com/display/ui/dialog/PinglunDialog.h"
#include "com/display/ui/pcenter/OtherPersonalCenter.h"
#include "com/display/ui/pcenter/VisitedUserRecord.h"
#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "com/event/vo/ShowUIEventVO.h"
#include "com/manager/BoxManager.h"
#include "com/manager/DrawManager_w.h"
#include "com/manager/GameSoundManager.h"
#include "com/manager/aniManager/AniManager.h"
#include "com/util/GlobalConstants.h"
#include "com/util/LangUtil.h"
#include "com/vo/AppVO.h"
#include "com/vo/DrawingRecord.h"
#include "com/vo/GameVO.h"
#include "com/vo/UserVO.h"
#include "display/MouseEvent.h"
#include "jorvTools/debug/DebugText.h"
#include "jorvTools/display_obj_gray.h"
#include "net/URLEncoding.h"
#include "net/URLVariables.h"
#include "talb/myTools/util/UIUtil.h"

namespace com::display::ui::cards {

RT_DEFINE_CLASS(BoxCard, "com.display.ui.cards::BoxCard", CardBase)
COM_DEFINE_SKINNED(BoxCard)

using talb::myTools::util::UIUtil;
using vo::DrawingRecord;

namespace {

// The card's requests run side by side; a like answered after the card went still pays its gold.
AccountRequest& requests() {
    static AccountRequest r;
    return r;
}

// Anything that is not a record counts as a refusal, so callers can pass whatever decode() gave
// them. The flag is compared loosely with 1.
bool isOk(const rt::Value& decoded) { return decoded.isRecord() && decoded["ok"].looseEquals(rt::Value(1)); }

// Reads a counter back from its label, because the card keeps no number of its own. A label "12"
// gives 12; a missing field or text that is no number gives 0, so adding one still shows 1.
double shownNumber(const std::shared_ptr<rt::TextField>& field) {
    if (!field) return 0;
    const double n = rt::Value(field->text()).toNumber();
    return std::isnan(n) ? 0 : n;
}

void payGold(const rt::Value& decoded) {
    // A missing or unreadable reward ends as 0 or NaN here, and then neither UserVO nor the gold
    // animation is touched.
    const double gold = decoded["gold_reward"].toNumber();
    if (gold == 0 || std::isnan(gold)) return;
    vo::UserVO::I()->gold_reward = gold;
    manager::aniManager::AniManager::I()->playGoldWithNum(gold);
}

} // namespace

BoxCard::BoxCard(const rt::ui::Skin& skin) : CardBase(skin) {
    bind({{"touxiang", touxiang},
          {"zhezhao", zhezhao},
          {"zan", zan},
          {"xiaoxi", xiaoxi},
          {"bofang", bofang},
          {"_sub", _sub},
          {"_bar", _bar},
          {"nickname", nickname},
          {"taoxinNum", taoxinNum},
          {"xiaoxiNum", xiaoxiNum},
          {"playNum", playNum}});
    // Measured now because a picture put into _sub later would change its size; the replay is
    // drawn at these two numbers.
    if (_sub) {
        subW_ = _sub->width();
        subH_ = _sub->height();
    }
    // The like button takes no touches until initData() has read Praise_state.
    if (zan) zan->setMouseEnabled(false);
    listen(true);
}

// Does no teardown of its own: the bus listeners, the wait timer and the blocked input are
// released in destroy().
BoxCard::~BoxCard() = default;

// One table serves both adding and removing, so a handler added to it is also taken off by
// listen(false). Buttons the skin lacks are skipped.
void BoxCard::listen(bool on) {
    const std::pair<std::shared_ptr<talb::myTools::ui::TouchScreenButton>, rt::Listener> handlers[] = {
        {xiaoxi, rt::Listener(this, &BoxCard::onComment)},
        {touxiang, rt::Listener(this, &BoxCard::onAvatar)},
        {bofang, rt::Listener(this, &BoxCard::onReplay)},
        {zan, rt::Listener(this, &BoxCard::onLike)},
    };
    for (const auto& [btn, listener] : handlers) {
        if (!btn) continue;
        if (on)
            btn->addEventListener(rt::MouseEvent::CLICK, listener);
        else
            btn->removeEventListener(rt::MouseEvent::CLICK, listener);
    }
}

void BoxCard::initData() {
    // The card is filled once: a second call would repeat the count request and the avatar load.
    if (filled_ || destoryed()) return;
    filled_ = true;
    if (nickname) nickname->setText(key["NickName"].isNullish() ? "" : key["NickName"].toString());
    if (taoxinNum) taoxinNum->setText(key["PraiseTotal"].isNullish() ? "0" : key["PraiseTotal"].toString());
    if (playNum) playNum->setText(PLAY_TEXT);
    // Stands until countAnswer() brings the real total; a failed request leaves the 0, as its
    // error handler is empty.
    if (xiaoxiNum) xiaoxiNum->setText("0");

    Record = key["Record"].isNullish() ? "" : key["Record"].toString();
    // Without recorded strokes there is nothing to replay. onReplay() tests Record again, so a
    // click that still gets through does nothing.
    if (Record.empty() && bofang) {
        jorvTools::display_obj_gray().applyGray(bofang);
        bofang->setMouseEnabled(false);
        bofang->setMouseChildren(false);
    }

    // The id goes into the address as text of its own: it cannot add parameters.
    std::weak_ptr<BoxCard> self = sharedAs<BoxCard>();
    requests().post(util::GlobalConstants::MESSAGE_ADDRESS + rt::encodeURIComponent(key["Id"].toString()),
                    rt::URLVariables(),
                    [self](const std::string& text) {
                        // The weak pointer keeps a slow request from holding the card in memory;
                        // an answer for a card that is gone is dropped.
                        if (auto card = self.lock()) card->countAnswer(text);
                    },
                    [](const std::string&) {});

    // State 0 is the one that leaves the like open. With -1 the button is unselected and locked,
    // and other values, such as 1, show it liked and locked. A missing state is kept out of the 0
    // branch and so lands in the last one.
    const rt::Value state = key["Praise_state"];
    if (state.looseEquals(rt::Value(-1)))
        setLike(false, false);
    else if (state.looseEquals(rt::Value(0)) && !state.isNullish())
        setLike(false, true);
    else
        setLike(true, false);

    loadAvatar();
    if (touxiang && zhezhao) touxiang->setMask(zhezhao);
    event::MyEventDispatcher::I()->addEventListener(dialog::PinglunDialog::CHANGE_MESSAGE_N,
                                                    rt::Listener(this, &BoxCard::onMessage));
}

// Mouse input doubles as the permission to like: onLike() checks it, so look and permission are
// set together here.
void BoxCard::setLike(bool liked, bool touchable) {
    if (!zan) return;
    zan->setSelected(liked);
    zan->setMouseEnabled(touchable);
}

void BoxCard::countAnswer(const std::string& text) {
    // A card can be destroyed while something still holds it, so locking the weak pointer is not
    // enough and the flag is checked too.
    if (destoryed()) return;
    const rt::Value decoded = DrawingRecord::decode(text);
    if (!isOk(decoded) || !xiaoxiNum) return;
    xiaoxiNum->setText(decoded["total_num"].isNullish() ? "0" : decoded["total_num"].toString());
}

void BoxCard::onMessage(rt::Event& e) {
    auto* me = dynamic_cast<event::MyEvent*>(&e);
    // Every dialog announces its sends on the one bus: only this drawing's count here.
    if (!me || !DrawingRecord::sameId(me->data, key["Id"]) || !xiaoxiNum) return;
    xiaoxiNum->setText(rt::Value(shownNumber(xiaoxiNum) + 1).toString());
}

// --- like ------------------------------------------------------------------------------------

void BoxCard::onLike(rt::Event&) {
    // A like already sent or not permitted has mouse input off and ends here.
    if (!zan || !zan->mouseEnabled()) return;
    // Shown as liked and locked before the request goes out, so a second tap cannot send another
    // like. likeAnswer() unlocks it again after a refusal.
    setLike(true, false);
    manager::GameSoundManager::I()->play("good");
    // The posted form is empty and the id is handed over through setPRAISE(), so this call stays
    // ahead of praiseURL().
    util::GlobalConstants::setPRAISE(key["Id"].toString());
    std::weak_ptr<BoxCard> self = sharedAs<BoxCard>();
    requests().post(
        util::GlobalConstants::praiseURL(), rt::URLVariables(),
        [self](const std::string& text) {
            const rt::Value decoded = DrawingRecord::decode(text);
            // Paid before the card is looked up, so the reward does not depend on the card still
            // existing.
            if (isOk(decoded)) payGold(decoded);
            if (auto card = self.lock()) card->likeAnswer(text);
        },
        [self](const std::string&) {
            // A failed request passes empty text, which takes the same path as a refusal and gives
            // the button back.
            if (auto card = self.lock()) card->likeAnswer("");
        });
}

void BoxCard::likeAnswer(const std::string& text) {
    if (destoryed()) return;
    if (!isOk(DrawingRecord::decode(text))) {
        // Not counted by the server: the user may like again.
        setLike(false, true);
        return;
    }
    // The counter moves only once the server has accepted: a label of 12 becomes 13.
    if (taoxinNum) taoxinNum->setText(rt::Value(shownNumber(taoxinNum) + 1).toString());
}

// --- avatar and the author's page ------------------------------------------------------------

void BoxCard::loadAvatar() {
    if (!touxiang || !DrawingRecord::hasAvatar(key)) return;
    const std::string url = key["Avatar"].toString();
    const auto& cache = vo::GameVO::I()->imageDictionary();
    // A cached picture is used only while its pixels are alive; an entry whose bitmap was disposed
    // is loaded anew and then replaced.
    if (auto hit = cache.find(url); hit != cache.end() && hit->second && hit->second->bitmapData() &&
                                    !hit->second->bitmapData()->disposed()) {
        showAvatar(hit->second->bitmapData());
        return;
    }
    // Unlike the requests, this callback holds plain this. It relies on destroy() taking the
    // load's handlers off while the card still exists.
    loadPicture(url, [this, url](const std::shared_ptr<rt::Bitmap>& picture) {
        if (!picture || !picture->bitmapData()) {
            jorvTools::debug::DebugText::I().print("BoxCard: avatar failed, error 2035");
            return;
        }
        showAvatar(picture->bitmapData());
        vo::GameVO::I()->saveImageDictionary(url, picture);
    });
}

// Wraps the pixels in a new Bitmap but does not copy them. The image dictionary uses the same
// pixels, so the card must not dispose them, and freeLayer() is not for this layer.
void BoxCard::showAvatar(const std::shared_ptr<rt::BitmapData>& pixels) {
    if (!touxiang) return;
    // Taken before the picture goes in, because a child larger than the button would enlarge these
    // values.
    const double w = touxiang->width(), h = touxiang->height();
    if (!avatar_) {
        avatar_ = std::make_shared<rt::Sprite>();
        touxiang->addChild(avatar_);
    }
    auto view = std::make_shared<rt::Bitmap>(pixels, rt::PixelSnapping::AUTO, true);
    view->setWidth(w);
    view->setHeight(h);
    avatar_->removeChildren();
    avatar_->addChild(view);
}

void BoxCard::onAvatar(rt::Event&) {
    rt::URLVariables form;
    form.set("drawing_id", key["Id"].toString());
    std::weak_ptr<BoxCard> self = sharedAs<BoxCard>();
    requests().post(
        util::GlobalConstants::AccessPage, form,
        [self](const std::string& text) {
            if (auto card = self.lock()) card->visitAnswer(text, false);
        },
        [self](const std::string&) {
            if (auto card = self.lock()) card->visitAnswer("", true);
        });
}

void BoxCard::visitAnswer(const std::string& text, bool failed) {
    if (destoryed()) return;
    // A failure becomes a null value, so a broken connection and an unreadable answer share the
    // branch below.
    const rt::Value decoded = failed ? rt::Value() : DrawingRecord::decode(text);
    if (!decoded.isRecord()) {
        auto game = vo::GameVO::I();
        // tiping marks a connection problem already raised, so several failures do not stack up
        // toasts.
        if (game->tiping) return;
        game->tiping = true;
        Account::I().toast(util::LangUtil::I()->TIPS_NOT_CONNECT);
        return;
    }
    const rt::Value user = decoded["user"];
    // A page without its user cannot be shown: a refusal like any other.
    if (!isOk(decoded) || !user.isRecord()) {
        Account::I().toast(decoded["message"].isNullish() ? "" : decoded["message"].toString());
        return;
    }
    auto visited = pcenter::VisitedUserRecord::fromAnswer(decoded);
    // Keeps the card alive through both dispatches, since listeners of CLOSE_UI may drop their
    // last reference to it. The old page is closed before the next one is announced.
    auto self = sharedAs<BoxCard>();
    dispatch(event::MyEvent::CLOSE_UI);
    dispatch(event::MyEvent::NEXT_UI, std::make_shared<event::vo::ShowUIEventVO>(pcenter::OtherPersonalCenter::staticClass(),
                                                                                  rt::Value(visited), 2));
}

void BoxCard::onComment(rt::Event&) {
    // The card is not told directly about a comment written in the dialog; its count rises through
    // CHANGE_MESSAGE_N in onMessage().
    auto boxes = manager::BoxManager::I();
    if (!boxes->container) return;
    // Straight onto the box layer: no cover, and the box manager's current box stays.
    boxes->container->addChild(std::make_shared<dialog::PinglunDialog>(key["Id"].toInt()));
}

// --- replay ----------------------------------------------------------------------------------

void BoxCard::onReplay(rt::Event&) {
    // One replay at a time: a tap during the wait or during the drawing is ignored.
    if (Record.empty() || waitingPlace_ || replaying_) return;
    if (vo::GameVO::I()->isTweening) return;
    // Input to the root is closed until a place arrives. Each way out of the wait has to open it
    // again: onPlace(), onPlaceWaitOver() and destroy().
    UIUtil::close(vo::AppVO::ROOT);
    waitingPlace_ = true;
    auto bus = event::MyEventDispatcher::I();
    bus->addEventListener(BIG_CARD_BOFANG, rt::Listener(this, &BoxCard::onPlace));
    // The answer may never come (a strip that never reports its end): input comes back anyway.
    placeWait_ = std::make_shared<rt::Timer>(PLACE_WAIT_MS, 1);
    placeWait_->addEventListener(rt::TimerEvent::TIMER, rt::Listener(this, &BoxCard::onPlaceWaitOver));
    placeWait_->start();
    // Sent last, so that an answer given within this very dispatch finds the listener, the flag
    // and the timer in place.
    dispatch(BOFANG_GUNDONG, currCardIndex);
}

// Ends the wait but does not reopen input; the callers do that. With no wait running it changes
// nothing.
void BoxCard::endPlaceWait() {
    if (placeWait_) {
        placeWait_->stop();
        placeWait_->removeEventListener(rt::TimerEvent::TIMER, rt::Listener(this, &BoxCard::onPlaceWaitOver));
        placeWait_.reset();
    }
    if (waitingPlace_) event::MyEventDispatcher::I()->removeEventListener(BIG_CARD_BOFANG, rt::Listener(this, &BoxCard::onPlace));
    waitingPlace_ = false;
}

// After the timeout the listener is off, so a late place starts nothing, and the user can tap
// replay again.
void BoxCard::onPlaceWaitOver(rt::Event&) {
    if (!waitingPlace_) return;
    endPlaceWait();
    UIUtil::open(vo::AppVO::ROOT);
}

void BoxCard::onPlace(rt::Event& e) {
    auto* me = dynamic_cast<event::MyEvent*>(&e);
    if (!me || !waitingPlace_) return;
    endPlaceWait();
    UIUtil::open(vo::AppVO::ROOT);
    if (_sub) _sub->setVisible(false);
    jorvTools::debug::DebugText::I().print("Record::" + Record);
    replaying_ = true;
    // Despite its name, true means the drawing is running and the next tap pauses it.
    isPause = true;
    // The place comes from the viewer's answer, the size from the skin as measured in the
    // constructor. playHost is held weakly and gives null once the viewer is gone.
    manager::DrawManager_w::I()->startPlayBoard(me->data["x"].toNumber(), me->data["y"].toNumber(), subW_, subH_, Record,
                                                playHost.lock());
    event::MyEventDispatcher::I()->addEventListener(manager::DrawManager_w::DAWR_PLAYCOMPLETE,
                                                    rt::Listener(this, &BoxCard::onPlayComplete));
    // The catcher covers the root from CATCHER_Y down and turns taps into pause and resume.
    // Without a root it is not shown.
    catcher_ = vo::GameVO::I()->getwhilee();
    if (catcher_ && vo::AppVO::ROOT) {
        catcher_->setX(0);
        catcher_->setY(CATCHER_Y);
        vo::AppVO::ROOT->addChild(catcher_);
        catcher_->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &BoxCard::onCatcherTap));
    }
}

// The first tap finds isPause true and pauses, the second finds it false and resumes.
void BoxCard::onCatcherTap(rt::Event&) {
    if (!replaying_) return;
    if (isPause)
        manager::DrawManager_w::I()->pausePlayBorad();
    else
        manager::DrawManager_w::I()->resumPlayBoard();
    isPause = !isPause;
}

void BoxCard::onPlayComplete(rt::Event&) { endReplay(); }

// Puts the card back as it was before the replay. destroy() calls it even when nothing was played,
// so each step has to work without a catcher or listener.
void BoxCard::endReplay() {
    if (_sub) _sub->setVisible(true);
    isPause = true;
    replaying_ = false;
    if (catcher_) {
        catcher_->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &BoxCard::onCatcherTap));
        if (auto p = catcher_->parent()) p->removeChild(catcher_);
        catcher_.reset();
    }
    event::MyEventDispatcher::I()->removeEventListener(manager::DrawManager_w::DAWR_PLAYCOMPLETE,
                                                       rt::Listener(this, &BoxCard::onPlayComplete));
}

// The full teardown, not to be confused with the inherited destory() it ends with. The replay, bus
// and input steps are here.
void BoxCard::destroy() {
    if (destoryed()) return;
    manager::DrawManager_w::I()->stop();
    // Tested before endPlaceWait() clears the flag; the other way round, input to the root would
    // stay closed.
    if (waitingPlace_) UIUtil::open(vo::AppVO::ROOT);
    endPlaceWait();
    endReplay();
    listen(false);
    event::MyEventDispatcher::I()->removeEventListener(dialog::PinglunDialog::CHANGE_MESSAGE_N,
                                                       rt::Listener(this, &BoxCard::onMessage));
    if (bofang) bofang->setFilters({});
    // Closed first, so nothing that finishes during the teardown reaches its callback.
    closeLoad();
    unloadPictures();
    if (touxiang) touxiang->setMask(nullptr);
    destory();
}

} // namespace com::display::ui::cards
