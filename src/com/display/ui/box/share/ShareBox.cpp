#include "com/display/ui/box/share/ShareBox.h"

namespace com::display::ui::box::share {

RT_DEFINE_CLASS(ShareBox, "com.display.ui.box.share::ShareBox", box::BoxSubLevel)
COM_DEFINE_SKINNED(ShareBox)

ShareBox::ShareBox(const rt::ui::Skin& skin) : BoxSubLevel(skin) {}
ShareBox::~ShareBox() = default;

} // namespace com::display::ui::box::share
