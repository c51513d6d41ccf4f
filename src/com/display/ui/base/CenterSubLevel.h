#pragma once
// The base of the personal-centre screens; a full screen that adds nothing.
#include "com/display/ui/base/UISubLevel.h"

namespace com::display::ui::base {

class CenterSubLevel : public UISubLevel {
    RT_CLASS(CenterSubLevel)
public:
    explicit CenterSubLevel(const rt::ui::Skin& skin = {});
    ~CenterSubLevel() override;
};

} // namespace com::display::ui::base
