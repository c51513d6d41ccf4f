/*
 * Builds the frame from three images placed from the top down at y 0, 27 and 52. Only the middle
 * one gets a size here, 1002 wide like the view itself.
 */
#include "game/ui/test/kapian/sonMsgKuangUI.h"

namespace game::ui::test::kapian {

RT_DEFINE_CLASS(sonMsgKuangUI, "game.ui.test.kapian::sonMsgKuangUI", com::display::ui::base::MyView)

sonMsgKuangUI::sonMsgKuangUI() {
    setSize(WIDTH, HEIGHT);
    shang = std::make_shared<rt::ui::Image>("png.pinglun.shang");
    addElement(shang, 0, 0);
    zhong = std::make_shared<rt::ui::Image>("png.pinglun.zhong");
    zhong->setName("zhong");
    zhong->setSize(1002, 7);
    addElement(zhong, 0, 27);
    xia = std::make_shared<rt::ui::Image>("png.pinglun.xia");
    xia->setName("xia");
    addElement(xia, 0, 52);
}

sonMsgKuangUI::~sonMsgKuangUI() = default;

} // namespace game::ui::test::kapian
