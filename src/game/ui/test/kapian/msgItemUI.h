#pragma once
// One comment entry's view (1064 x 160): avatar place and frame, nickname, date, text, the reply
// button and the separator at the bottom.
#include <memory>

#include "com/display/ui/base/MyView.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"

namespace game::ui::test::kapian {

class msgItemUI : public com::display::ui::base::MyView {
    RT_CLASS(msgItemUI)
public:
    static constexpr double WIDTH = 1064;
    static constexpr double HEIGHT = 160;

    msgItemUI();
    ~msgItemUI() override;

    std::shared_ptr<rt::ui::Image> head;
    std::shared_ptr<rt::ui::Image> head1;
    std::shared_ptr<rt::ui::Label> nickName;
    std::shared_ptr<rt::ui::Label> date_txt;
    std::shared_ptr<rt::ui::Label> content_txt;
    std::shared_ptr<rt::ui::Button> huifu_btn;
    std::shared_ptr<rt::ui::Image> hengxian;
};

} // namespace game::ui::test::kapian
