#pragma once
// The screen manager: one screen at a time on the window layer, changed on the bus's four
// navigation events, with a history for going back. A change lays a snapshot of the old screen
// under the new one and hands the old screen back to its pool when the new one has entered;
// requests that come while a change runs are dropped.
//
// Listens to (bus): SHOW_MUST_UI, NEXT_UI, PREV_UI, JUMP_UI.
#include <memory>
#include <vector>

#include "core/Class.h"
#include "core/Event.h"
#include "core/Object.h"
#include "core/Value.h"
#include "display/Sprite.h"

namespace com::display::ui::base {
class UISubLevel;
}

namespace com::manager {

class ScreenManager : public rt::Object {
public:
    static constexpr int SNAPSHOT_WIDTH = 2048;
    static constexpr int SNAPSHOT_HEIGHT = 1536;

    static std::shared_ptr<ScreenManager> I();
    // Stops listening and drops the instance; the next I() is a fresh one.
    static void destory();

    ScreenManager();
    ~ScreenManager() override;

    // The window layer, set by start-up.
    std::shared_ptr<rt::Sprite> content;
    // Cleared by the box manager while a box is shown.
    bool useBackKey = true;

    // The window layer's last child as a screen, or null.
    std::shared_ptr<display::ui::base::UISubLevel> curUI() const;
    // The change itself; the app changes screens through the bus events only.
    void showUI(rt::ClassRef cls, int showType = 0, const rt::Value& data = {});

    bool busy() const { return busy_; }
    const std::vector<rt::ClassRef>& history() const { return history_; }
    // The screen being replaced while a change runs.
    std::shared_ptr<display::ui::base::UISubLevel> oldUI() const { return old_; }

private:
    void onShowMustUI(rt::Event& event);
    void onNextUI(rt::Event& event);
    void onPrevUI(rt::Event& event);
    void onJumpUI(rt::Event& event);
    // Whether the class can be shown; the registry reports an unbound one.
    bool canShow(rt::ClassRef cls) const;
    // The class's instance is the screen on display: it takes the request again where it stands.
    bool showAgain(rt::ClassRef cls, const rt::Value& data);
    void leave(const std::shared_ptr<display::ui::base::UISubLevel>& current);
    bool ready(rt::ClassRef cls, int showType, const rt::Value& data);
    void entranceEnded();

    std::shared_ptr<display::ui::base::UISubLevel> old_;
    bool busy_ = false;
    std::vector<rt::ClassRef> history_;
};

} // namespace com::manager
