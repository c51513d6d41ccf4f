#pragma once
// Skin: ui_currTheme. Until its own behaviour is written it only shows its skin.
#include "com/display/ui/base/ThemeSubLevel.h"

namespace com::display::ui::theme {

class UICurrTheme : public base::ThemeSubLevel {
    RT_CLASS(UICurrTheme)
public:
    static constexpr const char* SKIN = "ui_currTheme";

    explicit UICurrTheme(const rt::ui::Skin& skin = {});
    ~UICurrTheme() override;
};

} // namespace com::display::ui::theme
