#pragma once
// The comment dialog's view (2048 x 1536): the cover, the panel with its title and close button,
// the placeholder of the list area, the text box with its caption, and the emoji and send buttons.
#include <memory>

#include "ui/Button.h"
#include "ui/Dialog.h"
#include "ui/Image.h"
#include "ui/Label.h"

namespace game::ui::test::dialog {

class pinglunDialogUI : public rt::ui::Dialog {
    RT_CLASS(pinglunDialogUI)
public:
    static constexpr double WIDTH = 2048;
    static constexpr double HEIGHT = 1536;

    pinglunDialogUI();
    ~pinglunDialogUI() override;

    std::shared_ptr<rt::ui::Image> mengceng;
    std::shared_ptr<rt::ui::Image> beijing;
    std::shared_ptr<rt::ui::Label> title;
    std::shared_ptr<rt::ui::Button> closeBtn;
    std::shared_ptr<rt::ui::Image> di;
    std::shared_ptr<rt::ui::Image> xian;
    std::shared_ptr<rt::ui::Label> caption;
    std::shared_ptr<rt::ui::Image> kuang;
    std::shared_ptr<rt::ui::TextInput> text;
    std::shared_ptr<rt::ui::Button> emojiBtn;
    std::shared_ptr<rt::ui::Button> sendBtn;
};

} // namespace game::ui::test::dialog
