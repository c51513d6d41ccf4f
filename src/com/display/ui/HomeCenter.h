#pragma once
// Skin: ui_jiazhangzhongxin. Until its own behaviour is written it only shows its skin.
#include "com/display/ui/base/UISubLevel.h"

namespace com::display::ui {

class HomeCenter : public base::UISubLevel {
    RT_CLASS(HomeCenter)
public:
    static constexpr const char* SKIN = "ui_jiazhangzhongxin";

    explicit HomeCenter(const rt::ui::Skin& skin = {});
    ~HomeCenter() override;
};

} // namespace com::display::ui
