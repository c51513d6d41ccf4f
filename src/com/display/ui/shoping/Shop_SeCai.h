#pragma once
// Skin: ui_secai. Until its own behaviour is written it only shows its skin.
#include "com/display/ui/box/BoxSubLevel.h"

namespace com::display::ui::shoping {

class Shop_SeCai : public box::BoxSubLevel {
    RT_CLASS(Shop_SeCai)
public:
    static constexpr const char* SKIN = "ui_secai";

    explicit Shop_SeCai(const rt::ui::Skin& skin = {});
    ~Shop_SeCai() override;
};

} // namespace com::display::ui::shoping
