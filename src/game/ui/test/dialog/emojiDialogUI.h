#pragma once
// The emoji panel's view (742 x 334): its frame and the placeholder of the grid area.
#include <memory>

#include "ui/Dialog.h"
#include "ui/Image.h"

namespace game::ui::test::dialog {

class emojiDialogUI : public rt::ui::Dialog {
    RT_CLASS(emojiDialogUI)
public:
    static constexpr double WIDTH = 742;
    static constexpr double HEIGHT = 334;

    emojiDialogUI();
    ~emojiDialogUI() override;

    std::shared_ptr<rt::ui::Image> biaoqingkuang;
    std::shared_ptr<rt::ui::Image> di;
};

} // namespace game::ui::test::dialog
