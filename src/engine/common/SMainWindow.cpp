#include "engine/common/SMainWindow.h"

#include "core/Error.h"
#include "engine/common/EngineGlobals.h"

namespace engine::common {

RT_DEFINE_CLASS(SMainWindow, "engine::common::SMainWindow", SViewSprite)

namespace {
std::shared_ptr<SMainWindow>& held() {
    static std::shared_ptr<SMainWindow> w;
    return w;
}
const SMainWindow* g_alive = nullptr;
} // namespace

SMainWindow::SMainWindow() {
    if (g_alive) throw rt::Error("single instance SMainWindow had created!");
    g_alive = this;
    setClipRect(rt::render::RectF{0, 0, EngineGlobals::visulWidth, EngineGlobals::visulHeight});
}

SMainWindow::~SMainWindow() {
    if (g_alive == this) g_alive = nullptr;
}

std::shared_ptr<SMainWindow> SMainWindow::instance() {
    if (!held()) held() = std::make_shared<SMainWindow>();
    return held();
}

bool SMainWindow::exists() { return held() != nullptr; }

void SMainWindow::resetForTests() {
    if (auto w = held()) w->release();
}

void SMainWindow::switchTo(const std::shared_ptr<SViewSprite>& view,
                           const std::function<void(const std::shared_ptr<SViewSprite>&)>& onComplete) {
    instance()->show(view, onComplete);
}

void SMainWindow::show(const std::shared_ptr<SViewSprite>& view,
                       const std::function<void(const std::shared_ptr<SViewSprite>&)>& onComplete) {
    // The old view's release may switch or release windows itself (the replay view clears this
    // one): it and this window stay alive here until it returns.
    auto self = sharedAs<SMainWindow>();
    std::shared_ptr<SViewSprite> old = std::move(current_);
    current_.reset();
    if (old) {
        if (old->parentPtr() == this) removeChild(old);
        old->setX(0);
        old->setY(0);
        old->release();
    }
    if (view) {
        view->setX(0);
        addChild(view);
        current_ = view;
        if (onComplete) onComplete(view);
        setTouchable(true);
    }
}

void SMainWindow::release() {
    auto self = sharedAs<SMainWindow>();
    if (current_) show(nullptr, {});
    SViewSprite::release();
    if (held().get() == this) held().reset();
    if (g_alive == this) g_alive = nullptr;
}

} // namespace engine::common
