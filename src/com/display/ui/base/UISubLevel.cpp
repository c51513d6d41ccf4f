/*
 * Runs a screen's entrance and its back buttons. show() stores the callback and starts a slide, a
 * fade or no motion; in each case finishShow() ends the entrance by opening the screen and then
 * calling back. The snapshot and the button listeners are released separately, by removeBitmap()
 * and destory().
 */
#include "com/display/ui/base/UISubLevel.h"

#include "com/event/MyEvent.h"
#include "display/BitmapData.h"
#include "display/MouseEvent.h"
#include "talb/myTools/util/UIUtil.h"
#include "tween/Ease.h"

namespace com::display::ui::base {

RT_DEFINE_CLASS(UISubLevel, "com.display.ui.base::UISubLevel", UIBase)
COM_DEFINE_SKINNED(UISubLevel)

UISubLevel::UISubLevel(const rt::ui::Skin& skin) : UIBase(skin) {
    bind({{"back_btn", back_btn}, {"backSpace_btn", backSpace_btn}});
    for (auto* button : {&back_btn, &backSpace_btn}) {
        if (*button) (*button)->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &UISubLevel::onBack));
    }
}

UISubLevel::~UISubLevel() = default;

void UISubLevel::onBack(rt::Event&) { dispatch(event::MyEvent::PREV_UI); }

void UISubLevel::show(int showType, std::function<void()> callBack) {
    callBack_ = std::move(callBack);
    auto self = sharedAs<UISubLevel>();
    rt::tween::Options options{.ease = rt::tween::Circ::easeOut, .onComplete = [this] { finishShow(); }};
    switch (showType) {
    case 1:
    case -1:
        // The sign picks the side: 1 gives x 2048, one design width to the right, and -1 gives x
        // -2048, one to the left.
        setX(showType * DESIGN_WIDTH);
        rt::tween::Tween::to(self, SLIDE_SECONDS, {{"x", 0}}, options);
        break;
    case 2:
        // A fade does not move the screen, so an x left over from a slide has to be cleared here.
        setX(0);
        setAlpha(0);
        rt::tween::Tween::to(self, FADE_SECONDS, {{"alpha", 1}}, options);
        break;
    default:
        setX(0);
        finishShow();
        break;
    }
}

void UISubLevel::finishShow() {
    talb::myTools::util::UIUtil::open(sharedAs<UISubLevel>());
    // Moved to a local first, so a callback that calls show() again can store a new one without
    // its being wiped here.
    std::function<void()> callBack = std::move(callBack_);
    callBack_ = nullptr;
    if (callBack) callBack();
}

void UISubLevel::hide() { talb::myTools::util::UIUtil::close(sharedAs<UISubLevel>()); }

void UISubLevel::doHide(int) {}

void UISubLevel::removeBitmap() {
    if (!bg_bit) return;
    if (auto pixels = bg_bit->bitmapData()) pixels->dispose();
    if (auto p = bg_bit->parent()) p->removeChild(bg_bit);
    bg_bit = nullptr;
}

void UISubLevel::destory() {
    if (destoryed()) return;
    for (auto* button : {&back_btn, &backSpace_btn}) {
        // A newly built Listener matches the one added in the constructor because it names the
        // same object and method.
        if (*button) (*button)->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &UISubLevel::onBack));
    }
    UIBase::destory();
}

} // namespace com::display::ui::base
