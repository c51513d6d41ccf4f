#pragma once
// Skin: box_alert. Until its own behaviour is written it only shows its skin.
#include "com/display/ui/base/UISubLevel.h"

namespace com::display::ui::box {

class BoxAlert : public base::UISubLevel {
    RT_CLASS(BoxAlert)
public:
    static constexpr const char* SKIN = "box_alert";

    explicit BoxAlert(const rt::ui::Skin& skin = {});
    ~BoxAlert() override;
};

} // namespace com::display::ui::box
