#include "engine/common/MainWindow.h"

#include "core/Error.h"
#include "engine/common/EngineGlobals.h"

namespace engine::common {

RT_DEFINE_CLASS(MainWindow, "engine::common::MainWindow", ViewSprite)

namespace {
std::shared_ptr<MainWindow>& held() {
    static std::shared_ptr<MainWindow> w;
    return w;
}
const MainWindow* g_alive = nullptr;
} // namespace

MainWindow::MainWindow() {
    if (g_alive) throw rt::Error("single instance MainWindow had created!");
    g_alive = this;
    setScrollRect(rt::Rectangle(0, 0, EngineGlobals::visulWidth, EngineGlobals::visulHeight));
}

MainWindow::~MainWindow() {
    if (g_alive == this) g_alive = nullptr;
}

std::shared_ptr<MainWindow> MainWindow::instance() {
    if (!held()) held() = std::make_shared<MainWindow>();
    return held();
}

bool MainWindow::exists() { return held() != nullptr; }

void MainWindow::resetForTests() {
    if (auto w = held()) w->release();
}

void MainWindow::switchTo(const std::shared_ptr<ViewSprite>& view,
                          const std::function<void(const std::shared_ptr<ViewSprite>&)>& onComplete) {
    instance()->show(view, onComplete);
}

void MainWindow::show(const std::shared_ptr<ViewSprite>& view,
                      const std::function<void(const std::shared_ptr<ViewSprite>&)>& onComplete) {
    // The old view's release may switch or release windows itself: it and this window are kept
    // alive here until it returns.
    auto self = sharedAs<MainWindow>();
    std::shared_ptr<ViewSprite> old = std::move(current_);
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
        setMouseEnabled(true);
        setMouseChildren(true);
    }
}

void MainWindow::release() {
    auto self = sharedAs<MainWindow>();
    if (current_) show(nullptr, {});
    ViewSprite::release();
    if (held().get() == this) held().reset();
    if (g_alive == this) g_alive = nullptr;
}

} // namespace engine::common
