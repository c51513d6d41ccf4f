#pragma once
// Skin: ui_otherpersonal_center. Until its own behaviour is written it only shows its skin.
#include "com/display/ui/base/CenterSubLevel.h"

namespace com::display::ui::pcenter {

class OtherPersonalCenter : public base::CenterSubLevel {
    RT_CLASS(OtherPersonalCenter)
public:
    static constexpr const char* SKIN = "ui_otherpersonal_center";

    explicit OtherPersonalCenter(const rt::ui::Skin& skin = {});
    ~OtherPersonalCenter() override;
};

} // namespace com::display::ui::pcenter
