#pragma once
// One reply line's view (900 x 37): a small avatar with its frame, the nickname and the text.
#include <memory>

#include "com/display/ui/base/MyView.h"
#include "ui/Image.h"
#include "ui/Label.h"

namespace game::ui::test::kapian {

class sonMsgItemUI : public com::display::ui::base::MyView {
    RT_CLASS(sonMsgItemUI)
public:
    static constexpr double WIDTH = 900;
    static constexpr double HEIGHT = 37;
    static constexpr double HEAD_SIZE = 36.7;

    sonMsgItemUI();
    ~sonMsgItemUI() override;

    // Holds the avatar and its frame.
    std::shared_ptr<rt::ui::Box> headGroup;
    std::shared_ptr<rt::ui::Image> head;
    std::shared_ptr<rt::ui::Image> head1;
    std::shared_ptr<rt::ui::Label> nickName;
    std::shared_ptr<rt::ui::Label> content;
};

} // namespace game::ui::test::kapian
