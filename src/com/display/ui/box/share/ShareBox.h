#pragma once
// Skin: ShareUI. Until its own behaviour is written it only shows its skin.
#include "com/display/ui/box/BoxSubLevel.h"

namespace com::display::ui::box::share {

class ShareBox : public box::BoxSubLevel {
    RT_CLASS(ShareBox)
public:
    static constexpr const char* SKIN = "ShareUI";

    explicit ShareBox(const rt::ui::Skin& skin = {});
    ~ShareBox() override;
};

} // namespace com::display::ui::box::share
