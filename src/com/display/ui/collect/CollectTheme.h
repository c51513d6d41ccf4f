#pragma once
// Skin: ui_collectTheme. Until its own behaviour is written it only shows its skin.
#include "com/display/ui/base/ThemeSubLevel.h"

namespace com::display::ui::collect {

class CollectTheme : public base::ThemeSubLevel {
    RT_CLASS(CollectTheme)
public:
    static constexpr const char* SKIN = "ui_collectTheme";

    explicit CollectTheme(const rt::ui::Skin& skin = {});
    ~CollectTheme() override;
};

} // namespace com::display::ui::collect
