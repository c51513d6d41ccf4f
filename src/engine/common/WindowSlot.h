#pragma once
// What the engine's three windows share: one instance of each class at a time, made on first use
// and forgotten on release, and the instant switch from the current view to the next.
#include <functional>
#include <memory>
#include <string>

#include "core/Error.h"

namespace engine::common {

template <class Window>
class WindowSlot {
public:
    // The constructor's check: a second window of the class is a programming error.
    static void claim(const Window* window, const char* className) {
        if (alive()) throw rt::Error(std::string("single instance ") + className + " had created!");
        alive() = window;
    }
    static void forget(const Window* window) {
        if (held().get() == window) held().reset();
        if (alive() == window) alive() = nullptr;
    }
    static std::shared_ptr<Window> instance() {
        if (!held()) held() = std::make_shared<Window>();
        return held();
    }
    static bool exists() { return held() != nullptr; }
    static void reset() {
        if (auto w = held()) w->release();
    }

private:
    static std::shared_ptr<Window>& held() {
        static std::shared_ptr<Window> w;
        return w;
    }
    static const Window*& alive() {
        static const Window* a = nullptr;
        return a;
    }
};

// Releases the current view (taken out, at 0, 0) and shows the next one on top. The old view's
// release may switch or release windows itself: it and the window stay alive here until it returns.
template <class Window, class View>
void switchView(Window& window, std::shared_ptr<View>& current, const std::shared_ptr<View>& view,
                const std::function<void(const std::shared_ptr<View>&)>& onComplete,
                const std::function<void()>& enableInput) {
    auto self = window.template sharedAs<Window>();
    std::shared_ptr<View> old = std::move(current);
    current.reset();
    if (old) {
        if (old->parentPtr() == &window) window.removeChild(old);
        old->setX(0);
        old->setY(0);
        old->release();
    }
    if (!view) return;
    view->setX(0);
    window.addChild(view);
    current = view;
    if (onComplete) onComplete(view);
    enableInput();
}

} // namespace engine::common
