/*
 * Lays out one comment row at fixed coordinates and keeps each part in a public member to be
 * filled later: the labels are created without text. Parts are named as well as stored.
 */
#include "game/ui/test/kapian/msgItemUI.h"

namespace game::ui::test::kapian {

RT_DEFINE_CLASS(msgItemUI, "game.ui.test.kapian::msgItemUI", com::display::ui::base::MyView)

namespace {

// Only sizes, colours and places the label; naming and adding it are left to the caller.
std::shared_ptr<rt::ui::Label> label(double size, std::uint32_t color, double x, double y, double w, double h) {
    auto l = std::make_shared<rt::ui::Label>();
    l->setFontSize(size);
    l->setColor(color);
    l->setX(x);
    l->setY(y);
    l->setSize(w, h);
    return l;
}

} // namespace

msgItemUI::msgItemUI() {
    setSize(WIDTH, HEIGHT);
    head = std::make_shared<rt::ui::Image>("png.pinglun.head1");
    head->setName("head");
    addElement(head, 23, 19);
    head1 = std::make_shared<rt::ui::Image>("png.pinglun.head2");
    head1->setName("head1");
    // Same spot as head but added later, so it is drawn over it.
    addElement(head1, 23, 19);
    nickName = label(28, 0x0066ff, 143.05, 27.75, 278, 33);
    nickName->setName("nickName");
    addChild(nickName);
    date_txt = label(24, 0x2e4042, 905.65, 25.75, 155, 33);
    date_txt->setName("date_txt");
    addChild(date_txt);
    // The box ends at 74 + 71 = 145, above the separator at 156.15, and at 144 + 673 = 817, left
    // of the reply button. Longer text wraps within that width.
    content_txt = label(24, 0xcc6600, 144, 74, 673, 71);
    content_txt->setName("content_txt");
    content_txt->setAlign("left");
    content_txt->setMultiline(true);
    content_txt->setWordWrap(true);
    addChild(content_txt);
    huifu_btn = std::make_shared<rt::ui::Button>("png.pinglun.btn_huifu");
    huifu_btn->setStateNum(1);
    huifu_btn->setName("huifu_btn");
    addElement(huifu_btn, 949.4, 73.05);
    hengxian = std::make_shared<rt::ui::Image>("png.pinglun.xian");
    hengxian->setName("hengxian");
    addElement(hengxian, 1, 156.15);
}

msgItemUI::~msgItemUI() = default;

} // namespace game::ui::test::kapian
