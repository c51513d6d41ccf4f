#pragma once
// Skin: ui_huabi. Until its own behaviour is written it only shows its skin.
#include "com/display/ui/box/BoxSubLevel.h"

namespace com::display::ui::shoping {

class Shop_Huabi : public box::BoxSubLevel {
    RT_CLASS(Shop_Huabi)
public:
    static constexpr const char* SKIN = "ui_huabi";

    explicit Shop_Huabi(const rt::ui::Skin& skin = {});
    ~Shop_Huabi() override;
};

} // namespace com::display::ui::shoping
