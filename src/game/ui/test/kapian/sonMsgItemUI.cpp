/*
 * Lays out a compact row for a reply: a small avatar, a nickname and the text side by side, with
 * both labels created empty.
 */
#include "game/ui/test/kapian/sonMsgItemUI.h"

namespace game::ui::test::kapian {

RT_DEFINE_CLASS(sonMsgItemUI, "game.ui.test.kapian::sonMsgItemUI", com::display::ui::base::MyView)

namespace {

// Wrapping is off, so the text stays on one line. The label is not yet added to a view.
std::shared_ptr<rt::ui::Label> oneLine(const char* name, double x, double y) {
    auto l = std::make_shared<rt::ui::Label>();
    l->setName(name);
    l->setFontSize(24);
    l->setColor(0x0078ff);
    l->setMultiline(false);
    l->setWordWrap(false);
    l->setMouseEnabled(false);
    l->setX(x);
    l->setY(y);
    return l;
}

} // namespace

sonMsgItemUI::sonMsgItemUI() {
    setSize(WIDTH, HEIGHT);
    // Holds both avatar images at its origin, so moving the box moves them together.
    headGroup = std::make_shared<rt::ui::Box>();
    addElement(headGroup, 14, 0);
    head = std::make_shared<rt::ui::Image>("png.pinglun.head1");
    head->setName("head");
    head->setSize(HEAD_SIZE, HEAD_SIZE);
    headGroup->addElement(head, 0, 0);
    head1 = std::make_shared<rt::ui::Image>("png.pinglun.head2");
    head1->setName("head1");
    head1->setSize(HEAD_SIZE, HEAD_SIZE);
    headGroup->addElement(head1, 0, 0);
    nickName = oneLine("nickName", 54, 2);
    // Ends at 54 + 77 = 131, leaving 13 units before the text at 144, which gets no size here.
    nickName->setSize(77, 34);
    addChild(nickName);
    content = oneLine("content", 144, 3);
    addChild(content);
}

sonMsgItemUI::~sonMsgItemUI() = default;

} // namespace game::ui::test::kapian
