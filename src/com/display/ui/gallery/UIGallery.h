#pragma once
// Skin: ui_gallery. Until its own behaviour is written it only shows its skin.
#include "com/display/ui/base/UISubLevel.h"

namespace com::display::ui::gallery {

class UIGallery : public base::UISubLevel {
    RT_CLASS(UIGallery)
public:
    static constexpr const char* SKIN = "ui_gallery";

    explicit UIGallery(const rt::ui::Skin& skin = {});
    ~UIGallery() override;
};

} // namespace com::display::ui::gallery
