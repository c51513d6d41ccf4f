#pragma once
// Skin: ui_currTheme_sub. Until its own behaviour is written it only shows its skin.
#include "com/display/ui/base/UISubLevel.h"

namespace com::display::ui::theme {

class UIHandscrollView : public base::UISubLevel {
    RT_CLASS(UIHandscrollView)
public:
    static constexpr const char* SKIN = "ui_currTheme_sub";

    explicit UIHandscrollView(const rt::ui::Skin& skin = {});
    ~UIHandscrollView() override;
};

} // namespace com::display::ui::theme
