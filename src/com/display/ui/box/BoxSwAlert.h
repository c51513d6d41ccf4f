#pragma once
// Skin: box_choice_alert. Until its own behaviour is written it only shows its skin.
#include "com/display/ui/box/BoxBase.h"

namespace com::display::ui::box {

class BoxSwAlert : public box::BoxBase {
    RT_CLASS(BoxSwAlert)
public:
    static constexpr const char* SKIN = "box_choice_alert";

    explicit BoxSwAlert(const rt::ui::Skin& skin = {});
    ~BoxSwAlert() override;
};

} // namespace com::display::ui::box
