#include "com/display/ui/theme/UIHandscrollView.h"

namespace com::display::ui::theme {

RT_DEFINE_CLASS(UIHandscrollView, "com.display.ui.theme::UIHandscrollView", base::UISubLevel)
COM_DEFINE_SKINNED(UIHandscrollView)

UIHandscrollView::UIHandscrollView(const rt::ui::Skin& skin) : UISubLevel(skin) {}
UIHandscrollView::~UIHandscrollView() = default;

} // namespace com::display::ui::theme
