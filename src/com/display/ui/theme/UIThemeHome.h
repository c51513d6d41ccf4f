#pragma once
// Skin: ui_theme. Until its own behaviour is written it only shows its skin.
#include "com/display/ui/base/UISubLevel.h"

namespace com::display::ui::theme {

class UIThemeHome : public base::UISubLevel {
    RT_CLASS(UIThemeHome)
public:
    static constexpr const char* SKIN = "ui_theme";

    explicit UIThemeHome(const rt::ui::Skin& skin = {});
    ~UIThemeHome() override;
};

} // namespace com::display::ui::theme
