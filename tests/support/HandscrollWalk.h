#pragma once
// The way from the theme home to the handscroll screen of a theme in the running app, for the
// flows that start there. Header-only: it names the app's screens, which the support library does
// not link.
#include <memory>
#include <string>

#include "com/display/ui/theme/UICurrTheme.h"
#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "com/event/vo/ShowUIEventVO.h"
#include "support/AppHarness.h"
#include "tavrin/framework/manager/Tavrin_Load.h"

namespace vindrel::test {

// The first view of class T in the tree under node, depth first.
template <class T>
std::shared_ptr<T> findView(const std::shared_ptr<rt::DisplayObject>& node) {
    if (auto v = std::dynamic_pointer_cast<T>(node)) return v;
    if (auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(node))
        for (int i = 0; i < c->numChildren(); ++i)
            if (auto v = findView<T>(c->getChildAt(i))) return v;
    return nullptr;
}

// The first view of class T that is on the stage, or null.
template <class T>
std::shared_ptr<T> shownView(AppHarness& h) {
    auto v = findView<T>(h.stage().sharedAs<rt::DisplayObject>());
    return v && v->stage() ? v : nullptr;
}

struct HandscrollWalk {
    // The theme home is up and its start-up alert, if any, answered.
    static bool home(AppHarness& h) {
        if (!h.runUntil([&] { return h.currentScreen() == "UIThemeHome"; }, 5000)) return false;
        if (h.runUntil([&] { return h.alert() != nullptr; }, 3000)) h.answerAlert(0);
        h.advance(100);
        return true;
    }
    // As home, and then its downloads done and any later alert answered.
    static bool settledHome(AppHarness& h) {
        if (!home(h)) return false;
        h.runUntil([] { return !tavrin::framework::manager::Tavrin_Load::I().isLoading(); }, 3000);
        h.settleNetwork();
        h.advance(500);
        while (h.alert()) h.answerAlert(0);
        return true;
    }
    // The poster of a theme opens its handscroll screen; back when its chain has loaded.
    static std::shared_ptr<com::display::ui::theme::UICurrTheme> openTheme(AppHarness& h, int id = 21,
                                                                           const std::string& title = "春天的故事") {
        using com::display::ui::theme::UICurrTheme;
        com::event::MyEvent e(com::event::MyEvent::NEXT_UI,
                              std::make_shared<com::event::vo::ShowUIEventVO>(UICurrTheme::staticClass(),
                                                                              rt::Record{{"Id", id}, {"Title", title}}));
        com::event::MyEventDispatcher::I()->dispatchEvent(e);
        if (!h.runUntil([&] { return h.currentScreen() == "UICurrTheme"; }, 3000)) return nullptr;
        h.waitForNetwork(8000);
        h.advance(800);
        h.waitForNetwork(8000);
        return findView<UICurrTheme>(h.stage().sharedAs<rt::DisplayObject>());
    }
};

} // namespace vindrel::test
