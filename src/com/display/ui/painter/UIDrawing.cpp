#include "com/display/ui/painter/UIDrawing.h"

namespace com::display::ui::painter {

RT_DEFINE_CLASS(UIDrawing, "com.display.ui.painter::UIDrawing", base::UISubLevel)
COM_DEFINE_SKINNED(UIDrawing)

UIDrawing::UIDrawing(const rt::ui::Skin& skin) : UISubLevel(skin) {}
UIDrawing::~UIDrawing() = default;

} // namespace com::display::ui::painter
