/*
 * Keeps one window in a WindowSlot and leaves the change of views to switchView, which works on
 * current_. The constructor claims the slot; release and the destructor give it up. switchTo goes
 * through instance(), so it makes the window if needed.
 */
#include "engine/common/MainWindow.h"

#include "engine/common/EngineGlobals.h"
#include "engine/common/WindowSlot.h"

namespace engine::common {

RT_DEFINE_CLASS(MainWindow, "engine::common::MainWindow", ViewSprite)

using Slot = WindowSlot<MainWindow>;

MainWindow::MainWindow() {
    Slot::claim(this, "MainWindow");
    setScrollRect(rt::Rectangle(0, 0, EngineGlobals::visulWidth, EngineGlobals::visulHeight));
}

MainWindow::~MainWindow() { Slot::forget(this); }

std::shared_ptr<MainWindow> MainWindow::instance() { return Slot::instance(); }
bool MainWindow::exists() { return Slot::exists(); }
void MainWindow::resetForTests() { Slot::reset(); }

void MainWindow::switchTo(const std::shared_ptr<ViewSprite>& view,
                          const std::function<void(const std::shared_ptr<ViewSprite>&)>& onComplete) {
    instance()->show(view, onComplete);
}

void MainWindow::show(const std::shared_ptr<ViewSprite>& view,
                      const std::function<void(const std::shared_ptr<ViewSprite>&)>& onComplete) {
    switchView(*this, current_, view, onComplete, [this] {
        setMouseEnabled(true);
        setMouseChildren(true);
    });
}

void MainWindow::release() {
    // Holds the window until the end, since leaving the parent or the slot may drop the last other
    // reference.
    auto self = sharedAs<MainWindow>();
    // The view goes first, while the window is still whole.
    if (current_) show(nullptr, {});
    ViewSprite::release();
    Slot::forget(this);
}

} // namespace engine::common
