#pragma once
// Skin: ui_Huabanface. Until its own behaviour is written it only shows its skin.
#include "com/display/ui/base/UISubLevel.h"

namespace com::display::ui::painter {

class UIDrawing : public base::UISubLevel {
    RT_CLASS(UIDrawing)
public:
    static constexpr const char* SKIN = "ui_Huabanface";

    explicit UIDrawing(const rt::ui::Skin& skin = {});
    ~UIDrawing() override;
};

} // namespace com::display::ui::painter
