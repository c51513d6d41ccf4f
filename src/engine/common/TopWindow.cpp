#include "engine/common/TopWindow.h"

#include "core/Error.h"
#include "engine/common/EngineGlobals.h"

namespace engine::common {

RT_DEFINE_CLASS(TopWindow, "engine::common::TopWindow", ViewSprite)

namespace {
std::shared_ptr<TopWindow>& held() {
    static std::shared_ptr<TopWindow> w;
    return w;
}
const TopWindow* g_alive = nullptr;
} // namespace

TopWindow::TopWindow() {
    if (g_alive) throw rt::Error("single instance TopWindow had created!");
    g_alive = this;
    setScrollRect(rt::Rectangle(0, 0, EngineGlobals::visulWidth, EngineGlobals::visulHeight));
}

TopWindow::~TopWindow() {
    if (g_alive == this) g_alive = nullptr;
}

std::shared_ptr<TopWindow> TopWindow::instance() {
    if (!held()) held() = std::make_shared<TopWindow>();
    return held();
}

bool TopWindow::exists() { return held() != nullptr; }

void TopWindow::resetForTests() {
    if (auto w = held()) w->release();
}

void TopWindow::release() {
    auto self = sharedAs<TopWindow>();
    ViewSprite::release();
    if (held().get() == this) held().reset();
    if (g_alive == this) g_alive = nullptr;
}

} // namespace engine::common
