#pragma once
// Skin: ui_jinbi. Until its own behaviour is written it only shows its skin.
#include "com/display/ui/box/BoxSubLevel.h"

namespace com::display::ui::shoping {

class Shop_Gold : public box::BoxSubLevel {
    RT_CLASS(Shop_Gold)
public:
    static constexpr const char* SKIN = "ui_jinbi";

    explicit Shop_Gold(const rt::ui::Skin& skin = {});
    ~Shop_Gold() override;
};

} // namespace com::display::ui::shoping
