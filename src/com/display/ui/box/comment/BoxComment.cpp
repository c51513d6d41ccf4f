#include "com/display/ui/box/comment/BoxComment.h"

namespace com::display::ui::box::comment {

RT_DEFINE_CLASS(BoxComment, "com.display.ui.box.comment::BoxComment", box::BoxSubLevel)
COM_DEFINE_SKINNED(BoxComment)

BoxComment::BoxComment(const rt::ui::Skin& skin) : BoxSubLevel(skin) {}
BoxComment::~BoxComment() = default;

} // namespace com::display::ui::box::comment
