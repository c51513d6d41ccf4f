/*
 * Routes view switches to a single window that is created on first demand. WindowSlot holds the
 * instance, and switchView does the exchange on current_.
 */
#include "engine/common/SMainWindow.h"

#include "engine/common/EngineGlobals.h"
#include "engine/common/WindowSlot.h"

namespace engine::common {

RT_DEFINE_CLASS(SMainWindow, "engine::common::SMainWindow", SViewSprite)

using Slot = WindowSlot<SMainWindow>;

SMainWindow::SMainWindow() {
    Slot::claim(this, "SMainWindow");
    setClipRect(rt::render::RectF{0, 0, EngineGlobals::visulWidth, EngineGlobals::visulHeight});
}

SMainWindow::~SMainWindow() { Slot::forget(this); }

std::shared_ptr<SMainWindow> SMainWindow::instance() { return Slot::instance(); }
bool SMainWindow::exists() { return Slot::exists(); }
void SMainWindow::resetForTests() { Slot::reset(); }

void SMainWindow::switchTo(const std::shared_ptr<SViewSprite>& view,
                           const std::function<void(const std::shared_ptr<SViewSprite>&)>& onComplete) {
    instance()->show(view, onComplete);
}

void SMainWindow::show(const std::shared_ptr<SViewSprite>& view,
                       const std::function<void(const std::shared_ptr<SViewSprite>&)>& onComplete) {
    // Input is enabled last, after onComplete, and not at all when view is null.
    switchView(*this, current_, view, onComplete, [this] { setTouchable(true); });
}

void SMainWindow::release() {
    auto self = sharedAs<SMainWindow>();
    // The current view leaves through show() first, so the base loop, which also disposes
    // children, does not meet it.
    if (current_) show(nullptr, {});
    SViewSprite::release();
    Slot::forget(this);
}

} // namespace engine::common
