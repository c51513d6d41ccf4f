#pragma once
// The box manager: shows the pop-up boxes that SHOW_BOX asks for on the box layer, each over its
// own black cover, and closes the current one on HIDE_BOX (and KEY_BACK_DOWN, which nothing
// sends). The open boxes form a stack: the current box is its top, a box that reports it has
// closed leaves it wherever it stands, and the back key returns to the screens once it is empty.
//
// Listens to (bus): SHOW_BOX, HIDE_BOX, KEY_BACK_DOWN (priority 1); on each box: "关闭窗口".
#include <memory>
#include <vector>

#include "core/Event.h"
#include "core/Object.h"
#include "display/Sprite.h"

namespace com::display::ui::box {
class BoxBase;
}

namespace com::manager {

class BoxManager : public rt::Object {
public:
    static constexpr double CENTER_X = 1024;
    static constexpr double CENTER_Y = 768;
    static constexpr double COVER_ALPHA = 0.4;

    static std::shared_ptr<BoxManager> I();
    // Stops listening and drops the instance; the next I() is a fresh one.
    static void destory();

    BoxManager();
    ~BoxManager() override;

    // The box layer and the black layer, set by start-up.
    std::shared_ptr<rt::Sprite> container;
    std::shared_ptr<rt::Sprite> blackLayer;

    // The box shown last of those still open, or null.
    std::shared_ptr<display::ui::box::BoxBase> currentBox() const;
    bool boxIsShow() const { return !open_.empty(); }
    // Open boxes, the oldest first.
    const std::vector<std::shared_ptr<display::ui::box::BoxBase>>& openBoxes() const { return open_; }

private:
    void onShowBox(rt::Event& event);
    void onHideBox(rt::Event& event);
    void onBoxClosed(rt::Event& event);
    void closeCurrent(bool tween);
    void show(rt::ClassRef cls, const rt::Value& payload);

    std::vector<std::shared_ptr<display::ui::box::BoxBase>> open_;
};

} // namespace com::manager
