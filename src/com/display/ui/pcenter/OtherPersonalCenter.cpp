/*
 * Fills the page from a visited user's record and swaps the panel below the tabs. setData and
 * initFun both end in apply, which writes the texts, pushes the record on the shared page stack
 * and arms a timer. The timer and the tab taps meet in slideTo, and the panel is built by
 * showContent only when that slide completes. Head picture, follow posts, timer and slide run on
 * their own, so leaving the page has to stop each of them.
 */
#include "com/display/ui/pcenter/OtherPersonalCenter.h"

#include "com/display/ui/Account.h"
#include "com/display/ui/pcenter/O_Favourite.h"
#include "com/display/ui/pcenter/O_wasUpload.h"
#include "com/display/ui/pcenter/OtherList.h"
#include "com/event/MyEvent.h"
#include "com/manager/GameSoundManager.h"
#include "com/manager/aniManager/AniManager.h"
#include "com/util/GlobalConstants.h"
#include "com/vo/PageStackVO.h"
#include "com/vo/UserVO.h"
#include "display/MouseEvent.h"
#include "net/Events.h"
#include "net/URLRequest.h"
#include "talb/myTools/util/UIUtil.h"
#include "tween/Ease.h"
#include "ui/Framework.h"

namespace com::display::ui::pcenter {

RT_DEFINE_CLASS(OtherPersonalCenter, "com.display.ui.pcenter::OtherPersonalCenter", base::CenterSubLevel)
COM_DEFINE_SKINNED(OtherPersonalCenter)

using talb::myTools::ui::TouchScreenButton;
using talb::myTools::util::UIUtil;

OtherPersonalCenter::OtherPersonalCenter(const rt::ui::Skin& skin) : CenterSubLevel(skin) {
    bind({{"backbtn", backbtn},
          {"focusButton", focusButton},
          {"nickname", nickname},
          {"headButton", headButton},
          {"nameqite", nameqite},
          {"per_page_txt", per_page_txt},
          {"itemBar", itemBar}});
    buildTabs(btnList, 4, rt::Listener(this, &OtherPersonalCenter::onTab));
    gameLayer = std::make_shared<rt::Sprite>();
    addChild(gameLayer);
    if (backbtn) backbtn->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &OtherPersonalCenter::backHandler));
    if (focusButton) focusButton->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &OtherPersonalCenter::guanzhu));
}

// Repeats the cleanup of destory(); each step does nothing when its member is already empty, so
// running both is harmless.
OtherPersonalCenter::~OtherPersonalCenter() {
    stopMotion();
    follows_.clear();
    dropHead();
    dropPanel();
}

void OtherPersonalCenter::setData(const rt::Value& value) {
    CenterSubLevel::setData(value);
    if (auto record = value.as<VisitedUserRecord>()) apply(record);
}

void OtherPersonalCenter::setCounter(const std::shared_ptr<TouchScreenButton>& tab, const rt::Value& n) {
    auto text = tab ? std::dynamic_pointer_cast<rt::TextField>(tab->skinChild("_txt")) : nullptr;
    if (text) text->setText(n.isNullish() ? "0" : n.toString());
}

void OtherPersonalCenter::apply(const std::shared_ptr<VisitedUserRecord>& record) {
    key = record;
    const std::string name = record->userField("Nickname").toString();
    if (nickname) nickname->setText(record->userField("Nickname").isNullish() ? "" : name);
    if (focusButton) focusButton->setSelected(record->followed.toNumber() == 1);
    const rt::Value title = record->PageTitle;
    // A title that is absent, not a string or empty gives way to the nickname.
    if (per_page_txt) per_page_txt->setText(title.isString() && !title.asString().empty() ? title.asString() : name);
    const rt::Value counters[] = {record->drawing_num, record->praised_num, record->userField("FollowNum"),
                                  record->userField("FanNum")};
    for (std::size_t i = 0; i < btnList.size() && i < 4; ++i) setCounter(btnList[i], counters[i]);
    loadHead();
    // setData adds a page here, while initFun pops the top record before applying it, so showing a
    // page again leaves the stack depth unchanged.
    vo::PageStackVO::I()->keyArray.push(rt::Value(record));
    auto& timers = rt::ui::Framework::timer();
    // Applying another record within the wait starts it afresh, so the timer fires once, for the
    // last one.
    if (auto_) timers.clearTimer(auto_);
    auto_ = timers.doOnce(AUTO_MS, [this] {
        auto_ = 0;
        zhiding();
    }, rt::ui::TimerKey(this, "zhiding"));
}

// Counts the posts still waiting; finished ones may stay in the list until the next follow tap.
std::size_t OtherPersonalCenter::following() const {
    std::size_t n = 0;
    for (const auto& r : follows_) n += r.running() ? 1 : 0;
    return n;
}

bool OtherPersonalCenter::autoPending() const { return auto_ != 0 && rt::ui::Framework::timer().has(auto_); }

void OtherPersonalCenter::initFun() {
    if (headButton && nameqite) headButton->setMask(nameqite);
    // With the panel gone and lastUI at 0, showContent(1) builds again instead of taking tab 1 as
    // already shown.
    dropPanel();
    lastUI = 0;
    for (const auto& tab : btnList) tab->setSelected(false);
    if (itemBar && !btnList.empty()) {
        itemBar->setY(btnList[0]->y() + BAR_OFFSET);
        itemBar->setVisible(false);
    }
    auto& stack = vo::PageStackVO::I()->keyArray;
    if (stack.empty()) return;
    // The record comes off first because apply pushes it back.
    if (auto record = stack.pop().as<VisitedUserRecord>()) apply(record);
}

// Tabs count from 1, so tab 3 reads btnList[2]. Neither the index nor itemBar is checked here; the
// callers do that.
void OtherPersonalCenter::slideTo(int tab, double seconds) {
    if (slide_) slide_->kill();
    const double y = btnList[std::size_t(tab - 1)]->y() + BAR_OFFSET;
    slide_ = rt::tween::Tween::to(itemBar, seconds, {{"y", y}},
                                  {.ease = rt::tween::Circ::easeOut, .onComplete = [this, tab] {
                                       slide_.reset();
                                       showContent(tab);
                                   }, .owner = rt::tween::Life(this)});
}

void OtherPersonalCenter::zhiding() {
    if (!itemBar || btnList.empty()) return;
    itemBar->setVisible(true);
    slideTo(1, 0.2);
}

void OtherPersonalCenter::onTab(rt::Event& event) {
    auto tab = event.currentTargetAs<TouchScreenButton>();
    if (!tab || !itemBar) return;
    itemBar->setVisible(true);
    // This test has to come before UIUtil::close: the matching open is in showContent, which is
    // reached only through a slide.
    if (tab->selected()) return;
    const int number = selectOnly(btnList, tab);
    UIUtil::close(sharedAs<OtherPersonalCenter>());
    slideTo(number, 0.3);
}

void OtherPersonalCenter::showContent(int tab) {
    manager::GameSoundManager::I()->play("click");
    // Opens the screen before the early return, so a tap that leads to the panel already up still
    // undoes the close from onTab.
    UIUtil::open(sharedAs<OtherPersonalCenter>());
    if (tab == lastUI || !key) return;
    dropPanel();
    switch (tab) {
    case 1: currUI = std::make_shared<O_wasUpload>(gameLayer, key->Id); break;
    case 2: currUI = std::make_shared<O_Favourite>(gameLayer, key->Id); break;
    case 3:
    case 4: {
        // The lists consume what they get: the record keeps its own for later visits.
        if (auto list = OtherList::of(gameLayer, tab == 3 ? key->follow : key->fan, tab == 3)) currUI = list;
        break;
    }
    default: break;
    }
    // Set even when the list was empty and currUI stayed null, so an empty tab counts as shown.
    lastUI = tab;
}

void OtherPersonalCenter::guanzhu(rt::Event&) {
    manager::GameSoundManager::I()->play("click");
    if (!key) return;
    rt::URLVariables form;
    form.set("follow_id", key->idText());
    // Finished posts are cleared here, before a new one is added. A std::list keeps the others at
    // their addresses, which their loader listeners have captured.
    follows_.remove_if([](const PanelRequest& r) { return !r.running(); });
    follows_.emplace_back().post(util::GlobalConstants::FocusCancel, form, [this](const std::string& text) { onFollowed(text); });
}

// An answer that is not a record is ignored, and the button keeps its state.
void OtherPersonalCenter::onFollowed(const std::string& text) {
    const rt::Value answer = rt::Value::fromJsonText(text);
    if (!answer.isRecord()) return;
    if (answer["ok"].toNumber() == 1) {
        const double gold = answer["gold_reward"].toNumber();
        // NaN differs from itself, so a reward that reads as NaN is skipped just like 0.
        if (gold == gold && gold != 0) {
            vo::UserVO::I()->gold_reward = gold;
            manager::aniManager::AniManager::I()->playGoldWithNum(gold);
        }
        // Flips whatever is shown when the answer arrives, not when the tap came: two accepted
        // taps take an unselected button to selected and back.
        if (focusButton) focusButton->setSelected(!focusButton->selected());
    } else {
        Account::I().toast(answer["message"].toString());
    }
}

void OtherPersonalCenter::loadHead() {
    if (head_) head_->close();
    head_ = std::make_shared<rt::Loader>();
    // A raw pointer serves as the identity of this load; capturing the shared_ptr would make the
    // loader's own listener keep it alive.
    const rt::Loader* loader = head_.get();
    // The loader is the screen's own; closing it stops these.
    head_->contentLoaderInfo()->addEventListener(rt::Event::COMPLETE, [this, loader](rt::Event&) {
        if (head_.get() != loader) return;
        // The bitmap is taken before head_ lets go of the loader that holds it.
        auto bitmap = head_->bitmap();
        head_.reset();
        if (!bitmap || !headButton) return;
        // The former picture stays up until its replacement has loaded.
        if (headBitmap) {
            if (auto p = headBitmap->parent()) p->removeChild(headBitmap);
        }
        headBitmap = std::make_shared<rt::Bitmap>(bitmap->bitmapData());
        headBitmap->setWidth(HEAD_SIZE);
        headBitmap->setHeight(HEAD_SIZE);
        headButton->addChild(headBitmap);
    });
    head_->contentLoaderInfo()->addEventListener(rt::IOErrorEvent::IO_ERROR, [this, loader](rt::Event&) {
        if (head_.get() == loader) head_.reset();
    });
    head_->load(rt::URLRequest(key ? key->userField("Avatar").toString() : std::string()));
}

void OtherPersonalCenter::dropHead() {
    if (head_) {
        // head_ is empty before close() runs, so an event raised by it fails the identity test in
        // the listeners.
        auto loader = std::move(head_);
        loader->close();
    }
    if (headBitmap) {
        if (auto p = headBitmap->parent()) p->removeChild(headBitmap);
        headBitmap.reset();
    }
}

void OtherPersonalCenter::dropPanel() {
    if (!currUI) return;
    // currUI is cleared first, so a call back into dropPanel during clean() returns at once, while
    // the local pointer keeps the panel alive.
    auto panel = std::move(currUI);
    panel->clean();
}

void OtherPersonalCenter::stopMotion() {
    if (auto_) rt::ui::Framework::timer().clearTimer(auto_);
    auto_ = 0;
    if (slide_) slide_->kill();
    slide_.reset();
}

void OtherPersonalCenter::backHandler(rt::Event&) {
    auto& stack = vo::PageStackVO::I()->keyArray;
    // Takes off the page being left, so the next initFun finds the one beneath it.
    if (!stack.empty()) stack.pop();
    dropHead();
    dropPanel();
    stopMotion();
    follows_.clear();
    if (headButton) headButton->setMask(nullptr);
    // Sent last, so listeners run when panel, loads, timer and slide are already gone.
    dispatch(event::MyEvent::PREV_UI);
}

// Unlike backHandler it leaves the page stack alone and sends no event.
void OtherPersonalCenter::destory() {
    stopMotion();
    follows_.clear();
    dropHead();
    dropPanel();
    CenterSubLevel::destory();
}

} // namespace com::display::ui::pcenter
