/*
 * Connects skinned views to the shared event bus, the per-frame ticker and the object pools.
 * Switching useUpdate on registers a handler that calls the virtual update(); dispose() parks the
 * view for reuse, while destory() ends it for good.
 */
#include "com/display/ui/base/UIBase.h"

#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "com/gameBase/Process.h"
#include "talb/myTools/pools/ObjectPool.h"
#include "talb/myTools/tool/MyMaths.h"

namespace com::display::ui::base {

RT_DEFINE_CLASS(UIBase, "com.display.ui.base::UIBase", rt::ui::BaseBuilder)
COM_DEFINE_SKINNED(UIBase)

UIBase::UIBase(const rt::ui::Skin& skin, bool replace) : BaseBuilder(skin, replace) {}

UIBase::~UIBase() {
    // A view dropped while registered must not be called by the ticker any more.
    if (useUpdate_) gameBase::Process::I()->removeHandler(updateHandler());
}

rt::Function UIBase::updateHandler() {
    // Bound to this instance, so that every call names the same function.
    return rt::Function::bound(this, "update", [this, life = lifeToken()](const rt::Args&) {
        // The life token guards a call that arrives after the view has been freed, when this would
        // dangle.
        if (!life.expired()) update();
        return rt::Value();
    });
}

void UIBase::setUseUpdate(bool value) {
    if (value == useUpdate_) return;
    useUpdate_ = value;
    if (value) {
        gameBase::Process::I()->addHandler(updateHandler());
    } else {
        gameBase::Process::I()->removeHandler(updateHandler());
    }
}

void UIBase::dispatch(const std::string& type, const rt::Value& data) {
    event::MyEvent e(type, data);
    event::MyEventDispatcher::I()->dispatchEvent(e);
}

void UIBase::addListener(const std::string& type, const rt::Listener& handler, bool useCapture, int priority,
                         bool useWeakReference) {
    // The view keeps no note of bus listeners: whoever adds one has to remove it with the same
    // type, handler and phase.
    event::MyEventDispatcher::I()->addEventListener(type, handler, useCapture, priority, useWeakReference);
}

void UIBase::removeListener(const std::string& type, const rt::Listener& handler, bool useCapture) {
    event::MyEventDispatcher::I()->removeEventListener(type, handler, useCapture);
}

void UIBase::dispose() {
    // The parent may hold the last reference.
    std::shared_ptr<UIBase> self = sharedAs<UIBase>();
    // Off the parent before it enters the pool, so a pooled view is not still on display.
    talb::myTools::tool::MyMaths::remove(self);
    talb::myTools::pools::ObjectPool::disposeObject(self);
}

void UIBase::destory() {
    if (destoryed()) return;
    // Off first, so the ticker does not call update() on a torn-down view.
    setUseUpdate(false);
    BaseBuilder::destory();
}

rt::ui::Skin UIBase::skinOf(const rt::Args& args) {
    if (args.empty()) return {};
    if (args[0].isString()) return rt::ui::Skin(args[0].asString());
    if (auto object = args[0].as<rt::DisplayObject>()) return rt::ui::Skin(object);
    // Any other first argument, such as a number, falls back to the empty skin.
    return {};
}

} // namespace com::display::ui::base
