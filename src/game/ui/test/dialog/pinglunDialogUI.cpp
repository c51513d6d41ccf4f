/*
 * Assembles the comment dialog at fixed coordinates on a full-screen surface. Children are added
 * from back to front, starting with the cover, so the order of the constructor's blocks decides
 * what overlaps what. The helpers set position and look; callers keep the returned pointers in the
 * public members.
 */
#include "game/ui/test/dialog/pinglunDialogUI.h"

namespace game::ui::test::dialog {

RT_DEFINE_CLASS(pinglunDialogUI, "game.ui.test.dialog::pinglunDialogUI", rt::ui::Dialog)

namespace {

// Returns the child in its own type, so a member can be assigned in the same statement. An empty
// name leaves the child's name untouched.
template <class T>
std::shared_ptr<T> place(rt::ui::Dialog& view, std::shared_ptr<T> child, double x, double y, const char* name = "") {
    child->setX(x);
    child->setY(y);
    if (*name) child->setName(name);
    view.addChild(child);
    return child;
}

// Does not add the label to a view; the caller must. Text is centred within w, so x is the left
// edge of that box: the title's 824 with width 400 centres it on 1024, half of WIDTH.
std::shared_ptr<rt::ui::Label> labelAt(const std::string& value, double x, double y, double w) {
    auto label = std::make_shared<rt::ui::Label>(value);
    label->setFontSize(40);
    label->setColor(0x5B4036);
    label->setAlign("center");
    label->setWidth(w);
    label->setMouseEnabled(false);
    label->setX(x);
    label->setY(y);
    return label;
}

std::shared_ptr<rt::ui::Button> oneState(const char* skin) {
    auto b = std::make_shared<rt::ui::Button>(skin);
    b->setStateNum(1);
    return b;
}

} // namespace

pinglunDialogUI::pinglunDialogUI() {
    setSize(WIDTH, HEIGHT);
    setPopupCenter(false);
    mengceng = place(*this, std::make_shared<rt::ui::Image>("png.pinglun.mengceng"), 0, 0, "mengceng");
    mengceng->setSize(WIDTH, HEIGHT);
    beijing = place(*this, std::make_shared<rt::ui::Image>("png.pinglun.beijing"), 404, 172);
    title = labelAt("评 论", 824, 200, 400);
    addChild(title);
    closeBtn = place(*this, oneState("png.pinglun.btn_x"), 1530, 190, "close");
    di = place(*this, std::make_shared<rt::ui::Image>("jpg.pinglun.di"), 494, 302, "di");
    // Hidden and deaf to the mouse, yet still a child with a position.
    di->setVisible(false);
    di->setMouseEnabled(false);
    xian = place(*this, std::make_shared<rt::ui::Image>("png.pinglun.xian"), 494, 942);
    caption = labelAt("回复", 470, 1060, 140);
    addChild(caption);
    kuang = place(*this, std::make_shared<rt::ui::Image>("png.pinglun.kuang"), 618, 1004);
    // Sits 10 units inside the frame's corner and is added after it, so the frame lies behind the
    // text. It ends at 628 + 777.8 = 1405.8, short of the emoji button at 1420.
    text = place(*this, std::make_shared<rt::ui::TextInput>(""), 628, 1014, "text");
    text->setSize(777.8, 149);
    text->setFontSize(36);
    text->setMultiline(true);
    text->setWordWrap(true);
    text->setMaxChars(70);
    text->setAlign("left");
    text->setIndent(5);
    text->setLetterSpacing(1);
    text->setSkin("");
    emojiBtn = place(*this, oneState("png.pinglun.btn_biaoqing"), 1420, 1040, "emojiBtn");
    sendBtn = place(*this, oneState("png.pinglun.btn_fasong"), 1518, 1040, "sendBtn");
}

pinglunDialogUI::~pinglunDialogUI() = default;

} // namespace game::ui::test::dialog
