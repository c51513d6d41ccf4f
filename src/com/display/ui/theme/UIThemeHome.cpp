/*
 * Fetches the current themes and turns the answer into a paged strip of posters. Each showing goes
 * through initFun to loaderThemes, which clears the old strip and sends a request stamped with
 * generation_; themesAnswer drops outdated answers and passes the theme array to buildStrip. The
 * buttons take no part in this: their handlers go through open, which sends NEXT_UI with the
 * chosen screen class. posters_, strip_ and pager_ are filled together by buildStrip and emptied
 * together by de_fun.
 */
#include "com/display/ui/theme/UIThemeHome.h"

#include "com/display/ui/Account.h"
#include "com/display/ui/base/G_MovieClip.h"
#include "com/display/ui/theme/ThemePoster.h"
#include "com/util/PanelScrollUtil.h"
#include "com/display/ui/HeadManager.h"
#include "com/display/ui/HomeCenter.h"
#include "com/display/ui/collect/CollectTheme.h"
#include "com/display/ui/gallery/UIGallery.h"
#include "com/display/ui/pcenter/PersonalCenter.h"
#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "com/event/vo/ShowUIEventVO.h"
#include "com/util/GlobalConstants.h"
#include "com/util/LangUtil.h"
#include "com/vo/DrawingRecord.h"
#include "com/vo/GameVO.h"
#include "com/vo/UserVO.h"
#include "display/MouseEvent.h"
#include "tavrin/framework/manager/Tavrin_Load.h"

namespace com::display::ui::theme {

RT_DEFINE_CLASS(UIThemeHome, "com.display.ui.theme::UIThemeHome", base::UISubLevel)
COM_DEFINE_SKINNED(UIThemeHome)

UIThemeHome::UIThemeHome(const rt::ui::Skin& skin) : UISubLevel(skin) {
    bind({{"user_head", user_head},
          {"head_zhezhao", head_zhezhao},
          {"about", about},
          {"gallery", gallery},
          {"soliciting_theme", soliciting_theme}});
    if (user_head) user_head->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &UIThemeHome::onUserHead));
    if (about) about->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &UIThemeHome::onAbout));
    if (gallery) gallery->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &UIThemeHome::onGallery));
    if (soliciting_theme)
        soliciting_theme->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &UIThemeHome::onSoliciting));
    addListener(Account::VerifySuccess, rt::Listener(this, &UIThemeHome::loadUserHead));
    // The mask needs both parts, so a skin lacking either leaves the avatar unmasked.
    if (user_head && head_zhezhao) user_head->setMask(head_zhezhao);
}

// Closes loads still open when the instance goes without destory; after destory the list is
// already empty.
UIThemeHome::~UIThemeHome() {
    for (auto& poster : posters_) poster->closeLoad();
}

void UIThemeHome::initFun() {
    Account::I().verifyIdInfo();
    loaderThemes();
}

void UIThemeHome::loaderThemes() {
    de_fun();
    // Two quick calls stamp their requests 1 and 2. When answer 1 arrives generation_ is 2, so it
    // is dropped and cannot add a second strip.
    const int generation = ++generation_;
    // The pending request does not own the screen; if the screen is gone, the answer is ignored.
    std::weak_ptr<UIThemeHome> self = sharedAs<UIThemeHome>();
    // Only a completion: a closed request never calls back, and nothing arrives as null.
    tavrin::framework::manager::Tavrin_Load::I().load(util::GlobalConstants::CURRENT_TOPICS, nullptr, nullptr,
                                                     [self, generation](const rt::Value& answer) {
                                                         if (auto home = self.lock()) home->themesAnswer(answer, generation);
                                                     });
}

void UIThemeHome::themesAnswer(const rt::Value& answer, int generation) {
    if (generation != generation_ || destoryed()) return;
    if (answer.isNullish()) {
        auto game = vo::GameVO::I();
        // While tiping is set, further failures stay silent, so the "not connected" toast does not
        // pile up.
        if (game->tiping) return;
        game->tiping = true;
        Account::I().toast(util::LangUtil::I()->TIPS_NOT_CONNECT);
        return;
    }
    // `ok` is not read: the themes are whatever array `data` holds.
    const rt::Value data = vo::DrawingRecord::decode(answer)["data"];
    // The old strip was cleared before the request, so an answer without an array leaves the
    // screen with no posters.
    if (!data.isArray()) return;
    buildStrip(data.asArray());
}

void UIThemeHome::buildStrip(const rt::Array& themes) {
    strip_ = std::make_shared<base::G_MovieClip>();
    const int n = int(themes.size());
    for (int j = 0; j < n; ++j) {
        auto poster = std::make_shared<ThemePoster>();
        poster->initVars(0, 0, POSTER_W, POSTER_H, themes.get(std::size_t(j)));
        poster->initWork();
        // Posters stand one page apart, width 1230 plus gap 200: x is 393.55, then 1823.55, then
        // 3253.55.
        poster->setX(FIRST_X + j * PAGE_W);
        poster->setY(POSTER_Y);
        strip_->addChild(poster);
        poster->setColor();
        posters_.push_back(poster);
    }
    // An invisible backing over all posters, so that a press in a gap still drags the strip.
    const rt::Rectangle content = strip_->getBounds(strip_.get());
    auto backing = std::make_shared<rt::Sprite>();
    backing->graphics().beginFill(0xFFFFFF, 0);
    backing->graphics().drawRect(FIRST_X, POSTER_Y, content.width, content.height);
    backing->graphics().endFill();
    // Index 0 puts the backing behind the posters, which therefore get presses on themselves
    // first.
    strip_->addChildAt(backing, 0);
    addChild(strip_);
    pager_ = std::make_shared<util::PanelScrollUtil>("panelType", strip_, n, PAGE_W, POSTER_H);
    // Runs after the strip is on the screen and the pager exists. Each poster has its info set up
    // before the first image is started.
    for (auto& poster : posters_) poster->initShowInfo();
    for (auto& poster : posters_) poster->initImage();
}

// Can run with nothing built: loaderThemes calls it before the first strip exists, and destory
// calls it again at the end.
void UIThemeHome::de_fun() {
    // A load that ends after the clearing must not touch the overlay another load has set since.
    for (auto& poster : posters_) poster->closeLoad();
    posters_.clear();
    pager_.reset();
    if (strip_) {
        if (auto p = strip_->parent()) p->removeChild(strip_);
        strip_.reset();
    }
}

void UIThemeHome::loadUserHead(rt::Event&) {
    if (user_head) HeadManager::I()->loadPerHead(vo::UserVO::I()->Avatar, user_head, 60, 60, 0, 0);
}

void UIThemeHome::open(rt::ClassRef screen) {
    // Type 1 makes the new screen slide in from the right; the empty value means it gets no data.
    dispatch(event::MyEvent::NEXT_UI, rt::Value(std::make_shared<event::vo::ShowUIEventVO>(screen, rt::Value(), 1)));
}

void UIThemeHome::onUserHead(rt::Event&) {
    // The personal centre does not open while the account check is marked as running.
    if (vo::GameVO::I()->isVerifying) return;
    open(pcenter::PersonalCenter::staticClass());
}

void UIThemeHome::onAbout(rt::Event&) { open(HomeCenter::staticClass()); }
void UIThemeHome::onGallery(rt::Event&) { open(gallery::UIGallery::staticClass()); }
void UIThemeHome::onSoliciting(rt::Event&) { open(collect::CollectTheme::staticClass()); }

void UIThemeHome::destory() {
    if (destoryed()) return;
    if (user_head) user_head->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &UIThemeHome::onUserHead));
    if (about) about->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &UIThemeHome::onAbout));
    if (gallery) gallery->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &UIThemeHome::onGallery));
    if (soliciting_theme)
        soliciting_theme->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &UIThemeHome::onSoliciting));
    // The "验证成功" listener stays, as it always has.
    de_fun();
    // Outdates a request still under way, whose answer may arrive while something else keeps this
    // object alive.
    ++generation_;
    UISubLevel::destory();
}

} // namespace com::display::ui::theme
