/*
 * Runs the user's own page, from the login gate through the tabs to the way back. initFun passes
 * the gate once per visit; wasLogin then builds the first panel and asks for fresh account data,
 * and onRefreshed writes the page again from UserVO. A tab tap slides the bar, and the end of the
 * slide swaps the panel. Most steps are joined by events on the shared dispatcher, put on and
 * taken off through hear, so a listener left behind would act on a page no longer shown.
 */
#include "com/display/ui/pcenter/PersonalCenter.h"

#include <algorithm>
#include <cmath>

#include "com/display/ui/Account.h"
#include "com/display/ui/HeadManager.h"
#include "com/display/ui/login/LoginBox.h"
#include "com/display/ui/pcenter/Drafts.h"
#include "com/display/ui/pcenter/Favourite.h"
#include "com/display/ui/pcenter/InformationPanel.h"
#include "com/display/ui/pcenter/OtherList.h"
#include "com/display/ui/pcenter/SetSystem.h"
#include "com/display/ui/pcenter/WasUpload.h"
#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "com/event/vo/ShowBoxEventVO.h"
#include "com/manager/DrawManager_w.h"
#include "com/manager/GameSoundManager.h"
#include "com/vo/GameVO.h"
#include "com/vo/GlobalVO.h"
#include "com/vo/UserVO.h"
#include "display/MouseEvent.h"
#include "talb/myTools/util/UIUtil.h"
#include "tween/Ease.h"
#include "ui/Framework.h"
#include "ui/Skins.h"

namespace com::display::ui::pcenter {

RT_DEFINE_CLASS(PersonalCenter, "com.display.ui.pcenter::PersonalCenter", base::CenterSubLevel)
COM_DEFINE_SKINNED(PersonalCenter)

using event::MyEvent;
using talb::myTools::ui::TouchScreenButton;
using talb::myTools::util::UIUtil;
using vo::UserVO;

namespace {

// Cuts the fraction off, so 12.9 gives "12". NaN and infinities give "0", as converting them to an
// integer is undefined.
std::string decimal(double n) {
    if (!std::isfinite(n)) return "0";
    return std::to_string(static_cast<long long>(n));
}

// Does nothing when the container is null, or when the named child is missing or not a text field.
void setText(const std::shared_ptr<rt::DisplayObjectContainer>& from, const std::string& name, const std::string& text) {
    if (auto field = from ? std::dynamic_pointer_cast<rt::TextField>(from->getChildByName(name)) : nullptr) field->setText(text);
}

} // namespace

PersonalCenter::PersonalCenter(const rt::ui::Skin& skin) : CenterSubLevel(skin) {
    bind({{"backbtn", backbtn},
          {"headButton", headButton},
          {"nameqite", nameqite},
          {"sexButton", sexButton},
          {"nickname", nickname},
          {"coins", coins},
          {"per_page_txt", per_page_txt},
          {"bg", bg},
          {"itemBar", itemBar},
          {"share_up", share_up},
          {"focusButton", focusButton}});
    buildTabs(btnList, 7, rt::Listener(this, &PersonalCenter::clickHandler));
    if (sexButton) sexButton->gotoAndStop(1);
    if (share_up) {
        share_up->gotoAndStop(1);
        share_up->setVisible(false);
    }
    if (focusButton) focusButton->setVisible(false);
    gameLayer = std::make_shared<rt::Sprite>();
    addChild(gameLayer);
    if (backbtn) backbtn->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &PersonalCenter::onBack));
    // These three stay on from construction until destory(); the other listeners come and go with
    // the login, the refresh, the panels and the logout.
    hear(MyEvent::UPLOAD_DATA, &PersonalCenter::onUploadData, true);
    hear(Account::EDIT_COMPLETE, &PersonalCenter::onEditComplete, true);
    hear(Account::EDIT_HEAD_COMPLETE, &PersonalCenter::onEditHead, true);
}

// Listeners still on the dispatcher and a running background load are ended in destory(), not
// here.
PersonalCenter::~PersonalCenter() = default;

// Removal builds a new Listener from the same object and method, so that pair has to match the one
// used when adding.
void PersonalCenter::hear(const std::string& type, void (PersonalCenter::*handler)(rt::Event&), bool on) {
    auto bus = event::MyEventDispatcher::I();
    if (on)
        bus->addEventListener(type, rt::Listener(this, handler));
    else
        bus->removeEventListener(type, rt::Listener(this, handler));
}

void PersonalCenter::initFun() {
    vo::GameVO::I()->currFace = "PersonCenter";
    // ui is true from the end of firstBuild until backHandler, so a call while the page is up only
    // sets currFace.
    if (!ui) firstBuild();
}

void PersonalCenter::firstBuild() {
    for (const auto& tab : btnList) tab->setSelected(false);
    // Goes first because it decides whether a panel is there already: with a valid login wasLogin
    // builds it at once, otherwise currUI stays empty until the login box reports back.
    loginGate();
    // The controls move into gameLayer once and stay there. On later visits the gate's panel is
    // added after them and needs no rebuilding.
    if (!moved_) {
        moved_ = true;
        for (const auto& control : {focusButton, std::shared_ptr<rt::DisplayObject>(headButton), nameqite,
                                    std::shared_ptr<rt::DisplayObject>(sexButton), std::shared_ptr<rt::DisplayObject>(nickname),
                                    std::shared_ptr<rt::DisplayObject>(coins)})
            if (control) gameLayer->addChild(control);
        for (const auto& tab : btnList) gameLayer->addChild(tab);
        // Panels go above the controls: the messages panel of the gate is built again on top.
        if (currUI) {
            dropPanel();
            buildPanel(1);
        }
    }
    // Needed on each visit, as backHandler takes the mask off.
    if (headButton && nameqite) headButton->setMask(nameqite);
    // Must run while ui is still false: initPerson puts the bar at tab 1 only then, and a later
    // refresh leaves it where the user slid it.
    initPerson();
    ui = true;
}

void PersonalCenter::loginGate() {
    // UserType 2 gets the login box even when isLoingSussces is set.
    if (vo::GlobalVO::I()->configVO.isLoingSussces && UserVO::I()->UserType != 2) {
        wasLogin();
        return;
    }
    UserVO::deVO();
    HeadManager::I()->cleadPerHead();
    UIUtil::close(gameLayer);
    // backbtn is not among the controls moved into gameLayer, which was just closed; enabling it
    // lets the user leave while the box is up.
    if (backbtn) backbtn->setMouseEnabled(true);
    MyEvent show(MyEvent::SHOW_BOX,
                 rt::Value(std::make_shared<event::vo::ShowBoxEventVO>(login::LoginBox::staticClass(), rt::Value(3),
                                                                       rt::Point(LOGIN_X, LOGIN_Y), true, false)));
    event::MyEventDispatcher::I()->dispatchEvent(show);
    hear(Account::REGISTER_COMPLETE, &PersonalCenter::onRegistered, true);
    hear(Account::LOGIN_SUCCESS, &PersonalCenter::onLoggedIn, true);
    hear(MyEvent::BACK_CURR_THEME, &PersonalCenter::onBoxCancelled, true);
}

// Registering and logging in each take off only their own listener. Should both events come,
// wasLogin runs twice, and the second run replaces the panel of the first.
void PersonalCenter::onRegistered(rt::Event&) {
    hear(Account::REGISTER_COMPLETE, &PersonalCenter::onRegistered, false);
    wasLogin();
}

void PersonalCenter::onLoggedIn(rt::Event&) {
    hear(Account::LOGIN_SUCCESS, &PersonalCenter::onLoggedIn, false);
    manager::DrawManager_w::updateDraftsNum();
    wasLogin();
}

// This listener stays on until destory(), so the test of ui keeps it from leaving a page that is
// not shown.
void PersonalCenter::onBoxCancelled(rt::Event&) {
    if (ui) backHandler();
}

void PersonalCenter::wasLogin() {
    dropPanel();
    UIUtil::open(gameLayer);
    buildPanel(1);
    lastUI = 0;
    // Added before the request, so the answer cannot come before anyone listens.
    hear(Account::REFRESH_COMPLETE, &PersonalCenter::onRefreshed, true);
    Account::I().refreshData();
}

// Runs once with what UserVO holds at the start of a visit and again after a refresh, so it must
// bear being repeated.
void PersonalCenter::initPerson() {
    auto u = UserVO::I();
    // Frame 1 is for sex 1; any other value, an unset one included, shows frame 2.
    if (sexButton) sexButton->gotoAndStop(u->sex == 1 ? 1 : 2);
    setText(coins, "_txt", decimal(u->gold));
    if (nickname) nickname->setText(u->nickName);
    // In tab order: entry 0 belongs to tab 1 and entry 5 to tab 6.
    const double counters[] = {u->new_msg_num, u->drawing_num, u->draft_num, u->favorite_num, u->attention_num, u->fans_num};
    for (std::size_t i = 0; i < btnList.size(); ++i) {
        btnList[i]->setVisible(true);
        // Tab 7's counter is the skin's own.
        if (i < 6)
            if (auto field = std::dynamic_pointer_cast<rt::TextField>(btnList[i]->skinChild("_txt")))
                field->setText(decimal(counters[i]));
    }
    if (!btnList.empty()) {
        if (auto dot = btnList[0]->skinChild("redPoint")) dot->setVisible(u->msg != 0);
        btnList[0]->setSelected(true);
        if (!ui && itemBar) itemBar->setY(btnList[0]->y() + BAR_OFFSET);
    }
    if (per_page_txt) per_page_txt->setText(u->PageStr);
}

void PersonalCenter::onRefreshed(rt::Event&) {
    hear(Account::REFRESH_COMPLETE, &PersonalCenter::onRefreshed, false);
    initPerson();
    jianchaBg();
}

// Child 0 of bg is left alone throughout; the custom picture sits at index 1. Gives null when
// there is none or when that child is not a bitmap.
std::shared_ptr<rt::Bitmap> PersonalCenter::shownBackground() const {
    return bg && bg->numChildren() > 1 ? std::dynamic_pointer_cast<rt::Bitmap>(bg->getChildAt(1)) : nullptr;
}

void PersonalCenter::jianchaBg() {
    if (!bg) return;
    // An empty URL counts as not cached: a picture on show is then dropped, and loadBackground
    // returns without loading.
    const std::string url = UserVO::I()->CustomSkinImg.value_or("");
    auto cached = url.empty() ? nullptr : rt::ui::Framework::cache().get(url);
    const bool shown = bg->numChildren() > 1;
    if (cached && shown) {
        auto bitmap = shownBackground();
        // The same pixel object means the picture for this URL is already up, so nothing is loaded
        // again.
        if (bitmap && bitmap->bitmapData() == cached) return;
    } else if (cached) {
        return;
    }
    dropBackground();
    loadBackground();
}

// Expects bg to be set, which jianchaBg has checked.
void PersonalCenter::dropBackground() {
    const std::string url = UserVO::I()->CustomSkinImg.value_or("");
    while (bg->numChildren() > 1) {
        // Later children move down after a removal, so index 1 is taken each time: with three
        // children it runs twice and child 0 remains.
        bg->removeChildAt(1);
        if (!url.empty()) rt::ui::Framework::cache().remove(url);
    }
}

void PersonalCenter::loadBackground() {
    auto u = UserVO::I();
    if (u->UseCustomSkin == 0 || !u->CustomSkinImg || u->CustomSkinImg->empty()) return;
    auto& cache = rt::ui::Framework::cache();
    // Only one background load is kept, so an older picture cannot arrive after a newer one.
    if (bgLoad_) cache.cancel(bgLoad_);
    // The screen is pooled for the whole run; destory() cancels the load.
    bgLoad_ = cache.load(*u->CustomSkinImg, [this](const std::shared_ptr<rt::BitmapData>& pixels) {
        bgLoad_ = 0;
        if (!pixels || !bg) return;
        auto bitmap = std::make_shared<rt::Bitmap>(pixels);
        bitmap->setWidth(BG_W);
        bitmap->setHeight(BG_H);
        // Index 1 puts the picture just above child 0; with no children the minimum gives 0, since
        // 1 would lie past the end.
        bg->addChildAt(bitmap, std::min(1, bg->numChildren()));
    }, [this](const std::string&) { bgLoad_ = 0; });
}

void PersonalCenter::clickHandler(rt::Event& event) {
    auto tab = event.currentTargetAs<TouchScreenButton>();
    // Returning before UIUtil::close matters, because only the slide's end opens the screen again.
    if (!tab || tab->selected()) return;
    UIUtil::close(sharedAs<PersonalCenter>());
    const int number = selectOnly(btnList, tab);
    if (slide_) slide_->kill();
    slide_ = rt::tween::Tween::to(itemBar, SLIDE_SECONDS, {{"y", tab->y() + BAR_OFFSET}},
                                  {.ease = rt::tween::Circ::easeOut, .onComplete = [this, number] {
                                       slide_.reset();
                                       showContent(number);
                                   }, .owner = rt::tween::Life(this)});
}

void PersonalCenter::showContent(int tab) {
    manager::GameSoundManager::I()->play("click");
    UIUtil::open(sharedAs<PersonalCenter>());
    // Hidden on each change of tab; the panel of tab 2 is handed this control.
    if (share_up) share_up->setVisible(false);
    if (tab == lastUI) return;
    dropPanel();
    buildPanel(tab);
    lastUI = tab;
}

// Expects the former panel to be dropped already. A case that cannot build its panel returns with
// currUI empty and adds no panel listeners.
void PersonalCenter::buildPanel(int tab) {
    auto u = UserVO::I();
    switch (tab) {
    case 1: {
        auto overview = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(rt::ui::Skins::create("ui_information"));
        // The panel also takes the content of the first tab button, so without tabs it is not
        // built.
        if (!overview || btnList.empty()) return;
        gameLayer->addChild(overview);
        currUI = std::make_shared<InformationPanel>(overview, btnList[0]->contentAs<rt::DisplayObjectContainer>());
        break;
    }
    case 2: currUI = std::make_shared<WasUpload>(gameLayer, share_up); break;
    case 3: currUI = std::make_shared<Drafts>(gameLayer); break;
    case 4: currUI = std::make_shared<Favourite>(gameLayer); break;
    case 5:
    case 6: {
        // The lists consume what they get: UserVO keeps its own.
        auto list = OtherList::of(gameLayer, tab == 5 ? u->follow : u->fan, tab == 5);
        if (!list) return;
        currUI = list;
        break;
    }
    case 7: {
        auto clip = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(rt::ui::Skins::create("ui_set"));
        if (!clip) return;
        gameLayer->addChild(clip);
        currUI = std::make_shared<SetSystem>(clip, bg);
        // Outlives the panel: stopPanelEvents does not take it off, only onExitLogin and destory()
        // do.
        hear(MyEvent::EXIT_LOGIN_EVENT, &PersonalCenter::onExitLogin, true);
        break;
    }
    default: return;
    }
    listenPanelEvents(tab);
}

void PersonalCenter::listenPanelEvents(int tab) {
    if (tab == 3) hear(manager::DrawManager_w::DAWR_SUCCESUP_LOAD, &PersonalCenter::onDraftUploaded, true);
    if (tab == 5 || tab == 6) hear(MyEvent::CLOSE_UI, &PersonalCenter::onCloseUI, true);
}

// Takes off both listeners whichever tab was up, so dropPanel need not know the tab.
void PersonalCenter::stopPanelEvents() {
    hear(manager::DrawManager_w::DAWR_SUCCESUP_LOAD, &PersonalCenter::onDraftUploaded, false);
    hear(MyEvent::CLOSE_UI, &PersonalCenter::onCloseUI, false);
}

void PersonalCenter::dropPanel() {
    // Comes before clean(), so a CLOSE_UI sent while the panel is cleaned does not lead back here.
    stopPanelEvents();
    if (!currUI) return;
    auto panel = std::move(currUI);
    panel->clean();
}

void PersonalCenter::onDraftUploaded(rt::Event&) {
    if (ui) backHandler();
}

// Only the panel goes. lastUI and the tab's selection stay, so a tap on the same tab ends in
// clickHandler.
void PersonalCenter::onCloseUI(rt::Event&) { dropPanel(); }

// Logging out takes two events: this one only arms the wait for EXIT_COMPLETE, and the page is
// left when that arrives.
void PersonalCenter::onExitLogin(rt::Event&) {
    hear(MyEvent::EXIT_LOGIN_EVENT, &PersonalCenter::onExitLogin, false);
    hear(Account::EXIT_COMPLETE, &PersonalCenter::onExitComplete, true);
}

void PersonalCenter::onExitComplete(rt::Event&) {
    hear(Account::EXIT_COMPLETE, &PersonalCenter::onExitComplete, false);
    // The page is left before the next account request is made, and ui is then false, so the next
    // initFun passes the login gate again.
    if (ui) backHandler();
    Account::I().qingqiuYouke();
}

void PersonalCenter::onBack(rt::Event&) { backHandler(); }

void PersonalCenter::backHandler() {
    // Makes the next initFun build the page anew.
    ui = false;
    if (slide_) slide_->kill();
    slide_.reset();
    dropPanel();
    lastUI = 0;
    if (headButton) headButton->setMask(nullptr);
    // Sent after the slide and the panel are gone, so listeners find the page already closed. A
    // running background load goes on.
    dispatch(MyEvent::PREV_UI);
}

void PersonalCenter::onUploadData(rt::Event& event) {
    auto* my = dynamic_cast<MyEvent*>(&event);
    // An event of another type passes on an empty value.
    Account::I().editData(my ? my->data : rt::Value());
}

void PersonalCenter::onEditComplete(rt::Event&) {
    auto u = UserVO::I();
    // An empty value in UserVO leaves the shown text as it is, and an unchanged one is not written
    // again.
    if (per_page_txt && !u->PageStr.empty() && per_page_txt->text() != u->PageStr) per_page_txt->setText(u->PageStr);
    if (nickname && !u->nickName.empty() && nickname->text() != u->nickName) nickname->setText(u->nickName);
}

void PersonalCenter::onEditHead(rt::Event&) {
    auto u = UserVO::I();
    if (u->Avatar.empty() || !headButton) return;
    // The former head is cleared before the new one loads, which is given the button's present
    // size.
    HeadManager::I()->cleadPerHead();
    HeadManager::I()->loadPerHead(u->Avatar, headButton, headButton->width(), headButton->height());
}

// Takes off what hear may have put on, including listeners whose event never came; the two panel
// listeners go through dropPanel. An event newly passed to hear needs its removal here too.
void PersonalCenter::destory() {
    if (bgLoad_) rt::ui::Framework::cache().cancel(bgLoad_);
    bgLoad_ = 0;
    if (slide_) slide_->kill();
    dropPanel();
    hear(MyEvent::UPLOAD_DATA, &PersonalCenter::onUploadData, false);
    hear(Account::EDIT_COMPLETE, &PersonalCenter::onEditComplete, false);
    hear(Account::EDIT_HEAD_COMPLETE, &PersonalCenter::onEditHead, false);
    hear(Account::REFRESH_COMPLETE, &PersonalCenter::onRefreshed, false);
    hear(Account::REGISTER_COMPLETE, &PersonalCenter::onRegistered, false);
    hear(Account::LOGIN_SUCCESS, &PersonalCenter::onLoggedIn, false);
    hear(MyEvent::BACK_CURR_THEME, &PersonalCenter::onBoxCancelled, false);
    hear(MyEvent::EXIT_LOGIN_EVENT, &PersonalCenter::onExitLogin, false);
    hear(Account::EXIT_COMPLETE, &PersonalCenter::onExitComplete, false);
    CenterSubLevel::destory();
}

} // namespace com::display::ui::pcenter
