#pragma once
// The base of generated views: clean() runs once, the first time the view leaves the stage.
#include "ui/Component.h"

namespace com::display::ui::base {

class MyView : public rt::ui::Box {
    RT_CLASS(MyView)
public:
    MyView();
    ~MyView() override;

    // Views release what they hold here; nothing in the base.
    virtual void clean() {}

private:
    void onRemovedFromStage(rt::Event& event);
};

} // namespace com::display::ui::base
