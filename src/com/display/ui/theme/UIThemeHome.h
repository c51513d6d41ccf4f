#pragma once
// The theme home, the first screen. Until the browsing screens are written it shows its skin,
// runs the account check each time it is shown and opens the parents' centre from `about`.
//
// Skin: ui_theme. Parts: about (a button clip).
// Sends: NEXT_UI for HomeCenter when about is tapped. Requests: the account check (Account).
#include <memory>

#include "com/display/ui/base/UISubLevel.h"
#include "talb/myTools/ui/TouchScreenButton.h"

namespace com::display::ui::theme {

class UIThemeHome : public base::UISubLevel {
    RT_CLASS(UIThemeHome)
public:
    static constexpr const char* SKIN = "ui_theme";

    std::shared_ptr<talb::myTools::ui::TouchScreenButton> about;

    explicit UIThemeHome(const rt::ui::Skin& skin = {});
    ~UIThemeHome() override;

    void initFun() override;
    void destory() override;

private:
    void onAbout(rt::Event& event);
};

} // namespace com::display::ui::theme
