/*
 * Registers which UI classes may be shown and with which skin, and sees that a bound class has a
 * live instance before its handler runs. showUI builds the instance with its skin, puts it in the
 * object pool and then calls the handler, which can take it from there, as BoxManager does.
 * bindings_ maps class to skin; made_ remembers instances without owning them, so the pool or the
 * screen decides how long they live.
 */
#include "com/manager/LoadUIManager.h"

#include <algorithm>

#include "com/display/ui/HomeCenter.h"
#include "com/display/ui/box/BoxAlert.h"
#include "com/display/ui/box/BoxSwAlert.h"
#include "com/display/ui/box/comment/BoxComment.h"
#include "com/display/ui/box/share/ShareBox.h"
#include "com/display/ui/collect/CollectTheme.h"
#include "com/display/ui/gallery/UIGallery.h"
#include "com/display/ui/login/LoginBox.h"
#include "com/display/ui/painter/UIDrawing.h"
#include "com/display/ui/pcenter/OtherPersonalCenter.h"
#include "com/display/ui/pcenter/PersonalCenter.h"
#include "com/display/ui/shoping/Shop_Gold.h"
#include "com/display/ui/shoping/Shop_Huabi.h"
#include "com/display/ui/shoping/Shop_SeCai.h"
#include "com/display/ui/theme/UICurrTheme.h"
#include "com/display/ui/theme/UIHandscrollView.h"
#include "com/display/ui/theme/UIThemeHome.h"
#include "core/Log.h"
#include "jorvTools/debug/DebugText.h"
#include "talb/myTools/pools/ObjectPool.h"
#include "talb/myTools/pools/construct.h"

namespace com::manager {

namespace {

std::shared_ptr<LoadUIManager>& instance() {
    static std::shared_ptr<LoadUIManager> one;
    return one;
}

// A class listed in the constructor must offer both staticClass() and SKIN.
template <class T>
std::pair<rt::ClassRef, std::string> entry() {
    return {T::staticClass(), T::SKIN};
}

std::string text(const rt::Value& v) { return v.toString(); }

} // namespace

std::shared_ptr<LoadUIManager> LoadUIManager::I() {
    if (!instance()) instance() = std::make_shared<LoadUIManager>();
    return instance();
}

void LoadUIManager::destory() { instance().reset(); }

LoadUIManager::LoadUIManager() {
    using namespace com::display::ui;
    bindings_ = {
        entry<theme::UIThemeHome>(),       entry<collect::CollectTheme>(),     entry<gallery::UIGallery>(),
        entry<theme::UICurrTheme>(),       entry<theme::UIHandscrollView>(),   entry<box::comment::BoxComment>(),
        entry<pcenter::PersonalCenter>(),  entry<pcenter::OtherPersonalCenter>(), entry<login::LoginBox>(),
        entry<painter::UIDrawing>(),       entry<shoping::Shop_SeCai>(),       entry<shoping::Shop_Gold>(),
        entry<shoping::Shop_Huabi>(),      entry<HomeCenter>(),                entry<box::share::ShareBox>(),
        entry<box::BoxAlert>(),            entry<box::BoxSwAlert>(),
    };
}

void LoadUIManager::showUI(rt::ClassRef cls, const Handler& rHand, const Handler& fHand, const rt::Value& data,
                           bool showLoading) {
    rt::trace("LoadUIManager::showUI::", text(cls), rHand ? "function Function() {}" : "null",
              fHand ? "function Function() {}" : "null", text(data), showLoading);
    if (!isBound(cls)) {
        jorvTools::debug::DebugText::I().print("没有绑定界面：" + text(cls));
        // The failure handler gets the same data the success handler would have had; either one
        // runs before showUI returns.
        if (fHand) fHand(data);
        return;
    }
    // An instance that is still alive, pooled or on screen, is not made a second time. The handler
    // is called in both cases.
    if (!instanceOf(cls)) {
        auto made = talb::myTools::pools::construct(cls, {rt::Value(skinOf(cls))});
        // Putting the new object in the pool under its class lets the handler's getObject find
        // this one, already built with its skin.
        talb::myTools::pools::ObjectPool::disposeObject(made, cls);
        // Drops the expired entry of this class; instanceOf takes the first match and would
        // otherwise keep finding the dead one.
        std::erase_if(made_, [cls](const auto& m) { return m.first == cls; });
        made_.emplace_back(cls, made);
    }
    if (rHand) rHand(data);
}

// Binding a class again replaces its skin instead of adding a second entry. An instance already
// alive keeps the skin it was built with; the new one counts from the next construction.
void LoadUIManager::bindUI(rt::ClassRef cls, const std::string& skin) {
    if (!cls) return;
    for (auto& b : bindings_)
        if (b.first == cls) {
            b.second = skin;
            return;
        }
    bindings_.emplace_back(cls, skin);
}

bool LoadUIManager::isBound(rt::ClassRef cls) const {
    return cls && std::any_of(bindings_.begin(), bindings_.end(), [cls](const auto& b) { return b.first == cls; });
}

std::string LoadUIManager::skinOf(rt::ClassRef cls) const {
    for (const auto& b : bindings_)
        if (b.first == cls) return b.second;
    // An unbound class gives an empty string, so isBound is the test for whether a class is known.
    return {};
}

std::shared_ptr<rt::Object> LoadUIManager::instanceOf(rt::ClassRef cls) const {
    for (const auto& m : made_)
        if (m.first == cls) return m.second.lock();
    return nullptr;
}

} // namespace com::manager
