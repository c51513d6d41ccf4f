#pragma once
// Skin: ui_comment. Until its own behaviour is written it only shows its skin.
#include "com/display/ui/box/BoxSubLevel.h"

namespace com::display::ui::box::comment {

class BoxComment : public box::BoxSubLevel {
    RT_CLASS(BoxComment)
public:
    static constexpr const char* SKIN = "ui_comment";

    explicit BoxComment(const rt::ui::Skin& skin = {});
    ~BoxComment() override;
};

} // namespace com::display::ui::box::comment
