/*
 * Lays out the emoji panel at fixed coordinates: the frame goes in first, so the area placeholder
 * lies over it, ending at 734 by 326 and leaving 8 units at right and bottom.
 */
#include "game/ui/test/dialog/emojiDialogUI.h"

namespace game::ui::test::dialog {

RT_DEFINE_CLASS(emojiDialogUI, "game.ui.test.dialog::emojiDialogUI", rt::ui::Dialog)

emojiDialogUI::emojiDialogUI() {
    setSize(WIDTH, HEIGHT);
    biaoqingkuang = std::make_shared<rt::ui::Image>("png.pinglun.biaoqingkuang");
    biaoqingkuang->setName("biaoqingkuang");
    addChild(biaoqingkuang);
    di = std::make_shared<rt::ui::Image>("jpg.pinglun.em_di");
    di->setName("di");
    di->setX(8);
    di->setY(25);
    di->setSize(726, 301);
    addChild(di);
}

emojiDialogUI::~emojiDialogUI() = default;

} // namespace game::ui::test::dialog
