#include "com/display/ui/gallery/UIGallery.h"

namespace com::display::ui::gallery {

RT_DEFINE_CLASS(UIGallery, "com.display.ui.gallery::UIGallery", base::UISubLevel)
COM_DEFINE_SKINNED(UIGallery)

UIGallery::UIGallery(const rt::ui::Skin& skin) : UISubLevel(skin) {}
UIGallery::~UIGallery() = default;

} // namespace com::display::ui::gallery
