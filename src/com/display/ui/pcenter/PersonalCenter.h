#pragma once
// Skin: ui_personal_center. Until its own behaviour is written it only shows its skin.
#include "com/display/ui/base/CenterSubLevel.h"

namespace com::display::ui::pcenter {

class PersonalCenter : public base::CenterSubLevel {
    RT_CLASS(PersonalCenter)
public:
    static constexpr const char* SKIN = "ui_personal_center";

    explicit PersonalCenter(const rt::ui::Skin& skin = {});
    ~PersonalCenter() override;
};

} // namespace com::display::ui::pcenter
