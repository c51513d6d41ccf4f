#include "com/display/ui/dialog/SonCardKuang.h"

namespace com::display::ui::dialog {

RT_DEFINE_CLASS(SonCardKuang, "com.display.ui.dialog::SonCardKuang", game::ui::test::kapian::sonMsgKuangUI)

SonCardKuang::SonCardKuang(const rt::Value& comment) : comment_(comment) {
    double next = FIRST_Y;
    rt::Value replies = comment_["Reply"];
    if (replies.isArray()) {
        for (const rt::Value& reply : replies.asArray()) {
            auto line = std::make_shared<SonItemCard>(reply);
            addElement(line, LINE_X, next);
            lines_.push_back(line);
            next = line->y() + line->height() + GAP;
        }
    }
    // The bottom piece straddles the line under the last reply; the middle fills up to it.
    xia->setY(next - xia->height() / 2);
    const double middle = xia->y() - MIDDLE_TOP;
    zhong->setVisible(middle > 0);
    zhong->setHeight(middle > 0 ? middle : 0);
    setHeight(xia->y() + xia->height());
}

SonCardKuang::~SonCardKuang() = default;

void SonCardKuang::clean() {
    comment_ = rt::Value();
    lines_.clear();
}

} // namespace com::display::ui::dialog
