/*
 * Keeps one clipped display-list window, created by the first instance() call and dropped by
 * release().
 */
#include "engine/common/TopWindow.h"

#include "engine/common/EngineGlobals.h"
#include "engine/common/WindowSlot.h"

namespace engine::common {

RT_DEFINE_CLASS(TopWindow, "engine::common::TopWindow", ViewSprite)

using Slot = WindowSlot<TopWindow>;

TopWindow::TopWindow() {
    Slot::claim(this, "TopWindow");
    setScrollRect(rt::Rectangle(0, 0, EngineGlobals::visulWidth, EngineGlobals::visulHeight));
}

TopWindow::~TopWindow() { Slot::forget(this); }

std::shared_ptr<TopWindow> TopWindow::instance() { return Slot::instance(); }
bool TopWindow::exists() { return Slot::exists(); }
void TopWindow::resetForTests() { Slot::reset(); }

void TopWindow::release() {
    auto self = sharedAs<TopWindow>();
    // The slot is forgotten only afterwards, so instance() called from a child's release still
    // finds the window it holds; self keeps it alive through forget().
    ViewSprite::release();
    Slot::forget(this);
}

} // namespace engine::common
